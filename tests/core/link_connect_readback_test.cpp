// The connect read-back end to end: the program's serial link (port object,
// reader thread, frame queue and sender thread) against the device simulator
// on a pseudo-terminal mapped as COM2 (COM1 has no device). The state machine
// runs on the manual clock; before a tick that looks for a frame the test
// gives the link real time for the device's answer to arrive: up to a
// second, so a loaded machine cannot turn a late answer into a silent tick
// (an answer ends the wait at once; only the silences the test asks for
// cost the whole second).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "core/ConnectScripted.h"
#include "link/ConnectMachine.h"
#include "link/PageSetUp.h"
#include "link/ReadItems.h"
#include "link/SetUpConnectLink.h"
#include "link/TraceOut.h"
#include "platform/PortMap.h"
#include "tools/sim/CountingOwner.h"
#include "tools/sim/DeviceSimulator.h"
#include "tools/sim/ItemReplies.h"

namespace {

using namespace std::chrono_literals;

// COM1 has no device.
constexpr int kFullReadTicks = MinReadBackTicks(1);
constexpr auto kAnswerWait = 1000ms;

class ConnectReadBack : public ::testing::Test {
protected:
    plat::ManualEventService events;
    sim::DeviceSimulator device;
    std::shared_ptr<ItemReplies> replies = AnswerItemReads(device);
    PageSetUp setUp;
    SetUpConnectLink link{setUp.m_uart, setUp};
    CountingOwner owner;
    RecordingView view;
    ConnectMachine machine{link, owner, view};

    void SetUp() override {
        plat::SetEvents(&events);
        ASSERT_TRUE(device.Start());
        ::setenv(plat::kComPortsEnv, (":" + device.SlavePath()).c_str(), 1);
        setUp.OnInitDialog();
    }
    void TearDown() override {
        machine.Stop();
        ::unsetenv(plat::kComPortsEnv);
    }

    // Runs the read to its end (or until `stop` is true); returns the
    // dialog's result, 0 when it has not ended.
    int Run(const std::function<bool()>& stop = {}) {
        machine.Begin();
        while (view.m_results.empty() && machine.TickCount() < 5000 && !(stop && stop())) {
            const bool looks = machine.m_nDelay == 0 &&
                               (machine.m_nStep == ConnectMachine::StepAwait ||
                                (machine.m_nStep == ConnectMachine::StepHandshake &&
                                 machine.m_nRetry > 0));
            if (looks) {
                const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
                while (!link.FrameReady() && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(1ms);
            }
            events.Advance(kConnectTickMs);
        }
        return view.m_results.empty() ? 0 : view.m_results.front();
    }

    // The item requests the device received, as item codes, in order.
    std::vector<std::uint16_t> RequestsSeen() const {
        std::vector<std::uint16_t> codes;
        for (const sim::Frame& f : device.Received())
            if (const std::uint16_t code = RequestedItem(f)) codes.push_back(code);
        return codes;
    }
};

TEST_F(ConnectReadBack, FullReadEndsOkAtThe181stReply) {
    ScopedTraceCapture out;
    EXPECT_EQ(Run(), plat::IDOK);
    EXPECT_EQ(machine.TickCount(), kFullReadTicks) << "no tick went by without its reply";
    EXPECT_EQ(machine.m_readtype, 181);
    EXPECT_EQ(owner.m_dispatched.size(), 181u);
    EXPECT_EQ(RequestsSeen(), FullRequestOrder());
    EXPECT_EQ(owner.m_nComPort, 2);
    EXPECT_EQ(owner.m_nGraphRefreshes, 1);
    const auto counts = out.LinesStartingWith("m_readtype=");
    ASSERT_EQ(counts.size(), 181u);
    EXPECT_EQ(counts.back(), "m_readtype=181\n");
    const std::string trace = setUp.DebugLog()->Text();
    EXPECT_NE(trace.find("Open Uart=1\nOpen Fail\nOpen Uart=2\nOpen Ok\nStart Resv Data\n"
                         "Read List:0 AE:112\n"),
              std::string::npos);
    // The replies reached the dispatcher as the device sent them: main left
    // band 3 is the 4th frame of its item, with the device's values.
    sim::Frame band = replies->StoredFrame(CMD_EQ_BAND, CH_MAIN_LEFT, 3);
    const auto it = std::find_if(owner.m_dispatched.begin(), owner.m_dispatched.end(),
                                 [](const FrameWords& w) {
                                     return w[3] == CMD_EQ_BAND && w[4] == CH_MAIN_LEFT && w[7] == 3;
                                 });
    ASSERT_NE(it, owner.m_dispatched.end());
    for (std::size_t i = 4; i + 1 < band.size(); ++i) EXPECT_EQ((*it)[i], band[i]) << i;
    // Still open and in frame mode: the caller switches the link back.
    EXPECT_TRUE(setUp.m_uart.IsOpen());
    EXPECT_EQ(setUp.m_uart.m_bKrm.load(), 1);
}

TEST_F(ConnectReadBack, DeviceThatNeverAnswersTheVoiceItemStillEndsOk) {
    replies->SkipItem(0x1407);
    EXPECT_EQ(Run(), plat::IDOK);
    auto expected = FullRequestOrder();
    expected.push_back(0x0B16);
    EXPECT_EQ(RequestsSeen(), expected);
    EXPECT_EQ(machine.m_readtype, 181);
    // The voice item costs two silent ticks instead of one reply tick, and
    // one more item is requested and answered at the end.
    EXPECT_EQ(machine.TickCount(), kFullReadTicks + 1 + 2);
}

TEST_F(ConnectReadBack, PortsAboveNineAreFoundByTheirComName) {
    // COM1 to COM11 have no device, COM12 is the simulator.
    ::setenv(plat::kComPortsEnv, (std::string(11, ':') + device.SlavePath()).c_str(), 1);
    EXPECT_EQ(Run([&] { return machine.m_nStep == ConnectMachine::StepAwait; }), 0);
    EXPECT_EQ(owner.m_nComPort, 12);
    EXPECT_NE(setUp.DebugLog()->Text().find("Open Uart=11\nOpen Fail\nOpen Uart=12\nOpen Ok\n"
                                            "Start Resv Data\nRead List:0 AE:112\n"),
              std::string::npos);
}

TEST_F(ConnectReadBack, DeviceFallingSilentEndsCancelledInTextMode) {
    replies->SilentAfter(100);
    EXPECT_EQ(Run(), plat::IDCANCEL);
    EXPECT_EQ(machine.m_readtype, 100);
    EXPECT_EQ(setUp.m_uart.m_bKrm.load(), 0);
    EXPECT_EQ(owner.m_indicator, (std::vector<int>{1, 0}));
    EXPECT_TRUE(setUp.m_uart.IsOpen());
}

}  // namespace
