// The connect's search over ports that are there but refuse to open: one
// line each on standard output, and the first of them handed to the owner
// when the search finds no device; the group a refused user can join.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/PtyPair.h"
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

// A pty as a serial device; as root it is given the group dialout (as root
// made it, its group is root's).
class DevicePty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        if (::geteuid() == 0) {
            const group* dialout = ::getgrnam("dialout");
            if (!dialout) GTEST_SKIP() << "no group dialout to give the pty";
            ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), dialout->gr_gid), 0);
        }
    }
    PtyPair pty;
    const std::string path = pty.SlavePath();
};

// A pty's refusal for a permission under each mode: the node's group, by
// name, only where its mode lets the group read and write; no group for
// another reason or a node that is gone.
TEST_F(DevicePty, NamesTheDevicesGroupWhereItMayReadAndWrite) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const group* own = ::getgrgid(st.st_gid);
    const std::string name = own ? own->gr_name : std::to_string(st.st_gid);
    ASSERT_NE(st.st_gid, 0u);
    struct Case {
        mode_t mode;
        plat::PortOpenResult result;
        std::string group;
    };
    const Case cases[] = {
        {0660, plat::PortOpenResult::NoPermission, name},
        {0060, plat::PortOpenResult::NoPermission, name},
        {0600, plat::PortOpenResult::NoPermission, ""},
        {0640, plat::PortOpenResult::NoPermission, ""},
        {0620, plat::PortOpenResult::NoPermission, ""},
        {0660, plat::PortOpenResult::Busy, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << " " << int(c.result));
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const auto refusal = PortRefusalOf("COM1", path, c.result, EACCES);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->group, c.group);
    }
    const auto gone = PortRefusalOf("COM1", "/nonexistent/tty", plat::PortOpenResult::NoPermission, 0);
    EXPECT_EQ(gone->group, "");
}

// A port named by a symbolic link (a by-id name, say): the advice is the
// device node's own group; the link's own group is never looked at. As root
// the link is given another group than the node's; a user can only tell the
// two apart where the system gives pseudo-terminals a group of their own.
TEST_F(DevicePty, APortNamedByALinkGetsTheGroupOfTheDeviceNode) {
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const group* own = ::getgrgid(st.st_gid);
    const std::string name = own ? own->gr_name : std::to_string(st.st_gid);
    char folder[] = "/tmp/portlink-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string link = std::string(folder) + "/usb-serial";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(link.c_str(), static_cast<uid_t>(-1), 65534), 0);
    }
    struct stat linkSt {};
    ASSERT_EQ(::lstat(link.c_str(), &linkSt), 0);
    const auto viaLink = PortRefusalOf("COM1", link, plat::PortOpenResult::NoPermission, EACCES);
    ::unlink(link.c_str());
    ::rmdir(folder);
    if (linkSt.st_gid == st.st_gid)
        GTEST_SKIP() << "the link and the pseudo-terminal have one group here: the row cannot tell them apart";
    ASSERT_TRUE(viaLink);
    EXPECT_EQ(viaLink->group, name);
}

// The root group is never one to join; a group without a name goes by its
// number.
TEST(PortRefusalGroup, NoRootGroupAndANamelessGroupByNumber) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the pty the root group or a group without a name";
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    const std::string path = pty.SlavePath();
    gid_t nameless = 65000;
    while (nameless < 65534 && ::getgrgid(nameless)) ++nameless;
    ASSERT_EQ(::getgrgid(nameless), nullptr);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    for (const auto& [gid, expected] : {std::pair{gid_t{0}, std::string()},
                                        std::pair{nameless, std::to_string(nameless)}}) {
        ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), gid), 0);
        const auto refusal = PortRefusalOf("COM1", path, plat::PortOpenResult::NoPermission, EACCES);
        EXPECT_EQ(refusal->group, expected);
    }
}

}  // namespace
