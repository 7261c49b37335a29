// Geometry and visibility of the run-time band-control grid, as pure
// functions: the page measures its texts, asks for the rectangles, creates
// the controls on them, and shows the bands these rules name.
//
// Middle band b (1 .. m_nBands-2) has index i = b-1 and column (b-1) mod 6;
// bands b, b+6, b+12 ... share one column, so one group of six is shown at
// a time.
#pragma once

#include <array>
#include <vector>

struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const GridRect&) const = default;
};

struct GridSize {
    int cx = 0;
    int cy = 0;
};

// What the layout measures: each row caption's text extent (gain, type,
// frequency, Q), the extent of the text "200000", and the sizes of the type
// bitmap (13 x 13) and the Q-button bitmap (10 x 20).
struct BandGridMetrics {
    std::array<GridSize, 4> captions{};
    GridSize number{};
    GridSize typeBitmap{13, 13};
    GridSize qBitmap{10, 20};
};

struct BandColumnRects {
    GridRect gainEdit;
    std::array<GridRect, 3> typeButtons;  // peaking, low shelf, high shelf
    GridRect slider;
    GridRect freqEdit;
    GridRect qDown;
    GridRect qEdit;
    GridRect qUp;
    GridRect caption;
};

struct BandGridLayout {
    std::array<GridRect, 4> rowCaptions;  // gain, type, frequency, Q
    std::vector<BandColumnRects> bands;   // entry b-1 for middle band b
    int eqAreaBottom = -1;                // bottom of the Q row caption
    int eqAreaRight = -1;                 // right of the first group's last gain edit
};

// Rectangles of every control of a page with `middleBands` middle bands
// (0..31), in page client coordinates.
BandGridLayout LayoutBandGrid(const BandGridMetrics& m, int middleBands);

// Which middle bands a view shows (index i = b-1).
enum class BandView { Hidden, Default, Group, Half };
// Default: i < 16; Group g: 6g <= i < 6g+6; Half 0: i < 6, Half 1: i >= 6;
// Hidden: none.
bool IsBandShown(BandView view, int arg, int index);
