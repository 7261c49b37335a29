// The serial link: paced writes, the reader's text and frame modes, and the
// port's life cycle over a real pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "link/TraceLog.h"
#include "link/TraceOut.h"
#include "link/Uart.h"
#include "tests/core/PtyPair.h"

namespace {

using Bytes = std::vector<BYTE>;
using namespace std::chrono_literals;

const Bytes kPoll(SYS_POLL_FRAME.begin(), SYS_POLL_FRAME.end());

TEST(WritePaced, PiecesOfFifteenWithAPauseAfterEach) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> pieces;
    };
    const std::vector<Case> cases = {
        {0, {}}, {1, {1}}, {15, {15}}, {16, {15, 1}}, {23, {15, 8}}, {30, {15, 15}}, {31, {15, 15, 1}},
    };
    for (const auto& c : cases) {
        Bytes data(c.length);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = BYTE(i);
        std::string events;  // "w<n>" per piece, "p" per pause
        Bytes joined;
        WritePaced(
            data,
            [&](std::span<const BYTE> piece) {
                events += "w" + std::to_string(piece.size());
                joined.insert(joined.end(), piece.begin(), piece.end());
            },
            [&] { events += "p"; });
        std::string expected;
        for (const auto n : c.pieces) expected += "w" + std::to_string(n) + "p";
        EXPECT_EQ(events, expected) << c.length;
        EXPECT_EQ(joined, data);
    }
}

// Text mode, fed directly (no reader thread): the raw view and trace text.
class UartTextMode : public ::testing::Test {
protected:
    void SetUp() override { uart.m_pLog = &log; }
    TraceLog log;
    Uart uart;
};

TEST_F(UartTextMode, RawViewKeepsBytesBeyondTheLatestRead) {
    Bytes first(300);
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = BYTE(0x40 + i % 50);
    const Bytes second = {1, 2, 3, 4, 5, 6};
    uart.ProcessReceived(first);
    uart.ProcessReceived(second);
    const auto view = uart.RawView();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(view[i], second[i]) << i;
    for (std::size_t i = 6; i < 300; ++i) ASSERT_EQ(view[i], first[i]) << i;
    for (std::size_t i = 300; i < view.size(); ++i) ASSERT_EQ(view[i], 0) << i;
    EXPECT_EQ(uart.m_bRecv.load(), 1);
    EXPECT_EQ(uart.m_bFrameReady.load(), 0);
}

TEST_F(UartTextMode, LongReadGetsMarkerAndOnlyFourHundredBytesReachTheView) {
    ScopedTraceCapture capture;
    Bytes data(1020, 'a');
    data[399] = 'b';
    data[400] = 'c';
    uart.ProcessReceived(data);
    const auto view = uart.RawView();
    EXPECT_EQ(view[399], 'b');
    EXPECT_EQ(log.Text(), "999999999999" + std::string(399, 'a') + "bc" + std::string(619, 'a'));
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"[recv]len = 1020, hex=0, krm=0\n"});

    log.Clear();
    uart.ProcessReceived(Bytes(999, 'x'));
    EXPECT_EQ(log.Text(), std::string(999, 'x'));
}

TEST_F(UartTextMode, TextStopsAtZeroAndIsDecodedFromTheAnsiPage) {
    uart.ProcessReceived(Bytes{'O', 'K', 0xE9, 0x80, 0x00, 'x', 'y'});
    EXPECT_EQ(log.Text(), "OK\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(uart.RawView()[5], 'x');  // the view still takes every byte
}

TEST_F(UartTextMode, FrameModeHandsOverCheckedFramesOnly) {
    ScopedTraceCapture capture;
    uart.m_bKrm = 1;
    uart.ProcessReceived(Bytes{0xA5, 0x04, 0xF6, 0x10});
    EXPECT_EQ(log.Text(), "CheckSum Error\n");
    EXPECT_EQ(uart.m_bFrameReady.load(), 0);
    uart.ProcessReceived(Bytes{0xA5, 0x06, 0xF9, 0x03, 0x06, 0x09});  // bad checksum: silent
    EXPECT_EQ(uart.m_bFrameReady.load(), 0);
    uart.ProcessReceived(kPoll);
    ASSERT_EQ(uart.m_bFrameReady.load(), 1);

    FrameWords words{};
    ASSERT_EQ(uart.TakeFrame(words), 6);
    EXPECT_EQ(Bytes(words.begin(), words.begin() + 6), kPoll);
    EXPECT_EQ(uart.m_bFrameReady.load(), 0);
    EXPECT_EQ(uart.TakeFrame(words), 0);
    EXPECT_EQ(log.Text(), "CheckSum Error\n");
    EXPECT_EQ(capture.LinesStartingWith("[recv]a5"), std::vector<std::string>{"[recv]a5 06 f9 03 06 08 \n"});
    EXPECT_EQ(capture.LinesStartingWith("[recv]len").size(), 3u);
}

TEST(TraceLog, AnsiDecodingAndLimit) {
    EXPECT_EQ(AnsiToUtf8(Bytes{'A', 0x81, 0x9F, 0xA0, 0xFF}), "A\xC2\x81\xC5\xB8\xC2\xA0\xC3\xBF");
    TraceLog small(10);
    small.Append("Hello!\n");
    small.Append("1234");  // would pass the limit: dropped whole
    small.Append("abc");
    EXPECT_EQ(small.Text(), "Hello!\nabc");
    EXPECT_EQ(small.Dropped(), 1u);
}

// Over a pseudo-terminal mapped as COM1.
class UartPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        pty.MapAsCom1();
        uart.m_pLog = &log;
    }
    PtyPair pty;
    TraceLog log;
    ScopedTraceCapture capture;
    Uart uart;  // destroyed first: its reader uses the log and the capture
};

TEST_F(UartPty, OpenNamesAndSecondOpen) {
    EXPECT_EQ(uart.OpenPort("COM2"), plat::PortOpenResult::Missing);  // not mapped
    EXPECT_EQ(uart.OpenPort("COM01"), plat::PortOpenResult::Missing);  // malformed
    EXPECT_EQ(uart.Open("com1"), 0);
    EXPECT_FALSE(uart.IsOpen());
    {
        Uart other;  // another program's port on the same device
        ASSERT_EQ(other.Open("COM1"), 1);
        EXPECT_EQ(uart.OpenPort("COM1"), plat::PortOpenResult::Busy);
    }
    ASSERT_EQ(uart.Open("COM1"), 1);
    EXPECT_EQ(uart.OpenPort("COM1"), plat::PortOpenResult::AlreadyOpen);
    EXPECT_EQ(uart.Open("COM1"), 0);
    EXPECT_TRUE(uart.IsOpen());  // the first open is untouched
    EXPECT_EQ(uart.Write(kPoll.data(), int(kPoll.size())), 6);
    EXPECT_EQ(pty.Receive(6), kPoll);
    uart.Close();
    EXPECT_FALSE(uart.IsOpen());
    uart.Close();  // harmless
}

TEST_F(UartPty, SendWritesSixteenBytesAndTracesThem) {
    ASSERT_EQ(uart.Open("COM1"), 1);
    Bytes data(16);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = BYTE(0xF0 + i);
    EXPECT_EQ(uart.Send(data.data(), 16), 16);
    EXPECT_EQ(pty.Receive(16), data);
    uart.Close();
    EXPECT_EQ(uart.Send(data.data(), 2), 0);  // no port: dropped, traced as not sent
    EXPECT_EQ(uart.Write(data.data(), 0), 0);
    EXPECT_EQ(capture.LinesStartingWith("[send]"),
              std::vector<std::string>{"[send]f0 f1 f2 f3 f4 f5 f6 f7 f8 f9 fa fb fc fd fe ff \n"});
    EXPECT_EQ(capture.LinesStartingWith("[unsent]"), std::vector<std::string>{"[unsent]f0 f1 \n"});
}

TEST_F(UartPty, FrameSplitAcrossTwoReadsIsOneFrame) {
    uart.m_bKrm = 1;
    ASSERT_EQ(uart.Open("COM1"), 1);
    uart.Start();
    ASSERT_TRUE(pty.Send({0xA5, 0x06, 0xF9}));
    // The reader has taken the first part: the rest comes in a read of its own.
    ASSERT_TRUE(WaitFor([&] { return capture.LinesStartingWith("[recv]len = 3").size() == 1; }));
    ASSERT_TRUE(pty.Send({0x03, 0x06, 0x08}));
    ASSERT_TRUE(WaitFor([&] { return uart.m_bFrameReady.load() == 1; }));
    // A frame made of the first part alone would be the one waiting here.
    FrameWords words{};
    ASSERT_EQ(uart.TakeFrame(words), 6);
    EXPECT_EQ(Bytes(words.begin(), words.begin() + 6), kPoll);
    EXPECT_EQ(capture.LinesStartingWith("[recv]len = 3").size(), 2u);
    EXPECT_EQ(capture.LinesStartingWith("[recv]a5").size(), 1u);
}

TEST_F(UartPty, BytesWaitWhileAFrameIsReady) {
    uart.m_bKrm = 1;
    ASSERT_EQ(uart.Open("COM1"), 1);
    uart.Start();
    const Bytes usage = {0xA5, 0x08, 0xFA, 0x08, 0x2A, 0x00, 0x33, 0x67};
    Bytes both = kPoll;
    both.insert(both.end(), usage.begin(), usage.end());
    ASSERT_TRUE(pty.Send(both));
    // The frames come out one at a time, in order, each intact: a second
    // frame parsed while the first waited would have overwritten it.
    // (That the reader parses nothing while a frame waits is shown by
    // BackInTextModeAnUntakenFrameNoLongerHoldsTheReader.)
    ASSERT_TRUE(WaitFor([&] { return uart.m_bFrameReady.load() == 1; }));
    FrameWords words{};
    ASSERT_EQ(uart.TakeFrame(words), 6);
    EXPECT_EQ(Bytes(words.begin(), words.begin() + 6), kPoll);
    ASSERT_TRUE(WaitFor([&] { return uart.m_bFrameReady.load() == 1; }));
    ASSERT_EQ(uart.TakeFrame(words), 8);
    EXPECT_EQ(Bytes(words.begin(), words.begin() + 8), usage);
    EXPECT_EQ(capture.LinesStartingWith("[recv]a5").size(), 2u);
}

TEST_F(UartPty, CloseWhileAFrameWaitsDoesNotHangAndRestartsTheParser) {
    uart.m_bKrm = 1;
    ASSERT_EQ(uart.Open("COM1"), 1);
    uart.Start();
    Bytes data = kPoll;
    data.insert(data.end(), {0xA5, 0x06, 0xF9});  // held back behind the ready frame
    ASSERT_TRUE(pty.Send(data));
    ASSERT_TRUE(WaitFor([&] { return uart.m_bFrameReady.load() == 1; }));
    uart.Close();  // must return although nobody consumes the frame
    // The frame outlives the port, still waiting (a connect's start drops
    // it; the connect tests' scripted link does the same).
    EXPECT_EQ(uart.m_bFrameReady.load(), 1);
    uart.m_bFrameReady = 0;

    // A half frame in the parser when the link closes: once its read has
    // begun, the close waits for the reader to be done with it.
    ASSERT_EQ(uart.Open("COM1"), 1);
    uart.Start();
    const auto reads = [&] { return capture.LinesStartingWith("[recv]len = 3").size(); };
    const std::size_t before = reads();
    ASSERT_TRUE(pty.Send({0xA5, 0x06, 0xF9}));
    ASSERT_TRUE(WaitFor([&] { return reads() == before + 1; }));
    uart.Close();

    // A new start begins in state 0: the half frame of before is gone, so
    // the bytes that would complete it are skipped and the first frame is
    // the poll, the second the usage report. A parser still holding the
    // half frame would make a frame of it first and hand the poll over
    // second.
    ASSERT_EQ(uart.Open("COM1"), 1);
    uart.Start();
    const Bytes usage = {0xA5, 0x08, 0xFA, 0x08, 0x2A, 0x00, 0x33, 0x67};
    Bytes after = {0x03, 0x06, 0x08};
    after.insert(after.end(), kPoll.begin(), kPoll.end());
    after.insert(after.end(), usage.begin(), usage.end());
    ASSERT_TRUE(pty.Send(after));
    FrameWords words{};
    ASSERT_TRUE(WaitFor([&] { return uart.m_bFrameReady.load() == 1; }));
    ASSERT_EQ(uart.TakeFrame(words), 6);
    EXPECT_EQ(Bytes(words.begin(), words.begin() + 6), kPoll);
    ASSERT_TRUE(WaitFor([&] { return uart.m_bFrameReady.load() == 1; }));
    ASSERT_EQ(uart.TakeFrame(words), 8);
    EXPECT_EQ(Bytes(words.begin(), words.begin() + 8), usage);
}

TEST_F(UartPty, BackInTextModeAnUntakenFrameNoLongerHoldsTheReader) {
    uart.m_bKrm = 1;
    ASSERT_EQ(uart.Open("COM1"), 1);
    uart.Start();
    Bytes data = kPoll;
    data.insert(data.end(), kPoll.begin(), kPoll.end());  // waits behind the first
    ASSERT_TRUE(pty.Send(data));
    ASSERT_TRUE(WaitFor([&] { return uart.m_bFrameReady.load() == 1; }));
    uart.m_bKrm = 0;  // the connect ended without taking the frame
    ASSERT_TRUE(pty.Send({'o', 'k'}));
    // The held-back frame is dropped; the text arrives (after the second
    // frame's bytes when they came in a read of their own).
    EXPECT_TRUE(WaitFor([&] { return log.Text().ends_with("ok"); }));
    // The text is read after the first read was done with: by then a reader
    // that parsed on while a frame waited would have made a second frame.
    EXPECT_EQ(capture.LinesStartingWith("[recv]a5").size(), 1u);
}

// A close from the GUI thread waits for the write in progress: the far end
// gets the whole frame, never the first pieces alone.
TEST_F(UartPty, CloseDuringALongWriteNeverCutsTheFrame) {
    ASSERT_EQ(uart.Open("COM1"), 1);
    Bytes frame(100);  // seven pieces with a 3 ms pause after each
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = BYTE(i + 1);
    int written = 0;
    std::thread sender([&] { written = uart.Write(frame.data(), int(frame.size())); });
    Bytes got = pty.Receive(1);  // the write has begun
    uart.Close();
    sender.join();
    EXPECT_FALSE(uart.IsOpen());
    EXPECT_EQ(written, 100);
    ASSERT_FALSE(got.empty());
    const Bytes rest = pty.Receive(frame.size() - got.size(), 2s);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, frame);
}

// The reader pauses 2 ms before every read: while the device trickles its
// bytes one by one, n reads take at least (n - 1) x 2 ms. A lower bound only.
TEST_F(UartPty, ReadsAreAtLeastThePollPauseApart) {
    ASSERT_EQ(uart.Open("COM1"), 1);
    const auto start = std::chrono::steady_clock::now();
    uart.Start();
    constexpr std::size_t kBytes = 300;
    for (std::size_t i = 0; i < kBytes; ++i) {
        ASSERT_TRUE(pty.Send({'a'}));
        std::this_thread::sleep_for(100us);
    }
    ASSERT_TRUE(WaitFor([&] { return log.Text().size() == kBytes; }, 30s));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const auto reads = static_cast<long>(capture.LinesStartingWith("[recv]len = ").size());
    ASSERT_GE(reads, 1);
    EXPECT_GE(elapsed, (reads - 1) * 2ms) << reads << " reads";
}

// The reader sleeps until the port has bytes: one started before any port
// is open takes up the port once it is opened, and its Close ends it.
TEST_F(UartPty, ReaderStartedBeforeTheOpenReadsThePortOnceOpened) {
    uart.Start();
    // Gives the reader time to block in its wait before the port appears,
    // which is the case under test; any pause length passes with the fix.
    std::this_thread::sleep_for(20ms);
    ASSERT_EQ(uart.Open("COM1"), 1);
    ASSERT_TRUE(pty.Send({'o', 'k'}));
    EXPECT_TRUE(WaitFor([&] { return log.Text() == "ok"; }));
    uart.Close();
    EXPECT_FALSE(uart.IsOpen());
}

TEST_F(UartPty, TextModeReadSetsReceivedFlagAndView) {
    ASSERT_EQ(uart.Open("COM1"), 1);
    uart.Start();
    ASSERT_TRUE(pty.Send({'h', 'i'}));
    ASSERT_TRUE(WaitFor([&] { return log.Text() == "hi"; }));
    EXPECT_EQ(uart.m_bRecv.load(), 1);
    EXPECT_EQ(uart.RawView()[1], 'i');
}

// The device goes away while the port is open: the reader reports the
// hang-up (after what came before it) and reads the dead port no more; the
// report ends with Close.
TEST_F(UartPty, HangUpIsReportedUntilTheClose) {
    ASSERT_EQ(uart.Open("COM1"), 1);
    uart.Start();
    EXPECT_FALSE(uart.HungUp());
    ASSERT_TRUE(pty.Send({'b', 'y', 'e'}));
    ASSERT_TRUE(WaitFor([&] { return log.Text() == "bye"; }));
    EXPECT_FALSE(uart.HungUp());
    pty.HangUp();
    ASSERT_TRUE(WaitFor([&] { return uart.HungUp(); }));
    EXPECT_TRUE(uart.IsOpen());
    const std::size_t reads = capture.LinesStartingWith("[recv]").size();
    uart.Close();
    EXPECT_FALSE(uart.HungUp());
    EXPECT_EQ(capture.LinesStartingWith("[recv]").size(), reads);
}

}  // namespace
