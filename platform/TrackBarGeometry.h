// Geometry and value rules of the trackbar control, apart from any window:
// the channel and thumb rectangles for a client rectangle, the position under
// a point while dragging, the tick marks and the clamping of positions.
//
// Layout (pixels, client coordinates):
//   * The channel is kChannelThickness thick, centred across the control, and
//     runs along it with kEndMargin pixels left free at both ends.
//   * The thumb is kThumbAlongH x kThumbAcrossH (horizontal) or
//     kThumbAcrossV x kThumbAlongV (vertical), centred on the channel. Its
//     leading edge travels from the channel's start (position = min) to the
//     channel's end less the thumb length (position = max); a vertical bar
//     has its minimum at the TOP.
// Qt-free.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace plat {

inline constexpr int kChannelThickness = 4;
inline constexpr int kEndMargin = 4;
inline constexpr int kThumbAlongH = 11;
inline constexpr int kThumbAcrossH = 13;
inline constexpr int kThumbAlongV = 19;
inline constexpr int kThumbAcrossV = 15;

struct TrackBarState {
    Rect client;
    bool vertical = false;
    int min = 0;
    int max = 100;
    int pos = 0;
};

// `pos` limited to [min, max] (min wins when the range is inverted).
int ClampTrackPos(int min, int max, int pos);

// The channel as it lies on screen.
Rect TrackBarChannel(const Rect& client, bool vertical);
// The channel as the control reports it: a vertical bar reports it in
// horizontal orientation (length as width, thickness as height).
Rect TrackBarReportedChannel(const Rect& client, bool vertical);
Rect TrackBarThumb(const TrackBarState& s);

// Position whose thumb's leading edge lies at `edge` (x or y), clamped.
int TrackBarPosFromEdge(const TrackBarState& s, int edge);

// Number of tick marks, both ends included: 0 with `noTicks`; otherwise 2 plus
// the interior marks min + k*freq < max (k >= 1) when `autoTicks` and freq > 0;
// at most INT32_MAX.
int TrackBarNumTics(int min, int max, int freq, bool autoTicks, bool noTicks);
// Positions of those tick marks in ascending order (empty with noTicks).
std::vector<int> TrackBarTicPositions(int min, int max, int freq, bool autoTicks, bool noTicks);
// Centre coordinate (x or y) of the thumb at position `pos`.
int TrackBarCoordOfPos(const TrackBarState& s, int pos);

}  // namespace plat
