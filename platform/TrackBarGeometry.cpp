/*
 * Computes the trackbar's layout and value mapping from a TrackBarState. TrackBarChannel places
 * the channel inside the client rectangle, and Travel measures how far the thumb's leading edge
 * can move along it. OffsetOfPos and TrackBarPosFromEdge convert between positions and pixel
 * offsets in opposite directions, each rounding to nearest. The thumb rectangle, the thumb centre
 * and dragging all derive from the same channel, so they agree with each other. Tick positions and
 * counts depend only on the range and frequency.
 */
#include "platform/TrackBarGeometry.h"

#include <algorithm>
#include <cstdint>

namespace plat {
namespace {

int ThumbAlong(bool vertical) { return vertical ? kThumbAlongV : kThumbAlongH; }
int ThumbAcross(bool vertical) { return vertical ? kThumbAcrossV : kThumbAcrossH; }

// Pixels over which the thumb's leading edge travels.
int Travel(const TrackBarState& s) {
    const Rect c = TrackBarChannel(s.client, s.vertical);
    const int length = s.vertical ? c.Height() : c.Width();
    // Clamped at zero when the channel is shorter than the thumb: a horizontal client 16 wide
    // gives a channel of 8 and max(0, 8 - 11) = 0.
    return std::max(0, length - ThumbAlong(s.vertical));
}

// Offset of position `pos` along the travel, rounded; 64-bit so that extreme
// ranges cannot overflow.
int OffsetOfPos(const TrackBarState& s, int pos) {
    const std::int64_t span = static_cast<std::int64_t>(s.max) - s.min;
    // An empty or inverted range puts every position at the channel start.
    if (span <= 0) return 0;
    const std::int64_t rel = static_cast<std::int64_t>(ClampTrackPos(s.min, s.max, pos)) - s.min;
    // Adding span/2 rounds to nearest: with range 0..100, travel 89 and pos 50, (4450 + 50) / 100
    // = 45.
    return static_cast<int>((rel * Travel(s) + span / 2) / span);
}

}  // namespace

int ClampTrackPos(int min, int max, int pos) {
    if (pos > max) pos = max;
    if (pos < min) pos = min;
    return pos;
}

Rect TrackBarChannel(const Rect& client, bool vertical) {
    if (vertical) {
        // The max keeps the far end no smaller than the near end, so a client shorter than both
        // margins yields an empty channel rather than a negative length.
        const int left = client.left + (client.Width() - kChannelThickness) / 2;
        return {left, client.top + kEndMargin, left + kChannelThickness,
                std::max(client.top + kEndMargin, client.bottom - kEndMargin)};
    }
    const int top = client.top + (client.Height() - kChannelThickness) / 2;
    return {client.left + kEndMargin, top,
            std::max(client.left + kEndMargin, client.right - kEndMargin), top + kChannelThickness};
}

Rect TrackBarReportedChannel(const Rect& client, bool vertical) {
    const Rect c = TrackBarChannel(client, vertical);
    if (!vertical) return c;
    // Transposes the rectangle, so x and y trade places and the length appears as width.
    return {c.top, c.left, c.bottom, c.right};
}

Rect TrackBarThumb(const TrackBarState& s) {
    const Rect c = TrackBarChannel(s.client, s.vertical);
    const int along = ThumbAlong(s.vertical);
    const int across = ThumbAcross(s.vertical);
    const int offset = OffsetOfPos(s, s.pos);
    if (s.vertical) {
        // Centres the thumb across the thin channel; the result is negative when the thumb is
        // wider, e.g. (4 - 15) / 2 = -5, so the thumb overhangs both sides.
        const int left = c.left + (c.Width() - across) / 2;
        return Rect::FromXYWH(left, c.top + offset, across, along);
    }
    const int top = c.top + (c.Height() - across) / 2;
    return Rect::FromXYWH(c.left + offset, top, along, across);
}

int TrackBarPosFromEdge(const TrackBarState& s, int edge) {
    const Rect c = TrackBarChannel(s.client, s.vertical);
    const int travel = Travel(s);
    const std::int64_t span = static_cast<std::int64_t>(s.max) - s.min;
    // With no travel or no range, any edge maps to min.
    if (travel <= 0 || span <= 0) return s.min;
    std::int64_t rel = edge - (s.vertical ? c.top : c.left);
    // Edges before the channel start or past the travel pin to min or max.
    rel = std::clamp<std::int64_t>(rel, 0, travel);
    // Inverse of OffsetOfPos with rounding: an edge 45 px in, with travel 89 over range 0..100,
    // gives (4500 + 44) / 89 = 51.
    const std::int64_t pos = s.min + (rel * span + travel / 2) / travel;
    return ClampTrackPos(s.min, s.max, static_cast<int>(pos));
}

std::vector<int> TrackBarTicPositions(int min, int max, int freq, bool autoTicks, bool noTicks) {
    std::vector<int> tics;
    if (noTicks) return tics;
    // min is pushed first and max last even when they are equal, so such a range yields two
    // identical entries.
    tics.push_back(min);
    if (autoTicks && freq > 0) {
        // A 64-bit counter keeps t += freq from overflowing near INT_MAX; only values strictly
        // below max are added.
        for (std::int64_t t = static_cast<std::int64_t>(min) + freq; t < max; t += freq)
            tics.push_back(static_cast<int>(t));
    }
    tics.push_back(max);
    return tics;
}

int TrackBarNumTics(int min, int max, int freq, bool autoTicks, bool noTicks) {
    if (noTicks) return 0;
    // When ticks are shown but there are no interior ones, only the two ends count, even for an
    // empty or inverted range.
    if (!autoTicks || freq <= 0 || max <= min) return 2;
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    // Rounds span/freq up, then removes the end itself: span 10 and freq 3 give (10 + 2) / 3 - 1 =
    // 3 interior marks (3, 6, 9), so 5 in all.
    const std::int64_t interior = (span + freq - 1) / freq - 1;
    return static_cast<int>(std::min<std::int64_t>(2 + interior, INT32_MAX));
}

int TrackBarCoordOfPos(const TrackBarState& s, int pos) {
    const Rect c = TrackBarChannel(s.client, s.vertical);
    // Adds half the thumb length to the leading edge, e.g. left + 4 + offset + 5 for a horizontal
    // bar.
    return (s.vertical ? c.top : c.left) + OffsetOfPos(s, pos) + ThumbAlong(s.vertical) / 2;
}

}  // namespace plat
