// One parameter group of a page template: a captionless frame holding a
// value label (a DoubleLabel once the page binds it) above its horizontal
// slider, the label as wide as the slider. Used by the Effect and output
// page templates. Pure data.
#pragma once

#include <array>

#include "res/DialogTemplates.h"

namespace res {

// Relative to the slider's top-left corner (x, y), in dialog units.
inline constexpr int kGroupSliderCy = 11;
inline constexpr int kGroupLabelDy = -10;
inline constexpr int kGroupLabelCy = 9;
inline constexpr int kGroupFrameDx = -3;
inline constexpr int kGroupFrameDy = -13;
inline constexpr int kGroupFrameExtraCx = 6;
inline constexpr int kGroupFrameCy = 25;
inline constexpr plat::Style kGroupSliderStyle = plat::TBS_BOTH | plat::TBS_NOTICKS | plat::WS_TABSTOP;

// Frame, label and slider of one group, in creation order; `cx` is the
// slider's (and label's) width.
constexpr std::array<CtlTemplate, 3> SliderGroup(int frame, int label, int slider, int x, int y, int cx,
                                                 bool visible = true) {
    return {{
        {frame, CtlKind::GroupBox, x + kGroupFrameDx, y + kGroupFrameDy, cx + kGroupFrameExtraCx,
         kGroupFrameCy, "", 0, visible},
        {label, CtlKind::Static, x, y + kGroupLabelDy, cx, kGroupLabelCy, "", 0, visible},
        {slider, CtlKind::TrackBar, x, y, cx, kGroupSliderCy, "", kGroupSliderStyle, visible},
    }};
}

}  // namespace res
