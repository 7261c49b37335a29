// Frames of the output pages, byte for byte, from their controls; the filter
// family and slope rules that decide the filter frames; CopyCmd.
#include <gtest/gtest.h>

#include <climits>

#include "OutFixture.h"
#include "controls/Messages.h"
#include "pages/EqBandFrame.h"

namespace {

using Bytes = std::vector<BYTE>;

// Each output page writes on its own channel (9, 10, 11). The bass page's delay slider is 1278;
// both main pages use 1277.
TEST(OutFrames, DelayPhaseAndFiltersOnEachPagesChannel) {
    struct Case {
        OutPage page;
        BYTE channel;
        int delaySlider;
    };
    for (const Case c : {Case{OutPage::MainL, 9, 1277}, Case{OutPage::MainR, 10, 1277},
                         Case{OutPage::Bass, 11, 1278}}) {
        // Case is copied per loop pass, so each page gets a fresh fixture.
        SCOPED_TRACE(static_cast<int>(c.page));
        OutFixture f(c.page);
        f.host.SetSliderPos(c.delaySlider, 155);
        // Each list given to Sealed stops one byte short of the length in byte 1. A delay of 155
        // fills byte 6 with 155 and byte 7 with 0.
        EXPECT_EQ(f.Frame(&OutLogic::BuildDelayCmd), Sealed({0xA5, 0x09, 0xF1, 0x10, c.channel, 1, 155, 0}));
        f.host.SetSliderPos(c.delaySlider, 300);
        // 300 is 0x012C, so it is written low byte first as 0x2C, 0x01.
        EXPECT_EQ(f.Frame(&OutLogic::BuildDelayCmd), Sealed({0xA5, 0x09, 0xF1, 0x10, c.channel, 1, 0x2C, 0x01}));

        f.host.SetSliderPos(1493, 1);
        // A nonzero phase slider sets byte 5 to 1 and byte 6 to 0xB4. Zero clears both.
        EXPECT_EQ(f.Frame(&OutLogic::BuildPhaseCmd), Sealed({0xA5, 0x08, 0xF1, 0x1A, c.channel, 1, 0xB4}));
        f.host.SetSliderPos(1493, 0);
        EXPECT_EQ(f.Frame(&OutLogic::BuildPhaseCmd), Sealed({0xA5, 0x08, 0xF1, 0x1A, c.channel, 0, 0x00}));

        // After a reset: Bessel, "OFF", at 20 Hz and 20000 Hz.
        EXPECT_EQ(f.Frame(&OutLogic::BuildHpCmd), Sealed({0xA5, 0x0A, 0xF1, 0x1B, c.channel, 0, 0, 20, 0}));
        EXPECT_EQ(f.Frame(&OutLogic::BuildLpCmd), Sealed({0xA5, 0x0A, 0xF1, 0x1C, c.channel, 0, 0, 0x20, 0x4E}));
        // Family 1 with slope 4 turns the high-pass on with code 23. Frequency 500 is written as
        // 0xF4, 0x01.
        f.bands.m_nHpFamily = 1;
        f.bands.m_nHpSlope = 4;  // Butterworth 24 dB
        f.host.SetSliderPos(1602, 500);
        EXPECT_EQ(f.Frame(&OutLogic::BuildHpCmd), Sealed({0xA5, 0x0A, 0xF1, 0x1B, c.channel, 1, 23, 0xF4, 0x01}));
    }
}

TEST(OutFrames, CompressorThresholdAndRatioWords) {
    OutFixture f(OutPage::MainR);
    // Threshold -56 is written as 560 (0x0230) in bytes 10-11. Ratio 1 is written as 10 in byte
    // 12, with the switch in byte 5 at 0.
    f.host.SetSliderPos(1083, -56);
    f.host.SetSliderPos(1082, 1);
    // Attack 108 and release 131 are the right page's defaults.
    EXPECT_EQ(f.Frame(&OutLogic::BuildDrcCmd),
              Sealed({0xA5, 0x10, 0xF1, 0x29, 10, 0, 108, 0, 131, 0, 0x30, 0x02, 10, 0, 0}));
    // Ratio 2 turns the compressor switch on and writes 20.
    f.host.SetSliderPos(1082, 2);
    EXPECT_EQ(f.Frame(&OutLogic::BuildDrcCmd)[5], 1);
    EXPECT_EQ(f.Frame(&OutLogic::BuildDrcCmd)[12], 20);
}

TEST(OutFrames, EnergyOnlyOnTheMainPages) {
    OutFixture f(OutPage::MainL);
    std::array<BYTE, 16> buf{};
    // Only the main pages expose BuildEnergyCmd through f.main. It fills 9 bytes: the switch is
    // off with time 50 by default, and slider 1495 at 300 turns it on with 0x012C.
    f.main->BuildEnergyCmd(buf.data());
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 9), Sealed({0xA5, 0x09, 0xF1, 0x16, 9, 0, 50, 0}));
    f.host.SetSliderPos(1495, 300);
    f.main->BuildEnergyCmd(buf.data());
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 9), Sealed({0xA5, 0x09, 0xF1, 0x16, 9, 1, 0x2C, 0x01}));
}

TEST(OutFrames, VolumeAndRoutingFromThePagesControls) {
    OutFixture left(OutPage::MainL);
    // Byte 6 is the mute flag and bytes 8-9 the volume of 100.
    EXPECT_EQ(left.Frame(&OutLogic::BuildVolumeCmd), Sealed({0xA5, 0x0B, 0xF1, 0x0F, 9, 1, 0, 0, 100, 0}));
    left.out->OnBnClickedMute();
    EXPECT_EQ(left.Frame(&OutLogic::BuildVolumeCmd), Sealed({0xA5, 0x0B, 0xF1, 0x0F, 9, 1, 1, 0, 100, 0}));
    // Byte 5 is the page index (0 for the left page, 1 for the right, 2 for bass), and bytes 7-11
    // hold the five route levels.
    EXPECT_EQ(left.Frame(&OutLogic::BuildRoutingCmd),
              Sealed({0xA5, 0x14, 0xF1, 0x60, 8, 0, 4, 100, 100, 0, 100, 0, 0x64, 0x64, 0x64, 0x64,
                      0x64, 0x64, 0x64}));

    OutFixture right(OutPage::MainR);
    // Each page starts with its own volume and routes: the right page at 50, the bass page with
    // {10, 0, 50, 0, 100}.
    EXPECT_EQ(right.out->VolumePos(), 50);
    EXPECT_EQ(right.Frame(&OutLogic::BuildVolumeCmd)[4], 10);
    EXPECT_EQ(right.out->Routes(), (RouteLevels{100, 0, 100, 0, 100}));
    EXPECT_EQ(right.Frame(&OutLogic::BuildRoutingCmd)[5], 1);

    OutFixture bass(OutPage::Bass);
    bass.host.SetSliderPos(1474, 35);
    EXPECT_EQ(bass.Frame(&OutLogic::BuildVolumeCmd), Sealed({0xA5, 0x0B, 0xF1, 0x0F, 11, 1, 0, 0, 35, 0}));
    EXPECT_EQ(bass.out->Routes(), (RouteLevels{10, 0, 50, 0, 100}));
    EXPECT_EQ(bass.Frame(&OutLogic::BuildRoutingCmd)[5], 2);
}

TEST(OutFrames, ValuesPastTheirFieldsAreHeldNotWrapped) {
    FakeLabelPage host;
    // Out-of-range slider values are clamped to what their field can hold. A delay of 70000
    // becomes 0xFFFF, any nonzero phase gives 0xB4, and a high-pass of -5 gives 0.
    host.Slider(1277, 70000).Slider(1493, 7).Slider(1602, -5);
    std::array<BYTE, 20> buf{};
    BuildDelayCmd(host, buf.data(), 9, 1277);
    EXPECT_EQ(FrameWord(buf, 6), 0xFFFF);
    BuildPhaseCmd(host, buf.data(), 9);
    EXPECT_EQ(buf[6], 0xB4);
    BandModel bands(33);
    BuildHpCmd(host, bands, buf.data(), 9);
    EXPECT_EQ(FrameWord(buf, 7), 0);
    // Route levels clamp to 0..255: 300 and INT_MAX give 255, while -1 and INT_MIN give 0.
    BuildRoutingCmd(buf.data(), 0, {300, -1, 100, INT_MAX, INT_MIN});
    EXPECT_EQ(Bytes(buf.begin() + 7, buf.begin() + 12), (Bytes{255, 0, 100, 255, 0}));
    // A null buffer returns nullptr instead of writing.
    EXPECT_EQ(BuildDelayCmd(host, nullptr, 9, 1277), nullptr);
}

TEST(OutFrames, BandFramesOnThePagesChannels) {
    OutFixture left(OutPage::MainL);
    // Band 3 at 1000 Hz is written as 0xE8, 0x03 in bytes 10-11. Q 0.7 lands in byte 12 as 0x46
    // (70).
    left.bands.m_nFreq[3] = 1000;
    left.bands.m_fGain[3] = -3.7f;
    left.bands.m_fQ[3] = 0.7f;
    EqBandCmd cmd;
    ASSERT_NE(left.out->BuildBandCmd(&cmd, 3), nullptr);
    EXPECT_EQ(Bytes(cmd.bytes.begin(), cmd.bytes.end()),
              (Bytes{0xA5, 0x10, 0xF1, 0x0A, 0x09, 0x01, 0x01, 0x03, 0x8E, 0x62, 0xE8, 0x03, 0x46,
                     0x00, 0x00, 0x3A}));
    // Band 33 is refused. After the refusal byte 4 reads 1, not the left channel's 9.
    EXPECT_EQ(left.out->BuildBandCmd(&cmd, 33), nullptr);
    EXPECT_EQ(cmd[4], 1);

    OutFixture bass(OutPage::Bass);
    ASSERT_NE(bass.out->BuildBandCmd(&cmd, 5), nullptr);
    EXPECT_EQ(cmd[4], 11);
    EXPECT_EQ(cmd[7], 5);
    // The bass page's band 5 defaults to 280 Hz.
    EXPECT_EQ(FrameWord(cmd, 10), 280);
    EXPECT_EQ(cmd[15], CalcCheckSum(cmd.data()));
    ASSERT_NE(bass.out->BuildBandCmd(&cmd, 0), nullptr);
    EXPECT_EQ(Bytes(cmd.bytes.begin(), cmd.bytes.end()),
              (Bytes{0xA5, 0x10, 0xF1, 0x0A, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x64, 0x14, 0x00, 0x46,
                     0x00, 0x00, 0xD4}));
    // The bass page refuses band 7 but builds bands 0 and 5.
    EXPECT_EQ(bass.out->BuildBandCmd(&cmd, 7), nullptr);
}

// ---- Family and slope combos ---------------------------------------------------

TEST(OutFilters, NewFamilyStartsAtTwelveDbAndSends) {
    // Picking a new family refills the slope combo and selects its "12db" item. That is index 1 of
    // five items for family 2, and index 2 of nine for family 1. The handler stores family and
    // slope, and posts one message per change.
    OutFixture f(OutPage::MainL);
    f.Pick(1605, 2);  // Bessel to Linkwitz-Riley
    f.out->OnCbnSelchangeHpType();
    EXPECT_EQ(f.Items(1607), 5u);
    EXPECT_EQ(f.Sel(1607), 1);
    EXPECT_EQ(f.host.combos.at(1607).items[1], "12db");
    EXPECT_EQ(f.bands.m_nHpFamily, 2);
    EXPECT_EQ(f.bands.m_nHpSlope, 1);
    const Bytes hp = f.Frame(&OutLogic::BuildHpCmd);
    EXPECT_EQ(hp[5], 1);
    // Family 2 at slope 1 gives code 33 and turns the filter on.
    EXPECT_EQ(hp[6], 33);
    ASSERT_EQ(f.host.sent.size(), 1u);
    EXPECT_EQ(f.host.sent[0].msg, WM_MAIN_HP_CHANGED);

    f.Pick(1605, 1);  // on to Butterworth: nine items, "12db" is index 2
    f.out->OnCbnSelchangeHpType();
    EXPECT_EQ(f.Items(1607), 9u);
    EXPECT_EQ(f.Sel(1607), 2);
    // Butterworth "12db" gives code 19.
    EXPECT_EQ(f.Frame(&OutLogic::BuildHpCmd)[6], 19);
}

TEST(OutFilters, SameFamilyAgainKeepsTheSlope) {
    OutFixture f(OutPage::MainR);
    // Picking the family that is already selected keeps slope 7 (code 28) instead of resetting it
    // to "12db".
    f.Pick(1613, 1);
    f.out->OnCbnSelchangeLpType();
    f.Pick(1615, 7);
    f.out->OnCbnSelchangeLpSlope();
    f.Pick(1613, 1);
    f.out->OnCbnSelchangeLpType();
    EXPECT_EQ(f.Sel(1615), 7);
    EXPECT_EQ(f.bands.m_nLpSlope, 7);
    EXPECT_EQ(f.Frame(&OutLogic::BuildLpCmd)[6], 28);
    for (const auto& m : f.host.sent) EXPECT_EQ(m.msg, WM_MAIN2_LP_CHANGED);
    // One WM_MAIN2_LP_CHANGED is posted per handler call: three calls, three messages.
    EXPECT_EQ(f.host.sent.size(), 3u);
}

TEST(OutFilters, BassLowPassReselectKeepsItsSlopeAndLeavesTheHighPass) {
    OutFixture f(OutPage::Bass);
    // The high-pass slope is set before the low-pass family is re-picked, to show that the re-pick
    // leaves the high-pass alone.
    f.Pick(1607, 3);
    f.out->OnCbnSelchangeHpSlope();
    f.Pick(1615, 5);
    f.out->OnCbnSelchangeLpSlope();
    // Family 0 is the reset family, so picking it again keeps low-pass slope 5.
    f.Pick(1613, 0);
    f.out->OnCbnSelchangeLpType();
    EXPECT_EQ(f.Sel(1615), 5);
    EXPECT_EQ(f.Sel(1607), 3);
    EXPECT_EQ(f.bands.m_nHpSlope, 3);
    ASSERT_EQ(f.host.sent.size(), 3u);
    EXPECT_EQ(f.host.sent[0].msg, WM_BASS_HP_CHANGED);
    EXPECT_EQ(f.host.sent[2].msg, WM_BASS_LP_CHANGED);
}

TEST(OutFilters, LowPassBesselSixDbAndOffShareTheCode) {
    OutFixture f(OutPage::MainL);
    // Bessel "6db" and "OFF" both use code 0; only the on flag in byte 5 tells them apart.
    f.Pick(1615, 1);  // "6db"
    f.out->OnCbnSelchangeLpSlope();
    Bytes lp = f.Frame(&OutLogic::BuildLpCmd);
    EXPECT_EQ(lp[5], 1);
    EXPECT_EQ(lp[6], 0);
    f.Pick(1615, 0);  // "OFF"
    f.out->OnCbnSelchangeLpSlope();
    lp = f.Frame(&OutLogic::BuildLpCmd);
    EXPECT_EQ(lp[5], 0);
    EXPECT_EQ(lp[6], 0);
}

TEST(OutFilters, FillFromADeviceCodeFollowsTheSwitch) {
    OutFixture f(OutPage::MainL);
    f.bands.m_bHpOn = 1;
    // The device code selects the family and slope combos and the model fields. Code 37 maps back
    // to family 2, slope 3, and builds to 37 again.
    f.out->FillHpFilterCombos(37);  // Linkwitz-Riley 36 dB
    EXPECT_EQ(f.Sel(1605), 2);
    EXPECT_EQ(f.Items(1607), 5u);
    EXPECT_EQ(f.Sel(1607), 3);
    EXPECT_EQ(f.bands.m_nHpFamily, 2);
    EXPECT_EQ(f.bands.m_nHpSlope, 3);
    EXPECT_EQ(f.Frame(&OutLogic::BuildHpCmd)[6], 37);

    // With the low-pass switched off, code 22 still selects family 1, but the slope shows "OFF"
    // (0).
    f.bands.m_bLpOn = 0;
    f.out->FillLpFilterCombos(22);  // Butterworth 24 dB, switched off
    EXPECT_EQ(f.Sel(1613), 1);
    EXPECT_EQ(f.Sel(1615), 0);
    EXPECT_EQ(f.bands.m_nLpSlope, 0);

    f.bands.m_bLpOn = 1;
    // An unknown code falls back to Bessel "6db". None of these fills posts a message.
    f.out->FillLpFilterCombos(77);  // outside the table: Bessel "6db"
    EXPECT_EQ(f.Sel(1613), 0);
    EXPECT_EQ(f.Sel(1615), 1);
    EXPECT_TRUE(f.host.sent.empty());
}

TEST(OutFilters, EntryEnterMovesTheSliderAndRewritesTheEntry) {
    OutFixture f(OutPage::MainL);
    struct Case {
        const char* text;
        int pos;
    };
    // Text is read as a number and clamped to 20..20000. "5" and "" give 20, digits after leading
    // spaces are read until the first non-digit ("  740abc" gives 740), and large values give
    // 20000.
    for (const Case c : {Case{"500", 500}, Case{"5", 20}, Case{"", 20}, Case{"99999", 20000},
                         Case{"  740abc", 740}, Case{"99999999999999", 20000}}) {
        SCOPED_TRACE(c.text);
        f.host.sent.clear();
        f.host.controls[1603] = c.text;
        EXPECT_TRUE(f.out->OnEntryEnter(1603));
        EXPECT_EQ(f.Pos(1602), c.pos);
        // The entry is rewritten with the clamped number, and the label shows it with "Hz".
        EXPECT_EQ(f.host.controls[1603], std::to_string(c.pos));
        EXPECT_EQ(f.host.labels[1601].value, std::to_string(c.pos) + "Hz");
        ASSERT_EQ(f.host.sent.size(), 1u);
        EXPECT_EQ(f.host.sent[0].msg, WM_HP_SLIDER_CHANGED);
    }
    f.host.sent.clear();
    // The low-pass entry 1611 drives slider 1610 and the model's slot 32.
    f.host.controls[1611] = "8000";
    EXPECT_TRUE(f.out->OnEntryEnter(1611));
    EXPECT_EQ(f.Pos(1610), 8000);
    EXPECT_EQ(f.bands.m_nFreq[32], 8000);  // the low-pass slot follows
    EXPECT_EQ(f.host.sent.at(0).msg, WM_LP_SLIDER_CHANGED);
    // 1602 is a slider, not an entry, so OnEntryEnter declines it.
    EXPECT_FALSE(f.out->OnEntryEnter(1602));
}

// ---- CopyCmd ----------------------------------------------------------------

TEST(CopyCmd, CopiesTheFrameAndNeverPastSixteenBytes) {
    EqBandCmd src;
    // Distinct source bytes show exactly which bytes were copied and which kept dst's 0xEE.
    for (std::size_t i = 0; i < src.bytes.size(); ++i) src[i] = static_cast<BYTE>(0x30 + i);
    struct Case {
        BYTE len;
        std::size_t headCopied;  // of bytes 0..3
    };
    // Bytes 4 to 15 are always copied, and nothing past byte 15 is. Of bytes 0 to 3, only the
    // first min(length byte, 4) are copied: a length of 2 copies bytes 0 and 1, and 0 copies none.
    for (const Case c : {Case{16, 4}, Case{0xFF, 4}, Case{2, 2}, Case{0, 0}, Case{9, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.len));
        src[1] = c.len;
        EqBandCmd dst;
        dst.bytes.fill(0xEE);
        EXPECT_EQ(CopyCmd(&dst, &src), &dst);
        for (std::size_t i = 0; i < 16; ++i) {
            const BYTE want = (i >= 4 || i < c.headCopied) ? src[i] : 0xEE;
            EXPECT_EQ(dst[i], want) << i;
        }
    }
    EqBandCmd dst;
    // A null source returns dst, and a null destination returns nullptr.
    EXPECT_EQ(CopyCmd(&dst, nullptr), &dst);
    EXPECT_EQ(CopyCmd(nullptr, &src), nullptr);
}

}  // namespace
