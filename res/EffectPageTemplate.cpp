// Template of the Effect page (tab 3): one captionless group box per
// parameter holding its value label (a DoubleLabel once bound) and its
// horizontal slider below it. The echo parameters fill the left two columns,
// the reverb parameters the right two; the run-time band controls of the
// echo EQ stand left of them. Three hidden parameters still travel in the
// effect frame. The labels start empty: the page writes their captions when
// it resets its defaults.
#include <array>
#include <iterator>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "res/SliderGroupTemplate.h"

namespace {

using res::CtlKind;
using res::CtlTemplate;

// Slider widths: the first column of each effect ends before the second
// one's frame; the second columns have room to their right for the longer
// captions. The label is as wide as its slider, above it; the frame encloses
// both. All relative to the slider's top-left corner (x, y).
constexpr int kNarrowCx = 108;
constexpr int kWideCx = 150;

struct Param {
    int slider, label, x, y, cx;
    bool visible;
};

// In creation order: frame, label, slider of each parameter.
constexpr Param kParams[] = {
    {IDC_EFFECT_ECHO_VOLUME, IDC_EFFECT_ECHO_VOLUME_LABEL, 243, 20, kNarrowCx, true},
    {IDC_EFFECT_ECHO_DELAY, IDC_EFFECT_ECHO_DELAY_LABEL, 243, 48, kNarrowCx, true},
    {IDC_EFFECT_ECHO_DECAY, IDC_EFFECT_ECHO_DECAY_LABEL, 243, 75, kNarrowCx, true},
    {IDC_EFFECT_ECHO_HP, IDC_EFFECT_ECHO_HP_LABEL, 243, 101, kNarrowCx, true},
    {IDC_EFFECT_ECHO_LP, IDC_EFFECT_ECHO_LP_LABEL, 243, 128, kNarrowCx, true},
    {IDC_EFFECT_ECHO_WET, IDC_EFFECT_ECHO_WET_LABEL, 358, 20, kWideCx, true},
    {IDC_EFFECT_ECHO_DRY, IDC_EFFECT_ECHO_DRY_LABEL, 358, 48, kWideCx, true},
    {IDC_EFFECT_REVERB_VOLUME, IDC_EFFECT_REVERB_VOLUME_LABEL, 540, 20, kNarrowCx, true},
    {IDC_EFFECT_ROOM_SIZE, IDC_EFFECT_ROOM_SIZE_LABEL, 540, 47, kNarrowCx, true},
    {IDC_EFFECT_WIDTH, IDC_EFFECT_WIDTH_LABEL, 540, 74, kNarrowCx, true},
    {IDC_EFFECT_REVERB_PREDELAY, IDC_EFFECT_REVERB_PREDELAY_LABEL, 540, 101, kNarrowCx, true},
    {IDC_EFFECT_REVERB_WET, IDC_EFFECT_REVERB_WET_LABEL, 657, 20, kWideCx, true},
    {IDC_EFFECT_REVERB_DRY, IDC_EFFECT_REVERB_DRY_LABEL, 657, 47, kWideCx, true},
    {IDC_EFFECT_DAMP, IDC_EFFECT_DAMP_LABEL, 657, 72, kWideCx, true},
    {IDC_EFFECT_REVERB_HP, IDC_EFFECT_REVERB_HP_LABEL, 657, 99, kWideCx, true},
    {IDC_EFFECT_REVERB_LP, IDC_EFFECT_REVERB_LP_LABEL, 657, 126, kWideCx, true},
    {IDC_EFFECT_ECHO_PREDELAY, IDC_EFFECT_ECHO_PREDELAY_LABEL, 104, 134, kNarrowCx, false},
    {IDC_EFFECT_RIGHT_ECHO_PREDELAY, IDC_EFFECT_RIGHT_ECHO_PREDELAY_LABEL, 109, 178, kNarrowCx, false},
    {IDC_EFFECT_RIGHT_ECHO_DELAY, IDC_EFFECT_RIGHT_ECHO_DELAY_LABEL, 224, 176, kNarrowCx, false},
};
constexpr std::size_t kParamCount = std::size(kParams);

constexpr std::array<CtlTemplate, 3 * kParamCount> MakeControls() {
    std::array<CtlTemplate, 3 * kParamCount> controls{};
    for (std::size_t i = 0; i < kParamCount; ++i) {
        const Param& p = kParams[i];
        const auto group = res::SliderGroup(plat::IDC_STATIC, p.label, p.slider, p.x, p.y, p.cx, p.visible);
        for (std::size_t k = 0; k < group.size(); ++k) controls[3 * i + k] = group[k];
    }
    return controls;
}

constexpr std::array<CtlTemplate, 3 * kParamCount> kControls = MakeControls();

const bool kRegistered = res::RegisterDialogTemplate(
    {res::IDD_PAGE_EFFECT, 833, 201, "", "MS Shell Dlg", 8, plat::DS_CHILD, kControls});

}  // namespace
