// The link against the device simulator: frames queued with AddCmd reach the
// device whole and in order, and its answers come back through the reader in
// both modes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "link/PageSetUp.h"
#include "link/TraceOut.h"
#include "tests/core/PtyPair.h"
#include "tools/sim/DeviceSimulator.h"

namespace {

using Bytes = std::vector<BYTE>;
using namespace std::chrono_literals;

class LinkOnDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulator must be running before its slave path can be read; the variable then lists
        // only that path, so the name COM1 opened below resolves to the simulator's
        // pseudo-terminal.
        ASSERT_TRUE(device.Start());
        ::setenv("KARAOKE_COM_PORTS", device.SlavePath().c_str(), 1);
        // The counter is global and outlives each test, so it is zeroed here; otherwise where the
        // link inserts its automatic poll would depend on earlier tests.
        g_nCmdSincePoll = 0;
        page.OnInitDialog();
        ASSERT_EQ(page.m_uart.Open("COM1"), 1);
        // Start runs the link's threads; AddCmd in the tests relies on them to send queued frames
        // and read replies.
        page.m_uart.Start();
    }
    sim::DeviceSimulator device;
    ScopedTraceCapture capture;
    PageSetUp page;
};

TEST_F(LinkOnDevice, ParameterFramesArriveInOrderWithTheAutomaticPoll) {
    const std::vector<sim::Frame> writes = {
        sim::MakeFrame(FRAME_WRITE, CMD_ENERGY, {CH_MIC1, 1, 0, 0}),
        sim::MakeFrame(FRAME_WRITE, CMD_DELAY, {CH_MAIN_LEFT, 1, 0x64, 0}),
        sim::MakeFrame(FRAME_WRITE, CMD_EFFECT_PARAM,
                       {CH_EFFECT, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
    };
    for (const auto& f : writes) page.AddCmd(std::span<const BYTE>(f));
    // Four frames are awaited: the three writes plus the poll the link appends on its own, with
    // five seconds as the upper bound.
    ASSERT_TRUE(device.WaitForReceived(4, 5s));
    std::vector<sim::Frame> expected = writes;
    // The poll is expected last, after all three writes, and byte-for-byte equal to the constant.
    expected.emplace_back(SYS_POLL_FRAME.begin(), SYS_POLL_FRAME.end());
    EXPECT_EQ(device.Received(), expected);
    EXPECT_EQ(device.BadFrames(), 0u);
}

TEST_F(LinkOnDevice, FrameModeHandsOverTheStatusReport) {
    device.SetMusicInput(2);
    // Setting m_bKrm to 1 selects frame mode, in which the reader parses replies and hands them
    // over through TakeFrame.
    page.m_uart.m_bKrm = 1;
    page.AddCmd(SYS_POLL_FRAME.data());
    ASSERT_TRUE(WaitFor([&] { return page.m_uart.m_bFrameReady.load() == 1; }));
    FrameWords words{};
    // TakeFrame returns the frame length, 6 for the music input acknowledgement.
    ASSERT_EQ(page.m_uart.TakeFrame(words), 6);
    EXPECT_EQ(Bytes(words.begin(), words.begin() + 6), sim::MakeFrame(FRAME_SYS_ACK, SYS_MUSIC_INPUT, {2}));
}

TEST_F(LinkOnDevice, TextModeKeepsTheUsageReportInTheRawView) {
    device.SetUsage(42, 51);
    // The last byte is the checksum: 0x05 + 0xF9 + 0x08 + 0x06 = 0x10C leaves 0x06 in the low
    // byte... actually the head and checksum are excluded, so 0x05 + 0xF9 + 0x08 = 0x106,
    // truncated to 0x06.
    const Bytes usage = {FRAME_HEAD, LEN_SYS_USAGE, FRAME_SYS, SYS_USAGE, 0x06};
    page.AddCmd(usage.data());
    ASSERT_TRUE(WaitFor([&] { return page.m_uart.m_bRecv.load() == 1; }));
    const auto view = page.m_uart.RawView();
    const auto report = sim::MakeFrame(FRAME_SYS_ACK, SYS_USAGE, {42, 0, 51});
    EXPECT_EQ(Bytes(view.begin(), view.begin() + report.size()), report);
    // In text mode, with m_bKrm left at 0, the reply stays in the raw view and no frame is ever
    // flagged as ready.
    EXPECT_EQ(page.m_uart.m_bFrameReady.load(), 0);
}

}  // namespace
