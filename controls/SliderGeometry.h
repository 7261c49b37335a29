// Tick-label layout of a vertical Slider with automatic ticks, as a pure
// function so that it is tested without a window and Slider::OnPaint only
// draws its result.
//
// Inputs: the range, the number of tick marks n (both ends included), the
// divisor d (m_nDivisor), the channel rectangle C already turned upright
// (TurnChannelRect), the thumb bitmap size, and the client rectangle R.
//   span = trunc((max - min) / d); step = trunc(span / (n - 1));
//   q = (C.height - thumbHeight) / span, in single precision;
//   labelRight = C.left + trunc(C.width/2) - trunc(thumbWidth/2) - trunc(R.width/16);
//   tickEnd = C.right + trunc(R.width/16);
//   label k (k = 0, 1, ... while k*step <= span): y = C.top + thumbHeight*0.5 + k*step*q,
//   value = -trunc(min/d) - k*step; its tick line runs from labelRight (plus
//   trunc(R.width/32) when k is odd) to tickEnd (minus trunc(3*R.width/16)
//   when k equals trunc(n/2)).
// Degenerate settings give no labels and never divide by zero or loop
// without end: d = 0, n < 2, span <= 0, step <= 0 or q <= 0. The list never
// holds more labels than the client rectangle has pixel rows.
#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace ctl {

struct TickLabelInput {
    int rangeMin = 0;
    int rangeMax = 0;
    int numTics = 0;
    int divisor = 0;
    plat::Rect channel;  // upright channel rectangle C
    int thumbWidth = 0;
    int thumbHeight = 0;
    plat::Rect client;  // R
};

struct TickLabel {
    float y = 0;       // exact centre line; text top = trunc(y - trunc(textHeight/2))
    int value = 0;     // drawn as "%d"
    int lineFrom = 0;  // tick line at trunc(y), from x lineFrom to x lineTo
    int lineTo = 0;
};

struct TickLabelLayout {
    int labelRight = 0;  // right edge of every label box
    std::vector<TickLabel> labels;
};

TickLabelLayout LayoutTickLabels(const TickLabelInput& in);

// A vertical trackbar reports its channel in horizontal orientation; this
// turns the reported rectangle (w = its width, h = its height) upright and
// centres it in the client rectangle R:
//   left = R.left + trunc((R.width - h)/2), top = R.top + trunc((R.height - w)/2),
//   right = left + h, bottom = top + w.
plat::Rect TurnChannelRect(const plat::Rect& reported, const plat::Rect& client);

}  // namespace ctl
