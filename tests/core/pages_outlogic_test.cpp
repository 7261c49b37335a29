// The output pages' reset, delay flag, mute, band groups and language.
#include <gtest/gtest.h>

#include "OutFixture.h"
#include "controls/Messages.h"
#include "link/Connection.h"
#include "res/BitmapIds.h"

namespace {

// Fixture for the delay test: its TearDown sets the shared delay flag and the three stored delays
// back to zero.
class DelayGlobals : public ::testing::Test {
protected:
    // This runs after every test of the fixture, pass or fail. Without it the flag value 1 and the
    // stored delays set in the delay test would carry into later tests in the same process.
    void TearDown() override {
        g_nDelayFlag = 0;
        g_nMainLeftDelay = g_nMainRightDelay = g_nBassDelay = 0;
    }
};

// Builds a fresh fixture for each of the three pages and checks what a reset leaves. Every slider
// in the page's table is at its default position, range and tic spacing. The filter combos are
// filled and at item 0, the frequency edits and labels read 20 and 20000, and mute is off.
TEST(OutReset, EveryPageStartsAtItsDefaults) {
    for (OutPage page : {OutPage::MainL, OutPage::MainR, OutPage::Bass}) {
        // Adds the page number to any failure in this pass, since the same checks run three times.
        SCOPED_TRACE(static_cast<int>(page));
        OutFixture f(page);
        for (const SliderRow& c : OutSliders(page)) {
            EXPECT_EQ(f.Pos(c.id), c.def) << c.id;
            EXPECT_EQ(f.host.ranges.at(c.id), (std::pair{c.min, c.max})) << c.id;
            // A zero tic in a table row means the tics map is not looked up for that slider.
            if (c.tic) {
                EXPECT_EQ(f.host.tics.at(c.id), c.tic) << c.id;
            }
        }
        // The two family combos hold three items each, and item 0 is the Bessel caption. This
        // matches the family value 0 the filter frames carry after a reset.
        for (int combo : {1605, 1613}) {
            EXPECT_EQ(f.Items(combo), 3u);
            EXPECT_EQ(f.Sel(combo), 0);
            EXPECT_EQ(f.host.combos.at(combo).items[0], "贝塞尔");
        }
        // The two slope combos hold nine items after a reset. The high-pass reader test shows 1607
        // with five items after another family is read, so this count follows the family.
        for (int combo : {1607, 1615}) {
            EXPECT_EQ(f.Items(combo), 9u);
            EXPECT_EQ(f.Sel(combo), 0);
        }
        EXPECT_EQ(f.host.controls.at(1603), "20");
        EXPECT_EQ(f.host.controls.at(1611), "20000");
        EXPECT_EQ(f.host.labels.at(1601).value, "20Hz");
        EXPECT_EQ(f.host.labels.at(1609).value, "20000Hz");
        // The compressor ratio label shows "2:1" at its default; the reader test shows it becomes
        // "OFF" once slider 1082 is at 1.
        EXPECT_EQ(f.host.labels.at(1089).value, "2:1");
        EXPECT_EQ(f.out->m_bMute, 0);
        // Spec().muteButton gives the page's own mute button id, so one check serves all three
        // pages.
        EXPECT_EQ(f.host.faces.at(f.out->Spec().muteButton), MuteOffColor);
    }
    // The two main sides start at different volumes, 100 on the left and 50 on the right. The left
    // page's host shows both labels. Energy label 1496 reads "OFF" while the default energy line
    // is switch 0, time 50.
    OutFixture left(OutPage::MainL), right(OutPage::MainR);
    EXPECT_EQ(left.out->VolumePos(), 100);
    EXPECT_EQ(right.out->VolumePos(), 50);
    EXPECT_EQ(left.host.labels.at(1477).value, "100%");
    EXPECT_EQ(left.host.labels.at(1479).value, "50%");
    EXPECT_EQ(left.host.labels.at(1496).value, "OFF");
}

// The bass page has seven band slots. Slots 1 to 5 sit at 25, 40, 60, 150 and 280 Hz, and the last
// slot holds Q 0.5 while slot 0 keeps 0.7.
TEST(OutReset, BassBandsAndItsLowPassQ) {
    OutFixture f(OutPage::Bass);
    EXPECT_EQ(f.bands.m_nBands, 7);
    for (int b = 1; b <= 5; ++b) EXPECT_EQ(f.bands.m_nFreq[b], (std::array{25, 40, 60, 150, 280})[b - 1]);
    EXPECT_FLOAT_EQ(f.bands.m_fQ[6], 0.5f);
    EXPECT_FLOAT_EQ(f.bands.m_fQ[0], 0.7f);
    // The last slot's Q is changed so the reset has something to undo. ResetBandDefaults(0) puts
    // it back to 0.5, and the low-pass caption 1612 is still set afterwards.
    f.bands.m_fQ[6] = 2.0f;
    f.out->ResetBandDefaults(0);  // the band model only
    EXPECT_FLOAT_EQ(f.bands.m_fQ[6], 0.5f);
    EXPECT_EQ(f.host.controls.at(1612), "类型：");  // low-pass captions after the reset
}

TEST(OutReset, MainBandsAtTheirDefaultFrequencies) {
    // Main pages have 33 band slots, 0 to 32, running from 20 Hz up to 20000 Hz. The EQ name
    // differs per side, and the preset round-trip table pairs "[main eq]" with [OUTL_DATA] and
    // "[main2 eq]" with [OUTR_DATA].
    OutFixture f(OutPage::MainL);
    EXPECT_EQ(f.bands.m_nFreq[1], 22);
    EXPECT_EQ(f.bands.m_nFreq[3], 32);
    EXPECT_EQ(f.bands.m_nFreq[31], 20000);
    EXPECT_EQ(f.bands.m_nFreq[0], 20);
    EXPECT_EQ(f.bands.m_strEqName, "[main eq]");
    OutFixture r(OutPage::MainR);
    EXPECT_EQ(r.bands.m_strEqName, "[main2 eq]");
}

// A reset shows Bessel / "OFF" on both sides; the next filter frame must say
// the same, whatever was chosen before.
TEST(OutReset, StoredFamilyAndSlopeFollowTheCombos) {
    // For a main page and the bass page, family 2 and slope item 6 are picked and their change
    // handlers run, so the model stores them. ResetBandDefaults(1) must then bring both combos
    // back to 0. Bytes 5 and 6 of both filter frames must be 0 too, so a frame sent after the
    // reset carries no earlier choice.
    for (OutPage page : {OutPage::MainL, OutPage::Bass}) {
        OutFixture f(page);
        f.Pick(1605, 2);
        f.out->OnCbnSelchangeHpType();
        f.Pick(1615, 6);
        f.out->OnCbnSelchangeLpSlope();
        f.out->ResetBandDefaults(1);
        EXPECT_EQ(f.Sel(1605), 0);
        EXPECT_EQ(f.Sel(1615), 0);
        const auto hp = f.Frame(&OutLogic::BuildHpCmd);
        const auto lp = f.Frame(&OutLogic::BuildLpCmd);
        EXPECT_EQ(hp[5], 0);
        EXPECT_EQ(hp[6], 0);
        EXPECT_EQ(lp[5], 0);
        EXPECT_EQ(lp[6], 0);
    }
}

// For each output, flag 1 disables the page's delay slider and moves it to 0. The delay frame's
// byte 6 is 0 even though the slider was just set to 120. Each other flag value tried (0, 2 and
// -1) enables the slider again and puts it back to that output's stored global delay.
TEST_F(DelayGlobals, DelayFlagLocksOrRestoresEachOutputsDelay) {
    struct Case {
        OutPage page;
        int slider;
        // Pointer to the output's own stored delay, an atomic global read through load().
        std::atomic<int>* stored;
    };
    for (const Case c : {Case{OutPage::MainL, 1277, &g_nMainLeftDelay},
                         Case{OutPage::MainR, 1277, &g_nMainRightDelay},
                         Case{OutPage::Bass, 1278, &g_nBassDelay}}) {
        SCOPED_TRACE(static_cast<int>(c.page));
        // All three globals get different values on every pass: left 11, right 22, bass 33. A page
        // that restored another output's delay would then fail.
        g_nMainLeftDelay = 11;
        g_nMainRightDelay = 22;
        g_nBassDelay = 33;
        OutFixture f(c.page);
        g_nDelayFlag = 1;
        f.host.SetSliderPos(c.slider, 120);
        f.out->ApplyDelayFlag();
        EXPECT_FALSE(f.host.IsEnabled(c.slider));
        EXPECT_EQ(f.Pos(c.slider), 0);
        EXPECT_EQ(f.Frame(&OutLogic::BuildDelayCmd)[6], 0);

        for (int flag : {0, 2, -1}) {
            g_nDelayFlag = flag;
            f.out->ApplyDelayFlag();
            EXPECT_TRUE(f.host.IsEnabled(c.slider));
            EXPECT_EQ(f.Pos(c.slider), c.stored->load());
        }
        // The main pages share slider 1277 and label 1279, and the bass page uses 1278 and 1280.
        // The label is in tenths of a millisecond: a stored 33 gives 33/10 = 3 and 33%10 = 3, so
        // "3.3ms".
        const int label = c.slider == 1277 ? 1279 : 1280;
        const int d = c.stored->load();
        EXPECT_EQ(f.host.labels.at(label).value, std::to_string(d / 10) + "." + std::to_string(d % 10) + "ms");

        // ResetBandDefaults(1) applies the delay flag again: the slider is disabled under flag 1
        // and enabled under flag 0.
        g_nDelayFlag = 1;
        f.out->ResetBandDefaults(1);  // a reset keeps the lock
        EXPECT_FALSE(f.host.IsEnabled(c.slider));
        g_nDelayFlag = 0;
        f.out->ResetBandDefaults(1);
        EXPECT_TRUE(f.host.IsEnabled(c.slider));
    }
}

// One press sets m_bMute from 0 to 1, shows the on colour and sends exactly one message, the
// page's own volume-changed message. A second press returns to 0 and the off colour.
TEST(OutMute, ButtonTogglesFaceAndSendsTheVolumeMessage) {
    struct Case {
        OutPage page;
        int button;
        unsigned msg;
    };
    // Mute buttons are 1406 on the left page, 1407 on the right page and 1427 on the bass page.
    for (const Case c : {Case{OutPage::MainL, 1406, WM_MAINOUT_VOLUME_CHANGED},
                         Case{OutPage::MainR, 1407, WM_MAINOUT2_VOLUME_CHANGED},
                         Case{OutPage::Bass, 1427, WM_BASSOUT_VOLUME_CHANGED}}) {
        OutFixture f(c.page);
        f.out->OnBnClickedMute();
        EXPECT_EQ(f.out->m_bMute, 1);
        EXPECT_EQ(f.host.faces.at(c.button), MuteOnColor);
        ASSERT_EQ(f.host.sent.size(), 1u);
        EXPECT_EQ(f.host.sent[0].msg, c.msg);
        f.out->OnBnClickedMute();
        EXPECT_EQ(f.out->m_bMute, 0);
        EXPECT_EQ(f.host.faces.at(c.button), MuteOffColor);
    }
}

// What a reply or preset stores: the main pages keep 0 or 1, the bass page
// the whole value, its face and button looking at bit 0 only; the frame's
// mute byte is the low byte of what is kept.
TEST(OutMute, StoredFlagFaceAndFrameByte) {
    // Each case stores a raw flag. It then gives the flag UpdateMuteButton keeps, the volume
    // frame's mute byte, whether the face shows muted, and the flag after one press.
    struct Case {
        OutPage page;
        int flag;
        int kept, frameByte;
        bool muted;
        int afterClick;  // the flag after one press of the button
    };
    // Main pages fold every non-zero flag to 1, so 2, -1 and 256 all keep 1. The bass page keeps
    // the whole value and shows muted only when bit 0 is set: 2 shows off and a press gives 3. 256
    // frames as byte 0 and a press gives 257; -1 frames as 0xFF and a press gives -2.
    const Case cases[] = {
        {OutPage::MainL, 2, 1, 1, true, 0},       {OutPage::MainR, -1, 1, 1, true, 0},
        {OutPage::MainL, 256, 1, 1, true, 0},     {OutPage::MainL, 0, 0, 0, false, 1},
        {OutPage::Bass, 2, 2, 2, false, 3},       {OutPage::Bass, 3, 3, 3, true, 2},
        {OutPage::Bass, 256, 256, 0, false, 257}, {OutPage::Bass, -1, -1, 0xFF, true, -2},
        {OutPage::Bass, 1, 1, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.page)) + "/" + std::to_string(c.flag));
        OutFixture f(c.page);
        // The field is written directly so that UpdateMuteButton alone does any normalising.
        f.out->m_bMute = c.flag;  // as a reply stores it before UpdateMuteButton
        f.out->UpdateMuteButton();
        EXPECT_EQ(f.out->m_bMute, c.kept);
        EXPECT_EQ(f.host.faces.at(f.out->Spec().muteButton), c.muted ? MuteOnColor : MuteOffColor);
        EXPECT_EQ(f.Frame(&OutLogic::BuildVolumeCmd)[6], c.frameByte);
        // After one press the face is the opposite of before, and the frame byte is the low byte
        // of the new flag: -2 & 0xFF is 0xFE.
        f.out->OnBnClickedMute();
        EXPECT_EQ(f.out->m_bMute, c.afterClick);
        EXPECT_EQ(f.host.faces.at(f.out->Spec().muteButton), c.muted ? MuteOffColor : MuteOnColor);
        EXPECT_EQ(f.Frame(&OutLogic::BuildVolumeCmd)[6], c.afterClick & 0xFF);
    }
}

// The left page's band group runs from 0 to 5. Prev at 0 and Next at 5 change nothing, and the
// button at an end gets the disabled bitmap and is disabled.
TEST(OutBandGroups, PrevNextClampAndPictures) {
    OutFixture f(OutPage::MainL);
    MainOutLogic& m = *f.main;
    EXPECT_EQ(m.m_nBandGroup, 0);
    EXPECT_EQ(f.host.bandGroup, 0);
    EXPECT_EQ(f.host.bitmaps.at(1541), IDB_PREV_DISABLED);
    EXPECT_FALSE(f.host.IsEnabled(1541));
    EXPECT_EQ(f.host.bitmaps.at(1542), IDB_NEXT);

    m.OnBnClickedPrev();
    EXPECT_EQ(m.m_nBandGroup, 0);
    m.OnBnClickedNext();
    EXPECT_EQ(m.m_nBandGroup, 1);
    EXPECT_EQ(f.host.bandGroup, 1);
    EXPECT_EQ(f.host.bitmaps.at(1541), IDB_PREV);
    EXPECT_TRUE(f.host.IsEnabled(1541));
    EXPECT_TRUE(f.host.IsEnabled(1542));

    // Out-of-range groups are held to the ends, 9 to 5 and -3 to 0, and the host's group follows
    // the model each time.
    m.SetBandGroup(9);
    EXPECT_EQ(m.m_nBandGroup, 5);
    EXPECT_EQ(f.host.bandGroup, 5);
    EXPECT_EQ(f.host.bitmaps.at(1542), IDB_NEXT_DISABLED);
    EXPECT_FALSE(f.host.IsEnabled(1542));
    m.OnBnClickedNext();
    EXPECT_EQ(m.m_nBandGroup, 5);
    m.SetBandGroup(-3);
    EXPECT_EQ(m.m_nBandGroup, 0);
    // None of the group calls above sends a message.
    EXPECT_TRUE(f.host.sent.empty());
}

// SetLanguage(3) relabels the combo items, the mute button and the captions, while the family
// picked before stays at item 2. The bass page takes language 4, and index 9 leaves language 0.
TEST(OutLanguage, RelabelsAndKeepsTheFamilySelections) {
    OutFixture f(OutPage::MainL);
    f.Pick(1605, 2);
    f.out->OnCbnSelchangeHpType();
    // Drops whatever the handler sent, so the later empty check counts only what SetLanguage and
    // the reset send.
    f.host.sent.clear();
    f.out->SetLanguage(3);
    EXPECT_EQ(f.bands.m_nLanguage, 3);
    EXPECT_EQ(f.host.combos.at(1605).items,
              (std::vector<std::string>{"Việt", "bởi Butterworth", "Việt"}));
    EXPECT_EQ(f.Sel(1605), 2);
    EXPECT_EQ(f.host.controls.at(1406), "Ngắt tiếng");
    EXPECT_EQ(f.host.labels.at(1601).caption, "Cắt tần số thấp:");
    // The next reset fills the family combos in the page's language.
    f.out->ResetBandDefaults(1);
    // The low-pass family combo, refilled by the reset, also uses language 3.
    EXPECT_EQ(f.host.combos.at(1613).items[1], "bởi Butterworth");
    EXPECT_TRUE(f.host.sent.empty());

    OutFixture bass(OutPage::Bass);
    bass.out->SetLanguage(4);
    EXPECT_EQ(bass.host.controls.at(1427), "Bisu");
    EXPECT_EQ(bass.host.controls.at(1614), "cerun:");
    EXPECT_EQ(bass.host.labels.at(1475).caption, "Volum Subwoofer:");
    // A language index outside the ones the page takes gives 0.
    bass.out->SetLanguage(9);
    EXPECT_EQ(bass.bands.m_nLanguage, 0);
}

}  // namespace
