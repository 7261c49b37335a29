// Band frame bytes, encodings and the filter-code tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "pages/BandModel.h"
#include "pages/EqBandFrame.h"

namespace {

// Widens the frame's bytes to plain ints, so each test can compare them against a brace list of
// hex numbers.
std::vector<int> Bytes(const EqBandCmd& cmd) { return {cmd.bytes.begin(), cmd.bytes.end()}; }

// A page model of the given shape after its reset (as OnInitDialog leaves it).
BandModel ResetModel(int nBands, const char* name, std::vector<int> defaults) {
    // Only as many default frequencies as the list holds are written; the empty lists used for the
    // main and mic pages leave the model's own defaults in place.
    BandModel m(nBands);
    m.m_strEqName = name;
    for (std::size_t i = 0; i < defaults.size(); ++i) m.m_nDefaultFreq[i] = defaults[i];
    m.ResetBandDefaults();
    m.ResetEqFlatBands();
    return m;
}

TEST(EqBandFrame, MainLeftMiddleBandIsByteExact) {
    BandModel m = ResetModel(33, "[main eq]", {});
    m.m_nFreq[3] = 1000;
    m.m_fGain[3] = -3.7f;
    m.m_fQ[3] = 0.7f;
    m.m_nType[3] = EQ_TYPE_PEAK;
    m.m_bEnabled[3] = 1;
    EqBandCmd cmd;
    // On success the builder returns the address of the frame it filled; a band it rejects gives
    // null instead, as the out-of-page test shows.
    ASSERT_EQ(m.BuildPageBandCmd(cmd, 3, CH_MAIN_LEFT, 32), &cmd);
    EXPECT_EQ(Bytes(cmd), (std::vector<int>{0xA5, 0x10, 0xF1, 0x0A, 0x09, 0x01, 0x01, 0x03, 0x8E,
                                             0x62, 0xE8, 0x03, 0x46, 0x00, 0x00, 0x3A}));
}

TEST(EqBandFrame, BassSlotZeroAfterResetIsSwitchedOffByItsFrequency) {
    BandModel m = ResetModel(7, "[bass eq]", {0, 25, 40, 60, 150, 280, 0});
    EqBandCmd cmd;
    ASSERT_EQ(m.BuildPageBandCmd(cmd, 0, CH_BASS, 6), &cmd);
    EXPECT_EQ(Bytes(cmd), (std::vector<int>{0xA5, 0x10, 0xF1, 0x0A, 0x0B, 0x00, 0x00, 0x00, 0x00,
                                             0x64, 0x14, 0x00, 0x46, 0x00, 0x00, 0xD4}));
    // The on byte follows the frequency, not the enabled flag.
    m.m_bEnabled[0] = 1;
    ASSERT_NE(m.BuildPageBandCmd(cmd, 0, CH_BASS, 6), nullptr);
    // Byte 5 is the on byte and byte 6 the enabled flag, so setting the flag changes only byte 6.
    EXPECT_EQ(cmd[5], 0);
    EXPECT_EQ(cmd[6], 1);
}

TEST(EqBandFrame, OnByteRules) {
    struct Case {
        int band;
        int freq;
        int on;
    };
    // 9-slot page: slot 0, middle bands 1..7, closing slot 8.
    const Case cases[] = {
        {0, 20, 0},     {0, 21, 1},    {8, 20000, 0}, {8, 19999, 1},
        {4, 20, 1},     {4, 20000, 1}, {0, 20000, 1}, {8, 20, 1},
        {9, 20000, 1},  // a fixed band past the closing slot is never switched off
    };
    // On this 9-slot page slot 0 is switched off only at 20 Hz and slot 8 only at 20000 Hz; each
    // edge value applies to its own slot, so slot 0 at 20000 and slot 8 at 20 stay on.
    BandModel m = ResetModel(9, "[music eq]", {0, 100, 500, 800, 2000, 5000, 10000, 15000});
    for (const Case& c : cases) {
        m.m_nFreq[c.band] = c.freq;
        EqBandCmd cmd;
        ASSERT_NE(m.BuildPageBandCmd(cmd, c.band, CH_MUSIC, 11), nullptr);
        EXPECT_EQ(cmd[5], c.on) << "band " << c.band << " at " << c.freq << " Hz";
        // The frequency word goes out unchanged in every case, so the on byte is the only place
        // the edge rule shows.
        EXPECT_EQ(FrameWord(cmd, eq_band_frame::kFreq), c.freq);
    }
    // A disabled middle band still goes out switched on.
    m.m_bEnabled[2] = 0;
    EqBandCmd cmd;
    ASSERT_NE(m.BuildPageBandCmd(cmd, 2, CH_MUSIC, 11), nullptr);
    EXPECT_EQ(cmd[5], 1);
    EXPECT_EQ(cmd[6], 0);
}

TEST(EqBandFrame, GainAndQWordsRoundInSinglePrecision) {
    struct Gain {
        float db;
        int word;
    };
    const Gain gains[] = {
        {0.0f, 25600},  {0.01f, 25610},  {0.05f, 25610},  {0.1f, 25610},
        {-0.05f, 25590}, {0.99f, 25700}, {3.7f, 25970},   {-3.7f, 25230},
        {12.0f, 26800}, {-24.0f, 23200}, {-0.0f, 25600},
    };
    // 0 dB is word 25600, and each 0.1 dB moves it by 10. Both 0.01 and 0.05 dB give 25610 and
    // -0.05 gives 25590, so a tiny nonzero gain moves a full step away from zero. -0.0 counts as
    // zero.
    for (const Gain& g : gains) EXPECT_EQ(EqGainWord(g.db), g.word) << g.db << " dB";

    struct Q {
        float q;
        int word;
    };
    const Q qs[] = {{0.4f, 40},  {0.45f, 50},  {0.5f, 50},   {0.7f, 70},      {0.75f, 80},
                    {1.0f, 100}, {1.41f, 150}, {2.0f, 200},  {128.0f, 12800}};
    // Every Q word is a multiple of ten, and inputs between steps go up: 1.41 gives 150 and 0.45
    // gives 50.
    for (const Q& q : qs) EXPECT_EQ(EqQWord(q.q), q.word) << "Q " << q.q;
}

TEST(EqBandFrame, WordsStayDefinedForValuesNoControlProduces) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN and infinity both fall back to the 0 dB word, while huge finite gains clamp to the ends
    // of the range. A NaN Q gives the word for Q 1.0, and zero or negative Q gives 0.
    EXPECT_EQ(EqGainWord(nan), 25600);
    EXPECT_EQ(EqGainWord(inf), 25600);
    EXPECT_EQ(EqGainWord(1e30f), 65530);
    EXPECT_EQ(EqGainWord(-1e30f), 0);
    EXPECT_EQ(EqQWord(nan), 100);
    EXPECT_EQ(EqQWord(0.0f), 0);
    EXPECT_EQ(EqQWord(-5.0f), 0);
    EXPECT_EQ(EqQWord(1e30f), 65520);
}

TEST(EqBandFrame, FilterCodesBothWays) {
    const int codeOfType[] = {0, 0, 6, 7, 5, 4};
    for (int type = 0; type < 6; ++type) EXPECT_EQ(FilterCodeOfType(type), codeOfType[type]);
    // The tables are not inverses: types 0 and 1 both give code 0, code 0 maps back to type 1, and
    // codes 1 to 3 all map back to type 0.
    const int typeOfCode[] = {1, 0, 0, 0, 5, 4, 2, 3};
    for (int code = 0; code < 8; ++code) EXPECT_EQ(EqTypeOfFilterCode(code), typeOfCode[code]);
    // Outside the tables: nothing is read past them.
    for (int type : {-1, 6, 1000}) EXPECT_EQ(FilterCodeOfType(type), 0);
    for (int code : {-1, 8, 255}) EXPECT_EQ(EqTypeOfFilterCode(code), EQ_TYPE_NONE);

    // The frame carries the code of the slot's type.
    BandModel m = ResetModel(33, "[main eq]", {});
    // Type 99 lies outside the table, so its frame carries code 0.
    for (int type : {0, 2, 3, 99}) {
        m.m_nType[5] = type;
        EqBandCmd cmd;
        ASSERT_NE(m.BuildPageBandCmd(cmd, 5, CH_MAIN_RIGHT, 32), nullptr);
        EXPECT_EQ(cmd[14], FilterCodeOfType(type)) << "type " << type;
    }
}

TEST(EqBandFrame, BandOutsideThePageYieldsNoFrame) {
    BandModel m = ResetModel(33, "[main eq]", {});
    for (int band : {33, 255, -1, 1 << 20}) {
        EqBandCmd cmd;
        // Even a rejected band rewrites the header and zeroes the tail, leaving only byte 6 at its
        // old value, so callers must check the null return rather than the bytes.
        cmd.bytes.fill(0x77);
        EXPECT_EQ(m.BuildPageBandCmd(cmd, band, CH_MAIN_LEFT, 32), nullptr) << band;
        EXPECT_EQ(Bytes(cmd), (std::vector<int>{0xA5, 0x10, 0xF1, 0x0A, 0x01, 0x00, 0x77, 0, 0, 0,
                                                 0, 0, 0, 0, 0, 0}));
    }
    // The page's highest band bounds it below the arrays too.
    BandModel bass = ResetModel(7, "[bass eq]", {0, 25, 40, 60, 150, 280, 0});
    EqBandCmd cmd;
    // On the 7-slot bass page slot 6 is the last one the builder accepts.
    EXPECT_EQ(bass.BuildPageBandCmd(cmd, 7, CH_BASS, 6), nullptr);
    EXPECT_NE(bass.BuildPageBandCmd(cmd, 6, CH_BASS, 6), nullptr);
    EXPECT_EQ(bass.BuildBaseBandCmd(cmd, 33), nullptr);
}

TEST(EqBandFrame, RxFrequencyIsStoredOnlyForASlotOfTheArrays) {
    BandModel m = ResetModel(14, "[mic eq]", {});
    EqBandCmd cmd;
    m.m_nFreq[0] = 35;
    ASSERT_NE(m.BuildPageBandCmd(cmd, 0, CH_MIC1, 16), nullptr);
    m.m_nFreq[0] = 0;
    // The frequency is taken from the frame and written into the slot named by byte 7, which
    // restores the 35 Hz that was cleared before the call.
    EXPECT_EQ(m.StoreRxFrequency(cmd), 0);
    EXPECT_EQ(m.m_nFreq[0], 35);

    const auto before = m.m_nFreq;
    for (int slot : {33, 200, 255}) {
        // A slot byte past the arrays still returns 0 but writes nothing, which the array
        // comparison after the loop confirms.
        cmd[7] = static_cast<BYTE>(slot);
        EXPECT_EQ(m.StoreRxFrequency(cmd), 0);
    }
    EXPECT_EQ(m.m_nFreq, before);
}

}  // namespace
