/*
 * Page is a dialog that is also a BandModel: the band state lives in the inherited model, and this
 * file mirrors it into the band edits, sliders and type buttons. The drag, Q and type calls first
 * store through a BandModel method and touch controls only when that store succeeds, so a rejected
 * value changes nothing on screen. OnInitDialog fixes the order: font, band controls, model
 * defaults, then a flat EQ shown in the controls. Enter and Escape are consumed in
 * PreTranslateMessage. OnCommand routes band edits and buttons by id range before falling back to
 * the base dialog.
 */
#include "pages/Page.h"

#include <cmath>

#include "pages/BandControlIds.h"

#include "controls/Messages.h"
#include "controls/GraphBandData.h"
#include "controls/Slider.h"
#include "pages/EqBandFrame.h"
#include "pages/EqValidation.h"
#include "pages/PageKind.h"
#include "platform/Fonts.h"
#include "res/ControlIds.h"

Page::Page(int nBands, int nIDTemplate) : plat::Dialog(nIDTemplate), BandModel(nBands) {}

Page::~Page() {
    m_bClosing = true;
    // The controls are cleared in the destructor body, which runs before the BandModel base is
    // destroyed.
    DestroyBandControls();
}

void Page::DestroyBandControls() {
    m_arrCaptions.clear();
    m_arrEdits.clear();
    m_arrSliders.clear();
    m_arrQButtons.clear();
    m_arrTypeButtons.clear();
    m_arrBandCaptions.clear();
}

// --- IWave: band model --------------------------------------------------------

void Page::GetCurveBands(GraphBandData* out) {
    if (!out) return;
    // Sliders that give the frequencies of the filter slots on the graph.
    const PageKindRow* kind = PageKindOfEqName(m_strEqName);
    // Only an echo page takes its filter slots from the echo sliders. An EQ name with no PageKind
    // row (null kind) uses the HP and LP frequency sliders.
    const bool echo = kind && kind->filterSlots == FilterSlots::Echo;
    const int hpId = echo ? IDC_EFFECT_ECHO_HP : IDC_HP_FREQ;
    const int lpId = echo ? IDC_EFFECT_ECHO_LP : IDC_LP_FREQ;
    // A page without the slider draws the slot at its stored frequency.
    const auto* hp = GetDlgItemAs<plat::TrackBar>(hpId);
    const auto* lp = GetDlgItemAs<plat::TrackBar>(lpId);
    // The fallbacks are slot 0 and the last slot, m_nBands - 1. With 7 bands, the low-pass slot is
    // index 6.
    FillCurveBands(*out, hp ? hp->GetPos() : m_nFreq[0], lp ? lp->GetPos() : m_nFreq[m_nBands - 1]);
}

void Page::GetCurveBands2(GraphBandData* out) { GetCurveBands(out); }

void Page::OnGraphDragBand(int band, int freqHz, float gainDb) {
    // When the model rejects the drag, the edits and slider keep their old values.
    if (!StoreDraggedBand(band, freqHz, gainDb)) return;
    if (plat::Edit* freq = BandEdit(band, 1)) freq->SetWindowText(FormatFreqText(freqHz));
    if (plat::Edit* gain = BandEdit(band, 0)) gain->SetWindowText(FormatGainText(gainDb));
    // Whole decibels here, tenths everywhere else: the drag moves the slider
    // in steps of 1 dB.
    if (Slider* slider = BandSlider(band)) slider->SetPos(GainToSliderPos(std::trunc(gainDb)));
}

int Page::GetBandCount() { return m_nBands; }

// `full` is ignored: this version resets only the band model, not the controls.
void Page::ResetBandDefaults(int /*full*/) { BandModel::ResetBandDefaults(); }

void Page::ResetEqFlat(int /*unused*/) {
    // Keep the group the user is looking at; only a page that has never shown
    // a group gets the first sixteen bands.
    if (m_bGroupChosen) {
        // m_view and m_viewArg hold the group that was last applied.
        ApplyBandView(m_view, m_viewArg);
    } else {
        ShowDefaultBands(0);
    }
    // The model is flattened after the view is chosen. Then bands 1 .. m_nBands - 2 are shown;
    // slot 0 and the last slot, which GetCurveBands draws at the filter frequencies, are skipped.
    // With 33 bands that is bands 1..31.
    ResetEqFlatBands();
    for (int b = 1; b <= m_nBands - 2; ++b) {
        ShowBandValues(b);
        // Each middle band is set to peak. The result is ignored, so a type the model rejects
        // leaves the old buttons.
        SetBandType(b, EQ_TYPE_PEAK);
    }
}

void Page::RefreshEqControls() {
    // The bypass is applied to the model before the middle bands are shown from it.
    ApplyBypassToMiddleBands();
    for (int b = 1; b <= m_nBands - 2; ++b) {
        ShowBandValues(b);
        SetBandType(b, m_nType[b]);
    }
}

void Page::ShowBandValues(int band) {
    // Edit slot 1 is the frequency, 0 the gain and 2 the Q, the same slots OnGraphDragBand and
    // SetBandQ use.
    if (plat::Edit* freq = BandEdit(band, 1)) freq->SetWindowText(FormatFreqText(m_nFreq[band]));
    if (plat::Edit* gain = BandEdit(band, 0)) gain->SetWindowText(FormatGainText(m_fGain[band]));
    if (plat::Edit* q = BandEdit(band, 2)) q->SetWindowText(FormatQText(m_fQ[band]));
    // Here the slider takes the stored gain with its tenths, unlike the whole-decibel drag.
    if (Slider* slider = BandSlider(band)) slider->SetPos(GainToSliderPos(m_fGain[band]));
}

EqBandCmd* Page::BuildBandCmd(EqBandCmd* out, int band) {
    return out ? BuildBaseBandCmd(*out, band) : nullptr;
}

bool Page::UpdateBypassState() { return RecomputeBypass(); }

void Page::SetBypass(bool bypass) { SetBypassFlags(bypass); }

void Page::SetBandQ(int band, float q) {
    if (!StoreBandQ(band, q)) return;
    if (plat::Edit* edit = BandEdit(band, 2)) edit->SetWindowText(FormatQText(q));
}

// Returns 0 for a null frame and stores nothing.
int Page::ApplyRxFrequency(EqBandCmd* frame) { return frame ? StoreRxFrequency(*frame) : 0; }

int Page::GetEqAreaBottom() { return m_nEqAreaBottom; }

bool Page::SetBandType(int band, int type) {
    if (!StoreBandType(band, type)) return false;
    // Three buttons per band, starting at band 1: band 1 uses buttons 0..2, band 4 uses buttons
    // 9..11.
    const std::size_t first = static_cast<std::size_t>(3 * (band - 1));
    for (int k = 0; k < 3; ++k) {
        // If fewer buttons exist than the band needs, or none were created, the loop just stops.
        if (first + k >= m_arrTypeButtons.size()) break;
        // Types 1..3 each light their own button. Any other type leaves all three unselected.
        const int bitmap = type == k + 1 ? kBandTypeSelectedBitmap[k] : kBandTypeUnselectedBitmap[k];
        m_arrTypeButtons[first + k]->SetBitmap(bitmap);
    }
    return true;
}

// --- dialog -------------------------------------------------------------------

bool Page::OnInitDialog() {
    plat::Dialog::OnInitDialog();
    m_font = plat::MakeFont("微软雅黑", 7.2);
    CreateBandControls();
    // The model defaults come before ResetEqFlat, which flattens the bands and shows them in the
    // controls.
    ResetBandDefaults(1);
    ResetEqFlat(1);
    return true;
}

bool Page::PreTranslateMessage(const plat::Msg& msg) {
    // Enter is always consumed. Focus moves to the parent only when ValidateEqEdit accepts the
    // id's text. A message with no control reads as IDC_STATIC.
    if (msg.message == plat::WM_KEYDOWN && msg.wParam == plat::VK_RETURN) {
        const int id = msg.control ? msg.control->GetDlgCtrlID() : plat::IDC_STATIC;
        if (ValidateEqEdit(id)) {
            if (plat::Dialog* parent = GetParentDialog()) parent->setFocus();
        }
        return true;
    }
    // Escape is consumed, so the base dialog never receives it.
    if (msg.message == plat::WM_KEYDOWN && msg.wParam == plat::VK_ESCAPE) return true;
    return plat::Dialog::PreTranslateMessage(msg);
}

bool Page::OnCommand(int id, int code) {
    // Both ends of each range are included.
    auto inBandEditRange = [id] {
        for (const auto& range : kBandEditIdRanges) {
            if (id >= range[0] && id <= range[1]) return true;
        }
        return false;
    };
    if (code == plat::EN_KILLFOCUS && inBandEditRange()) {
        OnEnKillfocusEq(id);
        return true;
    }
    if (code == plat::EN_SETFOCUS && inBandEditRange()) {
        OnEnSetfocusEq(id);
        return true;
    }
    if (code == plat::BN_CLICKED && id >= kBandQButtonIdRange[0] && id <= kBandQButtonIdRange[1]) {
        OnBnClickedEqQStep(id);
        return true;
    }
    if (code == plat::BN_CLICKED && id >= kBandTypeButtonIdRange[0] &&
        id <= kBandTypeButtonIdRange[1]) {
        OnBnClickedEqType(id);
        return true;
    }
    // Every other command, and any notification from these ids other than the ones handled above,
    // goes to the base dialog.
    return plat::Dialog::OnCommand(id, code);
}

plat::LResult Page::SendToParent(unsigned msg, plat::WParam wParam, plat::LParam lParam) {
    plat::Dialog* parent = GetParentDialog();
    // Returns 0 when the page has no parent dialog.
    return parent ? plat::Events().SendMessage(parent, msg, wParam, lParam) : 0;
}
