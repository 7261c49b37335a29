// Tick labels of vertical sliders: the band gain slider's scale and the
// settings that must draw nothing instead of dividing by zero or looping.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "controls/SliderGeometry.h"

namespace {

using plat::Rect;

// A band gain slider 27 x 130 pixels: range -120..240, ten ticks, divisor 10,
// thumb bitmap 15 x 19, channel 4 pixels wide with 4 pixels free at each end.
ctl::TickLabelInput GainSlider() {
    ctl::TickLabelInput in;
    in.rangeMin = -120;
    in.rangeMax = 240;
    in.numTics = 10;
    in.divisor = 10;
    in.client = Rect{0, 0, 27, 130};
    in.channel = Rect{11, 4, 15, 126};
    in.thumbWidth = 15;
    in.thumbHeight = 19;
    return in;
}

TEST(SliderTickLabels, BandGainSliderReadsTwelveDownToMinusTwentyFour) {
    const ctl::TickLabelLayout layout = ctl::LayoutTickLabels(GainSlider());
    std::vector<int> values;
    for (const auto& l : layout.labels) values.push_back(l.value);
    EXPECT_EQ(values, (std::vector<int>{12, 8, 4, 0, -4, -8, -12, -16, -20, -24}));

    // labelRight = 11 + 2 - 7 - 1; tickEnd = 15 + 1.
    EXPECT_EQ(layout.labelRight, 5);
    const float q = (122.0f - 19.0f) / 36.0f;
    ASSERT_EQ(layout.labels.size(), 10u);
    EXPECT_FLOAT_EQ(layout.labels[0].y, 4 + 9.5f);
    EXPECT_NEAR(layout.labels[9].y, 4 + 9.5f + 36 * q, 1e-3);
    // Odd labels start indented by trunc(27/32) = 0 here; the middle one (k = 5)
    // ends shortened by trunc(3*27/16) = 5.
    EXPECT_EQ(layout.labels[4].lineTo, 16);
    EXPECT_EQ(layout.labels[5].lineTo, 11);
}

TEST(SliderTickLabels, IndentsOddTicksAndShortensTheMiddleOneOnWideSliders) {
    ctl::TickLabelInput in = GainSlider();
    in.client = Rect{0, 0, 64, 130};
    in.channel = Rect{30, 4, 34, 126};
    const ctl::TickLabelLayout layout = ctl::LayoutTickLabels(in);
    ASSERT_EQ(layout.labels.size(), 10u);
    EXPECT_EQ(layout.labelRight, 30 + 2 - 7 - 4);
    EXPECT_EQ(layout.labels[0].lineFrom, layout.labelRight);
    EXPECT_EQ(layout.labels[1].lineFrom, layout.labelRight + 2);
    EXPECT_EQ(layout.labels[0].lineTo, 34 + 4);
    EXPECT_EQ(layout.labels[5].lineTo, 34 + 4 - 12);
}

TEST(SliderTickLabels, DegenerateSettingsDrawNothing) {
    struct Case {
        const char* what;
        void (*change)(ctl::TickLabelInput&);
    };
    const Case cases[] = {
        {"divisor 0", [](ctl::TickLabelInput& in) { in.divisor = 0; }},
        {"one tick", [](ctl::TickLabelInput& in) { in.numTics = 1; }},
        {"no ticks", [](ctl::TickLabelInput& in) { in.numTics = 0; }},
        {"negative tick count", [](ctl::TickLabelInput& in) { in.numTics = -4; }},
        {"empty range", [](ctl::TickLabelInput& in) { in.rangeMax = in.rangeMin; }},
        {"range below the divisor", [](ctl::TickLabelInput& in) { in.rangeMax = in.rangeMin + 9; }},
        {"step 0", [](ctl::TickLabelInput& in) { in.numTics = 40; }},
        {"negative divisor", [](ctl::TickLabelInput& in) { in.divisor = -10; }},
        {"channel shorter than the thumb", [](ctl::TickLabelInput& in) { in.channel.bottom = in.channel.top + 19; }},
        {"inverted channel", [](ctl::TickLabelInput& in) { in.channel.bottom = in.channel.top - 50; }},
    };
    for (const Case& c : cases) {
        ctl::TickLabelInput in = GainSlider();
        c.change(in);
        EXPECT_TRUE(ctl::LayoutTickLabels(in).labels.empty()) << c.what;
    }
}

TEST(SliderTickLabels, ExtremeRangesNeitherOverflowNorRunAway) {
    ctl::TickLabelInput in = GainSlider();
    in.rangeMin = INT_MIN;
    in.rangeMax = INT_MAX;
    in.divisor = -1;  // span would be negative: nothing
    EXPECT_TRUE(ctl::LayoutTickLabels(in).labels.empty());
    in.divisor = 1;   // span beyond 32 bits: nothing
    EXPECT_TRUE(ctl::LayoutTickLabels(in).labels.empty());
    in.rangeMin = 0;
    in.numTics = 1000000;
    in.divisor = 1;  // a million ticks: never more labels than pixel rows
    in.channel.bottom = 100000;
    EXPECT_LE(ctl::LayoutTickLabels(in).labels.size(), 130u);
}

TEST(SliderTickLabels, VerticalChannelIsTurnedAndCentred) {
    // Reported in horizontal orientation: 122 long, 4 thick.
    EXPECT_EQ(ctl::TurnChannelRect(Rect{4, 11, 126, 15}, Rect{0, 0, 27, 130}), (Rect{11, 4, 15, 126}));
}

}  // namespace
