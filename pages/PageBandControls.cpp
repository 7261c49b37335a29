// The run-time EQ band controls of a page: creation and layout, group
// visibility, the handlers and the validation of typed values.
#include <QPixmap>

#include "controls/Messages.h"
#include "controls/Slider.h"
#include "pages/BandControlIds.h"
#include "pages/EqValidation.h"
#include "pages/Page.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "res/Bitmaps.h"

namespace {

// Texts the row captions are created (and measured) with; the page language
// relabels them afterwards.
constexpr const char* kRowCaptionInitialText[4] = {"增益：", "类型：", "频率：", " Q值："};
// Its text extent becomes metrics.number, the size the grid layout is given for a number.
constexpr const char* kNumberExtentText = "200000";

// A new band shows peaking selected.
constexpr int kTypeInitialBitmap[3] = {kBandTypeSelectedBitmap[0], kBandTypeUnselectedBitmap[1],
                                       kBandTypeUnselectedBitmap[2]};

constexpr plat::Style kEditStyle = plat::WS_TABSTOP | plat::ES_AUTOHSCROLL | plat::ES_CENTER;
constexpr plat::Style kSliderStyle = plat::TBS_VERT | plat::TBS_BOTH | plat::TBS_AUTOTICKS;

// A vertical trackbar has its minimum at the top, so position = -gain x 10 puts the highest gain
// there; +3.5 dB sits at position -35.
constexpr int kSliderMin = -10 * kEqGainMax;  // +12 dB at the top
constexpr int kSliderMax = -10 * kEqGainMin;  // -24 dB at the bottom
// A tick every 40 positions, which is every 4 dB at ten positions per dB.
constexpr int kSliderTicFreq = 40;
// Set as each band slider's m_nDivisor, since slider positions are tenths of a dB.
constexpr int kSliderDivisor = 10;

// Index of an edit kind among a band's three edits.
int EditSlot(EqEditKind kind) {
    switch (kind) {
    case EqEditKind::Gain: return 0;
    case EqEditKind::Freq: return 1;
    case EqEditKind::Q: return 2;
    }
    return 0;
}

plat::Rect ToRect(const GridRect& r) { return {r.left, r.top, r.right, r.bottom}; }

GridSize SizeOf(plat::Size s) { return {s.cx, s.cy}; }

// A bitmap that fails to load gives the fallback size, so the layout still gets a size.
GridSize BitmapSize(int id, GridSize fallback) {
    const QPixmap& pm = res::LoadBitmap(id);
    if (pm.isNull()) return fallback;
    return {pm.width(), pm.height()};
}

}  // namespace

// Band 2's frequency edit is index 3*1+1 = 4. Slot 0 and the closing slot give nullptr. The bounds
// check also covers calls made before CreateBandControls, while the vector is empty.
plat::Edit* Page::BandEdit(int band, int which) const {
    if (!IsMiddleBand(band)) return nullptr;
    const std::size_t i = static_cast<std::size_t>(3 * (band - 1) + which);
    return i < m_arrEdits.size() ? m_arrEdits[i].get() : nullptr;
}

Slider* Page::BandSlider(int band) const {
    if (!IsMiddleBand(band)) return nullptr;
    const std::size_t i = static_cast<std::size_t>(band - 1);
    return i < m_arrSliders.size() ? m_arrSliders[i].get() : nullptr;
}

// Text is measured with the device-context font, not m_font, so the layout follows those extents.
void Page::CreateBandControls() {
    // The filled caption array marks a finished creation; a second call would otherwise append a
    // duplicate set of controls and shift every index.
    if (!m_arrCaptions.empty()) return;  // created once

    BandGridMetrics metrics;
    const QFont dcFont = plat::DeviceContextFont();
    for (int r = 0; r < 4; ++r) {
        metrics.captions[r] = SizeOf(plat::GetTextExtent(dcFont, kRowCaptionInitialText[r]));
    }
    metrics.number = SizeOf(plat::GetTextExtent(dcFont, kNumberExtentText));
    metrics.typeBitmap = BitmapSize(kBandTypeSelectedBitmap[0], {13, 13});
    metrics.qBitmap = BitmapSize(kBandQDownBitmap, {10, 20});
    // Slot 0 and the closing slot get no controls: 33 slots give EQ1..EQ31, and 9 slots give
    // EQ1..EQ7.
    const int middleBands = m_nBands - 2;
    const BandGridLayout layout = LayoutBandGrid(metrics, middleBands);

    for (int r = 0; r < 4; ++r) {
        auto caption = std::make_unique<plat::Static>();
        caption->Create(this, plat::IDC_STATIC, plat::SS_RIGHT, ToRect(layout.rowCaptions[r]),
                        kRowCaptionInitialText[r], false);
        caption->SetFont(m_font);
        m_arrCaptions.push_back(std::move(caption));
    }
    m_nEqAreaBottom = layout.eqAreaBottom;

    // The push order is what the index rules rest on: per band, edits land as gain, freq, Q
    // (3(b-1)+0..2), type buttons as 3(b-1)+k, the slider as b-1, and the Q buttons as down
    // 2(b-1), up 2(b-1)+1. Reordering these calls breaks BandEdit, BandSlider and ApplyBandView.
    for (int b = 1; b <= middleBands; ++b) {
        const BandColumnRects& rc = layout.bands[static_cast<std::size_t>(b - 1)];
        auto makeEdit = [&](int id, const GridRect& r, const char* text) {
            auto edit = std::make_unique<plat::Edit>();
            edit->Create(this, id, kEditStyle, ToRect(r), text, false);
            edit->SetFont(m_font);
            m_arrEdits.push_back(std::move(edit));
        };
        auto makeButton = [&](auto& array, int id, const GridRect& r, int bitmap) {
            auto button = std::make_unique<plat::BitmapButton>();
            button->Create(this, id, plat::BS_BITMAP, ToRect(r), "", false);
            button->SetBitmap(bitmap);
            button->SetFont(m_font);
            array.push_back(std::move(button));
        };

        makeEdit(BandGainEditId(b), rc.gainEdit, "+0.0 dB");
        for (int k = 0; k < 3; ++k) {
            makeButton(m_arrTypeButtons, BandTypeButtonId(b, k), rc.typeButtons[k],
                       kTypeInitialBitmap[k]);
        }
        auto slider = std::make_unique<Slider>();
        slider->Create(this, BandSliderId(b), kSliderStyle, ToRect(rc.slider), "", false);
        slider->SetRange(kSliderMin, kSliderMax);
        slider->SetTicFreq(kSliderTicFreq);
        // Position 0 is 0 dB, matching the "+0.0 dB" text given to the gain edit.
        slider->SetPos(0);
        slider->m_nDivisor = kSliderDivisor;
        slider->SetFont(m_font);
        m_arrSliders.push_back(std::move(slider));
        makeEdit(BandFreqEditId(b), rc.freqEdit, "0");
        makeButton(m_arrQButtons, BandQDownId(b), rc.qDown, kBandQDownBitmap);
        makeEdit(BandQEditId(b), rc.qEdit, "2.0");
        makeButton(m_arrQButtons, BandQUpId(b), rc.qUp, kBandQUpBitmap);

        auto caption = std::make_unique<plat::Static>();
        caption->Create(this, plat::IDC_STATIC, plat::SS_CENTER, ToRect(rc.caption),
                        "EQ" + std::to_string(b), true);
        caption->SetFont(m_font);
        m_arrBandCaptions.push_back(std::move(caption));
    }
    // The right edge that PageInput uses to move its own controls beside the grid.
    m_nEqAreaRight = layout.eqAreaRight;
}

// Records the view so the current choice can be known later. Row captions show for every view but
// Hidden. Band index i (band i+1) shows by IsBandShown. The loop count comes from the band
// captions, so all arrays must hold one entry per band; before creation nothing is touched.
void Page::ApplyBandView(BandView view, int arg) {
    m_view = view;
    m_viewArg = arg;
    const bool captions = view != BandView::Hidden;
    for (auto& caption : m_arrCaptions) caption->ShowWindow(captions);
    for (int i = 0; i < static_cast<int>(m_arrBandCaptions.size()); ++i) {
        const bool show = IsBandShown(view, arg, i);
        const std::size_t u = static_cast<std::size_t>(i);
        for (std::size_t k = 0; k < 3; ++k) {
            m_arrEdits[3 * u + k]->ShowWindow(show);
            m_arrTypeButtons[3 * u + k]->ShowWindow(show);
        }
        m_arrSliders[u]->ShowWindow(show);
        m_arrQButtons[2 * u]->ShowWindow(show);
        m_arrQButtons[2 * u + 1]->ShowWindow(show);
        m_arrBandCaptions[u]->ShowWindow(show);
    }
}

void Page::HideBandControls() { ApplyBandView(BandView::Hidden, 0); }

void Page::ShowDefaultBands(int /*unused*/) { ApplyBandView(BandView::Default, 0); }

// Only a group or half choice sets m_bGroupChosen; the default view and hiding leave it as it is.
void Page::ShowBandGroup(int g) {
    m_bGroupChosen = true;
    ApplyBandView(BandView::Group, g);
}

void Page::ShowBandHalf(int h) {
    m_bGroupChosen = true;
    ApplyBandView(BandView::Half, h);
}

// --- handlers -------------------------------------------------------------------

void Page::OnVScroll(int code, int pos, plat::TrackBar* bar) {
    // Hidden pages ignore slider moves. BandOfSliderId gives 0 for any slider that is not a band
    // slider, which then only reaches the base handler.
    if (bar && isVisible()) {
        const int b = BandOfSliderId(bar->GetDlgCtrlID(), GetBandCount());
        if (b != 0) {
            const float g = SliderPosToGain(bar->GetPos());
            // The comparison drops notifications that leave the gain as it was, so the parent gets
            // one message per real change.
            if (g != m_fGain[b]) {
                m_fGain[b] = g;
                if (plat::Edit* edit = BandEdit(b, 0)) edit->SetWindowText(FormatGainText(g));
                SendToParent(WM_BAND_GAIN_CHANGED, static_cast<plat::WParam>(b), TenthsOf(g));
            }
        }
    }
    // Always called, for band and non-band sliders alike.
    plat::Dialog::OnVScroll(code, pos, bar);
}

void Page::OnBnClickedEqType(int id) {
    const BandTypeClick click = BandOfTypeButtonId(id, m_nBands);
    // Band 0 means the id is no type button of a middle band of this page.
    if (click.band == 0) return;
    SetBandType(click.band, click.type);
    // Reported even when the clicked type was already the band's type.
    SendToParent(WM_BAND_TYPE_CHANGED, static_cast<plat::WParam>(click.band), click.type);
}

void Page::OnBnClickedEqQStep(int id) {
    const BandQStep step = BandOfQButtonId(id, m_nBands);
    if (step.band == 0) return;
    const int b = step.band;
    // StepBandQ works out the new Q from the stored one and the direction. The parent hears of it
    // before the edit shows it.
    m_fQ[b] = StepBandQ(m_fQ[b], step.up);
    SendToParent(WM_BAND_Q_CHANGED, static_cast<plat::WParam>(b), TenthsOf(m_fQ[b]));
    if (plat::Edit* edit = BandEdit(b, 2)) edit->SetWindowText(FormatQText(m_fQ[b]));
}

void Page::OnEnSetfocusEq(int id) {
    const std::optional<EqEditTarget> target = EqEditOfId(id, m_nBands);
    if (!target) return;
    // Only the band is reported; lParam is always 0.
    SendToParent(WM_BAND_EDIT_FOCUS, static_cast<plat::WParam>(target->band), 0);
}

void Page::OnEnKillfocusEq(int id) {
    // The box of a running validation takes the focus; a closing page has
    // nothing left to validate.
    if (m_bValidating || m_bClosing) return;
    const std::optional<EqEditTarget> target = EqEditOfId(id, m_nBands);
    if (!target) return;
    plat::Edit* edit = BandEdit(target->band, EditSlot(target->kind));
    // An edit that lost the focus because it (or its page) was hidden takes
    // its value without a box, or quietly shows the stored value again.
    const bool interactive = edit && edit->isVisible();
    // Focus returns to the edit only when a visible edit's text was refused.
    if (!Validate(id, interactive) && interactive) edit->SetFocus();
}

bool Page::ValidateEqEdit(int id) { return Validate(id, true); }

// m_bValidating stops a second validation from starting while one runs, such as a kill-focus
// raised by the message box taking the focus. Each return after it is set clears it again.
bool Page::Validate(int id, bool interactive) {
    if (m_bValidating || m_bClosing) return false;
    const std::optional<EqEditTarget> target = EqEditOfId(id, m_nBands);
    if (!target) return false;
    const int b = target->band;
    plat::Edit* edit = BandEdit(b, EditSlot(target->kind));
    if (!edit) return false;

    m_bValidating = true;
    // The decision is made from the page's band model and the typed text. It gives acceptance, the
    // value or frequency, the text to show, the parent's lParam and, for a refusal, an optional
    // box.
    const EqEditDecision d = DecideEqEdit(*this, *target, edit->GetWindowText());
    if (!d.accepted) {
        if (d.box && interactive) {
            plat::MessageBoxEx(this, d.box->text, d.box->caption, plat::MB_OK,
                           static_cast<int>(d.box->langId));
        }
        // A refused text is replaced by the stored value and selected, whether or not a box was
        // shown.
        edit->SetWindowText(d.shown);
        edit->SetSel(0, -1);
        m_bValidating = false;
        return false;
    }
    const auto band = static_cast<plat::WParam>(b);
    switch (target->kind) {
    case EqEditKind::Freq:
        m_nFreq[b] = d.freq;
        SendToParent(WM_BAND_FREQ_CHANGED, band, d.lParam);
        edit->SetWindowText(d.shown);
        edit->SetSel(0, -1);
        break;
    case EqEditKind::Gain:
        // The gain is stored before the slider moves. Should SetPos raise a scroll notification,
        // OnVScroll then finds the gain unchanged and sends no second message.
        m_fGain[b] = d.value;
        edit->SetWindowText(d.shown);
        if (Slider* slider = BandSlider(b)) slider->SetPos(GainToSliderPos(d.value));
        SendToParent(WM_BAND_GAIN_CHANGED, band, d.lParam);
        break;
    case EqEditKind::Q:
        m_fQ[b] = d.value;
        SendToParent(WM_BAND_Q_CHANGED, band, d.lParam);
        edit->SetWindowText(d.shown);
        break;
    }
    m_bValidating = false;
    return true;
}
