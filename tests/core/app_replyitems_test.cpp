// The reply dispatcher's multi-frame items (EQ bands, effect EQ, effect
// volumes, routing) with their completion counts, and the connect around
// the dispatcher: the record file, the keep-alive, the text mode, and a
// whole read-back through the connect's state machine.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/LinkSupervisor.h"
#include "controls/BandMath.h"
#include "controls/EqLimits.h"
#include "core/ConnectScripted.h"
#include "core/ReplyFixture.h"
#include "link/ConnectMachine.h"
#include "link/FrameLayouts.h"
#include "link/ReadItems.h"
#include "link/TraceOut.h"
#include "pages/EffectLogic.h"
#include "pages/MainOutLogic.h"
#include "tools/sim/ItemReplies.h"

namespace {

using EqItems = ReplyTest;
using EffectItems = ReplyTest;
using Connect = ReplyTest;

// Band `band` of a CMD_EQ_BAND reply on `channel`: enabled, gain word
// `gainWord`, `freq` Hz, Q word `qWord`, device code `code`.
FrameWords EqBand(BYTE channel, int band, unsigned gainWord = 25600, unsigned freq = 1000,
                  unsigned qWord = 100, int code = 0, int enabled = 1) {
    return LaidOutReply(CMD_EQ_BAND, LEN_EQ_BAND, channel,
                        {{5, 1}, {6, unsigned(enabled)}, {7, unsigned(band)}, {8, gainWord & 0xFF},
                         {9, gainWord >> 8}, {10, freq & 0xFF}, {11, freq >> 8}, {12, qWord & 0xFF},
                         {13, qWord >> 8}, {14, unsigned(code)}});
}

std::vector<FrameWords> EqItem(BYTE channel, int frames) {
    std::vector<FrameWords> replies;
    for (int b = 0; b < frames; ++b) replies.push_back(EqBand(channel, b, 25600 + 100 * b));
    return replies;
}

std::vector<int> Expected(int frames) {
    std::vector<int> answers(static_cast<std::size_t>(frames), 2);
    answers.back() = 1;
    return answers;
}

std::vector<BYTE> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(EqItems, EachPageCompletesAtItsDeviceBandCount) {
    struct Case {
        int list, tab, frames;
    };
    for (const Case& c : {Case{0, kMicTab, 17}, Case{1, kMic2Tab, 17}, Case{6, kMusicTab, 12},
                          Case{7, kMusicTab, 12}, Case{9, kMainLTab, 33}, Case{10, kMainRTab, 33},
                          Case{11, kBassTab, 7}}) {
        SCOPED_TRACE(c.list);
        f.SelectTab(c.tab);
        const int refreshes = Page(c.tab).refreshes;
        const int repaints = f.graphView.repaints;
        // On the list's own channel, and answered on another channel.
        EXPECT_EQ(DispatchItem(EqItem(static_cast<BYTE>(c.list), c.frames), c.list), Expected(c.frames));
        EXPECT_EQ(Page(c.tab).refreshes, refreshes + 1);
        EXPECT_GT(f.graphView.repaints, repaints);
        EXPECT_EQ(f.shell.Replies().m_nReplyFrames, 0);
        EXPECT_EQ(DispatchItem(EqItem(0x30, c.frames), c.list), Expected(c.frames));
        EXPECT_EQ(Page(c.tab).refreshes, refreshes + 2);
        // The page of the requested list took the bands, whatever the channel.
        EXPECT_FLOAT_EQ(Bands(c.tab).m_fGain[1], 1.0f);
        EXPECT_EQ(Bands(c.tab).m_nFreq[c.frames - 1], 1000);
    }
}

TEST_F(EqItems, TheShownPageGoesBackToItsFirstGroupWhenAnsweredOnAnotherChannel) {
    f.SelectTab(kMainLTab);
    f.pages.SetBandGroup(kMainLTab, 3);
    DispatchItem(EqItem(CH_MAIN_LEFT, 33), CH_MAIN_LEFT);
    EXPECT_EQ(f.pages.LogicAs<MainOutLogic>(kMainLTab)->m_nBandGroup, 3);
    DispatchItem(EqItem(0x30, 33), CH_MAIN_LEFT);
    EXPECT_EQ(f.pages.LogicAs<MainOutLogic>(kMainLTab)->m_nBandGroup, 0);
    // The graph shows the page's bands.
    EXPECT_EQ(f.graph.Bands().freq[5], 1000);
    EXPECT_FLOAT_EQ(f.graph.Bands().gain[5], 5.0f);

    // A page that is not shown neither moves its group nor the graph.
    f.pages.SetBandGroup(kMainRTab, 2);
    const int repaints = f.graphView.repaints;
    DispatchItem(EqItem(0x30, 33), CH_MAIN_RIGHT);
    EXPECT_EQ(f.pages.LogicAs<MainOutLogic>(kMainRTab)->m_nBandGroup, 2);
    EXPECT_EQ(f.graphView.repaints, repaints);
}

TEST_F(EqItems, AMicItemOf17FramesRefreshesThePageAndTheShownGraph) {
    f.SelectTab(kMicTab);
    const auto replies = EqItem(CH_MIC1, 17);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Dispatch(replies[static_cast<std::size_t>(i)], CH_MIC1), 2);
    const int refreshes = Page(kMicTab).refreshes;
    const int repaints = f.graphView.repaints;
    EXPECT_EQ(Dispatch(replies[16], CH_MIC1), 1);
    EXPECT_EQ(Page(kMicTab).refreshes, refreshes + 1);
    EXPECT_GT(f.graphView.repaints, repaints);
}

TEST_F(EqItems, BandValuesOfTheReplies) {
    // Music band 9 is a fixed device band: no gain in the main set, the
    // reply's gain in the aux set; band 11 (its low-pass) keeps it in both.
    Dispatch(EqBand(CH_MUSIC, 9, 25950, 900, 140, 7), CH_MUSIC);
    BandModel& music = Bands(kMusicTab);
    EXPECT_FLOAT_EQ(music.m_fGain[9], 0.0f);
    EXPECT_FLOAT_EQ(music.m_fAuxGain[9], 3.5f);
    EXPECT_EQ(music.m_nFreq[9], 900);
    EXPECT_EQ(music.m_nAuxFreq[9], 900);
    EXPECT_FLOAT_EQ(music.m_fQ[9], 1.4f);
    EXPECT_FLOAT_EQ(music.m_fAuxQ[9], 1.4f);
    EXPECT_EQ(music.m_nType[9], EQ_TYPE_HIGH_SHELF);
    EXPECT_EQ(music.m_nAuxType[9], 7);
    Dispatch(EqBand(CH_MUSIC, 11, 25950), CH_MUSIC);
    EXPECT_FLOAT_EQ(music.m_fGain[11], 3.5f);
    EXPECT_FLOAT_EQ(music.m_fAuxGain[11], 3.5f);
    Dispatch(EqBand(CH_MUSIC, 7, 25950), CH_MUSIC);
    EXPECT_FLOAT_EQ(music.m_fGain[7], 3.5f);

    // Mic bands 13..15 likewise, on both mic pages; band 12 and 16 keep it.
    for (const auto& [band, gain] : {std::pair{12, -2.0f}, {13, 0.0f}, {15, 0.0f}, {16, -2.0f}}) {
        Dispatch(EqBand(CH_MIC2, band, 25400), CH_MIC2);
        EXPECT_FLOAT_EQ(Bands(kMic2Tab).m_fGain[static_cast<std::size_t>(band)], gain) << band;
    }

    // A disabled band; a device code past the type table is drawn as
    // peaking and kept raw in the aux set.
    Dispatch(EqBand(CH_MAIN_LEFT, 4, 25600, 125, 100, 8, 0), CH_MAIN_LEFT);
    BandModel& mainL = Bands(kMainLTab);
    EXPECT_EQ(mainL.m_bEnabled[4], 0);
    EXPECT_EQ(mainL.m_nType[4], EQ_TYPE_PEAK);
    EXPECT_EQ(mainL.m_nAuxType[4], 8);

    // Band 33 and above lie past the arrays: nothing is stored, the frame
    // still counts toward its item.
    const BandModel before = Bands(kBassTab);
    f.shell.OnItemRequested(0x0B0A);
    EXPECT_EQ(Dispatch(EqBand(CH_BASS, 33, 26000), CH_BASS), 2);
    EXPECT_EQ(Dispatch(EqBand(CH_BASS, 255, 26000), CH_BASS), 2);
    EXPECT_EQ(f.shell.Replies().m_nReplyFrames, 2);
    EXPECT_EQ(Bands(kBassTab).m_fGain, before.m_fGain);
    EXPECT_EQ(Bands(kBassTab).m_nFreq, before.m_nFreq);
}

TEST_F(EqItems, ZeroFrequencyAndQAreStoredButDrawFlat) {
    f.SelectTab(kMainLTab);
    f.shell.OnItemRequested(0x090A);
    // Band 5 at 0 Hz, band 6 with Q 0, both +6 dB peaking, enabled.
    std::vector<FrameWords> replies = EqItem(CH_MAIN_LEFT, 33);
    replies[5] = EqBand(CH_MAIN_LEFT, 5, 26200, 0, 100);
    replies[6] = EqBand(CH_MAIN_LEFT, 6, 26200, 1000, 0);
    for (const FrameWords& r : replies) Dispatch(r, CH_MAIN_LEFT);
    EXPECT_EQ(Bands(kMainLTab).m_nFreq[5], 0);
    EXPECT_FLOAT_EQ(Bands(kMainLTab).m_fQ[6], 0.0f);
    ResponseGrid grid;
    grid.Build(500, GRAPH_SAMPLE_RATE);
    std::vector<float> sum(500), scratch(500);
    SumBandResponses(f.graph.Bands(), grid, sum, scratch);
    for (const float v : sum) ASSERT_TRUE(std::isfinite(v));
}

TEST_F(EqItems, TheCountStartsAgainWithEveryRequest) {
    // A device that answered the mic item with one frame too few: the
    // next item still completes at its own count.
    auto mic = EqItem(CH_MIC1, 16);
    EXPECT_EQ(DispatchItem(mic, CH_MIC1), std::vector<int>(16, 2));
    EXPECT_EQ(DispatchItem(EqItem(CH_MIC2, 17), CH_MIC2), Expected(17));
    // And with every connect.
    DispatchItem(EqItem(CH_MIC1, 5), CH_MIC1);
    f.view.onConnect = [this] {
        EXPECT_EQ(f.shell.Replies().m_nReplyFrames, 0);
        return plat::IDOK;
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    EXPECT_EQ(f.view.connects, 1);
}

TEST_F(EqItems, ARequestedListWithoutAPageStoresNothing) {
    const BandModel before = Bands(kMusicTab);
    EXPECT_EQ(DispatchItem({EqBand(CH_MUSIC, 2, 26000)}, CH_DIRECT), std::vector<int>{1});
    EXPECT_EQ(Bands(kMusicTab).m_fGain, before.m_fGain);
}

FrameWords EffectEq(int band, int set, unsigned freq, unsigned gainWord = 25600, unsigned qWord = 100,
                    int code = 0, BYTE channel = CH_EFFECT) {
    return LaidOutReply(CMD_EFFECT_EQ, LEN_EFFECT_EQ, channel,
                        {{5, 1}, {6, unsigned(band)}, {7, unsigned(set)}, {8, freq & 0xFF},
                         {9, freq >> 8}, {10, gainWord & 0xFF}, {11, gainWord >> 8},
                         {12, qWord & 0xFF}, {13, qWord >> 8}, {14, unsigned(code)}});
}

TEST_F(EffectItems, EchoAndReverbBands) {
    f.SelectTab(kEffectTab);
    std::vector<FrameWords> replies = {
        EffectEq(0, 0, 120, 25600, 100, 5),        // echo high-pass
        EffectEq(1, 0, 300, 25950, 140, 6),        // echo middle band
        EffectEq(2, 0, 0, 26000, 100, 7),          // echo band with frequency 0: reverb set
        EffectEq(3, 0, 3000, 25600, 100, 9),       // a code past the table
        EffectEq(4, 0, 8000, 25600, 100, 4),       // echo low-pass
        EffectEq(0, 1, 200, 25600, 100, 5),        // reverb high-pass
        EffectEq(1, 1, 500, 25400, 200, 6),
        EffectEq(2, 1, 1500, 25600, 100, 0),
        EffectEq(3, 1, 4000, 25600, 100, 7),
        EffectEq(4, 1, 12000, 25600, 100, 4),      // reverb low-pass
    };
    const int refreshes = Page(kEffectTab).refreshes;
    EXPECT_EQ(DispatchItem(replies, CH_EFFECT), Expected(10));
    const BandModel& m = Bands(kEffectTab);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_HP), 120);
    EXPECT_EQ(m.m_nFreq[0], 120);
    EXPECT_EQ(m.m_nType[0], EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(Value(kEffectTab, IDC_EFFECT_ECHO_HP_LABEL), "120Hz");
    EXPECT_EQ(m.m_nFreq[1], 300);
    EXPECT_FLOAT_EQ(m.m_fGain[1], 3.5f);
    EXPECT_FLOAT_EQ(m.m_fQ[1], 1.4f);
    EXPECT_EQ(m.m_nType[1], EQ_TYPE_LOW_SHELF);
    EXPECT_EQ(m.m_nAuxType[1], 6);
    EXPECT_EQ(m.m_nType[3], EQ_TYPE_PEAK);
    EXPECT_EQ(m.m_nAuxType[3], 9);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_LP), 8000);
    EXPECT_EQ(m.m_nFreq[4], 8000);
    EXPECT_EQ(m.m_nType[4], EQ_TYPE_LOW_PASS);
    // Reverb set, raw codes; echo band 2 with frequency 0 landed there first
    // and was then overwritten by the reverb band 2.
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_REVERB_HP), 200);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_REVERB_LP), 12000);
    EXPECT_EQ(m.m_nRevFreq[1], 500);
    EXPECT_FLOAT_EQ(m.m_fRevGain[1], -2.0f);
    EXPECT_FLOAT_EQ(m.m_fRevQ[1], 2.0f);
    EXPECT_EQ(m.m_nRevType[3], 7);
    EXPECT_EQ(m.m_nRevFreq[4], 12000);
    EXPECT_EQ(Page(kEffectTab).refreshes, refreshes + 1);

    // The echo band with frequency 0 alone.
    DispatchItem({EffectEq(2, 0, 0, 26000, 100, 7)}, CH_EFFECT);
    EXPECT_EQ(m.m_nRevFreq[2], 0);
    EXPECT_FLOAT_EQ(m.m_fRevGain[2], 4.0f);
    EXPECT_NE(m.m_nFreq[2], 0);

    // Another channel: stored nowhere, counted all the same.
    const BandModel before = m;
    std::vector<FrameWords> foreign(10, EffectEq(1, 0, 777, 26000, 100, 0, CH_MUSIC));
    EXPECT_EQ(DispatchItem(foreign, CH_EFFECT), Expected(10));
    EXPECT_EQ(m.m_nFreq, before.m_nFreq);
    EXPECT_EQ(Page(kEffectTab).refreshes, refreshes + 1);  // no refresh for another channel
}

TEST_F(EffectItems, EffectVolumesAndRoutes) {
    const FrameWords echo = LaidOutReply(CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME, CH_EFFECT, {{5, 0}, {6, 77}});
    const FrameWords reverb = LaidOutReply(CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME, CH_EFFECT, {{5, 1}, {6, 66}});
    EXPECT_EQ(DispatchItem({echo, reverb}, CH_EFFECT), (std::vector<int>{2, 1}));
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_VOLUME), 77);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_REVERB_VOLUME), 66);
    EXPECT_EQ(Value(kEffectTab, IDC_EFFECT_REVERB_VOLUME_LABEL), "66%");
    // Another channel: counted toward the item, stored nowhere.
    const FrameWords otherEcho = LaidOutReply(CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME, CH_MAIN_LEFT, {{5, 0}, {6, 11}});
    const FrameWords otherReverb = LaidOutReply(CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME, CH_MAIN_LEFT, {{5, 1}, {6, 12}});
    EXPECT_EQ(DispatchItem({otherEcho, otherReverb}, CH_EFFECT), (std::vector<int>{2, 1}));
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_ECHO_VOLUME), 77);
    EXPECT_EQ(Pos(kEffectTab, IDC_EFFECT_REVERB_VOLUME), 66);

    auto route = [](int output, BYTE channel = CH_ROUTING) {
        return LaidOutReply(CMD_ROUTING, LEN_ROUTING, channel,
                            {{5, unsigned(output)}, {6, 4}, {7, 10u + output}, {8, 20}, {9, 30},
                             {10, 40}, {11, 50}});
    };
    EXPECT_EQ(DispatchItem({route(0), route(1), route(2), route(3)}, CH_ROUTING),
              (std::vector<int>{2, 2, 2, 1}));
    EXPECT_EQ(Pos(kMainLTab, IDC_ROUTE_DIRECT), 10);
    EXPECT_EQ(Pos(kMainRTab, IDC_ROUTE_DIRECT), 11);
    EXPECT_EQ(Pos(kBassTab, IDC_ROUTE_DIRECT), 12);
    EXPECT_EQ(Pos(kBassTab, IDC_ROUTE_EFFECT_RIGHT), 30);
    EXPECT_EQ(Pos(kBassTab, IDC_ROUTE_MUSIC_RIGHT), 50);
    EXPECT_EQ(Value(kBassTab, IDC_ROUTE_MUSIC_LEFT_LABEL), "40%");
    // Not the requested list: counted, not stored.
    EXPECT_EQ(DispatchItem({route(0, 9), route(1, 9), route(2, 9), route(0, 9)}, CH_ROUTING),
              (std::vector<int>{2, 2, 2, 1}));
    EXPECT_EQ(Pos(kMainLTab, IDC_ROUTE_DIRECT), 10);
}

TEST_F(Connect, RecordsEveryReplyIntoTheGroupsFileAndPadsIt) {
    f.controls.SetComboSel(IDC_MAIN_EFFECT_GROUP, 2);
    f.view.onConnect = [this] {
        Dispatch(LaidOutReply(CMD_VOLUME, LEN_VOLUME, CH_MUSIC, {{8, 100}}), CH_MUSIC);
        Dispatch(LaidOutReply(CMD_ENERGY, LEN_ENERGY, CH_MUSIC, {{6, 50}}), CH_MUSIC);
        Dispatch(ReadReply(0x08, {0, 1}), 0);  // no handler: not recorded
        Dispatch(ReplyWords(FRAME_SYS_ACK, SYS_DELAY_FLAG, {0}), 0);
        Dispatch(LaidOutReply(CMD_HP_FILTER, LEN_HP_FILTER, 9, {{5, 1}, {6, 3}}), 9);
        return plat::IDOK;
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    const auto path = std::filesystem::path(f.configPath).parent_path() / "para2.bin";
    const std::vector<BYTE> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 8192u);
    // Volume on channel 6 twice (the copy as channel 7), energy once, the
    // delay flag, the high-pass filter.
    const std::vector<std::pair<BYTE, BYTE>> records = {{1, 6}, {1, 7}, {16, 6}, {0, 0}, {0x91, 9}};
    for (std::size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ(bytes[32 * k], records[k].first) << k;
        EXPECT_EQ(bytes[32 * k + 1], records[k].second) << k;
    }
    EXPECT_EQ(bytes[32 * 4 + 3], 3);  // the filter code, frame byte 6
    EXPECT_EQ(bytes[32 * 5], 0);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 8160, bytes.begin() + 8164),
              (std::vector<BYTE>{160, 0, 0, 0}));

    // Nothing selected: "para-1.bin"; the next connect's file starts at 0.
    f.controls.SetComboSel(IDC_MAIN_EFFECT_GROUP, -1);
    f.view.onConnect = [this] {
        Dispatch(LaidOutReply(CMD_PHASE, LEN_PHASE, 10, {}), 10);
        return plat::IDOK;
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    const std::vector<BYTE> second = ReadAll(std::filesystem::path(f.configPath).parent_path() / "para-1.bin");
    ASSERT_EQ(second.size(), 8192u);
    EXPECT_EQ(second[0], 15);
    EXPECT_EQ(second[8160], 32);
}

TEST_F(Connect, ALongReadBackKeepsAllItsRecordsUnpadded) {
    f.view.onConnect = [this] {
        for (int i = 0; i < 150; ++i)  // 300 records: 9600 bytes
            Dispatch(LaidOutReply(CMD_DRC, LEN_DRC, CH_MUSIC, {{6, unsigned(i)}}), CH_MUSIC);
        return plat::IDOK;
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    const std::vector<BYTE> bytes = ReadAll(std::filesystem::path(f.configPath).parent_path() / "para0.bin");
    ASSERT_EQ(bytes.size(), 9600u);
    EXPECT_EQ(bytes[32 * 299 + 1], 7);
    EXPECT_EQ(bytes[32 * 299 + 3], 149);
}

TEST_F(Connect, KeepAliveOnlyAfterACompleteReadAndTextModeAlways) {
    f.setUp.m_uart.m_bKrm = 1;
    f.view.connectResult = plat::IDCANCEL;
    f.shell.OnCommand(ID_MENU_CONNECT);
    EXPECT_FALSE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(f.setUp.m_uart.m_bKrm.load(), 0);
    EXPECT_EQ(f.shell.Link().m_nLinkCountdown, 4);

    f.view.connectResult = plat::IDOK;
    f.shell.PostMessage(WM_AUTO_CONNECT);
    f.events.DeliverPosted();
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    // A keep-alive from an earlier connect survives a cancelled one.
    f.view.connectResult = plat::IDCANCEL;
    f.shell.OnCommand(ID_MENU_CONNECT);
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(f.view.connects, 3);
}

// One connect at a time: the connect's dialog runs a loop that delivers the
// window's timers, messages and menu commands, and a second connect in there
// would take over the first one's port, record file and request in flight.
TEST_F(Connect, AConnectCommandWhileAConnectRunsIsIgnoredAndTheAutomaticOneDies) {
    // The user's connect before the automatic one is due kills it.
    f.Advance(300);
    f.shell.OnCommand(ID_MENU_CONNECT);
    f.Advance(10000);
    EXPECT_EQ(f.view.connects, 1);
    EXPECT_FALSE(f.shell.IsTimerArmed(IDT_AUTO_CONNECT));

    int depth = 0;
    f.view.onConnect = [&] {
        if (++depth > 3) return plat::IDCANCEL;  // a nesting fault must not recurse for ever
        // In the dialog's loop: the menu command and a posted WM_AUTO_CONNECT.
        f.shell.OnCommand(ID_MENU_CONNECT);
        f.shell.PostMessage(WM_AUTO_CONNECT);
        f.events.DeliverPosted();
        --depth;
        return plat::IDOK;
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    EXPECT_EQ(f.view.connects, 2);
    EXPECT_FALSE(f.shell.Replies().Connecting());
    // The next connect runs again.
    f.view.onConnect = nullptr;
    f.shell.PostMessage(WM_AUTO_CONNECT);
    f.events.DeliverPosted();
    EXPECT_EQ(f.view.connects, 3);
}

TEST_F(Connect, TheAutomaticConnectUnderAnotherModalDialogRunsOnceItHasClosed) {
    f.view.modalOpen = true;  // the volume-limit dialog, say
    f.Advance(kAutoConnectMs);
    f.events.DeliverPosted();
    f.Advance(5000);
    EXPECT_EQ(f.view.connects, 0);
    f.view.modalOpen = false;
    f.Advance(kAutoConnectRetryMs);
    f.events.DeliverPosted();
    EXPECT_EQ(f.view.connects, 1);
    f.Advance(10000);
    EXPECT_EQ(f.view.connects, 1);
    EXPECT_FALSE(f.shell.IsTimerArmed(IDT_AUTO_CONNECT));
}

TEST_F(Connect, ARecordFileThatCannotBeWrittenLeavesTheConnectAlone) {
    f.shell.m_strConfigPath = "/nonexistent-folder/config.ini";
    f.view.onConnect = [this] {
        EXPECT_EQ(Dispatch(LaidOutReply(CMD_VOLUME, LEN_VOLUME, 9, {{8, 40}}), 9), 1);
        return plat::IDOK;
    };
    ScopedTraceCapture trace;
    f.shell.OnCommand(ID_MENU_CONNECT);
    // No box; the reason goes to the trace.
    EXPECT_TRUE(f.view.boxes.empty());
    EXPECT_EQ(trace.LinesStartingWith("cannot "),
              std::vector<std::string>{"cannot write /nonexistent-folder/para0.bin: cannot create a temporary file in "
                                       "/nonexistent-folder: No such file or directory\n"});
    EXPECT_EQ(Pos(kMainLTab, IDC_OUT_LEFT_VOLUME), 40);
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(f.shell.Replies().m_fileParaDump.Bytes(), 0);
}

// The connect's state machine over a scripted port whose device answers
// from the simulator's state, with the shell as its owner: a whole read-back
// in the core.
TEST_F(Connect, AWholeReadBackThroughTheConnectMachine) {
    ItemReplies device;
    // Non-default values on a few pages.
    std::vector<BYTE> drc = {0xA5, LEN_DRC, 0xF1, CMD_DRC, CH_MAIN_RIGHT, 1, 10, 0, 20, 0, 0x2C, 1, 40, 0, 5, 0};
    SealFrame(drc.data());
    ASSERT_TRUE(device.ApplyWrite(drc));
    device.SetCurrentGroup(5);
    device.SetDelayFlag(1);
    device.SetVolumeLimits({25, 100, 0, 160, 0, 160, 0, 160});

    ScriptedLink link;
    link.m_ports = {{"COM1", true}};
    link.m_onCmd = [&](const std::vector<BYTE>& request) {
        for (ItemReplies::Frame& reply : device.Answer(request)) {
            reply.pop_back();
            link.Push(reply);
        }
    };
    RecordingView view;
    f.shell.KillTimer(IDT_AUTO_CONNECT);  // the window's own connect stays out of this one
    ConnectMachine machine(link, f.shell, view);
    machine.Begin();
    for (int tick = 0; tick < 2000 && view.m_results.empty(); ++tick) f.Advance(kConnectTickMs);
    EXPECT_EQ(view.m_results, std::vector<int>{plat::IDOK});
    EXPECT_EQ(machine.m_readtype, kReadBackReplies);

    EXPECT_EQ(Pos(kMainRTab, IDC_DRC_ATTACK), 10);
    EXPECT_EQ(Pos(kMainRTab, IDC_DRC_THRESHOLD), -30);
    EXPECT_EQ(Pos(kMainRTab, IDC_DRC_RATIO), 4);
    EXPECT_EQ(f.controls.ComboSel(IDC_MAIN_EFFECT_GROUP), 4);
    EXPECT_EQ(g_nDelayFlag.load(), 1);
    EXPECT_EQ(f.shell.m_nVolLimit, (VolLimits{10, 40, 0, 64, 0, 64, 0, 64}));
    // The simulator's flat EQs: main left band 16 of 33 at its place.
    EXPECT_EQ(Bands(kMainLTab).m_nFreq[16], 632);
    EXPECT_EQ(f.shell.Replies().m_nReplyFrames, 0);
}

}  // namespace
