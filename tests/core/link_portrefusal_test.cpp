// The connect's search over ports that are there but refuse to open: one
// line each on standard output, and the first of them handed to the owner
// when the search finds no device.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/RefusingLink.h"
#include "link/ConnectMachine.h"
#include "link/PortRefusal.h"
#include "tools/sim/CountingOwner.h"

namespace {

class RefusalOwner final : public CountingOwner {
public:
    void OnNoDeviceFound(const std::optional<PortRefusal>& firstRefused) override {
        m_noDevice.push_back(firstRefused);
    }
    std::vector<std::optional<PortRefusal>> m_noDevice;
};

class ConnectRefusals : public ::testing::Test {
protected:
    void SetUp() override { plat::SetEvents(&events); }
    void TearDown() override { plat::SetEvents(nullptr); }
    plat::ManualEventService events;
};

TEST_F(ConnectRefusals, EachRefusedPortIsTracedAndTheFirstEndsASearchWithoutDevice) {
    const PortRefusal io{"COM1", "/dev/ttyUSB0", plat::PortOpenResult::Failed, "Input/output error"};
    const std::string ioLine = "COM1 (/dev/ttyUSB0): cannot open: Input/output error\n";
    const std::string permLine = "COM3 (/dev/ttyS0): cannot open: permission denied\n";
    const std::string busyLine = "COM4 (/dev/ttyS1): cannot open: held by another program\n";
    const std::string fileLine = "COM30 (/tmp/x): cannot open: not a serial device\n";
    struct Case {
        const char* what;
        bool device;      // COM5 answers the handshake
        int cancelAfter;  // ticks before the user's cancel; 0: none
        std::string stdoutText;
        std::vector<std::optional<PortRefusal>> noDevice;
    };
    const Case cases[] = {
        {"no device", false, 0, ioLine + permLine + busyLine + fileLine, {io}},
        {"a device behind the refused ports", true, 0, ioLine + permLine + busyLine, {}},
        {"cancelled in the search", false, 10, ioLine + permLine + busyLine, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefusingLink link;
        link.Refuse("COM1", io.path, io.reason, io.systemText);
        link.Refuse("COM3", "/dev/ttyS0", plat::PortOpenResult::NoPermission, "Permission denied");
        link.Refuse("COM4", "/dev/ttyS1", plat::PortOpenResult::Busy, "Device or resource busy");
        link.Refuse("COM30", "/tmp/x", plat::PortOpenResult::NotSerial);
        if (c.device) link.m_ports = {{"COM5", true}};
        RefusalOwner owner;
        RecordingView view;
        ConnectMachine machine(link, owner, view);
        machine.Begin();
        for (int tick = 1; tick < 3000 && view.m_results.empty(); ++tick) {
            if (tick == c.cancelAfter) machine.Cancel();
            events.Advance(kConnectTickMs);
        }
        EXPECT_EQ(view.m_results, std::vector<int>{plat::IDCANCEL});
        EXPECT_EQ(link.m_stdout.substr(0, link.m_stdout.find("m_readtype")), c.stdoutText);
        EXPECT_EQ(owner.m_noDevice, c.noDevice);
        // The trace window's lines stay as they were.
        EXPECT_EQ(link.m_trace.rfind("Open Uart=1\nOpen Fail\nOpen Uart=2\nOpen Fail\n", 0), 0u);
    }
}

TEST_F(ConnectRefusals, ASearchOverAbsentPortsOnlyEndsWithoutARefusal) {
    RefusingLink link;
    RefusalOwner owner;
    RecordingView view;
    ConnectMachine machine(link, owner, view);
    machine.Begin();
    for (int tick = 0; tick < 100 && view.m_results.empty(); ++tick) events.Advance(kConnectTickMs);
    EXPECT_EQ(view.m_results, std::vector<int>{plat::IDCANCEL});
    EXPECT_EQ(link.m_stdout, "");
    EXPECT_EQ(owner.m_noDevice, (std::vector<std::optional<PortRefusal>>{std::nullopt}));
}

}  // namespace
