// The Effect page's sliders: positions, clamping and the right-channel
// echo offsets. The table itself is kEffectSliders (pages/EffectLogic.h).
#include <algorithm>

#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/LabelHost.h"
#include "res/ControlIds.h"

const SliderRow* EffectLogic::FindSlider(int id) const { return FindSliderRow(kEffectSliders, id); }

// The live slider position when the host has the control; otherwise the kEffectSliders default, or
// 0 for an id not in the table.
int EffectLogic::Pos(int sliderId) const {
    if (std::optional<int> pos = Host().SliderPos(sliderId)) return *pos;
    const SliderRow* row = FindSlider(sliderId);
    return row ? row->def : 0;
}

// The live range wins; max() keeps hi at least lo, because std::clamp needs lo <= hi. Without the
// control the table range applies, and an id not in the table returns value unchanged.
int EffectLogic::Clamped(int sliderId, int value) const {
    if (std::optional<std::pair<int, int>> range = Host().SliderRange(sliderId))
        return std::clamp(value, range->first, std::max(range->first, range->second));
    const SliderRow* row = FindSlider(sliderId);
    return row ? std::clamp(value, row->min, row->max) : value;
}

void EffectLogic::SetRightEchoOffsets(int preDelayRPct, int delayRPct) {
    const auto store = [this](int sliderId, int pct, int& field) {
        // Saturating: any int is a valid argument.
        const long long wanted = static_cast<long long>(pct) - effect_param_frame::kRightOffsetZero;
        // Clamping to -1000..1000 in long long first keeps the cast to int in range for any
        // argument.
        const int pos = Clamped(sliderId, static_cast<int>(std::clamp<long long>(wanted, -1000, 1000)));
        SetSliderAndLabel(sliderId, pos);
        // The field is derived from the clamped position, so it always matches the slider: a
        // pre-delay report below kRightOffsetZero (table range 0..50) gives position 0 and stores
        // kRightOffsetZero itself.
        field = pos + effect_param_frame::kRightOffsetZero;
    };
    store(IDC_EFFECT_RIGHT_ECHO_PREDELAY, preDelayRPct, Bands().m_nEchoPreDelayRPct);
    store(IDC_EFFECT_RIGHT_ECHO_DELAY, delayRPct, Bands().m_nEchoDelayRPct);
}
