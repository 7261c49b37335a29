// Message numbers and the timer ids that merge bursts of the same change.
#include <gtest/gtest.h>

#include "controls/Messages.h"

namespace {

TEST(Messages, TimerIdsCarryTabAndBandAboveTheMessage) {
    // Route effect on the MainR tab (5).
    EXPECT_EQ(PageTimerId(5, WM_ROUTE_EFFECT_LEFT_CHANGED), 0x50487u);
    EXPECT_EQ(PageTimerId(5, WM_ROUTE_EFFECT_RIGHT_CHANGED), 0x50488u);
    // Band 3 of the Mic tab (1), and the highest slot of MainL (4).
    EXPECT_EQ(BandTimerId(1, 3, WM_GRAPHWAVE_BANDCHANGE), 0x03010467u);
    EXPECT_EQ(BandTimerId(4, 32, WM_BAND_GAIN_CHANGED), 0x20040468u);
    // Only the low eight bits of tab and band count.
    EXPECT_EQ(BandTimerId(0x104, 0x120, WM_FILTER_SLIDER_CHANGED), BandTimerId(4, 0x20, 0x47A));
    // Every message number sits in the low 16 bits.
    EXPECT_EQ(PageTimerId(6, WM_AUTO_CONNECT) & 0xFFFF, 0x4C9u);
}

}  // namespace
