// The run-time shift of a page's own controls: the template places them for
// a band grid of some width; the page moves them sideways so that the first
// of them stands `gap` pixels (5 on the input pages) right of the grid it
// really built.
#pragma once

#include <span>

namespace plat {
class Dialog;
}

inline constexpr int kBandGridGap = 5;

// How far the controls move left: the left edge of the first control minus
// (eqAreaRight + gap), in pixels (negative: they move right).
constexpr int BandGridShift(int firstLeft, int eqAreaRight, int gap = kBandGridGap) {
    return firstLeft - (eqAreaRight + gap);
}

// Moves every control of `ids` that `page` has by -BandGridShift
// horizontally, keeping its top, width and height; `ids[0]` gives the
// shift. Nothing moves when the shift is 0 or the first control is missing.
void ShiftBesideBandGrid(plat::Dialog& page, int eqAreaRight, std::span<const int> ids,
                         int gap = kBandGridGap);
