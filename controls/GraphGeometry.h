// Geometry of the response graph: where a frequency, a gain, a grid line or a
// band point lies in the graph's client area, and back.
//
// Client area W x H pixels, origin top left. The plot starts `marginX` pixels
// from the left (the dB labels sit in the margin) and is w = W - marginX
// wide. Frequencies run logarithmically from 20 Hz at the plot's left edge to
// 20 kHz at its right edge; gains linearly at H/40 pixels per dB, with 0 dB at
// trunc(7H/20) from the top, so +12 dB lies one grid row (H/20) below the top
// and -24 dB one and a half rows above the bottom.
//
// "trunc" is truncation toward zero. Every conversion to int goes through
// TruncToInt: a non-finite value never reaches an int (NaN gives 0, infinities
// and huge values saturate at +-1e9).
//
// A geometry object caches the axis scale of its plot width; build a new one
// when the size or margin changes. A plot of width <= 0 has no frequency
// axis: FreqToX gives 0, XToFreq gives 20 and no band point can be hit.
#pragma once

#include <array>
#include <cstdint>

#include "controls/EqLimits.h"

struct GraphRect {
    int left = 0;
    int top = 0;
    int right = 0;  // outside
    int bottom = 0; // outside

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Left and top edges inside, right and bottom edges outside.
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    GraphRect Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    bool operator==(const GraphRect&) const = default;
};

int TruncToInt(double v);

// Band point box: 24 x 24 pixels centred on the band's position.
inline constexpr int GRAPH_POINT_HALF = 12;

// Frequencies of the vertical grid lines: 10..90, 100..900, 1000..9000,
// 10000 and 20000 Hz (the 10 Hz line falls left of the plot).
inline constexpr int GRAPH_VLINE_COUNT = 29;
extern const std::array<int, GRAPH_VLINE_COUNT> kGraphVLineHz;
// Frequencies that carry a label under the plot.
inline constexpr int GRAPH_FREQ_LABEL_COUNT = 10;
extern const std::array<int, GRAPH_FREQ_LABEL_COUNT> kGraphFreqLabelHz;
// Horizontal grid: 20 lines from +12 dB, 2 dB apart; 19 labels +12..-24 dB.
inline constexpr int GRAPH_HLINE_COUNT = 20;
inline constexpr int GRAPH_DB_LABEL_COUNT = 19;

class GraphGeometry {
public:
    GraphGeometry() = default;
    GraphGeometry(int width, int height, int marginX);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int MarginX() const { return m_marginX; }
    int PlotWidth() const { return m_width - m_marginX; }
    bool HasPlot() const { return PlotWidth() > 0; }

    // Offset of `hz` from the plot's left edge: trunc(s*log10(hz) - s*log10(20))
    // with s = w / 3. Below 20 Hz negative; below 1 Hz placed as 1 Hz.
    int FreqToX(double hz) const;
    // Frequency at offset x from the plot's left edge: trunc(10^((x + s*log10(20)) / s)).
    int XToFreq(int x) const;
    // trunc(H/40 * dB).
    int GainToPixels(double dB) const;
    // (zeroY - y) as float, divided by H/40 in double, rounded to float;
    // unclamped. 0 when H <= 0.
    float YToGain(int y) const;

    double Row() const { return m_height / 20.0; }
    // The 0 dB line, trunc(H/20 * 7): grid, curve and hit boxes.
    int ZeroY() const;
    int YTop() const;     // +12 dB line: trunc(row)
    int YBottom() const;  // H - trunc(row): end of the vertical lines
    // Horizontal grid line i (0..19): trunc(i * row + yTop).
    int GridLineY(int i) const;
    int Minus24Y() const { return GridLineY(18); }
    // Top of dB label k (0 for +12 dB): (k + 1) * trunc(row) - 3.
    int DbLabelTop(int k) const;
    // Height of the curve layer: H - trunc(H/20), from the top edge.
    int CurveLayerHeight() const;
    // y of a curve point of summed gain `dB`: zeroY - GainToPixels(dB).
    float CurveY(float dB) const;
    // Screen x of a frequency: marginX + FreqToX(hz).
    int ScreenX(double hz) const { return m_marginX + FreqToX(hz); }

    // Drawn point box of a band: 24 x 24, left = screen x - 12, top =
    // trunc(7H/20 - GainToPixels(gain) - 12) with 7H/20 unrounded.
    GraphRect BandBox(int hz, float gain) const;
    // Hit box of a band: centred on (screen x, zeroY - trunc(H/40 * gain)).
    GraphRect HitBox(int hz, float gain) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_marginX = 0;
    double m_scale = 0.0;   // s = w / (log10(20000) - log10(20))
    double m_offset = 0.0;  // s * log10(20)
};

// Ring rectangle of a drawn point: the box grown by `pulse` on every side
// for the selected band (shrunk for a negative pulse), the box itself for the
// others; the outer (erasing) pen is `pulse` wide when the selected band's
// pulse is above 0, else 2.
struct BandRing {
    GraphRect ring;
    int outerPen = 2;
};
BandRing RingOf(const GraphRect& box, bool selected, int pulse);

// Tops of the selected band's three information lines (Hz, dB, Q) drawn at
// the box's left: below the point for a gain >= 0, above it for a cut, the Q
// line nearest; `lineHeight` is the pitch of the lines.
struct InfoLineTops {
    int hz;
    int dB;
    int q;
};
InfoLineTops InfoLinesFor(const GraphRect& box, float gain, int lineHeight);
