// The reply dispatcher's single-frame and system replies on the shell
// fixture: the bytes of each reply, the page, master-slider and device
// values they give, the channel tests, and replies too short to hold them.
#include <fstream>
#include <functional>
#include <sstream>

#include "app/MasterVolumeTables.h"
#include "core/ReplyFixture.h"
#include "link/FrameLayouts.h"
#include "link/TraceOut.h"
#include "pages/EffectLogic.h"
#include "pages/MicLogic.h"
#include "pages/OutLogic.h"
#include "platform/Profile.h"

namespace {

using ReplyAnswers = ReplyTest;
using SingleReplies = ReplyTest;
using SystemReplies = ReplyTest;

// Dispatch takes a frame and the channel of the list being requested, and returns 1 when the frame
// is taken, 0 when it is not.
TEST_F(ReplyAnswers, KindsAndCommandsWithoutAHandler) {
    // A read reply whose command has no handler is taken (1) and not
    // recorded; a system reply other than the three of the read is not (0),
    // nor is any other kind.
    EXPECT_EQ(Dispatch(ReadReply(0x08, {0, 1, 2}), 0), 1);
    EXPECT_EQ(Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_MUSIC_INPUT, {3}), 0), 0);
    EXPECT_EQ(Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_USAGE, {12, 0, 34}), 0), 0);
    EXPECT_EQ(Dispatch(ReplyWords(FRAME_WRITE, CMD_VOLUME, {0, 1, 0, 0, 100, 0}), 0), 0);
    EXPECT_EQ(Dispatch(ReplyWords(FRAME_READ_ACK + 1, CMD_VOLUME, {0, 1, 0, 0, 100, 0}), 0), 0);
    // m_fileParaDump holds zero bytes, so the taken reply with no handler was not recorded.
    EXPECT_EQ(f.shell.Replies().m_fileParaDump.Bytes(), 0);
}

TEST_F(ReplyAnswers, ReadRepliesAreTracedWithAllTheirBytes) {
    // OnInitDialog has to come first, since DebugLog reads its text from the trace window made
    // there.
    f.setUp.OnInitDialog();  // the trace window exists from here on
    Dispatch(ReadReply(0x08, {0, 0xAB}), 0);
    Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_DELAY_FLAG, {0}), 0);
    const std::string trace = f.setUp.DebugLog()->Text();
    // The read reply appears as one line holding every frame byte in lowercase hex without
    // padding, each followed by a space.
    EXPECT_NE(trace.find("resv=a5 7 f6 8 0 ab b0 \n"), std::string::npos) << trace;
    // The delay-flag system reply leaves no such line.
    EXPECT_EQ(trace.find("resv=a5 6 fa"), std::string::npos) << trace;
}

TEST_F(SingleReplies, MasterVolumesMoveTheSlidersAndTheirLabels) {
    struct Case {
        int channel, level, slider, label, pos;
    };
    // Music over its own table, the others over the 2.5 steps.
    const Case cases[] = {
        {CH_MIC1, 158, IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC1_LEVEL_VALUE, 63},
        {CH_MIC2, 4, IDC_MAIN_MIC2_LEVEL, IDC_MAIN_MIC2_LEVEL_VALUE, 2},
        {CH_DIRECT, 200, IDC_MAIN_DIRECT_LEVEL, IDC_MAIN_DIRECT_LEVEL_VALUE, 64},
        {CH_EFFECT, 100, IDC_MAIN_EFFECT_LEVEL, IDC_MAIN_EFFECT_LEVEL_VALUE, 40},
        {CH_MUSIC, 6, IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MUSIC_LEVEL_VALUE, 1},
        {CH_MUSIC, 3, IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MUSIC_LEVEL_VALUE, 1},
    };
    // Worked levels: 158 / 2.5 = 63.2 gives 63, 4 / 2.5 = 1.6 gives 2, 100 gives 40, and 200 gives
    // 80, which stops at 64; music levels 6 and 3 both go through the music table to 1.
    for (const Case& c : cases) {
        // The level is split little-endian over bytes 8 and 9, so 200 fits in byte 8 with byte 9
        // zero.
        const FrameWords w = LaidOutReply(CMD_VOLUME, LEN_VOLUME, static_cast<BYTE>(c.channel),
                                          {{8, c.level & 0xFF}, {9, c.level >> 8}});
        EXPECT_EQ(Dispatch(w, c.channel), 1);
        EXPECT_EQ(MasterPos(c.slider), c.pos) << c.channel << "/" << c.level;
        // The label takes the slider's final position, not the computed one.
        EXPECT_EQ(Text(c.label), std::to_string(c.pos));
    }
    // The label shows where the slider stands when its range holds it back.
    f.controls.SetSliderRange(IDC_MAIN_EFFECT_LEVEL, 0, 30);
    // Level 160 would give 64, but the 0..30 range holds the slider at 30.
    Dispatch(LaidOutReply(CMD_VOLUME, LEN_VOLUME, CH_EFFECT, {{8, 160}}), CH_EFFECT);
    EXPECT_EQ(MasterPos(IDC_MAIN_EFFECT_LEVEL), 30);
    EXPECT_EQ(Text(IDC_MAIN_EFFECT_LEVEL_VALUE), "30");
    // Channel 7 and channels of no master change nothing.
    Dispatch(LaidOutReply(CMD_VOLUME, LEN_VOLUME, CH_MUSIC2, {{8, 160}}), CH_MUSIC2);
    EXPECT_EQ(MasterPos(IDC_MAIN_MUSIC_LEVEL), 1);
}

TEST_F(SingleReplies, OutputVolumesWithTheirMute) {
    // Channels 9, 10 and 11 go to the main-left, main-right and bass pages; byte 6 is the mute
    // switch and byte 8 the volume, which the label shows with a percent sign.
    EXPECT_EQ(Dispatch(LaidOutReply(CMD_VOLUME, LEN_VOLUME, 9, {{6, 1}, {8, 70}}), 9), 1);
    EXPECT_EQ(Pos(kMainLTab, IDC_OUT_LEFT_VOLUME), 70);
    EXPECT_EQ(Value(kMainLTab, IDC_OUT_LEFT_VOLUME_LABEL), "70%");
    EXPECT_EQ(Logic<OutLogic>(kMainLTab).m_bMute, 1);
    // Mute on also turns the mute button to MuteOnColor.
    EXPECT_EQ(Page(kMainLTab).host.faces[IDC_OUT_LEFT_MUTE], MuteOnColor);

    Dispatch(LaidOutReply(CMD_VOLUME, LEN_VOLUME, 10, {{6, 0}, {8, 35}}), 10);
    EXPECT_EQ(Pos(kMainRTab, IDC_OUT_RIGHT_VOLUME), 35);
    EXPECT_EQ(Logic<OutLogic>(kMainRTab).m_bMute, 0);
    Dispatch(LaidOutReply(CMD_VOLUME, LEN_VOLUME, 11, {{6, 1}, {8, 5}}), 11);
    EXPECT_EQ(Pos(kBassTab, IDC_BASS_VOLUME), 5);
    EXPECT_EQ(Page(kBassTab).host.faces[IDC_BASS_MUTE], MuteOnColor);

    // A reply on channel 9 while list 10 is requested stores nothing.
    EXPECT_EQ(Dispatch(LaidOutReply(CMD_VOLUME, LEN_VOLUME, 9, {{6, 0}, {8, 20}}), 10), 1);
    // The frame is still taken, yet the left page keeps 70 and mute on.
    EXPECT_EQ(Pos(kMainLTab, IDC_OUT_LEFT_VOLUME), 70);
    EXPECT_EQ(Logic<OutLogic>(kMainLTab).m_bMute, 1);
}

TEST_F(SingleReplies, DelaysAreStoredForTheDelayFlag) {
    // Byte 6 is the low delay byte and byte 7 the high one: 0x2C + 1 x 256 = 300 for channel 10.
    Dispatch(LaidOutReply(CMD_DELAY, LEN_DELAY, 9, {{6, 120}}), 9);
    Dispatch(LaidOutReply(CMD_DELAY, LEN_DELAY, 10, {{6, 0x2C}, {7, 1}}), 10);
    Dispatch(LaidOutReply(CMD_DELAY, LEN_DELAY, 11, {{6, 250}}), 11);
    EXPECT_EQ(Pos(kMainLTab, IDC_OUT_DELAY), 120);
    // The label shows the delay in tenths of a millisecond: 120 reads "12.0ms".
    EXPECT_EQ(Value(kMainLTab, IDC_OUT_DELAY_LABEL), "12.0ms");
    // Besides the sliders, each delay is kept in a global that the delay-flag handler reads later.
    EXPECT_EQ(g_nMainLeftDelay.load(), 120);
    EXPECT_EQ(Pos(kMainRTab, IDC_OUT_DELAY), 300);
    EXPECT_EQ(g_nMainRightDelay.load(), 300);
    EXPECT_EQ(Pos(kBassTab, IDC_BASS_DELAY), 250);
    EXPECT_EQ(g_nBassDelay.load(), 250);
    // Not requested: nothing.
    Dispatch(LaidOutReply(CMD_DELAY, LEN_DELAY, 9, {{6, 7}}), 11);
    EXPECT_EQ(g_nMainLeftDelay.load(), 120);
}

TEST_F(SingleReplies, NoiseGatesOfTheInputPages) {
    // Hold spans bytes 6 and 7: 0x88 + 0x13 x 256 = 136 + 4864 = 5000; attack is byte 8, release
    // byte 10, and the start and end levels, bytes 12 and 13, are shown negated.
    const FrameWords w = LaidOutReply(CMD_NOISE_GATE, LEN_NOISE_GATE, CH_MUSIC,
                                      {{5, 1}, {6, 0x88}, {7, 0x13}, {8, 11}, {10, 20}, {12, 20}, {13, 50}});
    EXPECT_EQ(Dispatch(w, CH_MUSIC), 1);
    EXPECT_EQ(Bands(kMusicTab).m_bNoiseOn, 1);
    EXPECT_EQ(Pos(kMusicTab, IDC_GATE_HOLD), 5000);
    EXPECT_EQ(Pos(kMusicTab, IDC_GATE_ATTACK), 11);
    EXPECT_EQ(Pos(kMusicTab, IDC_GATE_RELEASE), 20);
    EXPECT_EQ(Pos(kMusicTab, IDC_GATE_START), -20);
    EXPECT_EQ(Pos(kMusicTab, IDC_GATE_END), -50);  // the levels are set as they come
    EXPECT_EQ(Value(kMusicTab, IDC_GATE_END_LABEL), "-50db");

    // Byte 6 alone gives a hold of 30, and start 200 becomes -200, which the slider's range holds
    // at -80.
    Dispatch(LaidOutReply(CMD_NOISE_GATE, LEN_NOISE_GATE, CH_MIC2, {{5, 0}, {6, 30}, {12, 200}}), CH_MIC2);
    EXPECT_EQ(Pos(kMic2Tab, IDC_GATE_HOLD), 30);
    EXPECT_EQ(Pos(kMic2Tab, IDC_GATE_START), -80);  // held to the slider's range
    EXPECT_EQ(Pos(kMicTab, IDC_GATE_HOLD), 100);    // the other mic page keeps its own

    // Channel 7 has no noise gate of its own.
    Dispatch(LaidOutReply(CMD_NOISE_GATE, LEN_NOISE_GATE, CH_MUSIC2, {{6, 77}}), CH_MUSIC2);
    EXPECT_EQ(Pos(kMusicTab, IDC_GATE_HOLD), 5000);
}

TEST_F(SingleReplies, EnergyOnFivePagesAndTheBassTime) {
    struct Case {
        int channel, tab;
    };
    // Six channels reach five pages, music and its second channel sharing the music page; 60 +
    // channel gives each a distinct energy.
    for (const Case& c : {Case{CH_MIC1, kMicTab}, Case{CH_MIC2, kMic2Tab}, Case{CH_MUSIC, kMusicTab},
                          Case{CH_MUSIC2, kMusicTab}, Case{CH_MAIN_LEFT, kMainLTab},
                          Case{CH_MAIN_RIGHT, kMainRTab}}) {
        // Clearing the switch first proves that the reply sets it back to 1.
        Bands(c.tab).m_bEnergyOn = 0;
        const int value = 60 + c.channel;
        Dispatch(LaidOutReply(CMD_ENERGY, LEN_ENERGY, static_cast<BYTE>(c.channel),
                              {{5, 1}, {6, static_cast<unsigned>(value)}}),
                 c.channel);
        EXPECT_EQ(Bands(c.tab).m_bEnergyOn, 1) << c.channel;
        EXPECT_EQ(Pos(c.tab, IDC_ENERGY), value) << c.channel;
    }
    // On the bass page bytes 6 and 7 form a time, 0x2C + 256 = 300, kept in m_nEnergyTime; no
    // IDC_ENERGY position is set there.
    Dispatch(LaidOutReply(CMD_ENERGY, LEN_ENERGY, CH_BASS, {{5, 1}, {6, 0x2C}, {7, 1}}), CH_BASS);
    EXPECT_EQ(Bands(kBassTab).m_bEnergyOn, 1);
    EXPECT_EQ(Bands(kBassTab).m_nEnergyTime, 300);
    EXPECT_FALSE(Page(kBassTab).host.SliderPos(IDC_ENERGY));
}

TEST_F(SingleReplies, PhaseAndCrossoverFilters) {
    // A phase byte of 180 puts the slider at 1; 90 puts it at 0.
    Dispatch(LaidOutReply(CMD_PHASE, LEN_PHASE, 10, {{5, 1}, {6, 180}}), 10);
    EXPECT_EQ(Pos(kMainRTab, IDC_PHASE), 1);
    Dispatch(LaidOutReply(CMD_PHASE, LEN_PHASE, 11, {{6, 90}}), 11);
    EXPECT_EQ(Pos(kBassTab, IDC_PHASE), 0);

    // Linkwitz-Riley 12 dB high-pass at 500 Hz, switched on.
    Dispatch(LaidOutReply(CMD_HP_FILTER, LEN_HP_FILTER, 9, {{5, 1}, {6, 33}, {7, 0xF4}, {8, 1}}), 9);
    EXPECT_EQ(Bands(kMainLTab).m_bHpOn, 1);
    EXPECT_EQ(Pos(kMainLTab, IDC_HP_FREQ), 500);
    EXPECT_EQ(f.Page(kMainLTab).host.controls[IDC_HP_EDIT], "500");
    EXPECT_EQ(f.Page(kMainLTab).host.ComboSel(IDC_HP_FAMILY), 2);
    EXPECT_EQ(f.Page(kMainLTab).host.ComboSel(IDC_HP_SLOPE), 1);
    EXPECT_EQ(Bands(kMainLTab).m_nHpFamily, 2);

    // Butterworth 24 dB low-pass at 8000 Hz, switched off: the slope shows OFF.
    Dispatch(LaidOutReply(CMD_LP_FILTER, LEN_LP_FILTER, 11, {{5, 0}, {6, 22}, {7, 0x40}, {8, 0x1F}}), 11);
    EXPECT_EQ(Bands(kBassTab).m_bLpOn, 0);
    EXPECT_EQ(Pos(kBassTab, IDC_LP_FREQ), 8000);
    EXPECT_EQ(f.Page(kBassTab).host.ComboSel(IDC_LP_FAMILY), 1);
    EXPECT_EQ(f.Page(kBassTab).host.ComboSel(IDC_LP_SLOPE), 0);
}

TEST_F(SingleReplies, CompressorsOnSixPages) {
    const FrameWords w = LaidOutReply(CMD_DRC, LEN_DRC, CH_MIC2,
                                      {{5, 1}, {6, 119}, {8, 140}, {10, 0x33}, {11, 2}, {12, 25}, {14, 3}});
    // Attack is byte 6, release byte 8, threshold bytes 10 and 11, ratio byte 12 and knee byte 14;
    // the threshold label ends in "db".
    EXPECT_EQ(Dispatch(w, CH_MIC2), 1);
    EXPECT_EQ(Bands(kMic2Tab).m_bDrcOn, 1);
    EXPECT_EQ(Pos(kMic2Tab, IDC_DRC_ATTACK), 119);
    EXPECT_EQ(Pos(kMic2Tab, IDC_DRC_RELEASE), 140);
    EXPECT_EQ(Pos(kMic2Tab, IDC_DRC_THRESHOLD), -56);
    EXPECT_EQ(Pos(kMic2Tab, IDC_DRC_RATIO), 2);
    EXPECT_EQ(Pos(kMic2Tab, IDC_DRC_KNEE), 3);
    EXPECT_EQ(Value(kMic2Tab, IDC_DRC_THRESHOLD_LABEL), "-56db");

    for (const auto& [channel, tab] : {std::pair{CH_MIC1, kMicTab}, {CH_MUSIC, kMusicTab},
                                       {CH_MAIN_LEFT, kMainLTab}, {CH_MAIN_RIGHT, kMainRTab},
                                       {CH_BASS, kBassTab}}) {
        // A ratio byte of 10 gives position 1, labelled OFF, on each of the five other pages.
        Dispatch(LaidOutReply(CMD_DRC, LEN_DRC, channel, {{6, 33}, {8, 44}, {12, 10}}), channel);
        EXPECT_EQ(Pos(tab, IDC_DRC_ATTACK), 33) << tab;
        EXPECT_EQ(Pos(tab, IDC_DRC_RATIO), 1) << tab;
        EXPECT_EQ(Value(tab, IDC_DRC_RATIO_LABEL), "OFF") << tab;
    }
}

TEST_F(SingleReplies, FeedbackSuppressionModeOnBothMicPages) {
    auto& mic = Logic<MicLogic>(kMicTab);
    auto& mic2 = Logic<MicLogic>(kMic2Tab);
    struct Case {
        int on, fc;
        int sel;       // -1: the invalid state
    };
    // Frequencies 70 and 110 select entry 1, 30 and 140 entry 2, 10 and 170 entry 3; 50 and 200
    // with the switch on are invalid, while the switch off with 50 selects 0.
    for (const Case& c : {Case{1, 110, 1}, Case{1, 70, 1}, Case{1, 30, 2}, Case{1, 140, 2},
                          Case{1, 10, 3}, Case{1, 170, 3}, Case{1, 50, -1}, Case{0, 50, 0},
                          Case{1, 200, -1}}) {
        Dispatch(LaidOutReply(CMD_FBC, LEN_FBC, CH_FBC,
                              {{5, unsigned(c.on)}, {6, 100}, {7, unsigned(c.fc)}}),
                 CH_FBC);
        // One reply sets both mic pages alike.
        for (MicLogic* page : {&mic, &mic2}) {
            const FakeLabelPage& host = dynamic_cast<FakeLabelPage&>(page->Host());
            // The invalid state leaves the mode combo with one item and disabled; a valid one
            // brings back all four items.
            if (c.sel < 0) {
                EXPECT_EQ(page->Bands().m_bFbcInvalid, 1) << c.fc;
                EXPECT_EQ(host.combos.at(IDC_MIC_FBC_MODE).items.size(), 1u);
                EXPECT_FALSE(host.IsEnabled(IDC_MIC_FBC_MODE));
            } else {
                EXPECT_EQ(page->Bands().m_bFbcInvalid, 0) << c.fc;
                EXPECT_EQ(host.combos.at(IDC_MIC_FBC_MODE).items.size(), 4u);
                EXPECT_EQ(page->FbcSelection(), c.sel) << c.on << "/" << c.fc;
            }
        }
    }
    // Not the requested list: nothing changes.
    Dispatch(LaidOutReply(CMD_FBC, LEN_FBC, CH_FBC, {{5, 1}, {7, 70}}), CH_MIC1);
    // The last case, 200, left both pages invalid, and the unrequested reply does not undo that.
    EXPECT_EQ(mic.Bands().m_bFbcInvalid, 1);
}

TEST_F(SingleReplies, EchoAndReverbParameters) {
    auto& effect = Logic<EffectLogic>(kEffectTab);
    // Damp 10, room 80, width 90, echo pre-delay 5, echo delay 300, right
    // offsets +20 and -30, decay 60, echo dry 70, echo wet 13 (65 on the
    // slider), reverb dry 40, wet 45, pre-delay 25.
    const FrameWords w = LaidOutReply(CMD_EFFECT_PARAM, LEN_EFFECT_PARAM, CH_EFFECT,
                                      {{5, 1}, {6, 10}, {7, 80}, {8, 90}, {9, 5}, {11, 0x2C}, {12, 1},
                                       {13, 70}, {14, 20}, {15, 60}, {16, 70}, {17, 13}, {18, 40},
                                       {19, 45}, {20, 25}});
    // Echo delay spans bytes 11 and 12, 0x2C + 256 = 300, and also goes to g_nEchoDelay; the right
    // offsets are byte minus 50, 70 giving +20 and 20 giving -30, while the raw bytes stay in the
    // two Pct fields.
    EXPECT_EQ(Dispatch(w, 0), 1);
    EXPECT_EQ(g_nEchoDelay.load(), 300);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_DAMP), 10);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ROOM_SIZE), 80);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_WIDTH), 90);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_PREDELAY), 5);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_DELAY), 300);
    EXPECT_EQ(Value(kEffectTab, IDC_EFFECT_ECHO_DELAY_LABEL), "300ms");
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_RIGHT_ECHO_PREDELAY), 20);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_RIGHT_ECHO_DELAY), -30);
    EXPECT_EQ(effect.Bands().m_nEchoPreDelayRPct, 70);
    EXPECT_EQ(effect.Bands().m_nEchoDelayRPct, 20);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_DECAY), 60);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_DRY), 70);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_WET), 65);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_REVERB_DRY), 40);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_REVERB_WET), 45);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_REVERB_PREDELAY), 25);

    // The echo wet rule: byte x 5 + 0.5, at most 100.
    for (const auto& [wet, pos] : {std::pair{0, 0}, {12, 60}, {20, 100}, {25, 100}, {255, 100}}) {
        // 12 x 5 + 0.5 = 60.5 gives 60; 20 gives 100.5, capped at 100, as are 25 and 255.
        Dispatch(LaidOutReply(CMD_EFFECT_PARAM, LEN_EFFECT_PARAM, CH_EFFECT, {{5, 1}, {17, unsigned(wet)}}), 0);
        EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_WET), pos) << wet;
    }

    // Switch byte 0, or another channel: nothing.
    Dispatch(LaidOutReply(CMD_EFFECT_PARAM, LEN_EFFECT_PARAM, CH_EFFECT, {{5, 0}, {6, 99}}), 5);
    Dispatch(LaidOutReply(CMD_EFFECT_PARAM, LEN_EFFECT_PARAM, CH_MUSIC, {{5, 1}, {6, 99}}), 6);
    // The loop's frames left byte 6 at 0, so damp still reading 0 shows that neither 99 landed.
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_DAMP), 0);
}

TEST_F(SingleReplies, MusicVoiceItemAndItem70) {
    // The voice item is taken whatever its channel.
    EXPECT_EQ(Dispatch(ReadReply(CMD_VOC, {3, 1, 9}), 20), 1);
    EXPECT_EQ(Bands(kMusicTab).m_bVocOn, 1);
    EXPECT_EQ(Bands(kMusicTab).m_nVocVal, 9);

    std::vector<BYTE> body(32);
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<BYTE>(0x10 + i);
    body[0] = 0;  // channel 0, the list of the request
    // m_abItem70 mirrors the body from its first byte on, so index 30 holds 0x10 + 30.
    EXPECT_EQ(Dispatch(ReadReply(CMD_ITEM_70, body), 0), 1);
    EXPECT_EQ(f.shell.Replies().m_abItem70[0], 0);
    EXPECT_EQ(f.shell.Replies().m_abItem70[30], 0x10 + 30);
    body[1] = 0x77;
    // body[0] still names channel 0 while list 1 is requested, so index 1 keeps 0x11 instead of
    // taking 0x77.
    Dispatch(ReadReply(CMD_ITEM_70, body), 1);  // not requested
    EXPECT_EQ(f.shell.Replies().m_abItem70[1], 0x11);
}

TEST_F(SingleReplies, ARepliesTooShortForItsCommandStoresNothing) {
    // Each command with a reply one byte short of the bytes its handler
    // reads; the stale storage behind it holds what a full reply would.
    struct Case {
        BYTE command;
        BYTE shortLen;
        BYTE channel;
        std::function<bool()> unchanged;
    };
    const Case cases[] = {
        {CMD_VOLUME, LEN_VOLUME - 1, 9, [&] { return Pos(kMainLTab, IDC_OUT_LEFT_VOLUME) == 100; }},
        {CMD_DELAY, LEN_DELAY - 1, 9, [&] { return Pos(kMainLTab, IDC_OUT_DELAY) == 0; }},
        {CMD_NOISE_GATE, LEN_NOISE_GATE - 1, 0, [&] { return Bands(kMicTab).m_bNoiseOn == 0; }},
        {CMD_ENERGY, LEN_ENERGY - 1, 0, [&] { return Bands(kMicTab).m_bEnergyOn == 0; }},
        {CMD_HP_FILTER, LEN_HP_FILTER - 1, 9, [&] { return Bands(kMainLTab).m_bHpOn == 0; }},
        {CMD_DRC, LEN_DRC - 1, 0, [&] { return Bands(kMicTab).m_bDrcOn == 0; }},
        {CMD_FBC, 8, 3, [&] { return Bands(kMicTab).m_bFbcInvalid == 0; }},
        {CMD_EFFECT_PARAM, LEN_EFFECT_PARAM - 1, 5, [&] { return g_nEchoDelay.load() == 0; }},
        {CMD_VOC, 7, 20, [&] { return Bands(kMusicTab).m_bVocOn == 0; }},
    };
    for (const Case& c : cases) {
        // A full reply with every byte 0xEE would change the value checked.
        FrameWords w = ReadReply(c.command, std::vector<BYTE>(c.shortLen - 5, 0xEE));
        w[FRAME_OFS_CHANNEL] = c.channel;
        // Still taken, returning 1, although nothing is stored.
        EXPECT_EQ(Dispatch(w, c.channel), 1) << int(c.command);
        EXPECT_TRUE(c.unchanged()) << int(c.command);
    }
}

TEST_F(SystemReplies, CurrentGroupSelectsTheComboEntry) {
    // Values 0 and 1 both select entry 0; above that the entry is the value less one, held at 15,
    // so 16, 20 and 255 all select 15.
    for (const auto& [value, sel] : {std::pair{0, 0}, {1, 0}, {7, 6}, {16, 15}, {20, 15}, {255, 15}}) {
        EXPECT_EQ(Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_CURRENT_GROUP, {BYTE(value)}), 0), 1);
        EXPECT_EQ(f.controls.ComboSel(IDC_MAIN_EFFECT_GROUP), sel) << value;
    }
}

TEST_F(SystemReplies, DelayFlagLocksTheOutputDelaysAndWidensTheEcho) {
    g_nEchoDelay = 450;
    g_nMainLeftDelay = 120;
    g_nBassDelay = 30;
    // Flag 1 widens the echo range to 0..500 so 450 stays, and zeroes and disables the three
    // output delay sliders.
    EXPECT_EQ(Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_DELAY_FLAG, {1}), 0), 1);
    EXPECT_EQ(g_nDelayFlag.load(), 1);
    EXPECT_EQ(Page(kEffectTab).host.SliderRange(IDC_EFFECT_ECHO_DELAY), (std::pair{0, 500}));
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_DELAY), 450);
    for (const auto& [tab, slider] : {std::pair{kMainLTab, IDC_OUT_DELAY}, {kMainRTab, IDC_OUT_DELAY},
                                      {kBassTab, IDC_BASS_DELAY}}) {
        EXPECT_EQ(Pos(tab, slider), 0) << tab;
        EXPECT_FALSE(Page(tab).host.IsEnabled(slider)) << tab;
    }
    // Any other value: the delays come back, the echo range narrows.
    Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_DELAY_FLAG, {2}), 0);
    EXPECT_EQ(g_nDelayFlag.load(), 2);
    // The stored globals bring the delays back; the narrower echo range holds 450 at 380 and
    // writes 380 back to g_nEchoDelay.
    EXPECT_EQ(Pos(kMainLTab, IDC_OUT_DELAY), 120);
    EXPECT_TRUE(Page(kMainLTab).host.IsEnabled(IDC_OUT_DELAY));
    EXPECT_EQ(Pos(kBassTab, IDC_BASS_DELAY), 30);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_DELAY), 380);
    EXPECT_EQ(g_nEchoDelay.load(), 380);
}

TEST_F(SystemReplies, VolumeLimitsBoundTheMasterSlidersAndAreKept) {
    // Limits 10..40 (music), 5..30 (mic), 0..64 (effect), 20..50 (direct),
    // as the limits frame sends them: each x 2.5, truncated.
    f.controls.SetSliderPos(IDC_MAIN_MIC1_LEVEL, 50);
    // Start and end pairs in the order music, mic, effect, direct: 25 / 2.5 = 10, 100 gives 40, 12
    // gives 5, 75 gives 30, 0 gives 0, 160 gives 64, 50 gives 20, 125 gives 50.
    const FrameWords w = ReplyWords(FRAME_SYS_ACK, SYS_VOLUME_LIMITS, {25, 100, 12, 75, 0, 160, 50, 125});
    EXPECT_EQ(Dispatch(w, 0), 1);
    EXPECT_EQ(f.shell.m_nVolLimit, (VolLimits{10, 40, 5, 30, 0, 64, 20, 50}));
    // Each end limit becomes the top of its slider's range, the bottom staying 0; both mic sliders
    // take the mic limits.
    EXPECT_EQ(f.controls.SliderRange(IDC_MAIN_MUSIC_LEVEL), (std::pair{0, 40}));
    EXPECT_EQ(f.controls.SliderRange(IDC_MAIN_MIC1_LEVEL), (std::pair{0, 30}));
    EXPECT_EQ(f.controls.SliderRange(IDC_MAIN_MIC2_LEVEL), (std::pair{0, 30}));
    EXPECT_EQ(f.controls.SliderRange(IDC_MAIN_EFFECT_LEVEL), (std::pair{0, 64}));
    EXPECT_EQ(f.controls.SliderRange(IDC_MAIN_DIRECT_LEVEL), (std::pair{0, 50}));
    // Mic 1, at 50 before, is held at 30, and its label follows.
    EXPECT_EQ(MasterPos(IDC_MAIN_MIC1_LEVEL), 30);
    EXPECT_EQ(Text(IDC_MAIN_MIC1_LEVEL_VALUE), "30");
    // The eight limits are also written to the settings file under these keys.
    const std::string ini = f.ConfigText();
    for (const char* line : {"musicstartvol=10", "musicendvol=40", "micstartvol=5", "micendvol=30",
                             "effectstartvol=0", "effectendvol=64", "dirstartvol=20", "direndvol=50"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;

    // Levels above 160 count as 160.
    Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_VOLUME_LIMITS, {0, 255, 0, 161, 0, 160, 0, 200}), 0);
    // 255, 161 and 200 all give 64.
    EXPECT_EQ(f.shell.m_nVolLimit, (VolLimits{0, 64, 0, 64, 0, 64, 0, 64}));

    // A start above its end: the whole set is refused.
    Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_VOLUME_LIMITS, {100, 50, 0, 160, 0, 160, 0, 160}), 0);
    // The 100..50 music pair refuses the whole set: limits, ranges and saved settings keep the
    // previous values.
    EXPECT_EQ(f.shell.m_nVolLimit, (VolLimits{0, 64, 0, 64, 0, 64, 0, 64}));
    EXPECT_EQ(f.controls.SliderRange(IDC_MAIN_MUSIC_LEVEL), (std::pair{0, 64}));
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "musicstartvol", -1, f.configPath), 0);

    // A settings file that cannot be written: no box in the read-back, the
    // reason in the trace.
    ASSERT_EQ(::mkfifo((f.configPath + ".fifo").c_str(), 0644), 0);
    // The settings path now names a FIFO, so reading it fails.
    f.shell.m_strConfigPath = f.configPath + ".fifo";
    ScopedTraceCapture trace;
    Dispatch(w, 0);
    EXPECT_TRUE(f.view.boxes.empty());
    // The failure shows only as one "cannot read" trace line.
    EXPECT_EQ(trace.LinesStartingWith("cannot "),
              std::vector<std::string>{"cannot read " + f.configPath + ".fifo: not a regular file\n"});
}

TEST_F(SystemReplies, LimitsReplyPutsEachMasterBackAtItsReportedLevel) {
    // The settings file bounded every master slider at 31; the volume items
    // are read before the limits, so each reported level first stops at 31.
    struct Case {
        int channel, level, slider, label, pos;
    };
    const Case cases[] = {
        {CH_MIC1, 100, IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC1_LEVEL_VALUE, 40},
        {CH_MIC2, 130, IDC_MAIN_MIC2_LEVEL, IDC_MAIN_MIC2_LEVEL_VALUE, 52},
        {CH_DIRECT, 90, IDC_MAIN_DIRECT_LEVEL, IDC_MAIN_DIRECT_LEVEL_VALUE, 36},
        {CH_EFFECT, 160, IDC_MAIN_EFFECT_LEVEL, IDC_MAIN_EFFECT_LEVEL_VALUE, 64},
        {CH_MUSIC, 100, IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MUSIC_LEVEL_VALUE, 40},
    };
    const auto volume = [](const Case& c) {
        return LaidOutReply(CMD_VOLUME, LEN_VOLUME, static_cast<BYTE>(c.channel),
                            {{8, c.level & 0xFF}, {9, c.level >> 8}});
    };
    const FrameWords wide = ReplyWords(FRAME_SYS_ACK, SYS_VOLUME_LIMITS, {0, 160, 0, 160, 0, 160, 0, 160});
    const FrameWords narrow = ReplyWords(FRAME_SYS_ACK, SYS_VOLUME_LIMITS, {0, 50, 0, 50, 0, 50, 0, 50});
    // onConnect runs inside the connect command, so these dispatches act as the replies of one
    // read.
    f.view.onConnect = [&] {
        for (const Case& c : cases) {
            f.controls.SetSliderRange(c.slider, 0, 31);
            Dispatch(volume(c), c.channel);
            // With every range at 0..31, each level stops at 31 first: 100 gives 40, 130 gives 52,
            // 90 gives 36, 160 gives 64 and music 100 gives 40, all above it.
            EXPECT_EQ(MasterPos(c.slider), 31) << c.channel;
        }
        // The wide limits move each slider back to the level its volume reply reported, not only
        // widen the range.
        Dispatch(wide, 0);
        for (const Case& c : cases) {
            EXPECT_EQ(MasterPos(c.slider), c.pos) << c.channel;
            EXPECT_EQ(Text(c.label), std::to_string(c.pos)) << c.channel;
        }
        // Limits narrower than the level hold the slider at the limit; the
        // repeated limits item widens them again within the same read.
        Dispatch(narrow, 0);
        // 50 / 2.5 = 20 holds every slider at 20.
        for (const Case& c : cases) EXPECT_EQ(Text(c.label), "20") << c.channel;
        Dispatch(wide, 0);
        for (const Case& c : cases) EXPECT_EQ(MasterPos(c.slider), c.pos) << c.channel;
        return plat::IDOK;
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    ASSERT_EQ(f.view.connects, 1);

    // The next connect reports no volume: the limits leave the sliders where
    // the user put them since.
    for (const Case& c : cases) f.controls.SetSliderPos(c.slider, 10);
    f.view.onConnect = [&] {
        // With no volume reply in this read, the wide limits leave each slider at 10.
        Dispatch(wide, 0);
        return plat::IDOK;
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    for (const Case& c : cases) {
        EXPECT_EQ(MasterPos(c.slider), 10) << c.channel;
        EXPECT_EQ(Text(c.label), "10") << c.channel;
    }
}

// limit * 5 / 2 truncates, so 5 is sent as 12; VolumeLimitLevelToPos must turn 12 back into 5, and
// likewise each limit from 0 to 64.
TEST(VolumeLimitLevels, EveryLimitTheToolWritesReadsBackUnchanged) {
    // The limits frame carries limit x 2.5, truncated; music included.
    for (int limit = 0; limit <= 64; ++limit)
        EXPECT_EQ(VolumeLimitLevelToPos(limit * 5 / 2), limit) << limit;
    // The music table would have drifted: a limit of 10 is sent as 25.
    EXPECT_EQ(VolumeLimitLevelToPos(25), 10);
    // The music table maps 25 to a position other than 10, so limits must not go through it.
    EXPECT_NE(LevelToPos(MusicVolTable, 25), 10);
    // Levels outside the range are held: 161 to 64 and -5 to 0.
    EXPECT_EQ(VolumeLimitLevelToPos(161), 64);
    EXPECT_EQ(VolumeLimitLevelToPos(-5), 0);
}

}  // namespace
