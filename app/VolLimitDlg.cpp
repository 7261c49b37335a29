/*
 * Dialog over eight rows of slider, value static and caption, one row per volume limit. After the
 * base initialization it hands the bound controls, the language and the limits to its logic
 * object, copies the limits back from it, takes the title from it and then fits the caption column
 * to the widest caption. Each slider move goes through the same logic, and m_nVolLimit is
 * refreshed from it after every move.
 */
#include "app/VolLimitDlg.h"

#include <QFontMetrics>
#include <algorithm>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace {

constexpr int kCaptionPad = 4;  // pixels between a caption and its slider
constexpr int kMinMargin = 6;   // pixels left of the caption column

}  // namespace

CVolLimit::CVolLimit(int lang, const VolLimits& limits)
    : Dialog(res::IDD_VOL_LIMIT), m_nLanguage(lang), m_nVolLimit(limits) {}

void CVolLimit::DoDataExchange() {
    for (std::size_t i = 0; i < m_sldLimit.size(); ++i) {
        BindControl(kVolLimitRowIds[i].slider, m_sldLimit[i]);
        BindControl(kVolLimitRowIds[i].value, m_stcValue[i]);
        BindControl(kVolLimitRowIds[i].caption, m_stcCaption[i]);
    }
}

bool CVolLimit::OnInitDialog() {
    Dialog::OnInitDialog();
    // The logic exists only from here on; OnHScroll checks it, so a scroll before initialization
    // is ignored.
    m_logic.emplace(m_controls, m_nLanguage, m_nVolLimit);
    m_logic->InitControls();
    m_nVolLimit = m_logic->Limits();
    SetWindowText(m_logic->Title());
    FitCaptions();
    return true;
}

void CVolLimit::FitCaptions() {
    const QFontMetrics fm(GetDialogFont());
    int widest = 0;
    int tallest = 0;
    for (const plat::Static& caption : m_stcCaption) {
        const QString text = plat::ToQt(caption.GetWindowText());
        widest = std::max(widest, fm.horizontalAdvance(text) + kCaptionPad);
        tallest = std::max(tallest, fm.boundingRect(text).height());
    }
    // The first caption's rectangle stands for the whole column: after the fit every caption
    // shares its new left edge and width.
    const plat::Rect column = m_stcCaption[0].GetWindowRect();
    const CaptionColumnFit fit = FitCaptionColumn(column.left, column.Width(), widest, kMinMargin);
    // Marks below a line (Thai vowels) reach under the template's row
    // height: the statics grow downwards, their text stays where it was.
    const auto taller = [tallest](plat::Rect r) {
        r.bottom = std::max(r.bottom, r.top + tallest + 2);
        return r;
    };
    for (plat::Control* c : Controls()) {
        plat::Rect r = c->GetWindowRect();
        const bool caption = std::any_of(m_stcCaption.begin(), m_stcCaption.end(),
                                         [c](const plat::Static& s) { return &s == c; });
        if (caption) {
            r.left = fit.left;
            r.right = fit.left + fit.width;
        } else {
            r.left += fit.shift;
            r.right += fit.shift;
        }
        if (c->Kind() == res::CtlKind::Static) r = taller(r);
        c->MoveWindow(r);
    }
    // Only a positive shift widens the dialog, by the same amount the non-caption controls moved
    // right.
    if (fit.shift > 0) resize(width() + fit.shift, height());
}

void CVolLimit::OnHScroll(int code, int pos, plat::TrackBar* bar) {
    if (bar && m_logic) {
        m_logic->OnHScroll(bar->GetDlgCtrlID(), bar->GetPos());
        m_nVolLimit = m_logic->Limits();
    }
    Dialog::OnHScroll(code, pos, bar);
}
