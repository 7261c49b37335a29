#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ConnectScripted.h"
#include "link/ConnectMachine.h"
#include "link/Connection.h"
#include "link/ReadItems.h"
#include "tools/sim/CountingOwner.h"

namespace {

class ConnectMachineTest : public ::testing::Test {
protected:
    plat::ManualEventService events;
    ScriptedLink link;
    CountingOwner owner;
    RecordingView view;
    ConnectMachine machine{link, owner, view};
    int ticks = 0;

    void SetUp() override {
        plat::SetEvents(&events);
        g_bConnected = 0;
    }
    void Tick() {
        ++ticks;
        events.Advance(kConnectTickMs);
    }
    // Ticks until the dialog ends (or `limit` ticks); returns the tick count.
    int RunToEnd(int limit = 2000) {
        while (view.m_results.empty() && ticks < limit) Tick();
        return ticks;
    }
    // Ticks until the trace grows past `text`'s first occurrence.
    int TickUntilTrace(const std::string& text, int limit = 2000) {
        while (link.m_trace.find(text) == std::string::npos && ticks < limit) Tick();
        return ticks;
    }
    void AnswerEverything() {
        link.m_onCmd = [this](const std::vector<BYTE>& f) { link.AnswerItem(f); };
    }
};

TEST_F(ConnectMachineTest, SilentPortFollowsTheTickSchedule) {
    link.m_ports = {{"COM1", false}, {"COM2", false}};
    machine.Begin();
    std::vector<int> pollTicks;
    std::size_t sent = 0;
    int closeTick = 0, open2Tick = 0;
    while (ticks < 60) {
        Tick();
        if (link.m_sent.size() > sent) pollTicks.push_back(ticks);
        sent = link.m_sent.size();
        if (!closeTick && link.m_trace.find("Close Uart") != std::string::npos) closeTick = ticks;
        if (!open2Tick && link.m_trace.find("Open Uart=2") != std::string::npos) open2Tick = ticks;
    }
    // Open at tick 1, first poll 7 ticks later, then one poll every 11 ticks:
    // the port is closed 2 s after it opened and the next one opened 0.55 s later.
    EXPECT_EQ(pollTicks, (std::vector<int>{8, 19, 30, 59}));
    EXPECT_EQ(closeTick, 41);
    EXPECT_EQ(open2Tick, 52);
    for (const auto& f : link.m_sent)
        EXPECT_EQ(f, (std::vector<BYTE>{0xA5, 0x06, 0xF9, 0x03, 0x06, 0x08}));
    EXPECT_TRUE(view.m_results.empty());
}

TEST_F(ConnectMachineTest, FindsTheDeviceBehindAbsentAndSilentPorts) {
    link.m_ports = {{"COM4", false}, {"COM5", true}};
    machine.Begin();
    const int firstRequest = TickUntilTrace("Read List:");
    EXPECT_EQ(link.m_trace,
              "Open Uart=1\nOpen Fail\nOpen Uart=2\nOpen Fail\nOpen Uart=3\nOpen Fail\n"
              "Open Uart=4\nOpen Ok\nClose Uart\nOpen Uart=5\nOpen Ok\nStart Resv Data\n"
              "Read List:0 AE:112\n");
    // COM4 opens at tick 4 and is closed at tick 44; COM5 opens at tick 55,
    // answers the poll of tick 62 and is read from tick 84 on.
    EXPECT_EQ(firstRequest, 84);
    EXPECT_EQ(link.m_opened, (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", "COM5"}));
    EXPECT_EQ(owner.m_nComPort, 5);
    EXPECT_EQ(owner.m_nReplyChannel, 0);
    EXPECT_EQ(owner.m_indicator, (std::vector<int>{1}));
    EXPECT_EQ(g_bConnected.load(), 1);
    EXPECT_TRUE(link.m_bKrm);
    EXPECT_EQ(link.m_sent.back(), (std::vector<BYTE>{0xA5, 0x06, 0xF5, 0x70, 0x00, 0x6B}));
    EXPECT_EQ(view.m_status.back(), "Start to read...");
    EXPECT_NE(std::find(view.m_status.begin(), view.m_status.end(), "Open COM4"),
              view.m_status.end());
}

TEST_F(ConnectMachineTest, NoPortAnsweringEndsCancelled) {
    struct Case {
        std::map<std::string, bool> ports;
        int endTick;
    };
    // Thirty absent ports cost a tick each; a silent COM30 is polled three times.
    for (const Case& c : {Case{{}, 31}, Case{{{"COM30", false}}, 29 + 41 + 1}}) {
        ScriptedLink link2;
        link2.m_ports = c.ports;
        CountingOwner owner2;
        owner2.m_nMissedPolls = 7;
        owner2.m_nComPort = 3;  // the device of an earlier connect answered there
        RecordingView view2;
        ConnectMachine m(link2, owner2, view2);
        m.Begin();
        int n = 0;
        while (view2.m_results.empty() && n < 500) {
            ++n;
            events.Advance(kConnectTickMs);
        }
        EXPECT_EQ(n, c.endTick);
        EXPECT_EQ(view2.m_results, (std::vector<int>{plat::IDCANCEL}));
        EXPECT_EQ(link2.m_opened.size(), 30u);
        EXPECT_EQ(link2.m_opened[9], "COM10");
        EXPECT_EQ(link2.m_opened[29], "COM30");
        EXPECT_FALSE(link2.m_open);
        EXPECT_FALSE(link2.m_bKrm);
        EXPECT_EQ(owner2.m_indicator, (std::vector<int>{0}));
        EXPECT_EQ(owner2.m_bConnected, 0);
        EXPECT_EQ(owner2.m_nMissedPolls, 0);
        EXPECT_EQ(owner2.m_nComPort, 3) << "a port that opened but did not answer is not kept";
        EXPECT_EQ(view2.m_status.back(), "退出");
        EXPECT_FALSE(events.IsTimerArmed(&m, IDT_CONNECT));
    }
}

TEST_F(ConnectMachineTest, FullAnswerEndsOkAtTheLastReply) {
    link.m_ports = {{"COM1", true}};
    AnswerEverything();
    machine.Begin();
    // 29 ticks to the first request, then one tick per request and per reply
    // (55 requests, 181 replies), then the closing tick.
    EXPECT_EQ(RunToEnd(), MinReadBackTicks(0));
    EXPECT_EQ(view.m_results, (std::vector<int>{plat::IDOK}));
    EXPECT_EQ(link.RequestedItems(), FullRequestOrder());
    // The owner hears of every request before its replies.
    EXPECT_EQ(owner.m_requested, FullRequestOrder());
    EXPECT_EQ(owner.m_dispatched.size(), 181u);
    EXPECT_EQ(owner.m_nGraphRefreshes, 1);
    EXPECT_EQ(machine.m_readtype, 181);
    // The progress bar follows count x 100 / 181 and never shows 100.
    ASSERT_EQ(view.m_progress.size(), 181u);
    for (int n = 1; n <= 180; ++n) EXPECT_EQ(view.m_progress[n], n * 100 / 181) << n;
    EXPECT_NE(link.m_stdout.find("m_readtype=1\nm_readtype=2\n"), std::string::npos);
    EXPECT_EQ(link.m_stdout.substr(link.m_stdout.size() - 15), "m_readtype=181\n");
    EXPECT_EQ(view.m_status.back(), "退出");
    // The port stays open, still in frame mode: the caller switches it back.
    EXPECT_TRUE(link.m_open);
    EXPECT_TRUE(link.m_bKrm);
    EXPECT_EQ(g_bConnected.load(), 1);
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(view.m_results.size(), 1u);
}

TEST_F(ConnectMachineTest, UnansweredItemIsSkippedAfterTwoSilentTicks) {
    link.m_ports = {{"COM1", true}};
    int vocTick = 0, nextTick = 0;
    link.m_onCmd = [&](const std::vector<BYTE>& f) {
        if (f[3] == CMD_VOC) vocTick = ticks;
        else link.AnswerItem(f);
        if (f[2] == FRAME_READ && f[3] == CMD_DELAY && f[4] == CH_BASS && !nextTick)
            nextTick = ticks;
    };
    machine.Begin();
    RunToEnd();
    EXPECT_EQ(nextTick, vocTick + 3);
    EXPECT_EQ(view.m_results, (std::vector<int>{plat::IDOK}));
    // 176 replies to the 51 items, 4 to the repeated ones, and one more 0x0B16.
    auto expected = FullRequestOrder();
    expected.push_back(0x0B16);
    EXPECT_EQ(link.RequestedItems(), expected);
    EXPECT_EQ(owner.m_dispatched.size(), 181u);
}

TEST_F(ConnectMachineTest, DeviceFallingSilentEndsAfterThirteenSilentTicks) {
    struct Case {
        int replies;     // replies before the device falls silent
        int ticksToEnd;  // from the tick of the last reply (or the handshake) to the end
        int requests;    // requests sent into the silence
    };
    // 0: silent from the first request; 50: silent inside the main-left band
    // item (after a partial reply the next tick is already a silent one);
    // 180: one reply short of a full read.
    for (const Case& c : {Case{0, 21, 7}, Case{50, 20, 6}, Case{180, 21, 7}}) {
        SCOPED_TRACE(c.replies);
        ScriptedLink link2;
        link2.m_ports = {{"COM1", true}};
        CountingOwner owner2;
        RecordingView view2;
        ConnectMachine m(link2, owner2, view2);
        int answered = 0;
        link2.m_onCmd = [&](const std::vector<BYTE>& f) {
            ScriptedLink probe;
            probe.AnswerItem(f);
            for (const auto& words : probe.m_incoming) {
                if (answered == c.replies) return;
                link2.m_incoming.push_back(words);
                ++answered;
            }
        };
        m.Begin();
        int n = 0, lastReplyTick = 29, silentTicks = 0;
        std::size_t requestsAtLastReply = 0;
        while (view2.m_results.empty() && n < 1000) {
            const bool silent = m.m_nStep == ConnectMachine::StepAwait && m.m_nDelay == 0 &&
                                !link2.FrameReady();
            ++n;
            events.Advance(kConnectTickMs);
            if (silent) ++silentTicks;
            if (m.m_readtype == c.replies && c.replies > 0 && lastReplyTick == 29) {
                lastReplyTick = n;
                requestsAtLastReply = link2.RequestedItems().size();
            }
        }
        EXPECT_EQ(silentTicks, 13);
        EXPECT_EQ(n - lastReplyTick, c.ticksToEnd);
        EXPECT_EQ(link2.RequestedItems().size() - requestsAtLastReply,
                  static_cast<std::size_t>(c.requests))
            << "an item is skipped every second silent tick";
        EXPECT_EQ(m.m_readtype, c.replies);
        EXPECT_EQ(view2.m_results, (std::vector<int>{plat::IDCANCEL}));
        EXPECT_EQ(owner2.m_indicator, (std::vector<int>{1, 0}));
        EXPECT_EQ(g_bConnected.load(), 0);
        EXPECT_FALSE(link2.m_bKrm);
        EXPECT_TRUE(link2.m_open) << "a read that fell silent leaves the port open";
    }
}

// The user's cancel (Escape, closing the dialog) at any step: the read
// stops, the dialog ends with IDCANCEL and the indicator shows not connected,
// also over a connected picture of an earlier connect or of the handshake.
// The reader's mode is the caller's to switch back. Once the last reply is
// counted (the dialog would end at the next tick) the read is complete: a
// cancel then ends it with IDOK, as that tick would have. A cancel after the
// read has ended changes nothing.
TEST_F(ConnectMachineTest, CancelEndsTheReadWithTheIndicatorOff) {
    struct Case {
        const char* when;
        std::map<std::string, bool> ports;
        std::function<bool(const ConnectMachine&, const RecordingView&)> cancelNow;
        std::vector<int> results;
        std::vector<int> indicator;  // the pictures the owner was asked for
        bool frameMode;
    };
    const Case cases[] = {
        {"port search", {{"COM3", true}},
         [](const ConnectMachine& m, const RecordingView&) { return m.m_nComPort == 2; },
         {plat::IDCANCEL}, {0}, false},
        {"read", {{"COM1", true}},
         [](const ConnectMachine& m, const RecordingView&) { return m.m_readtype >= 48; },
         {plat::IDCANCEL}, {1, 0}, true},
        {"after the last reply was counted", {{"COM1", true}},
         [](const ConnectMachine& m, const RecordingView& v) {
             return m.m_readtype == kReadBackReplies && v.m_results.empty();
         },
         {plat::IDOK}, {1}, true},
        {"after the read", {{"COM1", true}},
         [](const ConnectMachine&, const RecordingView& v) { return !v.m_results.empty(); },
         {plat::IDOK}, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ScriptedLink link2;
        link2.m_ports = c.ports;
        link2.m_onCmd = [&](const std::vector<BYTE>& f) { link2.AnswerItem(f); };
        CountingOwner owner2;
        owner2.m_bConnected = 1;  // shown by an earlier connect
        g_bConnected = 1;
        RecordingView view2;
        ConnectMachine m(link2, owner2, view2);
        m.Begin();
        for (int n = 0; !c.cancelNow(m, view2) && n < 1000; ++n) events.Advance(kConnectTickMs);
        ASSERT_TRUE(c.cancelNow(m, view2));
        const int counted = m.m_readtype;
        m.Cancel();
        const std::size_t sent = link2.m_sent.size();
        events.Advance(20 * kConnectTickMs);
        EXPECT_EQ(view2.m_results, c.results);
        EXPECT_EQ(owner2.m_indicator, c.indicator);
        const BYTE connected = c.indicator.back() != 0 ? 1 : 0;
        EXPECT_EQ(owner2.m_bConnected, connected);
        EXPECT_EQ(g_bConnected.load(), connected);
        EXPECT_FALSE(events.IsTimerArmed(&m, IDT_CONNECT));
        EXPECT_EQ(link2.m_sent.size(), sent) << "no request after the cancel";
        EXPECT_EQ(m.m_readtype, counted);
        EXPECT_EQ(link2.m_bKrm, c.frameMode);
        // A complete read shows the read-back on the graph, once.
        EXPECT_EQ(owner2.m_nGraphRefreshes, c.results.front() == plat::IDOK ? 1 : 0);
    }
}

// A frame still waiting in the link when a connect begins (left by a connect
// cancelled with a reply waiting, with the port then closed or kept by a
// keep-alive) is no answer to the handshake: COM1 opens but stays silent,
// so the device is found on COM2.
TEST_F(ConnectMachineTest, AFrameLeftFromBeforeTheConnectIsNoHandshake) {
    for (const bool portOpen : {false, true}) {
        SCOPED_TRACE(portOpen ? "port kept open" : "port closed");
        ScriptedLink link2;
        link2.m_ports = {{"COM1", false}, {"COM2", true}};
        if (portOpen) ASSERT_TRUE(link2.Open("COM1"));
        link2.Push({FRAME_HEAD, 8, FRAME_READ_ACK, CMD_VOLUME, CH_MUSIC, 0, 0});
        ASSERT_TRUE(link2.FrameReady());
        CountingOwner owner2;
        RecordingView view2;
        ConnectMachine m(link2, owner2, view2);
        m.Begin();
        for (int n = 0; link2.m_trace.find("Read List:") == std::string::npos && n < 200; ++n)
            events.Advance(kConnectTickMs);
        EXPECT_EQ(link2.m_trace,
                  "Open Uart=1\nOpen Ok\nClose Uart\nOpen Uart=2\nOpen Ok\nStart Resv Data\n"
                  "Read List:0 AE:112\n");
        EXPECT_EQ(owner2.m_nComPort, 2);
        EXPECT_TRUE(owner2.m_dispatched.empty());
    }
}

// A port that sends back what it gets (a loopback plug, a modem's echo)
// hands the program its own poll, a checked frame of the program's kind:
// that is no device, and the picture never shows connected. A device behind
// such a port (an adapter that echoes) is still found by its own answer.
TEST_F(ConnectMachineTest, AnEchoOfThePollIsNoHandshake) {
    for (const bool deviceBehind : {false, true}) {
        SCOPED_TRACE(deviceBehind ? "device behind the echo" : "echo only");
        ScriptedLink link2;
        link2.m_echo = true;
        link2.m_ports = {{"COM1", deviceBehind}};
        CountingOwner owner2;
        RecordingView view2;
        ConnectMachine m(link2, owner2, view2);
        m.Begin();
        for (int n = 0; view2.m_results.empty() && link2.m_trace.find("Read List:") == std::string::npos && n < 500;
             ++n)
            events.Advance(kConnectTickMs);
        if (deviceBehind) {
            EXPECT_NE(link2.m_trace.find("Start Resv Data"), std::string::npos);
            EXPECT_EQ(owner2.m_indicator, std::vector<int>{1});
            EXPECT_EQ(owner2.m_nComPort, 1);
        } else {
            EXPECT_EQ(view2.m_results, std::vector<int>{plat::IDCANCEL});
            EXPECT_EQ(link2.m_trace.find("Start Resv Data"), std::string::npos);
            EXPECT_EQ(owner2.m_indicator, std::vector<int>{0});
            EXPECT_EQ(owner2.m_nComPort, 0);
            EXPECT_EQ(std::count_if(link2.m_sent.begin(), link2.m_sent.end(),
                                    [](const std::vector<BYTE>& f) { return f[3] == SYS_POLL; }),
                      3);
        }
    }
}

TEST_F(ConnectMachineTest, StatusReportDuringTheReadIsDroppedWithoutCounting) {
    link.m_ports = {{"COM1", true}};
    machine.Begin();
    TickUntilTrace("Read List:0 AE:112");
    Tick();  // silent tick
    ASSERT_EQ(machine.m_nRetry, 1);
    link.Push({FRAME_HEAD, 6, FRAME_SYS_ACK, SYS_MUSIC_INPUT, 2});
    Tick();
    EXPECT_EQ(machine.m_nStep, ConnectMachine::StepAwait);
    EXPECT_EQ(machine.m_nRetry, 1);
    EXPECT_EQ(machine.m_readtype, 0);
    EXPECT_TRUE(owner.m_dispatched.empty());
    EXPECT_FALSE(link.FrameReady());
    Tick();  // the second silent tick moves on
    EXPECT_EQ(machine.m_nStep, ConnectMachine::StepRequest);
    AnswerEverything();
    EXPECT_EQ(RunToEnd(), ticks);
    EXPECT_EQ(view.m_results, (std::vector<int>{plat::IDOK}));
}

// The ticks ran late, not the device: an item is given up after its two
// silent ticks, its reply is delivered before the next tick, and that tick
// comes late. The reply is still dispatched and counted before the next
// request goes out, and the read needs no extra item.
TEST_F(ConnectMachineTest, ReplyDeliveredAfterItsItemWasGivenUpIsDispatchedNotDropped) {
    struct Case {
        std::uint16_t late;  // the item whose reply comes after its two silent ticks
        BYTE command;
    };
    for (const Case& c : {Case{0x0070, CMD_ITEM_70}, Case{0x0112, CMD_NOISE_GATE},
                          Case{0x010F, CMD_VOLUME}, Case{0x00AA, SYS_CURRENT_GROUP}}) {
        SCOPED_TRACE(c.late);
        ScriptedLink link2;
        link2.m_ports = {{"COM1", true}};
        CountingOwner owner2;
        RecordingView view2;
        ConnectMachine m(link2, owner2, view2);
        std::vector<BYTE> held;
        link2.m_onCmd = [&](const std::vector<BYTE>& f) {
            if (RequestedItem(f) == c.late && held.empty())
                held = f;  // answered late, below
            else
                link2.AnswerItem(f);
        };
        m.Begin();
        int n = 0;
        while (held.empty() && n < 1000) {
            ++n;
            events.Advance(kConnectTickMs);
        }
        ASSERT_FALSE(held.empty());
        // Two silent ticks give the item up.
        while (m.m_nStep != ConnectMachine::StepRequest && n < 1000) {
            ++n;
            events.Advance(kConnectTickMs);
        }
        const std::size_t dispatched = owner2.m_dispatched.size();
        const int counted = m.m_readtype;
        link2.AnswerItem(held);           // the reply is delivered before
        events.Advance(kConnectTickMs);   // the tick that requests the next item
        ASSERT_GT(owner2.m_dispatched.size(), dispatched);
        EXPECT_EQ(owner2.m_dispatched[dispatched][FRAME_OFS_CMD], c.command);
        EXPECT_EQ(m.m_readtype, counted + 1);
        while (view2.m_results.empty() && n < 5000) {
            ++n;
            events.Advance(kConnectTickMs);
        }
        EXPECT_EQ(view2.m_results, (std::vector<int>{plat::IDOK}));
        EXPECT_EQ(owner2.m_dispatched.size(), 181u) << "no reply was lost";
        EXPECT_EQ(link2.RequestedItems(), FullRequestOrder()) << "no item had to be asked again";
    }
}

TEST(ReadItems, RequestsAndOrder) {
    // The program's table item by item against the order written out in
    // the test, and the walk through it.
    ASSERT_EQ(ReadItemSequence.size(), 51u);
    int frames = 0;
    for (std::size_t i = 0; i < 51; ++i) {
        const ExpectedReadItem& want = kExpectedReadItems[i];
        EXPECT_EQ(ReadItemSequence[i].code, want.code) << "item " << i + 1;
        EXPECT_EQ(ReadItemSequence[i].frames, want.frames) << "item " << i + 1;
        EXPECT_EQ(ReadItemFrames(want.code), want.frames) << "item " << i + 1;
        if (i + 1 < 51) {
            EXPECT_EQ(NextReadItem(want.code), kExpectedReadItems[i + 1].code) << i + 1;
        }
        frames += want.frames;
    }
    EXPECT_EQ(frames, 177);
    EXPECT_EQ(NextReadItem(0x0B16), 0x00AA);
    EXPECT_EQ(NextReadItem(0x002C), 0x0B16);
    const auto poll = [](std::uint16_t code) {
        const auto f = BuildItemRequest(code);
        return std::vector<BYTE>(f.begin(), f.begin() + f[1]);
    };
    EXPECT_EQ(poll(0x00AA), (std::vector<BYTE>{0xA5, 0x06, 0xF9, 0xAA, 0xFF, 0xA8}));
    EXPECT_EQ(poll(0x00AB), (std::vector<BYTE>{0xA5, 0x06, 0xF9, 0xAB, 0xFF, 0xA9}));
    EXPECT_EQ(poll(0x002C), (std::vector<BYTE>{0xA5, 0x0D, 0xF9, 0x2C, 0xFF, 0xFF, 0x09, 0x09,
                                               0x09, 0x09, 0x09, 0x09, 0x66}));
    EXPECT_EQ(poll(0x1407), (std::vector<BYTE>{0xA5, 0x06, 0xF5, 0x07, 0x14, 0x16}));
}

}  // namespace
