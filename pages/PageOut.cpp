/*
 * Window half shared by the three output pages. It binds up to nineteen slider and label pairs
 * from the page's table and forwards reset, frames, language and preset text to the logic. It
 * turns mute clicks, filter combo changes and Enter in an entry into logic handlers, each before
 * the page base's own handling.
 */
#include "pages/PageOut.h"

#include "pages/BandModel.h"
#include "res/ControlIds.h"

PageOut::PageOut(OutPage page)
    : Page(PageKindInfo(OutPageSpecOf(page).kind).bands, PageKindInfo(OutPageSpecOf(page).kind).templateId),
      m_page(page) {
    // Takes only the page and its OutPage, not Out(), which is not valid until the derived page is
    // constructed.
    InitOutBandModel(*this, page);
}

void PageOut::DoDataExchange() {
    std::size_t i = 0;
    for (const SliderRow& c : OutSliders(m_page)) {
        // Rows past nineteen are left unbound. For example, a table of 21 rows binds rows 0..18
        // only.
        if (i >= kMaxSliders) break;
        BindControl(c.id, m_sliders[i]);
        BindControl(c.label, m_labels[i]);
        ++i;
    }
}

void PageOut::ResetBandDefaults(int full) { Out().ResetBandDefaults(full); }

EqBandCmd* PageOut::BuildBandCmd(EqBandCmd* out, int band) { return Out().BuildBandCmd(out, band); }

void PageOut::SetLanguage(int lang) { Out().SetLanguage(lang); }

std::string PageOut::GetPresetEqText() { return Out().GetPresetEqText(); }

void PageOut::LoadPresetEq(std::vector<std::string>& lines) { Out().LoadPresetEq(lines); }

bool PageOut::OnInitDialog() {
    Page::OnInitDialog();
    Out().InitPage();
    return true;
}

bool PageOut::PreTranslateMessage(const plat::Msg& msg) {
    // The logic acts on Enter first; the key still goes on to the base, whose result is returned.
    if (msg.message == plat::WM_KEYDOWN && msg.wParam == plat::VK_RETURN && msg.control)
        Out().OnEntryEnter(msg.control->GetDlgCtrlID());
    return Page::PreTranslateMessage(msg);
}

bool PageOut::OnCommand(int id, int code) {
    OutLogic& out = Out();
    if (code == plat::BN_CLICKED && (id == IDC_OUT_LEFT_MUTE || id == IDC_OUT_RIGHT_MUTE ||
                                     id == IDC_BASS_MUTE)) {
        // All three mute ids are consumed, but only the page's own mute button calls the handler.
        // A click on another page's mute id is swallowed with no effect.
        if (id == out.Spec().muteButton) out.OnBnClickedMute();
        return true;
    }
    if (code == plat::CBN_SELCHANGE) {
        switch (id) {
        case IDC_HP_FAMILY: out.OnCbnSelchangeHpType(); return true;
        case IDC_HP_SLOPE: out.OnCbnSelchangeHpSlope(); return true;
        case IDC_LP_FAMILY: out.OnCbnSelchangeLpType(); return true;
        case IDC_LP_SLOPE: out.OnCbnSelchangeLpSlope(); return true;
        default: break;
        }
    }
    // Combo changes on ids other than the four filter combos reach the base here.
    return Page::OnCommand(id, code);
}
