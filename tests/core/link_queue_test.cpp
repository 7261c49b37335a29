// The outgoing frame queue, its automatic polls, the sender thread and the
// set-up page's trace text.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "link/PageSetUp.h"
#include "link/TraceOut.h"
#include "tests/core/PtyPair.h"

namespace {

using Bytes = std::vector<BYTE>;
using namespace std::chrono_literals;

const Bytes kPoll(SYS_POLL_FRAME.begin(), SYS_POLL_FRAME.end());

// A sealed parameter frame of length `len` whose payload starts with `tag`.
Bytes Param(BYTE tag, BYTE len = 9) {
    Bytes f(len, 0);
    f[0] = FRAME_HEAD;
    f[1] = len;
    f[2] = FRAME_WRITE;
    f[3] = CMD_ENERGY;
    f[4] = CH_MIC1;
    // A 5-byte frame has no payload: its tag goes into the channel byte.
    f[len > 6 ? 5 : 4] = tag;
    SealFrame(f.data());
    return f;
}

Bytes GroupFrame(BYTE command, BYTE group) {
    Bytes f = {FRAME_HEAD, LEN_SYS_GROUP, FRAME_SYS, command, group, 0};
    SealFrame(f.data());
    return f;
}
Bytes GroupLoad(BYTE group) { return GroupFrame(SYS_LOAD_GROUP, group); }
Bytes GroupSave(BYTE group) { return GroupFrame(SYS_SAVE_GROUP, group); }

Bytes WithChecksum(Bytes f, BYTE cs) {
    f.back() = cs;
    return f;
}

struct QueueCase {
    const char* name;
    int krm;
    std::vector<Bytes> added;
    std::vector<Bytes> queued;
    int countAfter;
};

TEST(PageSetUpQueue, DuplicatesAndAutomaticPolls) {
    const Bytes a = Param(1), b = Param(2), c = Param(3), d = Param(4);
    // One setting at 5, at 6, then at 5 again.
    const Bytes x = Param(5), y = Param(6);
    const std::vector<QueueCase> cases = {
        {"three frames then a poll", 0, {a, b, c}, {a, b, c, kPoll}, 0},
        {"poll after every third", 0, {a, b, c, d}, {a, b, c, kPoll, d}, 1},
        {"duplicate kept once and counted once", 0, {a, a}, {a}, 1},
        {"X, Y, X ends on X, sent once", 0, {x, y, x}, {y, x}, 2},
        {"duplicate of an older entry moves to the end", 0, {a, b, a, c}, {b, a, c, kPoll}, 0},
        {"a repeat does not cross the automatic poll: counted anew", 0, {a, b, c, a}, {a, b, c, kPoll, a}, 1},
        {"X, save, X keeps X before the save", 0, {x, GroupSave(1), x}, {x, GroupSave(1), x}, 1},
        {"X, load, X, Y, X: only the copy after the load moves", 0, {x, GroupLoad(2), x, y, x}, {x, GroupLoad(2), y, x}, 2},
        {"a poll over a waiting poll is dropped", 0, {kPoll, kPoll}, {kPoll}, 0},
        {"also with changes between, count kept", 0, {kPoll, a, b, kPoll}, {kPoll, a, b}, 2},
        {"a save repeated over a change is kept twice", 0, {GroupSave(1), x, GroupSave(1)}, {GroupSave(1), x, GroupSave(1)}, 0},
        {"a save repeated with only polls between is dropped", 0, {a, GroupSave(1), kPoll, GroupSave(1)}, {a, GroupSave(1), kPoll}, 0},
        {"a load repeated over another load is kept", 0, {GroupLoad(1), GroupLoad(2), GroupLoad(1)}, {GroupLoad(1), GroupLoad(2), GroupLoad(1)}, 0},
        {"checksum alone makes it different", 0, {a, WithChecksum(a, 0x00)}, {a, WithChecksum(a, 0x00)}, 2},
        {"system frame resets the count", 0, {a, b, GroupLoad(2), c}, {a, b, GroupLoad(2), c}, 1},
        {"automatic poll skips the duplicate test", 0, {kPoll, a, b, c}, {kPoll, a, b, c, kPoll}, 0},
        {"no poll during a connect", 1, {a, b, c, d}, {a, b, c, d}, 0},
        {"too short or empty frames are ignored", 0, {Bytes{0xA5, 0x00}, Bytes{0xA5, 0x02}, Bytes{0xA5, 0x09, 0xF1}}, {}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        g_nCmdSincePoll = 0;
        PageSetUp page;
        page.m_uart.m_bKrm = k.krm;
        for (const auto& f : k.added) page.AddCmd(std::span<const BYTE>(f));
        EXPECT_EQ(page.QueuedFrames(), k.queued);
        EXPECT_EQ(g_nCmdSincePoll.load(), k.countAfter);
    }
}

// A backlog of 150 changes holds 50 automatic polls, each after its third
// change; the keep-alive's poll over it is dropped, so status reports keep
// coming while the backlog drains.
TEST(PageSetUpQueue, BacklogKeepsItsPollsInPlace) {
    g_nCmdSincePoll = 0;
    PageSetUp page;
    std::vector<Bytes> expected;
    for (int i = 0; i < 150; ++i) {
        expected.push_back(Param(BYTE(i)));
        page.AddCmd(std::span<const BYTE>(expected.back()));
        if (i % 3 == 2) expected.push_back(kPoll);
    }
    EXPECT_EQ(page.QueuedFrames(), expected);
    page.AddCmd(std::span<const BYTE>(kPoll));
    EXPECT_EQ(page.QueuedFrames(), expected);
}

// While the device is not live, the queue takes and keeps only the link's
// own frames: status polls and a connect's requests. Changes made then are
// not taken; those that waited when the device went are dropped.
TEST(PageSetUpQueue, NotLiveCarriesOnlyPollsAndReadRequests) {
    g_nCmdSincePoll = 0;
    Bytes request = {FRAME_HEAD, LEN_READ_REQUEST, FRAME_READ, CMD_VOLUME, 0x00, 0};
    SealFrame(request.data());
    PageSetUp page;
    ASSERT_TRUE(page.DeviceLive());
    const Bytes a = Param(1), b = Param(2);
    page.AddCmd(std::span<const BYTE>(a));
    page.AddReadCmd(request.data());
    page.AddCmd(std::span<const BYTE>(kPoll));
    page.AddCmd(std::span<const BYTE>(b));
    page.SetDeviceLive(false);
    EXPECT_EQ(page.QueuedFrames(), (std::vector<Bytes>{request, kPoll}));
    page.AddCmd(std::span<const BYTE>(a));
    page.AddCmd(GroupSave(1).data());
    page.AddCmd(request.data());  // a request by the ordinary path is a change like any other
    EXPECT_EQ(page.QueuedFrames(), (std::vector<Bytes>{request, kPoll}));
    page.AddReadCmd(GroupLoad(2).data());
    EXPECT_EQ(page.QueuedFrames(), (std::vector<Bytes>{request, kPoll, GroupLoad(2)}));
    page.SetDeviceLive(true);
    page.AddCmd(std::span<const BYTE>(b));
    EXPECT_EQ(page.QueuedFrames(), (std::vector<Bytes>{request, kPoll, GroupLoad(2), b}));
}

TEST(PageSetUpQueue, PointerFormCopiesExactlyLBytes) {
    g_nCmdSincePoll = 0;
    PageSetUp page;
    Bytes buffer = Param(7);
    buffer.resize(40, 0xEE);  // builder buffers are larger than the frame
    page.AddCmd(buffer.data());
    EXPECT_EQ(page.QueuedFrames(), std::vector<Bytes>{Param(7)});
    page.AddCmd(static_cast<const BYTE*>(nullptr));
    EXPECT_EQ(page.QueuedFrames().size(), 1u);
}

TEST(PageSetUpTrace, HelloThenHexLines) {
    PageSetUp page;
    const std::uint32_t delay[] = {0xA5, 0x09, 0xF6, 0x10, 0x09, 0x01, 0x64, 0x00, 0x7D};
    page.LogHex("resv", delay, 9);  // no trace window yet: nothing, no crash
    EXPECT_EQ(page.DebugLog(), nullptr);
    ASSERT_TRUE(page.OnInitDialog());
    page.LogHex("resv", delay, 9);
    page.LogHex("resv", nullptr, -1);
    EXPECT_EQ(page.DebugLog()->Text(), "Hello!\nresv=a5 9 f6 10 9 1 64 0 7d \nresv=\n");
    EXPECT_EQ(page.m_uart.m_pLog.load(), page.DebugLog());
}

// A set-up page whose port is COM1 on a pseudo-terminal.
class SenderOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        pty.MapAsCom1();
        g_nCmdSincePoll = 0;
        ASSERT_EQ(page.m_uart.Open("COM1"), 1);
    }
    PtyPair pty;
    ScopedTraceCapture capture;
    PageSetUp page;  // destroyed first: its threads print and use the port
};

TEST_F(SenderOverPty, WritesInQueueOrderThroughThePort) {
    const std::vector<Bytes> frames = {Param(1, 23), Param(2, 5), Param(3, 16), Param(4, 11)};
    Bytes expected;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        expected.insert(expected.end(), frames[i].begin(), frames[i].end());
        if (i == 2) expected.insert(expected.end(), kPoll.begin(), kPoll.end());
    }
    page.OnInitDialog();
    for (const auto& f : frames) page.AddCmd(std::span<const BYTE>(f));
    EXPECT_EQ(pty.Receive(expected.size()), expected);
    EXPECT_TRUE(WaitFor([&] { return page.QueuedFrames().empty(); }));
    EXPECT_EQ(capture.LinesStartingWith("[send]").size(), 5u);
}

// X, Y, X queued while the sender is held (not started yet): the port gets Y
// then X, each once, so the device ends on X; a last frame shows that
// nothing else was on its way.
TEST_F(SenderOverPty, ARepeatWaitingIsSentOnceAfterTheChangeBetween) {
    const Bytes x = Param(5, 11), y = Param(6, 11), last = Param(0xEE, 11);
    for (const Bytes& f : {x, y, x}) page.AddCmd(std::span<const BYTE>(f));
    page.OnInitDialog();
    page.AddCmd(std::span<const BYTE>(last));  // the third counted frame: a poll follows
    Bytes expected;
    for (const Bytes& f : {y, x, last, kPoll}) expected.insert(expected.end(), f.begin(), f.end());
    EXPECT_EQ(pty.Receive(expected.size()), expected);
}

// Changes that wait when the device goes (the sender held here) never reach
// the port, nor do those made afterwards; the polls and a connect's
// requests still go, in order.
TEST_F(SenderOverPty, NotLiveThePortGetsOnlyPollsAndReadRequests) {
    const Bytes x = Param(5, 11), y = Param(6, 11);
    Bytes request = {FRAME_HEAD, LEN_READ_REQUEST, FRAME_READ, CMD_VOLUME, 0x00, 0};
    SealFrame(request.data());
    page.AddCmd(std::span<const BYTE>(x));
    page.AddCmd(std::span<const BYTE>(kPoll));
    page.SetDeviceLive(false);
    page.AddCmd(std::span<const BYTE>(y));
    page.OnInitDialog();
    page.AddReadCmd(request.data());
    Bytes expected = kPoll;
    expected.insert(expected.end(), request.begin(), request.end());
    EXPECT_EQ(pty.Receive(expected.size()), expected);
    // Live again: a change goes out, after nothing else.
    page.SetDeviceLive(true);
    page.AddCmd(std::span<const BYTE>(y));
    EXPECT_EQ(pty.Receive(y.size()), y);
    EXPECT_TRUE(capture.LinesStartingWith("[send]" + TraceHexBytes(x)).empty());
}

// Pacing: the sender pauses 6 ms after every pass and the port 3 ms after
// every piece, so frames of one piece leave at least 9 ms apart and 100 of
// them reach the device no sooner than 99 x 9 ms after the first could. A
// lower bound only: a loaded machine is slower, never faster.
TEST_F(SenderOverPty, FramesLeaveNoFasterThanThePacing) {
    page.m_uart.m_bKrm = 1;  // no automatic polls in between
    Bytes expected;
    for (int i = 0; i < 100; ++i) {
        const Bytes f = Param(BYTE(i), 15);
        expected.insert(expected.end(), f.begin(), f.end());
        page.AddCmd(std::span<const BYTE>(f));
    }
    const auto start = std::chrono::steady_clock::now();
    page.OnInitDialog();
    EXPECT_EQ(pty.Receive(expected.size(), 60s), expected);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 99 * (6ms + 3ms));
}

TEST(PageSetUpSender, ShutdownWritesNoneOfTheQueuedFrames) {
    ScopedTraceCapture capture;
    g_nCmdSincePoll = 0;
    std::vector<Bytes> frames;
    std::vector<std::string> sendLines;
    {
        PageSetUp page;
        page.m_uart.m_bKrm = 1;  // no automatic polls in between
        for (int i = 0; i < 50; ++i) {
            frames.push_back(Param(BYTE(i)));
            page.AddCmd(std::span<const BYTE>(frames.back()));
        }
        page.OnInitDialog();
    }
    // No port is open: each frame the sender took is traced as not sent.
    sendLines = capture.LinesStartingWith("[unsent]");
    EXPECT_TRUE(capture.LinesStartingWith("[send]").empty());
    ASSERT_LT(sendLines.size(), frames.size());
    for (std::size_t i = 0; i < sendLines.size(); ++i)
        EXPECT_EQ(sendLines[i], "[unsent]" + TraceHexBytes(frames[i]) + "\n");
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(capture.LinesStartingWith("[unsent]").size(), sendLines.size());
}

// The GUI thread closes and reopens the port while the sender writes: no
// write overlaps a close, nothing hangs, and the link works afterwards.
TEST_F(SenderOverPty, ReopeningThePortWhileSending) {
    page.OnInitDialog();
    page.m_uart.Start();
    for (int i = 0; i < 30; ++i) page.AddCmd(std::span<const BYTE>(Param(BYTE(i), 23)));
    for (int round = 0; round < 10; ++round) {
        std::this_thread::sleep_for(7ms);
        page.m_uart.Close();
        ASSERT_EQ(page.m_uart.Open("COM1"), 1);
        page.m_uart.Start();
    }
    ASSERT_TRUE(WaitFor([&] { return page.QueuedFrames().empty(); }));
    (void)pty.Receive(100000, 50ms);  // drop what came so far
    const Bytes last = Param(0xEE, 23);
    page.AddCmd(std::span<const BYTE>(last));
    EXPECT_EQ(pty.Receive(last.size()), last);
}

}  // namespace
