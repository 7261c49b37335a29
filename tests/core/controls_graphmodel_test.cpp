/*
 * Tests GraphWaveModel on its own. Band data starts zeroed with 33 slots and no selection. The
 * owner's setters select a band and arm a one-shot 47 ms pulse timer through the installed event
 * service. Points are drawn only for user slots that are on, and the first margin set is kept.
 * ViewLog counts full repaints and records rectangle invalidations so the pulse's repaint area can
 * be checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/EqLimits.h"
#include "controls/GraphMessages.h"
#include "controls/GraphWaveModel.h"

namespace {

struct ViewLog : GraphView {
    int all = 0;
    std::vector<GraphRect> rects;
    void InvalidateAll() override { ++all; }
    void InvalidateRect(const GraphRect& r) override { rects.push_back(r); }
};

class GraphModel : public ::testing::Test {
protected:
    plat::ManualEventService events;
    GraphWaveModel model;
    ViewLog view;
    void SetUp() override {
        plat::SetEvents(&events);
        model.SetView(&view);
        model.SetClientSize(1250, 290);
        model.SetMarginX(48);
        model.SetBandCount(10);
    }
    void TearDown() override { plat::SetEvents(nullptr); }
};

TEST_F(GraphModel, StartsZeroedWithNoSelection) {
    GraphWaveModel fresh;
    const GraphBandData& b = *fresh.GetBandData();
    for (int i = 0; i < GRAPH_BAND_SLOTS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // ORing the four integer fields tests them all for zero in one comparison.
        ASSERT_EQ(b.freq[k] | b.type[k] | b.on[k] | b.enabled[k], 0);
        ASSERT_EQ(b.gain[k], 0.0f);
        ASSERT_EQ(b.q[k], 0.0f);
    }
    EXPECT_EQ(fresh.SelBand(), -1);
    EXPECT_EQ(fresh.BandCount(), 33);
    EXPECT_EQ(fresh.LastPointSlot(), 32) << "slot 33 does not exist";
    EXPECT_EQ(fresh.MarginX(), 0);
}

// Each arming fires after exactly 47 ms, steps the pulse once and is not re-armed; selecting the
// band again re-arms it. From its start of 0 the pulse goes to -1, climbs to 4, falls back to 0
// and climbs again. The last invalidated rectangle is the ring's box grown by 4 px on each side.
TEST_F(GraphModel, PulseStepsOncePerArmingAndStaysInRange) {
    model.SelectBand(3);
    model.SetSelBandRect({100, 68, 124, 92});
    std::vector<int> pulses;
    for (int step = 0; step < 12; ++step) {
        ASSERT_TRUE(events.IsTimerArmed(&model, IDT_BAND_PULSE));
        events.Advance(46);
        ASSERT_EQ(model.Pulse(), step == 0 ? 0 : pulses.back()) << "not before 47 ms";
        events.Advance(1);
        pulses.push_back(model.Pulse());
        EXPECT_FALSE(events.IsTimerArmed(&model, IDT_BAND_PULSE)) << "one-shot";
        events.Advance(500);
        ASSERT_EQ(model.Pulse(), pulses.back());
        model.SelectBand(3);  // the owner selects again: one more step
    }
    EXPECT_EQ(pulses, (std::vector<int>{-1, 0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2}));
    ASSERT_FALSE(view.rects.empty());
    EXPECT_EQ(view.rects.back(), (GraphRect{96, 64, 128, 96})) << "the ring's box grown by 4";
}

TEST_F(GraphModel, OwnerSettersSelectArmAndStore) {
    model.SetBandType(5, EQ_TYPE_HIGH_SHELF);
    EXPECT_EQ(model.SelBand(), 5);
    EXPECT_EQ(model.Bands().type[5], EQ_TYPE_HIGH_SHELF);
    EXPECT_TRUE(events.IsTimerArmed(&model, IDT_BAND_PULSE));
    model.SetBandFreq(0, 80);
    EXPECT_EQ(model.SelBand(), 0);
    EXPECT_EQ(model.Bands().freq[0], 80);

    const int repaints = view.all;
    // Indices -1, 33 and 1000 lie outside slots 0..32 and are ignored, with no repaint and no
    // change of selection.
    for (int bad : {-1, 33, 1000}) {
        model.SetBandType(bad, 1);
        model.SetBandFreq(bad, 1000);
    }
    EXPECT_EQ(model.SelBand(), 0);
    EXPECT_EQ(view.all, repaints) << "an index outside 0..32 does nothing";

    model.SelectBand(40);
    EXPECT_EQ(model.SelBand(), -1) << "a slot outside 0..32 is no selection";
    EXPECT_FALSE(events.IsTimerArmed(&model, IDT_BAND_PULSE));
    model.SelectBand(2);
    model.ClearSelection();
    EXPECT_EQ(model.SelBand(), -1);
    EXPECT_FALSE(events.IsTimerArmed(&model, IDT_BAND_PULSE));
}

// Slot 0 is never drawn, and slots 1 up to the band count are drawn when on. A negative count
// gives a last point slot of 0, and a count of 500 gives 32.
TEST_F(GraphModel, PointsAreUserSlotsThatAreOn) {
    GraphBandData& b = *model.GetBandData();
    b.on.fill(1);
    model.SetBandCount(4);
    EXPECT_FALSE(model.IsPointDrawn(0)) << "slot 0 is the page's high-pass";
    EXPECT_TRUE(model.IsPointDrawn(4));
    EXPECT_FALSE(model.IsPointDrawn(5));
    b.on[2] = 0;
    EXPECT_FALSE(model.IsPointDrawn(2));
    model.SetBandCount(-3);
    EXPECT_EQ(model.LastPointSlot(), 0);
    model.SetBandCount(500);
    EXPECT_TRUE(model.IsPointDrawn(32));
    EXPECT_FALSE(model.IsPointDrawn(33));
}

TEST_F(GraphModel, MarginKeepsItsFirstMeasure) {
    model.SetMarginX(70);
    EXPECT_EQ(model.MarginX(), 48);
    EXPECT_EQ(model.Geometry().PlotWidth(), 1250 - 48);
}

// Destroying the model cancels its pending pulse timer, so the service holds none once the scope
// ends.
TEST_F(GraphModel, DestructionStopsThePulse) {
    {
        GraphWaveModel temp;
        temp.SelectBand(1);
        EXPECT_EQ(events.PendingTimers(), 1u);
    }
    EXPECT_EQ(events.PendingTimers(), 0u);
}

}  // namespace
