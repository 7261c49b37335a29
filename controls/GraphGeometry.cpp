/*
 * Converts between frequency, gain and pixel positions on the response graph, and places band
 * boxes, selection rings and info lines. The constructor caches the logarithmic scale and offset
 * for the plot width, which FreqToX, XToFreq and ScreenX depend on. Vertical positions are derived
 * from the height on each call, and every pixel result passes through TruncToInt.
 */
#include "controls/GraphGeometry.h"

#include <cmath>

const std::array<int, GRAPH_VLINE_COUNT> kGraphVLineHz{
    10,   20,   30,   40,   50,   60,   70,   80,   90,    100,  200,  300,  400,  500, 600,
    700,  800,  900,  1000, 2000, 3000, 4000, 5000, 6000,  7000, 8000, 9000, 10000, 20000};

const std::array<int, GRAPH_FREQ_LABEL_COUNT> kGraphFreqLabelHz{
    20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};

// The limits keep the value inside int range before the cast, which truncates toward zero.
int TruncToInt(double v) {
    constexpr double kLimit = 1e9;
    if (std::isnan(v)) return 0;
    if (v > kLimit) return static_cast<int>(kLimit);
    if (v < -kLimit) return -static_cast<int>(kLimit);
    return static_cast<int>(v);
}

GraphGeometry::GraphGeometry(int width, int height, int marginX)
    : m_width(width), m_height(height), m_marginX(marginX) {
    if (PlotWidth() > 0) {
        // The axis spans log10(20000) - log10(20) = 3 decades, so s = w/3. For w = 600, s = 200,
        // and the offset 200*log10(20) = 260.2 puts 20 Hz at x = 0 and 1 kHz at trunc(600 - 260.2)
        // = 339.
        m_scale = PlotWidth() / (std::log10(double{kEqFreqMax}) - std::log10(double{kEqFreqMin}));
        m_offset = m_scale * std::log10(20.0);
    }
}

int GraphGeometry::FreqToX(double hz) const {
    if (!HasPlot()) return 0;
    // NaN, minus infinity and anything below 1 Hz become 1 Hz, and plus infinity becomes 1e9, so
    // log10 always receives a positive finite argument.
    const double f = std::isfinite(hz) && hz >= 1.0 ? hz : (hz > 1.0 ? 1e9 : 1.0);
    return TruncToInt(m_scale * std::log10(f) - m_offset);
}

int GraphGeometry::XToFreq(int x) const {
    if (!HasPlot()) return kEqFreqMin;
    return TruncToInt(std::pow(10.0, (x + m_offset) / m_scale));
}

// H = 400 gives 10 px per dB, so +12 dB lies 120 px above the zero line at ZeroY = 140.
int GraphGeometry::GainToPixels(double dB) const { return TruncToInt(m_height / 40.0 * dB); }

float GraphGeometry::YToGain(int y) const {
    if (m_height <= 0) return 0.0f;
    // Wide, so that a pointer far outside the graph cannot overflow.
    const auto diff = static_cast<float>(static_cast<long long>(ZeroY()) - y);
    // This is the inverse of GainToPixels without truncation: for H = 400 and y = 40, (140 - 40) /
    // 10 gives 10 dB.
    return static_cast<float>(diff / (m_height / 40.0));
}

int GraphGeometry::ZeroY() const { return TruncToInt(m_height / 20.0 * 7); }
int GraphGeometry::YTop() const { return TruncToInt(Row()); }
int GraphGeometry::YBottom() const { return m_height - TruncToInt(Row()); }
int GraphGeometry::GridLineY(int i) const { return TruncToInt(i * Row() + YTop()); }
int GraphGeometry::DbLabelTop(int k) const { return -3 + (k + 1) * TruncToInt(Row()); }
int GraphGeometry::CurveLayerHeight() const { return m_height - TruncToInt(m_height / 20.0); }

float GraphGeometry::CurveY(float dB) const {
    return static_cast<float>(ZeroY() - GainToPixels(dB));
}

GraphRect GraphGeometry::BandBox(int hz, float gain) const {
    const int left = ScreenX(hz) - GRAPH_POINT_HALF;
    const int top =
        TruncToInt(7.0 * m_height / 20.0 - GainToPixels(gain) - GRAPH_POINT_HALF);
    return {left, top, left + 2 * GRAPH_POINT_HALF, top + 2 * GRAPH_POINT_HALF};
}

GraphRect GraphGeometry::HitBox(int hz, float gain) const {
    if (!HasPlot()) return {};
    const int x = ScreenX(hz);
    const int y = ZeroY() - TruncToInt(m_height / 40.0 * gain);
    return {x - GRAPH_POINT_HALF, y - GRAPH_POINT_HALF, x + GRAPH_POINT_HALF,
            y + GRAPH_POINT_HALF};
}

BandRing RingOf(const GraphRect& box, bool selected, int pulse) {
    if (!selected) return {box, 2};
    return {box.Inflated(pulse), pulse > 0 ? pulse : 2};
}

InfoLineTops InfoLinesFor(const GraphRect& box, float gain, int lineHeight) {
    const int s = gain >= 0.0f ? 1 : -1;
    // For a 24 px box, trunc((24 + 3) / 2) = 13 puts the base 13 px below the top for a boost, and
    // trunc(-13.5) = -13 puts it above for a cut. The lines then step away by lineHeight, with the
    // Q line nearest.
    const int base = box.top + TruncToInt(s * (box.bottom - box.top + 3) / 2.0);
    return {base + 3 * s * lineHeight, base + 2 * s * lineHeight, base + s * lineHeight};
}
