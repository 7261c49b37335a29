/*
 * Tests GraphInput, which turns presses, drags, wheel turns and arrow keys into band edits on a
 * GraphWaveModel. It reports these to the owner as WM_GRAPHWAVE_BANDCHANGE (band, Hz, gain in
 * tenths) or WM_GRAPHWAVE_QCHANGE messages. The fixture installs a manual event service, so timers
 * fire only when Advance is called, and an Owner that records every message. A press reports
 * without storing while a drag stores after reporting. Values stay within 20..20000 Hz, -24..+12
 * dB and Q 0.4..128, and selection changes the owner makes during a report are honoured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/EqLimits.h"
#include "controls/GraphInput.h"
#include "controls/GraphMessages.h"

namespace {

struct Msg {
    unsigned msg;
    plat::WParam w;
    plat::LParam l;
    bool operator==(const Msg&) const = default;
};

// Records every message and answers 1, so tests can compare the exact message, wParam and lParam
// the graph sent.
struct Owner : plat::MessageTarget {
    std::vector<Msg> got;
    plat::LResult OnMessage(unsigned msg, plat::WParam w, plat::LParam l) override {
        got.push_back({msg, w, l});
        return 1;
    }
};

constexpr int kW = 1250, kH = 290, kMargin = 48;
constexpr int kZeroY = 101;

class GraphInputTest : public ::testing::Test {
protected:
    // The manual service fires timers only when Advance moves its clock, so the 47 ms pulse can be
    // checked step by step.
    plat::ManualEventService events;
    GraphWaveModel model;
    // Declaration order matters: model comes before input and b, so both can bind to an already
    // constructed model.
    GraphInput input{model};
    Owner owner;
    GraphBandData& b = *model.GetBandData();

    // SetEvents comes first so that any timer the model arms goes to the manual service. With a
    // band count of 10, slots 1 to 10 are user bands and slot 0 is filled too. Band 3 gets +3 dB
    // so its point sits off the 0 dB row.
    void SetUp() override {
        plat::SetEvents(&events);
        model.SetOwner(&owner);
        model.SetClientSize(kW, kH);
        model.SetMarginX(kMargin);
        model.SetBandCount(10);
        const int hz[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 15000, 19999};
        for (int i = 0; i <= 10; ++i) {
            const auto k = static_cast<std::size_t>(i);
            b.freq[k] = hz[k];
            b.gain[k] = 0.0f;
            b.q[k] = 1.0f;
            b.type[k] = EQ_TYPE_PEAK;
            b.on[k] = 1;
        }
        b.gain[3] = 3.0f;
    }
    // Clearing the global service stops a later test from reaching this fixture's destroyed one.
    void TearDown() override { plat::SetEvents(nullptr); }

    // Centre of a band's point on screen.
    int X(int band) const { return model.Geometry().ScreenX(b.freq[static_cast<std::size_t>(band)]); }
    int Y(int band) const {
        return kZeroY - model.Geometry().GainToPixels(b.gain[static_cast<std::size_t>(band)]);
    }
    // The band message as the owner reads it, packed here independently of
    // the graph: 0x467, wParam press << 24 | band << 16 | Hz.
    static Msg Band(int band, int hz, int tenths, bool press = false) {
        const plat::WParam w = (press ? 0x1000000u : 0u) | (plat::WParam(band) << 16) |
                               plat::WParam(hz);
        return {0x467, w, tenths};
    }
};

TEST(GraphMessages, NumbersAndPackingAreTheOwnersContract) {
    EXPECT_EQ(WM_GRAPHWAVE_QCHANGE, 0x466u);
    EXPECT_EQ(WM_GRAPHWAVE_BANDCHANGE, 0x467u);
    // 200 is 0xC8 and 20000 is 0x4E20. So band 3 at 200 Hz with the press flag packs to 0x01 in
    // bits 24 up, 0x03 in bits 16 to 23, and 0x00C8 below.
    EXPECT_EQ(PackBandChange(3, 200, true), 0x010300C8u);
    EXPECT_EQ(PackBandChange(31, 20000, false), 0x001F4E20u);
    EXPECT_EQ(PackBandChange(0, 20, false), 0x00000014u);
}

// A press on band 3 (200 Hz, +3 dB) selects it and starts both the drag and the pulse. It reports
// the values read back from the pixel, so Hz may read 199 and tenths 28 to 30.
TEST_F(GraphInputTest, PressSelectsReportsAndLeavesTheBandAlone) {
    input.OnLButtonDown(X(3), Y(3));
    EXPECT_EQ(model.SelBand(), 3);
    EXPECT_TRUE(model.IsDragging());
    EXPECT_TRUE(events.IsTimerArmed(&model, IDT_BAND_PULSE));
    ASSERT_EQ(owner.got.size(), 1u);
    const Msg m = owner.got[0];
    EXPECT_EQ(m.msg, WM_GRAPHWAVE_BANDCHANGE);
    EXPECT_EQ(m.w >> 16, 0x103u) << "band 3 with the press flag";
    const int hz = static_cast<int>(m.w & 0xFFFF);
    EXPECT_LE(hz, 200);
    EXPECT_GE(hz, 199) << "within one pixel's worth of the band";
    EXPECT_GE(m.l, 28) << "within one pixel's worth of +3.0 dB";
    EXPECT_LE(m.l, 30);
    EXPECT_EQ(b.freq[3], 200) << "the press itself changes nothing";
    EXPECT_EQ(b.gain[3], 3.0f);

    // A move that yields the reported values again sends nothing.
    input.OnMouseMove(X(3), Y(3));
    EXPECT_EQ(owner.got.size(), 1u);
    input.OnLButtonUp();
    EXPECT_FALSE(model.IsDragging());
}

struct PointerCase {
    const char* name;
    int x, y;
    int hz;
    int tenths;
};

// Band 5 is pressed, then the pointer moves once per case; an hz of -1 means the case checks only
// the gain. For the plot width w = 1202, the last column is 20 * 1000^((w - 1) / w). 26 px below
// the zero row is 26 / 7.25 = 3.59 dB, reported as -35 tenths.
TEST_F(GraphInputTest, DraggedPointerGivesClampedValues) {
    const int w = kW - kMargin;
    const int lastColumnHz = static_cast<int>(20.0 * std::pow(1000.0, (w - 1.0) / w));
    const PointerCase cases[] = {
        {"left edge of the plot", kMargin, kZeroY, 20, 0},
        {"inside the dB labels", 10, kZeroY, 20, 0},
        {"last column", kW - 1, kZeroY, lastColumnHz, 0},
        {"on the +12 dB row", 600, 14, -1, 120},
        {"above the +12 dB row", 600, 2, -1, 120},
        {"on the 0 dB row", 600, 101, -1, 0},
        {"below the -24 dB row", 600, 289, -1, -240},
        {"-3.5 dB and a bit", 600, kZeroY + 26, -1, -35},
    };
    for (const PointerCase& c : cases) {
        input.OnLButtonDown(X(5), Y(5));
        owner.got.clear();
        input.OnMouseMove(c.x, c.y);
        ASSERT_EQ(owner.got.size(), 1u) << c.name;
        const Msg m = owner.got[0];
        EXPECT_EQ(m.w >> 16, 5u) << c.name << ": no press flag";
        if (c.hz >= 0) {
            EXPECT_NEAR(static_cast<double>(m.w & 0xFFFF), c.hz, 1.0) << c.name;
        }
        EXPECT_EQ(m.l, c.tenths) << c.name;
        // After the move, the stored frequency equals what was sent: a drag stores, unlike the
        // press.
        EXPECT_EQ(b.freq[5], static_cast<int>(m.w & 0xFFFF)) << c.name << ": stored after the report";
        input.OnLButtonUp();
        // Putting band 5 back to its fixture values of 1000 Hz and 0 dB keeps the next press on
        // the same spot.
        b.freq[5] = 1000;
        b.gain[5] = 0.0f;
    }
}

// MouseToFreq and MouseToGain clamp to 20..20000 Hz and +12..-24 dB even at the int limits.
// YToGain alone does not clamp.
TEST_F(GraphInputTest, PointerAtTheIntLimitsGivesTheRangeEnds) {
    // Far left and far above: the low frequency end and the top gain.
    EXPECT_EQ(input.MouseToFreq(INT32_MIN), 20);
    EXPECT_EQ(input.MouseToFreq(INT32_MAX), 20000);
    EXPECT_EQ(input.MouseToGain(INT32_MIN), 12.0f);
    EXPECT_EQ(input.MouseToGain(INT32_MAX), -24.0f);
    EXPECT_GT(model.Geometry().YToGain(INT32_MIN), 1e7f);
    EXPECT_LT(model.Geometry().YToGain(INT32_MAX), -1e7f);
}

// The 24 px box is half-open: its left and top edges are inside, while the bottom edge, 12 px
// below the centre, is outside. A miss clears the selection and disarms the pulse. A band that is
// off, or beyond the band count, is never taken.
TEST_F(GraphInputTest, HitTestRules) {
    b.freq[5] = b.freq[4];  // 4 and 5 overlap: the lower slot wins
    input.OnLButtonDown(X(4) + 5, Y(4) - 5);
    EXPECT_EQ(model.SelBand(), 4);

    input.OnLButtonDown(X(4), Y(4) + 12);  // bottom edge is outside
    EXPECT_EQ(model.SelBand(), -1) << "a miss clears the selection";
    EXPECT_FALSE(events.IsTimerArmed(&model, IDT_BAND_PULSE));
    input.OnLButtonDown(X(4) - 12, Y(4) - 12);  // left and top edges are inside
    EXPECT_EQ(model.SelBand(), 4);

    b.on[6] = 0;
    owner.got.clear();
    input.OnLButtonDown(X(6), Y(6));
    EXPECT_EQ(model.SelBand(), -1);
    EXPECT_TRUE(owner.got.empty()) << "a band that is off is not taken";

    input.OnLButtonDown(X(10), Y(10));
    EXPECT_EQ(model.SelBand(), 10);
    model.SetBandCount(9);
    input.OnLButtonDown(X(10), Y(10));
    EXPECT_EQ(model.SelBand(), -1) << "beyond the band count";

    // A client width of 40 is below the 48 px margin, so no x in 0..39 hits and nothing is sent.
    model.SetClientSize(40, kH);  // narrower than the margin: every box sits at its edge
    owner.got.clear();
    for (int x = 0; x < 40; ++x) input.OnLButtonDown(x, kZeroY);
    EXPECT_EQ(model.SelBand(), -1);
    EXPECT_TRUE(owner.got.empty());
}

TEST_F(GraphInputTest, DragEndsOutsideTheClientArea) {
    input.OnLButtonDown(X(2), Y(2));
    // x = kW is one past the last client column, so the drag ends there and later moves report
    // nothing.
    input.OnMouseMove(kW, 50);
    EXPECT_FALSE(model.IsDragging());
    owner.got.clear();
    input.OnMouseMove(700, 50);
    EXPECT_TRUE(owner.got.empty());
}

// Each press-release cycle, followed by one 47 ms tick, must leave the pulse at -1, so repeated
// presses do not walk it along its range.
TEST_F(GraphInputTest, RepeatedPressesKeepThePulseInRange) {
    for (int i = 0; i < 8; ++i) {
        input.OnLButtonDown(X(2), Y(2));
        input.OnLButtonUp();
        events.Advance(47);
        EXPECT_EQ(model.Pulse(), -1);
    }
}

TEST_F(GraphInputTest, WheelStepsQDownAndRefusesOutsideTheRange) {
    model.SelectBand(7);
    // Letting the selection pulse fire first means the later timer check sees only what the wheel
    // did.
    events.Advance(100);  // the owner's selection pulse, not the wheel's
    // Each notch subtracts 0.1 in float, so the error piles up. Tenths are truncated, so
    // 0.79999995 reports 7, not 8.
    const float expectQ[] = {0.89999998f, 0.79999995f, 0.69999993f, 0.5999999f, 0.49999991f};
    const plat::LParam expectTenths[] = {9, 7, 6, 5, 4};
    for (int i = 0; i < 5; ++i) {
        input.OnMouseWheel(-120);
        EXPECT_EQ(b.q[7], expectQ[i]) << i;
        ASSERT_EQ(owner.got.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(owner.got.back(), (Msg{0x466, 7, expectTenths[i]}));
    }
    // A step that would take Q below 0.4 is refused: no message, no change and no pulse armed.
    input.OnMouseWheel(-120);  // 0.39999992 is below 0.4
    EXPECT_EQ(owner.got.size(), 5u);
    EXPECT_EQ(b.q[7], 0.49999991f);
    EXPECT_FALSE(events.IsTimerArmed(&model, IDT_BAND_PULSE));

    b.q[7] = 0.5f;
    input.OnMouseWheel(-120);
    EXPECT_EQ(owner.got.back(), (Msg{0x466, 7, 4})) << "0.4 itself is allowed";
    b.q[7] = 128.0f;
    owner.got.clear();
    // A step up from 128 is refused the same way.
    input.OnMouseWheel(120);
    EXPECT_TRUE(owner.got.empty());
    EXPECT_EQ(b.q[7], 128.0f);
}

// Deltas accumulate until they reach 120, one notch, so three deltas of 40 make one step from Q
// 1.0 to 1.1 (11 tenths). A delta in the other direction discards the partial sum, and a delta of
// 240 gives two steps. Slot 0 takes no wheel.
TEST_F(GraphInputTest, WheelDeltasAddUpToSteps) {
    model.SelectBand(2);
    input.OnMouseWheel(0);
    EXPECT_TRUE(owner.got.empty());
    input.OnMouseWheel(40);
    input.OnMouseWheel(40);
    EXPECT_TRUE(owner.got.empty());
    input.OnMouseWheel(40);
    ASSERT_EQ(owner.got.size(), 1u) << "three high-resolution deltas make one step";
    EXPECT_EQ(owner.got.back().l, 11);
    input.OnMouseWheel(60);
    input.OnMouseWheel(-60);  // turned back: the half step is dropped
    input.OnMouseWheel(60);
    EXPECT_EQ(owner.got.size(), 1u);
    input.OnMouseWheel(240);
    EXPECT_EQ(owner.got.size(), 3u) << "two notches at once are two steps";

    owner.got.clear();
    model.SelectBand(0);
    input.OnMouseWheel(120);
    EXPECT_TRUE(owner.got.empty()) << "no wheel on slot 0";
}

// INT32_MAX deltas must not overflow into a downward turn. From Q 127 at 0.1 per step, at most 10
// steps reach 128 before further steps are refused. From 0.6 downward, only 0.5 and 0.4 are sent.
TEST_F(GraphInputTest, HugeWheelDeltasTurnOneWayAndStopAtTheLimit) {
    model.SelectBand(2);
    b.q[2] = 127.0f;
    for (int turn = 0; turn < 3; ++turn) input.OnMouseWheel(INT32_MAX);
    ASSERT_FALSE(owner.got.empty());
    EXPECT_LE(owner.got.size(), 10u) << "only the steps up to 128 are sent";
    for (const Msg& m : owner.got) EXPECT_GT(m.l, 1270) << "never a step down";
    EXPECT_GT(b.q[2], 127.8f);
    EXPECT_LE(b.q[2], 128.0f);

    owner.got.clear();
    b.q[2] = 0.6f;
    for (int turn = 0; turn < 3; ++turn) input.OnMouseWheel(INT32_MIN);
    EXPECT_EQ(owner.got.size(), 2u) << "0.5 and 0.4, then refused";
    EXPECT_GE(b.q[2], 0.4f);
}

// With nothing selected, OnKeyDown returns false and leaves the key to the owner. Right moves
// 19999 Hz to 20000, where it stays, and each press still reports. Up clamps 11.95 dB at 12.0, and
// Down then gives 11.9 (119 tenths). Left at 20 Hz stays at 20.
TEST_F(GraphInputTest, ArrowKeysNudgeClampAndStayOnUserBands) {
    EXPECT_FALSE(input.OnKeyDown(GraphKey::Up)) << "no selection: the key is not the graph's";

    model.SelectBand(10);  // 19999 Hz
    EXPECT_TRUE(input.OnKeyDown(GraphKey::Right));
    EXPECT_TRUE(input.OnKeyDown(GraphKey::Right));
    ASSERT_EQ(owner.got.size(), 2u);
    EXPECT_EQ(owner.got[0], Band(10, 20000, 0));
    EXPECT_EQ(owner.got[1], Band(10, 20000, 0)) << "clamped at 20000";
    EXPECT_EQ(b.freq[10], 20000);

    b.gain[10] = 11.95f;
    input.OnKeyDown(GraphKey::Up);
    EXPECT_EQ(b.gain[10], 12.0f);
    input.OnKeyDown(GraphKey::Down);
    EXPECT_EQ(owner.got.back(), Band(10, 20000, 119));
    b.freq[10] = 20;
    input.OnKeyDown(GraphKey::Left);
    EXPECT_EQ(owner.got.back().w & 0xFFFF, 20u);

    owner.got.clear();
    EXPECT_TRUE(input.OnKeyDown(GraphKey::Other)) << "Tab, Enter... stay in the graph";
    EXPECT_TRUE(owner.got.empty());

    // Slot 0 and slot 11, which lies beyond the band count of 10, take the keys but send nothing
    // and change nothing.
    for (int slot : {0, 11}) {  // high-pass slot, beyond the band count
        model.SelectBand(slot);
        const GraphBandData before = b;
        EXPECT_TRUE(input.OnKeyDown(GraphKey::Up));
        EXPECT_TRUE(input.OnKeyDown(GraphKey::Right));
        EXPECT_TRUE(owner.got.empty()) << slot;
        EXPECT_EQ(b.freq, before.freq);
        EXPECT_EQ(b.gain, before.gain);
    }
}

// The owner clears the selection inside its message handler. The key's 0.1 dB gain step is still
// stored. The later press loses its selection during its own report, so the drag moves nothing and
// ends.
TEST_F(GraphInputTest, OwnerClearingTheSelectionDuringAReportIsSafe) {
    struct Clearing : plat::MessageTarget {
        GraphWaveModel* model = nullptr;
        plat::LResult OnMessage(unsigned, plat::WParam, plat::LParam) override {
            model->ClearSelection();
            return 1;
        }
    } clearing;
    clearing.model = &model;
    model.SetOwner(&clearing);
    model.SelectBand(4);
    input.OnKeyDown(GraphKey::Up);
    EXPECT_EQ(b.gain[4], 0.1f);
    EXPECT_EQ(model.SelBand(), -1);
    input.OnLButtonDown(X(5), Y(5));
    input.OnMouseMove(700, 40);  // selection gone: the drag moves nothing
    EXPECT_EQ(b.freq[5], 1000);
    EXPECT_FALSE(model.IsDragging());
}

}  // namespace
