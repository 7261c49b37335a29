/*
 * Checks GraphGeometry, which maps gain to pixel rows and frequency to columns on a logarithmic
 * axis from 20 Hz to 20 kHz across the plot width, that is, the client width minus the margin.
 * From those rows and columns it derives band boxes, hit boxes, the selection ring and the
 * information lines. GraphCurve is checked to give one point per column on those rows and to join
 * the points with cardinal-spline segments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/EqLimits.h"
#include "controls/GraphCurve.h"
#include "controls/GraphGeometry.h"

namespace {

constexpr int kMargin = 48;

// A 290 px height gives a row of 290 / 20 = 14.5 px and 7.25 px per dB. So +12 dB lies 87 px above
// the 0 dB row 101 (row 14), and -24 dB lies 174 px below it (row 275).
TEST(GraphGeometry, RowsAndBoxOfA290PixelGraph) {
    const GraphGeometry g(1250, 290, kMargin);
    EXPECT_DOUBLE_EQ(g.Row(), 14.5);
    EXPECT_EQ(g.YTop(), 14);
    EXPECT_EQ(g.ZeroY(), 101);
    EXPECT_EQ(g.ZeroY() - g.GainToPixels(12.0), 14) << "+12 dB on the top grey line";
    EXPECT_EQ(g.ZeroY() - g.GainToPixels(-24.0), 275) << "-24 dB on the bottom grey line";
    EXPECT_EQ(g.GridLineY(0), g.YTop());
    EXPECT_EQ(g.GridLineY(6), 101);
    EXPECT_EQ(g.Minus24Y(), 275);
    EXPECT_EQ(g.CurveLayerHeight(), 276);
    EXPECT_EQ(g.YBottom(), 276);

    // +3 dB is 21.75 px, truncated to 21, so the 24 px box is centred on row 80. It runs from row
    // 68 to 92 and spans 12 px either side of the band's column.
    const GraphRect box = g.BandBox(1000, 3.0f);
    EXPECT_EQ(box.top, 68);
    EXPECT_EQ(box.bottom, 92);
    EXPECT_EQ(box.left, kMargin + g.FreqToX(1000) - 12);
    EXPECT_EQ(box.Width(), 24);

    // The hit box uses the truncated 0 dB row: centred on 101 - 21.
    EXPECT_EQ(g.HitBox(1000, 3.0f), (GraphRect{box.left, 68, box.right, 92}));
    EXPECT_EQ(g.HitBox(1000, 0.0f).top, 101 - 12);
}

// The three grey-line rows map back to their gains with no rounding error. One row above the top
// reads less than 0.2 dB beyond +12, since YToGain does not clamp.
TEST(GraphGeometry, GainRowsMapBackExactly) {
    const GraphGeometry g(1250, 290, kMargin);
    EXPECT_EQ(g.YToGain(101), 0.0f);
    EXPECT_EQ(g.YToGain(14), 12.0f);
    EXPECT_EQ(g.YToGain(275), -24.0f);
    EXPECT_LT(g.YToGain(13), 12.0f + 0.2f);
    EXPECT_EQ(GraphGeometry(100, 0, 10).YToGain(5), 0.0f) << "no height: no division by zero";
}

TEST(GraphGeometry, FrequencyAxisRoundTrip) {
    for (int width : {600, 1250, 2600}) {
        const GraphGeometry g(width, 290, kMargin);
        const int w = g.PlotWidth();
        EXPECT_EQ(g.FreqToX(20), 0);
        EXPECT_GE(g.FreqToX(20000), w - 1);
        EXPECT_LE(g.FreqToX(20000), w);
        EXPECT_LT(g.FreqToX(10), 0) << "below 20 Hz lies left of the plot";
        for (int hz : {20, 21, 57, 100, 999, 1000, 4321, 15000, 20000}) {
            const int x = g.FreqToX(hz);
            const int back = g.XToFreq(x);
            EXPECT_LE(back, hz) << hz;
            // Converting back may truncate below hz, but the frequency of the next column plus one
            // must reach hz again.
            EXPECT_LE(hz, g.XToFreq(x + 1) + 1) << "within one pixel's worth at " << hz;
        }
        // x -> Hz truncates: x lies between the columns of that Hz and the next.
        for (int x : {1, 100, w / 2, w - 1}) {
            const int hz = g.XToFreq(x);
            EXPECT_LE(g.FreqToX(hz), x) << "x " << x;
            EXPECT_GE(g.FreqToX(hz + 1) + 1, x) << "x " << x;
        }
        // Last column: 20 * 1000^((w-1)/w), truncated (up to rounding at the last digit).
        EXPECT_NEAR(g.XToFreq(w - 1), std::trunc(20.0 * std::pow(1000.0, (w - 1.0) / w)), 1.0);
    }
}

// TruncToInt truncates toward zero, maps NaN to 0 and pins the infinities to plus or minus 10^9.
// Frequencies at or below zero, and NaN, are all placed where 1 Hz would be.
TEST(GraphGeometry, HostileValuesStayFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TruncToInt(nan), 0);
    EXPECT_EQ(TruncToInt(inf), 1000000000);
    EXPECT_EQ(TruncToInt(-inf), -1000000000);
    EXPECT_EQ(TruncToInt(-2.9), -2);

    const GraphGeometry g(1250, 290, kMargin);
    EXPECT_EQ(g.FreqToX(0), g.FreqToX(1));
    EXPECT_EQ(g.FreqToX(-300), g.FreqToX(1));
    EXPECT_EQ(g.FreqToX(nan), g.FreqToX(1));
    EXPECT_GT(g.FreqToX(inf), 1000);
    EXPECT_EQ(g.GainToPixels(nan), 0);
    EXPECT_EQ(g.XToFreq(100000000), 1000000000);
    EXPECT_EQ(g.CurveY(std::numeric_limits<float>::quiet_NaN()), 101.0f);
}

// When the plot width is zero or negative, FreqToX gives 0 and XToFreq gives the lowest frequency.
// No hit box then contains any point on the 0 dB row.
TEST(GraphGeometry, PlotNarrowerThanTheMarginHasNoAxisAndNoHits) {
    for (int width : {0, 30, kMargin}) {
        const GraphGeometry g(width, 290, kMargin);
        EXPECT_FALSE(g.HasPlot());
        EXPECT_EQ(g.FreqToX(1000), 0);
        EXPECT_EQ(g.XToFreq(10), kEqFreqMin);
        const GraphRect hit = g.HitBox(20, 0.0f);
        for (int x = -20; x < 60; ++x) ASSERT_FALSE(hit.Contains(x, 101));
    }
}

// When selected, the ring grows by the pen on each side: a pen of 3 turns 100..124 into 97..127,
// and a pen of -1 shrinks the box by 1. outerPen reads 3 for a pen of 3, but 2 for pens of 0 and
// -1 and when not selected.
TEST(GraphGeometry, SelectedRingAndInformationLines) {
    const GraphRect box{100, 68, 124, 92};
    EXPECT_EQ(RingOf(box, false, 3).ring, box);
    EXPECT_EQ(RingOf(box, false, 3).outerPen, 2);
    EXPECT_EQ(RingOf(box, true, 3).ring, (GraphRect{97, 65, 127, 95}));
    EXPECT_EQ(RingOf(box, true, 3).outerPen, 3);
    EXPECT_EQ(RingOf(box, true, -1).ring, (GraphRect{101, 69, 123, 91}));
    EXPECT_EQ(RingOf(box, true, -1).outerPen, 2);
    EXPECT_EQ(RingOf(box, true, 0).outerPen, 2);

    // 0 dB: below the point, Q line nearest; a cut: above it.
    const InfoLineTops below = InfoLinesFor(box, 0.0f, 19);
    EXPECT_EQ(below.q, 68 + 13 + 19);
    EXPECT_EQ(below.dB, 68 + 13 + 38);
    EXPECT_EQ(below.hz, 68 + 13 + 57);
    const InfoLineTops above = InfoLinesFor(box, -0.1f, 19);
    EXPECT_EQ(above.q, 68 - 13 - 19);
    EXPECT_EQ(above.hz, 68 - 13 - 57);
}

// Flat bands put every column at y = 101, with x equal to its column index. A plot narrower than
// its margin produces no points.
TEST(GraphCurve, FlatBandsGiveALineOnTheZeroRow) {
    GraphBandData bands{};
    bands.freq[0] = 20;
    bands.type[0] = EQ_TYPE_HIGH_PASS;
    bands.q[0] = 0.7f;
    bands.on[0] = 1;
    bands.freq[9] = 20000;
    bands.type[9] = EQ_TYPE_LOW_PASS;
    bands.q[9] = 0.7f;
    bands.on[9] = 1;
    GraphCurve curve;
    const GraphGeometry g(1250, 290, kMargin);
    const auto points = curve.Compute(bands, g);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(g.PlotWidth()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(points[i].x, static_cast<float>(i));
        ASSERT_EQ(points[i].y, 101.0f);
    }
    EXPECT_TRUE(curve.Compute(bands, GraphGeometry(40, 290, kMargin)).empty());
}

TEST(GraphCurve, WidePlotsGetAPointPerColumn) {
    GraphBandData bands{};
    bands.freq[1] = 1000;
    bands.gain[1] = 12.0f;
    bands.q[1] = 1.0f;
    bands.type[1] = EQ_TYPE_PEAK;
    bands.on[1] = 1;
    GraphCurve curve;
    const GraphGeometry g(3000 + kMargin, 290, kMargin);
    const auto points = curve.Compute(bands, g);
    ASSERT_EQ(points.size(), 3000u);
    const auto x1k = static_cast<std::size_t>(g.FreqToX(1000));
    // +12 dB at 7.25 px per dB is 87 px above row 101; the 1 px tolerance covers the column
    // falling slightly off 1 kHz.
    EXPECT_NEAR(points[x1k].y, 101.0f - 87.0f, 1.0f) << "the +12 dB peak stands at 1 kHz";
    EXPECT_EQ(points.back().y, 101.0f - g.GainToPixels(curve.SumDb().back()));
}

// With tension 1.0, the tangent at a point is half the difference of its neighbours. Each Bezier
// handle sits a third of that away, which is the sixth checked below. n points make n - 1
// segments, and a single point leaves the output empty.
TEST(GraphCurve, CardinalSplinePassesThroughEveryPoint) {
    const CurvePoint pts[] = {{0, 10}, {1, 12}, {2, 11}, {3, 11}};
    std::vector<CurveSegment> seg;
    CardinalSegments(pts, 1.0f, seg);
    ASSERT_EQ(seg.size(), 3u);
    EXPECT_EQ(seg[0].to.y, 12.0f);
    EXPECT_EQ(seg[2].to.x, 3.0f);
    // Tangent at point 1: (P2 - P0) / 2, so its handles sit a sixth of it away.
    EXPECT_FLOAT_EQ(seg[0].c2.y, 12.0f - (11.0f - 10.0f) / 6.0f);
    EXPECT_FLOAT_EQ(seg[1].c1.y, 12.0f + (11.0f - 10.0f) / 6.0f);
    CardinalSegments(std::span<const CurvePoint>(pts, 1), 1.0f, seg);
    EXPECT_TRUE(seg.empty());
}

}  // namespace
