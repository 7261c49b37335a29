// Change scheduling on the main window's core: the handlers of the pages'
// and the graph's messages, the timers that merge bursts, the frames they
// send, and EQ RESET / EQ PASS. Manual clock; frames as the queue got them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ChangeFrames.h"
#include "app/ChangeScheduler.h"
#include "controls/GraphMessages.h"
#include "controls/Messages.h"
#include "core/FakeShell.h"
#include "link/FrameLayouts.h"
#include "pages/EqBandFrame.h"
#include "pages/InputPageLogic.h"
#include "pages/BassOutLogic.h"
#include "pages/EffectLogic.h"
#include "pages/MainOutLogic.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "pages/OutLogic.h"
#include "res/ControlIds.h"

namespace {

using Bytes = std::vector<BYTE>;

constexpr int kMusic = 0, kMic = 1, kMic2 = 2, kEffect = 3, kMainR = 5, kBass = 6;

// Each test gets a freshly started shell with its own queue and manual clock. The constructor's
// order matters: start first, then stop the auto-connect timer, then add the missing combos, and
// only then clear the queue. That way Frames() holds only what the test itself caused.
class Scheduler : public ::testing::Test {
protected:
    Scheduler() {
        f.Start();
        f.shell.KillTimer(IDT_AUTO_CONNECT);  // no link supervision meanwhile
        // Controls of page templates not registered yet.
        for (const int mic : {kMic, kMic2}) {
            // ComboSel is empty when the page has no such combo. The combo is then added with four
            // entries, so the selections 1 to 3 used by the feedback tests exist on both mic
            // pages.
            FakeLabelPage& host = f.Page(mic).host;
            if (!host.ComboSel(IDC_MIC_FBC_MODE))
                host.WithCombo(IDC_MIC_FBC_MODE, {"OFF", "MODE-1", "MODE-2", "MODE-3"}, 0);
        }
        // Start may already have handed frames to the queue; clearing here keeps them out of every
        // test's counts.
        f.queue.Clear();
    }

    // Tests check the returned value. Ignored band messages still answer 1, while a crossover
    // slider message answers 0.
    plat::LResult Send(unsigned msg, plat::WParam w = 0, plat::LParam l = 0) {
        return f.shell.OnMessage(msg, w, l);
    }
    // A band's gain as the page's band controls report it: stored in the
    // page's main set, then the message with the gain in tenths.
    void MoveGain(int tab, int band, float gain) {
        // The page's band is written before the message because the deferred frame is built from
        // the page's main set when the timer fires. For example, a gain of 2.0 is stored and then
        // sent as 20 tenths.
        f.Page(tab).bands.m_fGain[static_cast<std::size_t>(band)] = gain;
        Send(WM_BAND_GAIN_CHANGED, static_cast<plat::WParam>(band), TenthsOf(gain));
    }
    const std::vector<Bytes>& Frames() const { return f.queue.frames; }
    // The frames of command `cmd` handed to the queue.
    std::vector<Bytes> FramesOf(BYTE cmd) const {
        std::vector<Bytes> out;
        for (const Bytes& b : Frames())
            if (b[FRAME_OFS_CMD] == cmd) out.push_back(b);
        return out;
    }
    // The last byte must be the checksum. The frame literals below show it as the sum of every
    // byte after the leading 0xA5, kept to one byte.
    static bool Sealed(const Bytes& b) { return b.back() == CalcCheckSum(b.data()); }

    FakeShell f;
};

// --- band messages -------------------------------------------------------------

TEST_F(Scheduler, TwoSecondGainDragSendsOneFrameAfterTheLastMoveWithTheFinalGain) {
    f.SelectTab(kMic);
    float gain = 0.0f;
    // There are 100 moves, 20 ms apart, with the gain running from -12.0 up to -2.1 at ms 1980.
    // The frames stay empty after the loop, so each move must restart the band's 200 ms timer.
    for (int ms = 0; ms < 2000; ms += 20) {
        gain = -12.0f + static_cast<float>(ms) / 200.0f;
        MoveGain(kMic, 3, gain);
        f.Advance(20);
    }
    const float last = gain;
    EXPECT_TRUE(Frames().empty());
    // The loop's last Advance(20) already counted 20 ms after the final move, so 179 more gives
    // 199 ms and nothing is due yet.
    f.Advance(179);  // 199 ms after the last move
    EXPECT_TRUE(Frames().empty());
    f.Advance(1);
    ASSERT_EQ(Frames().size(), 1u);
    const Bytes& b = Frames()[0];
    EXPECT_EQ(b[FRAME_OFS_CMD], CMD_EQ_BAND);
    EXPECT_EQ(b[FRAME_OFS_CHANNEL], CH_MIC1);
    EXPECT_EQ(b[eq_band_frame::kBand], 3);
    EXPECT_EQ(FrameWord(b, eq_band_frame::kGain), EqGainWord(last));
    EXPECT_TRUE(Sealed(b));
    // The graph followed every move; the timer is gone.
    EXPECT_EQ(f.graph.SelBand(), 3);
    // The graph holds the gain after the trip through tenths: -2.1 goes out as -21 and comes back
    // as -2.1.
    EXPECT_FLOAT_EQ(f.graph.Bands().gain[3], static_cast<float>(TenthsOf(last)) / 10.0f);
    EXPECT_FALSE(f.shell.IsTimerArmed(BandTimerId(kMic, 3, WM_BAND_GAIN_CHANGED)));
    // The timer fired once and was not re-armed, so a further second adds nothing.
    f.Advance(1000);
    EXPECT_EQ(Frames().size(), 1u);
}

// Each tab and band pair has its own timer, so none of these merges. All three fire at 200 ms, and
// the frames follow the order in which the timers were armed.
TEST_F(Scheduler, DifferentBandsAndDifferentTabsAreAllSent) {
    f.SelectTab(kMic);
    MoveGain(kMic, 3, 2.0f);
    MoveGain(kMic, 4, 3.0f);
    f.SelectTab(kMic2);
    MoveGain(kMic2, 3, 4.0f);
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 3u);
    EXPECT_EQ(Frames()[0][eq_band_frame::kBand], 3);
    EXPECT_EQ(Frames()[1][eq_band_frame::kBand], 4);
    EXPECT_EQ(Frames()[2][FRAME_OFS_CHANNEL], CH_MIC2);
    EXPECT_EQ(Frames()[2][eq_band_frame::kBand], 3);
}

TEST_F(Scheduler, HalfDecibelsAndHalfQStayAfterTheDivision) {
    f.SelectTab(kMic);
    // The gain arrives in tenths and is divided as a float, so -35 becomes -3.5 dB rather than
    // being cut to -3. The Q messages and the graph's wheel message behave the same way.
    Send(WM_BAND_GAIN_CHANGED, 2, -35);
    EXPECT_FLOAT_EQ(f.graph.Bands().gain[2], -3.5f);
    Send(WM_BAND_Q_CHANGED, 2, 15);
    EXPECT_FLOAT_EQ(f.graph.Bands().q[2], 1.5f);
    f.Page(kMic).bands.m_fQ[5] = 1.0f;
    Send(WM_GRAPHWAVE_QCHANGE, 5, 25);
    EXPECT_FLOAT_EQ(f.Page(kMic).bands.m_fQ[5], 2.5f);
}

TEST_F(Scheduler, QChangeOnTheMusicPageQueuesChannelsSixAndSevenAtOnce) {
    f.SelectTab(kMusic);
    f.Page(kMusic).bands.m_fQ[2] = 2.0f;
    // On the music page a Q change goes out at once, with no Advance needed, as a frame for each
    // of the two music channels.
    Send(WM_BAND_Q_CHANGED, 2, 20);
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[0][FRAME_OFS_CHANNEL], CH_MUSIC);
    EXPECT_EQ(Frames()[1][FRAME_OFS_CHANNEL], CH_MUSIC2);
    EXPECT_EQ(FrameWord(Frames()[0], eq_band_frame::kQ), EqQWord(2.0f));
    // The pair differs in the channel and the checksum only.
    Bytes seven = Frames()[1];
    seven[FRAME_OFS_CHANNEL] = CH_MUSIC;
    seven.back() = Frames()[0].back();
    EXPECT_EQ(seven, Frames()[0]);
    EXPECT_TRUE(Sealed(Frames()[1]));
    EXPECT_EQ(f.queue.log.size(), 2u) << "no pause between frames queued at once";
    f.Advance(1000);
    EXPECT_EQ(Frames().size(), 2u);
}

TEST_F(Scheduler, EffectBandChangesAreDeferredAndRepacked) {
    f.SelectTab(kEffect);
    f.Page(kEffect).bands.m_fQ[2] = 1.4f;
    // On the effect page the same Q message arms a timer under the graph's band-change id instead
    // of sending. When it fires, the frame is re-packed as the echo set's CMD_EFFECT_EQ and no
    // CMD_EQ_BAND frame appears.
    Send(WM_BAND_Q_CHANGED, 2, 14);
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(f.shell.IsTimerArmed(BandTimerId(kEffect, 2, WM_GRAPHWAVE_BANDCHANGE)));
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 1u);
    const Bytes& g = Frames()[0];
    EXPECT_EQ(g[FRAME_OFS_CMD], CMD_EFFECT_EQ);
    EXPECT_EQ(g[FRAME_OFS_CHANNEL], CH_EFFECT);
    EXPECT_EQ(g[effect_eq_frame::kSlot], 2);
    EXPECT_EQ(g[effect_eq_frame::kSet], effect_eq_frame::kSetEcho);
    EXPECT_EQ(FrameWord(g, effect_eq_frame::kQ), EqQWord(1.4f));
    EXPECT_TRUE(FramesOf(CMD_EQ_BAND).empty());
}

TEST_F(Scheduler, AWheelStepOnAnEffectBandSendsOneEffectEqFrameLater) {
    f.SelectTab(kEffect);
    // A wheel step of 30 tenths sets the page's Q to 3.0 at once, while the frame waits for the
    // 200 ms timer.
    Send(WM_GRAPHWAVE_QCHANGE, 1, 30);
    EXPECT_FLOAT_EQ(f.Page(kEffect).bands.m_fQ[1], 3.0f);
    EXPECT_TRUE(Frames().empty());
    f.Advance(200);
    ASSERT_EQ(FramesOf(CMD_EFFECT_EQ).size(), 1u);
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_EQ(FrameWord(Frames()[0], effect_eq_frame::kQ), EqQWord(3.0f));
}

TEST_F(Scheduler, WithEqPassOnAnEffectBandGoesOutDisabled) {
    f.SelectTab(kEffect);
    // The effect page's middle bands are slots 1 to 3, hence three frames. While the bypass holds,
    // later band changes also carry enabled 0, and a second press sends them with enabled 1.
    f.shell.OnCommand(IDC_MAIN_EQ_PASS);
    EXPECT_TRUE(f.graph.EqBypass());
    // The pass itself sends the three middle bands, disabled.
    ASSERT_EQ(FramesOf(CMD_EFFECT_EQ).size(), 3u);
    for (const Bytes& g : Frames()) EXPECT_EQ(g[effect_eq_frame::kEnabled], 0);
    f.queue.Clear();
    MoveGain(kEffect, 2, 5.0f);
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0][effect_eq_frame::kEnabled], 0);
    // A second press enables them again.
    f.queue.Clear();
    f.shell.OnCommand(IDC_MAIN_EQ_PASS);
    EXPECT_FALSE(f.graph.EqBypass());
    for (const Bytes& g : Frames()) EXPECT_EQ(g[effect_eq_frame::kEnabled], 1);
}

TEST_F(Scheduler, GraphDragSelectsTheBandGroupAndIgnoresThePress) {
    f.SelectTab(kMic);
    const auto drag = [&](int band, bool press) {
        // The band change packs band, frequency and press into the wParam; the lParam of -60 is
        // the gain in tenths, so -6.0 dB.
        return Send(WM_GRAPHWAVE_BANDCHANGE, PackBandChange(band, 1200, press), -60);
    };
    // The press is answered but arms no timer; only the release schedules the frame.
    EXPECT_EQ(drag(9, true), 1);
    EXPECT_FALSE(f.shell.IsTimerArmed(BandTimerId(kMic, 9, WM_GRAPHWAVE_BANDCHANGE)));
    EXPECT_EQ(drag(9, false), 1);
    // Band 9 falls in group (9 - 1) / 6 = 1.
    EXPECT_EQ(dynamic_cast<InputPageLogic&>(*f.Page(kMic).logic).m_nBandGroup, 1);  // (9 - 1) / 6
    EXPECT_EQ(f.Page(kMic).bands.m_nFreq[9], 1200);
    EXPECT_FLOAT_EQ(f.Page(kMic).bands.m_fGain[9], -6.0f);
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(FrameWord(Frames()[0], eq_band_frame::kFreq), 1200);
}

TEST_F(Scheduler, BandsOutsideThePageSendNothing) {
    // Slots 0 to 13 exist on the mic page, so 14 is past the end. Middle bands are 1 to 12.
    f.SelectTab(kMic);  // 14 slots
    struct Case {
        unsigned msg;
        plat::WParam w;
        plat::LParam l;
    };
    const Case cases[] = {
        {WM_BAND_GAIN_CHANGED, 14, 10},  // one past the slots
        {WM_BAND_GAIN_CHANGED, 0, 10},   // slot 0 has no gain
        {WM_BAND_Q_CHANGED, 14, 10},
        {WM_BAND_Q_CHANGED, 40, 10},     // past the graph's 33 entries
        {WM_GRAPHWAVE_QCHANGE, 14, 10},
        {WM_BAND_TYPE_CHANGED, 14, 2},
        {WM_BAND_FREQ_CHANGED, static_cast<plat::WParam>(-1), 100},
        {WM_GRAPHWAVE_BANDCHANGE, PackBandChange(14, 100, false), 0},
        {WM_GRAPHWAVE_BANDCHANGE, 500, 0},  // no band field
        {WM_FILTER_SLIDER_CHANGED, 100, 14 << 16 | 4},
        {WM_FILTER_SLIDER_CHANGED, 100, -1},
    };
    const GraphBandData before = f.graph.Bands();
    // Every out-of-range message still answers 1, yet the graph selection stays at -1, its bands
    // are unchanged, and no timer sends anything.
    for (const Case& c : cases) EXPECT_EQ(Send(c.msg, c.w, c.l), 1) << std::hex << c.msg;
    f.Advance(1000);
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(f.graph.SelBand(), -1);
    EXPECT_EQ(f.graph.Bands().gain, before.gain);
    EXPECT_EQ(f.graph.Bands().freq, before.freq);
    // A timer id naming a band past the page sends nothing either.
    f.shell.OnTimer(BandTimerId(kMic, 14, WM_BAND_GAIN_CHANGED));
    f.shell.OnTimer(BandTimerId(9, 3, WM_BAND_GAIN_CHANGED));  // no such tab
    EXPECT_TRUE(Frames().empty());
}

TEST_F(Scheduler, TypeAndFrequencyOfSlotZeroGoAtOnceWithoutTheRepeat) {
    f.SelectTab(kMic);
    // Slot 0's frequency skips the timer. The single frame is already queued without any Advance,
    // and there is no second copy.
    Send(WM_BAND_FREQ_CHANGED, 0, 120);
    EXPECT_EQ(f.graph.Bands().freq[0], 120);
    EXPECT_EQ(f.graph.SelBand(), 0);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0][eq_band_frame::kBand], 0);
}

TEST_F(Scheduler, TheHighPassSliderSendsSlotZeroTwiceOnAMicPage) {
    f.SelectTab(kMic);
    f.Page(kMic).bands.m_nFreq[0] = 150;
    f.Page(kMic).bands.m_nType[0] = EQ_TYPE_HIGH_PASS;
    // The lParam packs the band in its upper 16 bits and the filter type below them; band 0 here.
    Send(WM_FILTER_SLIDER_CHANGED, 150, 0 << 16 | EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(f.graph.Bands().type[0], EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(f.graph.Bands().freq[0], 150);
    f.Advance(200);
    // The mic page asks for slot 0 once more; 5 ms apart.
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[0], Frames()[1]);
    EXPECT_EQ(FrameWord(Frames()[0], eq_band_frame::kFreq), 150);
    EXPECT_EQ(f.queue.log[1], "pause 5");
}

TEST_F(Scheduler, MusicBandFramesFromATimerArePairedFiveMillisecondsApart) {
    f.SelectTab(kMusic);
    // Unlike the immediate Q pair, a music band frame sent from a timer puts a 5 ms pause between
    // channel 6 and channel 7, so the log has three entries.
    MoveGain(kMusic, 7, 6.0f);
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[0][FRAME_OFS_CHANNEL], CH_MUSIC);
    EXPECT_EQ(Frames()[1][FRAME_OFS_CHANNEL], CH_MUSIC2);
    EXPECT_TRUE(Sealed(Frames()[1]));
    ASSERT_EQ(f.queue.log.size(), 3u);
    EXPECT_EQ(f.queue.log[1], "pause 5");
}

TEST_F(Scheduler, EditFocusSelectsAMiddleBandOnly) {
    f.SelectTab(kMic);
    // Focus selects only middle bands. Slot 13 (the closing slot) and slot 0 leave the selection
    // at 4, and focus never sends a frame.
    Send(WM_BAND_EDIT_FOCUS, 4);
    EXPECT_EQ(f.graph.SelBand(), 4);
    Send(WM_BAND_EDIT_FOCUS, 13);  // the closing slot
    EXPECT_EQ(f.graph.SelBand(), 4);
    Send(WM_BAND_EDIT_FOCUS, 0);
    EXPECT_EQ(f.graph.SelBand(), 4);
    f.Advance(1000);
    EXPECT_TRUE(Frames().empty());
}

// --- EQ RESET / EQ PASS --------------------------------------------------------

TEST_F(Scheduler, EqResetSendsEveryMiddleBandFlat) {
    f.SelectTab(kMusic);
    f.Page(kMusic).bands.m_fGain[3] = 9.0f;
    // The reset zeroes the gain in both the page's set and the graph, then sends every middle
    // band.
    f.shell.OnCommand(IDC_MAIN_EQ_RESET);
    EXPECT_FLOAT_EQ(f.Page(kMusic).bands.m_fGain[3], 0.0f);
    EXPECT_FLOAT_EQ(f.graph.Bands().gain[3], 0.0f);
    // Music: 9 slots, bands 1..7, each on channels 6 and 7, no pause.
    ASSERT_EQ(Frames().size(), 14u);
    // Frame i carries band i / 2 + 1, with even i on channel 6 and odd i on channel 7. For
    // example, i = 5 is band 3 on channel 7. A log of 14 entries means no pauses.
    for (std::size_t i = 0; i < Frames().size(); ++i) {
        EXPECT_EQ(Frames()[i][eq_band_frame::kBand], i / 2 + 1);
        EXPECT_EQ(Frames()[i][FRAME_OFS_CHANNEL], i % 2 ? CH_MUSIC2 : CH_MUSIC);
        EXPECT_EQ(FrameWord(Frames()[i], eq_band_frame::kGain), EqGainWord(0.0f));
    }
    EXPECT_EQ(f.queue.log.size(), 14u);
    f.queue.Clear();
    f.SelectTab(kBass);
    f.shell.OnCommand(IDC_MAIN_EQ_RESET);
    ASSERT_EQ(Frames().size(), 5u);  // 7 slots: bands 1..5
    for (const Bytes& b : Frames()) EXPECT_EQ(b[FRAME_OFS_CHANNEL], CH_BASS);
}

TEST_F(Scheduler, EqPassTogglesTheBypassAndKeepsTheGraphBands) {
    f.SelectTab(kMic);
    // The gain is written into the graph only. It survives the pass, showing that the pass does
    // not reload the graph from the page.
    f.graph.GetBandData()->gain[2] = 4.0f;  // not reloaded by the pass
    f.shell.OnCommand(IDC_MAIN_EQ_PASS);
    EXPECT_TRUE(f.graph.EqBypass());
    EXPECT_EQ(f.Page(kMic).bands.m_bBypass, 1);
    EXPECT_FLOAT_EQ(f.graph.Bands().gain[2], 4.0f);
    // The mic page's middle bands 1 to 12 all go out with enabled 0.
    ASSERT_EQ(Frames().size(), 12u);  // bands 1..12
    for (const Bytes& b : Frames()) EXPECT_EQ(b[eq_band_frame::kEnabled], 0);
}

// --- page and fixed timers -----------------------------------------------------

TEST_F(Scheduler, MusicPairsGoOnSixThenSevenWithOrWithoutThePause) {
    struct Case {
        unsigned msg;
        BYTE cmd;
        bool pause;  // 5 ms between channel 6 and channel 7
    };
    const Case cases[] = {
        {WM_COMPRESSOR_CHANGED, CMD_DRC, true},
        {WM_NOISE_GATE_CHANGED, CMD_NOISE_GATE, false},
        {WM_ENERGY_CHANGED, CMD_ENERGY, true},
    };
    f.SelectTab(kMusic);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.msg);
        f.queue.Clear();
        Send(c.msg);
        EXPECT_TRUE(f.shell.IsTimerArmed(PageTimerId(kMusic, c.msg)));
        f.Advance(200);
        ASSERT_EQ(Frames().size(), 2u);
        for (const Bytes& b : Frames()) EXPECT_EQ(b[FRAME_OFS_CMD], c.cmd);
        EXPECT_EQ(Frames()[0][FRAME_OFS_CHANNEL], CH_MUSIC);
        EXPECT_EQ(Frames()[1][FRAME_OFS_CHANNEL], CH_MUSIC2);
        // The expected log is rebuilt from the first and last entries, with "pause 5" between them
        // only for the cases that pause. This checks that the log holds exactly two frames and at
        // most one pause.
        std::vector<std::string> expected{f.queue.log.front()};
        if (c.pause) expected.push_back("pause 5");
        expected.push_back(f.queue.log.back());
        EXPECT_EQ(f.queue.log, expected);
    }
}

TEST_F(Scheduler, MicGatesGoOnTheirOwnChannelsAndEffectHasNoCompressor) {
    f.SelectTab(kMic);
    // Five messages give three frames. Each mic gate goes out on its own channel, only one
    // CMD_ENERGY frame results from the two energy messages, and the effect page's compressor
    // message arms no timer.
    Send(WM_NOISE_GATE_CHANGED);
    f.SelectTab(kMic2);
    Send(WM_NOISE_GATE_CHANGED);
    Send(WM_ENERGY_CHANGED);
    f.SelectTab(kEffect);
    Send(WM_COMPRESSOR_CHANGED);
    Send(WM_ENERGY_CHANGED);
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 3u);
    EXPECT_EQ(Frames()[0][FRAME_OFS_CHANNEL], CH_MIC1);
    EXPECT_EQ(Frames()[1][FRAME_OFS_CHANNEL], CH_MIC2);
    EXPECT_EQ(Frames()[2][FRAME_OFS_CMD], CMD_ENERGY);
    EXPECT_FALSE(f.shell.IsTimerArmed(PageTimerId(kEffect, WM_COMPRESSOR_CHANGED)));
}

TEST_F(Scheduler, FeedbackModeIsSentOnceAndMirroredToTheOtherMicPage) {
    f.SelectTab(kMic);
    f.Page(kMic).host.SetComboSel(IDC_MIC_FBC_MODE, 2);
    Send(WM_FBC_MODE_CHANGED);
    // The other mic page's combo is updated only when the timer fires, not when the message
    // arrives.
    EXPECT_EQ(f.Page(kMic2).host.ComboSel(IDC_MIC_FBC_MODE), 0);  // only when it fires
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 1u);
    // The checksum byte is the sum of all bytes after 0xA5, with the zero bytes left out of the
    // sum because they add nothing.
    EXPECT_EQ(Frames()[0], (Bytes{0xA5, 0x0B, 0xF1, 0x21, 0x03, 0x01, 100, 30, 0, 2,
                                  static_cast<BYTE>(0x0B + 0xF1 + 0x21 + 0x03 + 1 + 100 + 30 + 2)}));
    EXPECT_EQ(f.Page(kMic2).host.ComboSel(IDC_MIC_FBC_MODE), 2);
    // From Mic2 back to Mic.
    f.SelectTab(kMic2);
    f.Page(kMic2).host.SetComboSel(IDC_MIC_FBC_MODE, 3);
    Send(WM_FBC_MODE_CHANGED);
    f.Advance(200);
    EXPECT_EQ(f.Page(kMic).host.ComboSel(IDC_MIC_FBC_MODE), 3);
    EXPECT_EQ(Frames().back()[fbc_frame::kMode], 3);
}

TEST_F(Scheduler, AFeedbackComboWithoutSelectionSendsNothing) {
    f.SelectTab(kMic);
    f.Page(kMic2).host.SetComboSel(IDC_MIC_FBC_MODE, 1);
    // With no selection (-1) nothing is sent, and the other mic page keeps its own selection of 1.
    f.Page(kMic).host.SetComboSel(IDC_MIC_FBC_MODE, -1);
    Send(WM_FBC_MODE_CHANGED);
    f.Advance(200);
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(f.Page(kMic2).host.ComboSel(IDC_MIC_FBC_MODE), 1);
}

TEST_F(Scheduler, RouteEffectOnMainRArmsTwoTimersForTheSameFrame) {
    f.shell.SetConnectIndicator(1);  // the set-up page takes changes for a live device only
    f.SelectTab(kMainR);
    f.Page(kMainR).host.SetSliderPos(IDC_ROUTE_EFFECT, 40);
    f.Page(kMainR).host.SetSliderPos(IDC_ROUTE_EFFECT_RIGHT, 40);
    // Slider 1529 sends the effect-left and then the effect-right message.
    Send(WM_ROUTE_EFFECT_LEFT_CHANGED);
    Send(WM_ROUTE_EFFECT_RIGHT_CHANGED);
    // The two messages arm two separate timers even though both build the same routing frame for
    // this output. Both timers fire and each queues a frame.
    EXPECT_TRUE(f.shell.IsTimerArmed(0x50487));
    EXPECT_TRUE(f.shell.IsTimerArmed(0x50488));
    f.Advance(200);
    EXPECT_FALSE(f.shell.IsTimerArmed(0x50487));
    EXPECT_FALSE(f.shell.IsTimerArmed(0x50488));
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[0], Frames()[1]);
    EXPECT_EQ(Frames()[0][FRAME_OFS_CMD], CMD_ROUTING);
    EXPECT_EQ(Frames()[0][routing_frame::kOutput], 1);
    EXPECT_EQ(Frames()[0][routing_frame::kEffectLeft], 40);
    // The set-up page's queue keeps one of them while the first waits.
    const auto queued = f.queue.Queued();
    EXPECT_EQ(std::count(queued.begin(), queued.end(), Frames()[0]), 1);
}

TEST_F(Scheduler, OutputVolumeCarriesTheMuteOfItsPage) {
    // Mute is set on the bass page while another tab is shown. The frame is built from the bass
    // page whatever tab is active.
    OutLogic& bass = dynamic_cast<OutLogic&>(*f.Page(kBass).logic);
    f.Page(kBass).host.SetSliderPos(IDC_BASS_VOLUME, 70);
    bass.SetMute(1);
    f.SelectTab(kMusic);  // a fixed timer: the tab does not matter
    Send(WM_BASSOUT_VOLUME_CHANGED);
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 1u);
    // The checksum again sums every byte after 0xA5 into one byte. The volume 70 set on the slider
    // appears in the frame.
    EXPECT_EQ(Frames()[0], (Bytes{0xA5, 0x0B, 0xF1, 0x0F, 0x0B, 0x01, 0x01, 0x00, 70, 0x00,
                                  static_cast<BYTE>(0x0B + 0xF1 + 0x0F + 0x0B + 1 + 1 + 70)}));
}

TEST_F(Scheduler, CrossoverCombosMoveTheGraphAndSendTheFilterLater) {
    f.SelectTab(4);
    // Tab 4 is the left main output, whose frames go on CH_MAIN_LEFT below. A low-pass slider
    // selects the graph's last entry, 32, while a high-pass slider selects entry 0.
    f.Page(4).host.SetSliderPos(IDC_LP_FREQ, 8000);
    Send(WM_LP_SLIDER_CHANGED);
    EXPECT_EQ(f.graph.SelBand(), 32);
    EXPECT_EQ(f.graph.Bands().type[32], EQ_TYPE_LOW_PASS);
    EXPECT_EQ(f.graph.Bands().freq[32], 8000);
    EXPECT_TRUE(Frames().empty());
    f.SelectTab(kBass);
    f.Page(kBass).host.SetSliderPos(IDC_HP_FREQ, 60);
    Send(WM_HP_SLIDER_CHANGED);
    EXPECT_EQ(f.graph.SelBand(), 0);
    EXPECT_EQ(f.graph.Bands().type[0], EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(f.graph.Bands().freq[0], 60);
    f.Advance(200);
    // The two timers fire in the order they were armed: the left main low-pass frame first, then
    // the bass high-pass frame.
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[0][FRAME_OFS_CMD], CMD_LP_FILTER);
    EXPECT_EQ(Frames()[0][FRAME_OFS_CHANNEL], CH_MAIN_LEFT);
    EXPECT_EQ(FrameWord(Frames()[0], filter_frame::kFreq), 8000);
    EXPECT_EQ(Frames()[1][FRAME_OFS_CMD], CMD_HP_FILTER);
    EXPECT_EQ(Frames()[1][FRAME_OFS_CHANNEL], CH_BASS);
}

TEST_F(Scheduler, PageTimersOfTheOutputPages) {
    struct Case {
        int tab;
        unsigned msg;
        // A case with cmd 0 is a message that the shown page does not turn into a frame.
        BYTE cmd;  // 0: nothing is sent
    };
    const Case cases[] = {
        {4, WM_DELAY_CHANGED, CMD_DELAY},         {kBass, WM_DELAY_CHANGED, CMD_DELAY},
        {kMic, WM_DELAY_CHANGED, 0},              {kMainR, WM_PHASE_CHANGED, CMD_PHASE},
        {kMusic, WM_PHASE_CHANGED, 0},            {kMainR, WM_ENERGY_CHANGED, CMD_ENERGY},
        {kBass, WM_ENERGY_CHANGED, 0},            {kBass, WM_COMPRESSOR_CHANGED, CMD_DRC},
        {kBass, WM_ROUTE_MUSIC_RIGHT_CHANGED, CMD_ROUTING},
        {kEffect, WM_ROUTE_DIRECT_CHANGED, 0},
    };
    for (const Case& c : cases) {
        f.queue.Clear();
        f.SelectTab(c.tab);
        Send(c.msg);
        f.Advance(200);
        if (c.cmd == 0) {
            EXPECT_TRUE(Frames().empty()) << std::hex << c.msg << " tab " << c.tab;
            continue;
        }
        ASSERT_EQ(Frames().size(), 1u) << std::hex << c.msg << " tab " << c.tab;
        EXPECT_EQ(Frames()[0][FRAME_OFS_CMD], c.cmd);
        // Routing frames go on the routing channel. Every other frame goes on the channel of the
        // tab's page kind.
        EXPECT_EQ(Frames()[0][FRAME_OFS_CHANNEL],
                  c.cmd == CMD_ROUTING ? BYTE{CH_ROUTING} : PageKindOfTab(c.tab)->channel);
    }
}

TEST_F(Scheduler, EchoFiltersMoveTheEffectBandAndTheGraph) {
    f.SelectTab(kEffect);
    f.Page(kEffect).host.SetSliderPos(IDC_EFFECT_ECHO_LP, 8000);
    Send(WM_ECHO_LP_CHANGED);
    // The echo low-pass lives in the effect page's main set at slot 4 and the high-pass at slot 0,
    // so both the frequency and the type are written there.
    BandModel& echo = f.Page(kEffect).bands;
    EXPECT_EQ(echo.m_nFreq[4], 8000);
    EXPECT_EQ(echo.m_nType[4], EQ_TYPE_LOW_PASS);
    EXPECT_EQ(f.graph.SelBand(), 4);
    EXPECT_EQ(f.graph.Bands().freq[4], 8000);
    EXPECT_EQ(f.graph.Bands().type[4], EQ_TYPE_LOW_PASS);
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0][FRAME_OFS_CMD], CMD_EFFECT_EQ);
    EXPECT_EQ(FrameWord(Frames()[0], effect_eq_frame::kFreq), 8000);
    // From another tab the band follows but the graph is left.
    f.SelectTab(kMic);
    f.Page(kEffect).host.SetSliderPos(IDC_EFFECT_ECHO_HP, 300);
    Send(WM_ECHO_HP_CHANGED);
    EXPECT_EQ(echo.m_nFreq[0], 300);
    EXPECT_EQ(echo.m_nType[0], EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(f.graph.SelBand(), -1);
}

TEST_F(Scheduler, FixedTimersOfInputUsageAndEffect) {
    f.Page(kMusic).host.Check(IDC_MUSIC_INPUT_LINEIN, true);
    dynamic_cast<MusicLogic&>(*f.Page(kMusic).logic).m_nMusicInput = 9;
    // These messages use fixed timers, so no tab is selected. The three frames follow the order
    // the messages arrived in, and the 9 set as the music input appears in the first frame.
    Send(WM_INPUT_SOURCE_CHANGED);
    Send(WM_QUERY_USAGE);
    Send(WM_ECHO_VOLUME_CHANGED);
    f.Advance(200);
    ASSERT_EQ(Frames().size(), 3u);
    EXPECT_EQ(Frames()[0], (Bytes{0xA5, 0x06, 0xF9, 0x55, 0x09, 0x5D}));
    EXPECT_EQ(Frames()[1], (Bytes{0xA5, 0x05, 0xF9, 0x08, 0x06}));
    EXPECT_EQ(Frames()[2][FRAME_OFS_CMD], CMD_EFFECT_VOLUME);
    EXPECT_EQ(Frames()[2][effect_volume_frame::kWhich], effect_volume_frame::kWhichEcho);
}

TEST_F(Scheduler, CrossoverSliderMessagesGoByTabAndAnswerZero) {
    f.SelectTab(kMusic);
    // On the music tab, crossover slider messages answer 0 and arm none of the six crossover
    // timers.
    EXPECT_EQ(Send(WM_HP_SLIDER_CHANGED), 0);
    EXPECT_EQ(Send(WM_LP_SLIDER_CHANGED), 0);
    for (const unsigned msg : {WM_MAIN_HP_CHANGED, WM_MAIN2_HP_CHANGED, WM_BASS_HP_CHANGED,
                               WM_MAIN_LP_CHANGED, WM_MAIN2_LP_CHANGED, WM_BASS_LP_CHANGED})
        EXPECT_FALSE(f.shell.IsTimerArmed(msg));
    f.SelectTab(kBass);
    // On the bass tab the generic low-pass message is mapped to the bass timer, whose id is the
    // bass message itself. Sending that bass message directly answers 1 and arms the same timer.
    EXPECT_EQ(Send(WM_LP_SLIDER_CHANGED), 0);
    EXPECT_TRUE(f.shell.IsTimerArmed(WM_BASS_LP_CHANGED));
    EXPECT_EQ(Send(WM_BASS_HP_CHANGED), 1);
    EXPECT_TRUE(f.shell.IsTimerArmed(WM_BASS_HP_CHANGED));
}

}  // namespace

namespace {

// A page whose band frame builder has nothing to send for any band.
class NoBandFrames final : public PageLogic {
public:
    using PageLogic::PageLogic;
    // Every band yields a null frame pointer, so each band path must send nothing when given null.
    EqBandCmd* BuildBandCmd(EqBandCmd*, int) override { return nullptr; }
};

TEST_F(Scheduler, APageWithoutTheBandFrameSendsNothing) {
    FakePage& mic = f.Page(kMic);
    // Replacing the mic page's logic checks three paths against the null builder: the immediate Q
    // send, the timer's gain send and EQ RESET.
    mic.logic = std::make_unique<NoBandFrames>(mic.host, mic.bands);
    f.SelectTab(kMic);
    Send(WM_BAND_Q_CHANGED, 3, 20);  // at once
    MoveGain(kMic, 3, 1.0f);         // from the timer
    f.shell.OnCommand(IDC_MAIN_EQ_RESET);
    f.Advance(200);
    EXPECT_TRUE(Frames().empty());
}

}  // namespace
