/*
 * Mic page window. It binds three hidden sliders with their value labels and gives the high-pass
 * slider a step of 1. It passes received slot-0 frames to MicLogic, and handles the
 * feedback-suppression combo before falling back to the input base's commands.
 */
#include "pages/PageMic.h"

#include <array>

namespace {

// The hidden sliders beside the table's, each with its value label.
constexpr std::array<std::pair<int, int>, 3> kHiddenSliders = {{
    {kInputHighPassSlider.id, kInputHighPassSlider.label},
    {IDC_GATE_START_LEVEL, IDC_GATE_START_LEVEL_LABEL},
    {IDC_GATE_RELEASE_LEVEL, IDC_GATE_RELEASE_LEVEL_LABEL},
}};

}  // namespace

// Band count and template both come from the kind's row, so Mic and Mic2 differ only in this
// argument.
PageMic::PageMic(PageKind kind)
    : PageInput(PageKindInfo(kind).bands, PageKindInfo(kind).templateId, kind) {}

void PageMic::DoDataExchange() { BindSliders(kHiddenSliders); }

bool PageMic::OnInitDialog() {
    PageInput::OnInitDialog();
    // The hidden high-pass slider steps by 1 Hz.
    if (Slider* hp = BoundSlider(kInputHighPassSlider.id)) {
        // Page size and line size are both 1, so every keyboard or track click moves the slider by
        // one.
        hp->SetPageSize(1);
        hp->SetLineSize(1);
    }
    return true;
}

int PageMic::ApplyRxFrequency(EqBandCmd* frame) { return Logic().ApplyRxFrequency(frame); }

bool PageMic::OnCommand(int id, int code) {
    if (code == plat::CBN_SELCHANGE && id == IDC_MIC_FBC_MODE) {
        Logic().OnCbnSelchangeFbcMode();
        return true;
    }
    return PageInput::OnCommand(id, code);
}
