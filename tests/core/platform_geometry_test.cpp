// Dialog-unit conversion and trackbar geometry: the pure rules the window
// layer places and moves controls with.
#include <gtest/gtest.h>

#include <climits>

#include "platform/DialogUnits.h"
#include "platform/TrackBarGeometry.h"

namespace {

using plat::Rect;

TEST(DialogUnits, BaseUnitsFollowTheTemplateFontSize) {
    struct Case { int points; int cx; int cy; };
    const Case cases[] = {{8, 6, 13}, {9, 6, 14}, {10, 7, 16}, {0, 6, 13}, {-3, 6, 13}};
    for (const Case& c : cases) {
        const plat::BaseUnits bu = plat::DialogBaseUnits(c.points);
        EXPECT_EQ(bu.cx, c.cx) << c.points;
        EXPECT_EQ(bu.cy, c.cy) << c.points;
    }
}

TEST(DialogUnits, RectanglesMapEdgeByEdgeWithRounding) {
    const plat::BaseUnits bu8 = plat::DialogBaseUnits(8);
    // Connect dialog progress bar 7, 21, 251 x 14 at 6 x 13.
    EXPECT_EQ(plat::MapDialogRect(Rect::FromXYWH(7, 21, 251, 14), bu8), (Rect{11, 34, 387, 57}));
    // Main window 726 x 335 at 10 pt fits the 1280-pixel-wide window.
    const Rect main = plat::MapDialogRect(Rect{0, 0, 726, 335}, plat::DialogBaseUnits(10));
    EXPECT_EQ(main.Width(), 1271);
    EXPECT_EQ(main.Height(), 670);
}

TEST(DialogUnits, MulDivRoundsHalfAwayFromZeroAndSurvivesZeroAndOverflow) {
    EXPECT_EQ(plat::MulDiv(5, 3, 2), 8);     // 7.5
    EXPECT_EQ(plat::MulDiv(-5, 3, 2), -8);   // -7.5
    EXPECT_EQ(plat::MulDiv(7, 1, 0), 0);
    EXPECT_EQ(plat::MulDiv(INT_MAX, 4, 4), INT_MAX);
    EXPECT_EQ(plat::PointsToPixels(6.4), 9);
    EXPECT_EQ(plat::PointsToPixels(7.2), 10);
    EXPECT_EQ(plat::PointsToPixels(0), 1);
}

TEST(TrackBarGeometry, TickCountIncludesBothEnds) {
    struct Case { int min, max, freq; bool autoTicks, noTicks; int tics; };
    const Case cases[] = {
        {-120, 240, 40, true, false, 10},  // band gain slider
        {0, 64, 8, true, false, 9},
        {0, 100, 30, true, false, 5},      // 30, 60, 90 inside
        {0, 100, 1, false, false, 2},      // no automatic ticks: the ends only
        {0, 100, 0, true, false, 2},       // frequency 0: no interior ticks
        {0, 100, -5, true, false, 2},
        {5, 5, 1, true, false, 2},
        {0, 100, 10, true, true, 0},       // no ticks at all
        {INT_MIN, INT_MAX, 1 << 30, true, false, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::TrackBarNumTics(c.min, c.max, c.freq, c.autoTicks, c.noTicks), c.tics)
            << c.min << ".." << c.max << " every " << c.freq;
        const auto tics = plat::TrackBarTicPositions(c.min, c.max, c.freq, c.autoTicks, c.noTicks);
        EXPECT_EQ(static_cast<int>(tics.size()), c.tics);
    }
    // More marks than an int counts: the count saturates instead of wrapping
    // to zero or below, which would read as "no ticks".
    EXPECT_EQ(plat::TrackBarNumTics(INT_MIN, INT_MAX, 1, true, false), INT_MAX);
    EXPECT_EQ(plat::TrackBarNumTics(INT_MIN, INT_MAX, 2, true, false), INT_MAX);
}

TEST(TrackBarGeometry, VerticalMinimumIsAtTheTopAndPositionsRoundTrip) {
    plat::TrackBarState s{Rect{0, 0, 40, 130}, true, -120, 240, -120};
    const Rect top = plat::TrackBarThumb(s);
    const Rect channel = plat::TrackBarChannel(s.client, true);
    EXPECT_EQ(top.top, channel.top);
    s.pos = 240;
    const Rect bottom = plat::TrackBarThumb(s);
    EXPECT_EQ(bottom.bottom, channel.bottom);
    for (int pos : {-120, -37, 0, 1, 120, 239, 240}) {
        s.pos = pos;
        const int edge = plat::TrackBarThumb(s).top;
        const int back = plat::TrackBarPosFromEdge(s, edge);
        // One pixel covers several positions; the position maps back to its pixel.
        s.pos = back;
        EXPECT_EQ(plat::TrackBarThumb(s).top, edge) << pos;
    }
    EXPECT_EQ(plat::TrackBarPosFromEdge(s, -1000), -120);
    EXPECT_EQ(plat::TrackBarPosFromEdge(s, 1000), 240);
}

TEST(TrackBarGeometry, ReportedChannelOfAVerticalBarIsTurned) {
    const Rect client{0, 0, 40, 130};
    const Rect upright = plat::TrackBarChannel(client, true);
    const Rect reported = plat::TrackBarReportedChannel(client, true);
    EXPECT_EQ(reported.Width(), upright.Height());
    EXPECT_EQ(reported.Height(), upright.Width());
    EXPECT_EQ(plat::TrackBarReportedChannel(client, false), plat::TrackBarChannel(client, false));
}

TEST(TrackBarGeometry, DegenerateSizesAndRangesStayInside) {
    // Empty range, tiny control, extreme range: no division by zero, no overflow.
    plat::TrackBarState s{Rect{0, 0, 5, 5}, false, 3, 3, 3};
    EXPECT_EQ(plat::TrackBarPosFromEdge(s, 2), 3);
    (void)plat::TrackBarThumb(s);
    s = {Rect{0, 0, 200, 20}, false, INT_MIN, INT_MAX, INT_MAX};
    const Rect t = plat::TrackBarThumb(s);
    EXPECT_LE(t.right, 200);
    EXPECT_EQ(plat::TrackBarPosFromEdge(s, 10000), INT_MAX);
    EXPECT_EQ(plat::ClampTrackPos(0, 64, 65), 64);
    EXPECT_EQ(plat::ClampTrackPos(0, 64, -1), 0);
}

}  // namespace
