/*
 * Computes the vertical slider's tick-label layout and its upright channel rectangle from plain
 * numbers, with no window involved. LayoutTickLabels sets labelRight first, returns early on any
 * degenerate setting, then walks the labels from the top of the channel downwards.
 */
#include "controls/SliderGeometry.h"

#include <cstdint>

namespace ctl {

TickLabelLayout LayoutTickLabels(const TickLabelInput& in) {
    TickLabelLayout out;
    const plat::Rect& c = in.channel;
    const plat::Rect& r = in.client;
    // A channel at left 20 and width 8, a thumb 18 wide and a client 64 wide give 20 + 4 - 9 - 4 =
    // 11.
    out.labelRight = c.left + c.Width() / 2 - in.thumbWidth / 2 - r.Width() / 16;
    if (in.divisor == 0 || in.numTics < 2) return out;

    // 64-bit so that extreme ranges or a divisor of -1 cannot overflow.
    const std::int64_t span64 = (static_cast<std::int64_t>(in.rangeMax) - in.rangeMin) / in.divisor;
    if (span64 <= 0 || span64 > INT32_MAX) return out;
    const int span = static_cast<int>(span64);
    // A range of -120..120 with divisor 10 gives span 24, and seven ticks give step 4.
    const int step = span / (in.numTics - 1);
    if (step <= 0) return out;
    const float q = static_cast<float>(c.Height() - in.thumbHeight) / static_cast<float>(span);
    if (!(q > 0.0f)) return out;

    const int tickEnd = c.right + r.Width() / 16;
    const int oddIndent = r.Width() / 32;
    const int midShorten = 3 * r.Width() / 16;
    const int midK = in.numTics / 2;
    const std::int64_t maxLabels = r.Height() > 0 ? r.Height() : 0;

    float y = static_cast<float>(c.top) + static_cast<float>(in.thumbHeight) * 0.5f;
    // With min -120 and d 10 the values run 12, 8, ..., -12 over k = 0..6, since 6*4 = 24 still
    // equals span.
    std::int64_t value = -(static_cast<std::int64_t>(in.rangeMin) / in.divisor);
    for (std::int64_t k = 0; k * step <= span; ++k) {
        if (static_cast<std::int64_t>(out.labels.size()) >= maxLabels) break;
        TickLabel label;
        label.y = y;
        label.value = static_cast<int>(value);
        label.lineFrom = out.labelRight + ((k % 2) != 0 ? oddIndent : 0);
        // Seven ticks make midK 3, so the fourth label's line is the short one.
        label.lineTo = tickEnd - (k == midK ? midShorten : 0);
        out.labels.push_back(label);
        y += static_cast<float>(step) * q;
        value -= step;
    }
    return out;
}

plat::Rect TurnChannelRect(const plat::Rect& reported, const plat::Rect& client) {
    const int w = reported.Width();
    const int h = reported.Height();
    const int left = client.left + (client.Width() - h) / 2;
    const int top = client.top + (client.Height() - w) / 2;
    return {left, top, left + h, top + w};
}

}  // namespace ctl
