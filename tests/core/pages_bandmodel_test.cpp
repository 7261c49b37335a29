// Band model: reset, flat, bypass, slot guards and the graph's band block.
#include <gtest/gtest.h>

#include <vector>

#include "controls/GraphBandData.h"
#include "pages/BandModel.h"
#include "pages/EqBandFrame.h"

namespace {

// One page kind for the tests. The slot count goes to the BandModel constructor, the name is
// copied into m_strEqName, and defaults are written into m_nDefaultFreq by index.
struct Shape {
    int nBands;
    const char* name;
    std::vector<int> defaults;
};

// The first and last entries are 0. After Initialised, the end slots hold 20 and 20000 whatever
// these say, as the next tests check.
const Shape kMusic{9, "[music eq]", {0, 100, 500, 800, 2000, 5000, 10000, 15000, 0}};
const Shape kMic{14, "[mic eq]", {0, 50, 100, 250, 330, 500, 640, 800, 1000, 1300, 2000, 3200, 6400, 0}};
const Shape kEffect{5, "[effect eq]", {0, 400, 900, 2700, 0}};
// No defaults, so Make fills slots 1 to 31 with 20 + 600 * i: slot 1 gets 620 and slot 31 gets
// 18620.
const Shape kMain{33, "[main eq]", {}};
const Shape kBass{7, "[bass eq]", {0, 25, 40, 60, 150, 280, 0}};

// The model is not reset here. Only the entries a shape lists, or slots 1 to 31 for an empty list,
// are written into m_nDefaultFreq.
BandModel Make(const Shape& s) {
    BandModel m(s.nBands);
    m.m_strEqName = s.name;
    for (std::size_t i = 0; i < s.defaults.size(); ++i) m.m_nDefaultFreq[i] = s.defaults[i];
    if (s.defaults.empty()) {
        for (int i = 1; i < 32; ++i) m.m_nDefaultFreq[i] = 20 + 600 * i;
    }
    return m;
}

// Runs the default reset and then the flat reset, in that order. The expectations below rely on
// both having run.
BandModel Initialised(const Shape& s) {
    BandModel m = Make(s);
    m.ResetBandDefaults();
    m.ResetEqFlatBands();
    return m;
}

TEST(BandModel, ConstructionState) {
    BandModel m(14);
    EXPECT_EQ(m.GetBandCount(), 14);
    EXPECT_EQ(m.m_strEqName, "[eq]");
    for (int i = 0; i < EQ_SLOTS; ++i) EXPECT_EQ(m.m_bEnabled[i], 1);
    EXPECT_EQ(m.m_nEqAreaBottom, -1);
    EXPECT_EQ(m.m_nEqAreaRight, -1);
    EXPECT_EQ(m.m_bBypass, 0);
    // A slot count the arrays cannot hold is brought into 2..33.
    EXPECT_EQ(BandModel(40).GetBandCount(), 33);
    // Zero and negative counts become 2, the smallest count the model accepts. 40 is brought down
    // to 33.
    EXPECT_EQ(BandModel(0).GetBandCount(), 2);
    EXPECT_EQ(BandModel(-7).GetBandCount(), 2);
}

TEST(BandModel, InitialisedPageHasEndSlotsOffAndFlatMiddleBands) {
    for (const Shape& s : {kMusic, kMic, kEffect, kMain, kBass}) {
        SCOPED_TRACE(s.name);
        BandModel m = Initialised(s);
        // Index of the page's last slot, for example 8 on the nine-slot music page.
        const int closing = s.nBands - 1;
        for (int slot : {0, closing}) {
            EXPECT_EQ(m.m_nFreq[slot], slot == 0 ? 20 : 20000);
            EXPECT_FLOAT_EQ(m.m_fQ[slot], 0.7f);
            EXPECT_EQ(m.m_nType[slot], EQ_TYPE_NONE);
            EXPECT_EQ(m.m_bEnabled[slot], 0);
        }
        for (int b = 1; b < closing; ++b) {
            EXPECT_EQ(m.m_nFreq[b], m.m_nDefaultFreq[b]);
            EXPECT_EQ(m.m_fGain[b], 0.0f);
            EXPECT_EQ(m.m_fQ[b], 1.0f);
            EXPECT_EQ(m.m_nType[b], EQ_TYPE_PEAK);
            EXPECT_EQ(m.m_bEnabled[b], 1);
        }
        // Slots past the page's count hold 20 after the resets, the same as the opening slot.
        for (int i = s.nBands; i < EQ_SLOTS; ++i) EXPECT_EQ(m.m_nFreq[i], 20);
        // False because the middle bands are enabled after the flat reset.
        EXPECT_FALSE(m.RecomputeBypass());
    }
}

TEST(BandModel, ResetKeepsMiddleTypesAndFlatSetsPeaking) {
    BandModel m = Initialised(kBass);
    m.m_nType[2] = EQ_TYPE_LOW_SHELF;
    m.m_nType[4] = EQ_TYPE_HIGH_SHELF;
    m.m_nAuxType[3] = 6;
    m.m_nRevFreq[1] = 900;
    m.m_fGain[2] = -6.0f;
    // The default reset puts gain back to 0 but keeps middle types, aux types and reverb
    // frequencies. Only the flat reset below forces peaking.
    m.ResetBandDefaults();
    EXPECT_EQ(m.m_nType[2], EQ_TYPE_LOW_SHELF);
    EXPECT_EQ(m.m_nType[4], EQ_TYPE_HIGH_SHELF);
    EXPECT_EQ(m.m_nAuxType[3], 6);
    EXPECT_EQ(m.m_nRevFreq[1], 900);
    EXPECT_EQ(m.m_fGain[2], 0.0f);
    m.ResetEqFlatBands();
    for (int b = 1; b <= 5; ++b) EXPECT_EQ(m.m_nType[b], EQ_TYPE_PEAK);
    EXPECT_EQ(m.m_nType[0], EQ_TYPE_NONE);
    EXPECT_EQ(m.m_nType[6], EQ_TYPE_NONE);
}

TEST(BandModel, BypassOnAndOff) {
    BandModel m = Initialised(kMusic);
    // On the nine-slot music page the middle bands are 1 to 7, and bypass clears the enabled flag
    // of each one.
    m.SetBypassFlags(true);
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(m.m_bEnabled[b], 0);
    EXPECT_TRUE(m.RecomputeBypass());
    // A flat reset while bypassed leaves the middle bands disabled.
    m.ResetEqFlatBands();
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(m.m_bEnabled[b], 0);
    // One enabled middle band ends the bypass; the end slots do not count.
    m.m_bEnabled[0] = 1;
    m.m_bEnabled[8] = 1;
    // Slots 0 and 8 are end slots, so enabling them still leaves RecomputeBypass reporting a
    // bypass.
    EXPECT_TRUE(m.RecomputeBypass());
    m.m_bEnabled[5] = 1;
    EXPECT_FALSE(m.RecomputeBypass());
    // With the bypass found off by the call above, every middle band 1 to 7 is enabled again.
    m.ApplyBypassToMiddleBands();
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(m.m_bEnabled[b], 1);
    m.SetBypassFlags(false);
    EXPECT_EQ(m.m_bBypass, 0);
    // A page without middle bands counts as bypassed.
    BandModel none(2);
    // Two slots leave no middle band, and RecomputeBypass returns true for that empty set.
    EXPECT_TRUE(none.RecomputeBypass());
}

TEST(BandModel, OnlyMiddleBandsAreStored) {
    BandModel m = Initialised(kBass);
    const BandModel before = m;
    // Rejected cases: the end slots 0 and 6, a negative slot, 7 just past the bass page, and 33
    // and 1000 past the arrays.
    for (int band : {0, 6, -1, 7, 33, 1000}) {
        EXPECT_FALSE(m.StoreDraggedBand(band, 1000, -3.7f)) << band;
        EXPECT_FALSE(m.StoreBandQ(band, 3.0f)) << band;
        EXPECT_FALSE(m.StoreBandType(band, 2)) << band;
    }
    // Whole arrays are compared, so a refused store may write nothing in any slot.
    EXPECT_EQ(m.m_nFreq, before.m_nFreq);
    EXPECT_EQ(m.m_fGain, before.m_fGain);
    EXPECT_EQ(m.m_fQ, before.m_fQ);
    EXPECT_EQ(m.m_nType, before.m_nType);
    // Middle slot 3 is accepted, and frequency and gain are stored exactly as given.
    ASSERT_TRUE(m.StoreDraggedBand(3, 1000, -3.7f));
    EXPECT_EQ(m.m_nFreq[3], 1000);
    EXPECT_FLOAT_EQ(m.m_fGain[3], -3.7f);
}

TEST(BandModel, CurveBandsOfAMusicPage) {
    BandModel m = Initialised(kMusic);
    m.m_fGain[3] = 4.5f;
    m.m_bEnabled[2] = 0;
    GraphBandData g;
    // On a music page the two frequency arguments are not used. Slots 0 and 8 come out as spare
    // flat peaking bands, like the slots past the page.
    m.FillCurveBands(g, 123, 4567);
    for (int i = 0; i < EQ_SLOTS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.on[i], 1);
        if (i >= 1 && i <= 7) {
            EXPECT_EQ(g.freq[i], m.m_nFreq[i]);
            EXPECT_EQ(g.gain[i], m.m_fGain[i]);
            EXPECT_EQ(g.q[i], 1.0f);
            EXPECT_EQ(g.type[i], EQ_TYPE_PEAK);
            EXPECT_EQ(g.enabled[i], i == 2 ? 0 : 1);
        } else {  // spare: a flat peaking band
            EXPECT_EQ(g.freq[i], 20000);
            EXPECT_EQ(g.gain[i], 0.0f);
            EXPECT_EQ(g.q[i], 1.0f);
            EXPECT_EQ(g.type[i], EQ_TYPE_PEAK);
            EXPECT_EQ(g.enabled[i], 0);
        }
    }
}

TEST(BandModel, CurveBandsOfOutputAndEffectPages) {
    BandModel bass = Initialised(kBass);
    bass.m_bEnabled[0] = 0;
    bass.m_fGain[0] = 5.0f;
    GraphBandData g;
    // A bass page turns slot 0 into a high-pass at the first argument (80) and slot 6 into a
    // low-pass at the second (160). Both get Q 0.7 and gain 0 and are enabled, whatever the slot
    // held.
    bass.FillCurveBands(g, 80, 160);
    EXPECT_EQ(g.freq[0], 80);
    EXPECT_EQ(g.gain[0], 0.0f);
    EXPECT_FLOAT_EQ(g.q[0], 0.7f);
    EXPECT_EQ(g.type[0], EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(g.enabled[0], 1);
    EXPECT_EQ(g.freq[6], 160);
    EXPECT_EQ(g.type[6], EQ_TYPE_LOW_PASS);
    EXPECT_EQ(g.enabled[6], 1);
    EXPECT_EQ(g.freq[3], 60);
    for (int i = 7; i < EQ_SLOTS; ++i) EXPECT_EQ(g.enabled[i], 0) << i;

    BandModel fx = Initialised(kEffect);
    fx.m_fGain[4] = -2.0f;
    // An effect page also takes its filter frequencies from the arguments but keeps the slot's
    // gain and enabled flag, with Q 1.0. Slot 4's -2 dB therefore shows.
    fx.FillCurveBands(g, 150, 9000);
    EXPECT_EQ(g.freq[0], 150);
    EXPECT_EQ(g.q[0], 1.0f);
    EXPECT_EQ(g.type[0], EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(g.enabled[0], 0);  // the echo filters keep the slot's enabled flag
    EXPECT_EQ(g.freq[4], 9000);
    EXPECT_EQ(g.gain[4], -2.0f);
    EXPECT_EQ(g.type[4], EQ_TYPE_LOW_PASS);
    // Slot 5 lies past the five-slot effect page, so it is a spare at 20000.
    EXPECT_EQ(g.freq[5], 20000);

    // The page kind is matched exactly, letter case included.
    BandModel odd = Initialised({7, "[Bass eq]", {0, 25, 40, 60, 150, 280, 0}});
    // The capital B stops the name from matching, so slot 0 falls back to a disabled spare at
    // 20000.
    odd.FillCurveBands(g, 80, 160);
    EXPECT_EQ(g.freq[0], 20000);
    EXPECT_EQ(g.enabled[0], 0);
}

}  // namespace
