// A serial port that exists but may not be opened, through the real port
// object, the connect's state machine and the shell: its line in the trace
// that goes to log.txt, the box that ends a connect from the menu, the
// automatic connects that show no box, and the keep-alive's reopen that
// traces a refusal once.
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/LinkSupervisor.h"
#include "app/ReplyDispatcher.h"
#include "controls/Messages.h"
#include "core/ConnectScripted.h"
#include "core/FakeShell.h"
#include "core/PtyPair.h"
#include "core/RefusingLink.h"
#include "link/ConnectMachine.h"
#include "link/DeviceFrame.h"
#include "link/SetUpConnectLink.h"
#include "link/TraceOut.h"
#include "platform/PortMap.h"
#include "platform/SerialPort.h"
#include "res/ControlIds.h"

namespace {

constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 65533;

// Runs `work`; when `asNobody` and root, on a thread that first becomes the
// unprivileged user kNobody (the raw system calls change the calling thread
// only, so the test itself stays root). False when that thread could not
// give up root.
bool RunAs(bool asNobody, const std::function<void()>& work) {
    bool dropped = !asNobody || ::geteuid() != 0;
    std::thread worker([&] {
        if (!dropped) {
            dropped = ::syscall(SYS_setgroups, 0, nullptr) == 0 &&
                      ::syscall(SYS_setresgid, kNobody, kNobody, kNobody) == 0 &&
                      ::syscall(SYS_setresuid, kNobody, kNobody, kNobody) == 0;
            if (!dropped) return;
        }
        work();
    });
    worker.join();
    return dropped;
}

// The connect dialog as the window runs it: the state machine over the
// set-up page's port object, with the shell as its owner, ticked until it
// ends. Returns its result.
int RunConnectMachine(FakeShell& f) {
    SetUpConnectLink link(f.setUp.m_uart, f.setUp);
    RecordingView view;
    ConnectMachine machine(link, f.shell, view);
    machine.Begin();
    for (int tick = 0; tick < 5000 && view.m_results.empty(); ++tick) machine.OnTimer(IDT_CONNECT);
    return view.m_results.empty() ? -1 : view.m_results.front();
}

class PortRefusalTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.Start();
        f.shell.KillTimer(IDT_AUTO_CONNECT);
        f.view.onConnect = [this] { return RunConnectMachine(f); };
        ASSERT_TRUE(pty.Ok());
        ASSERT_TRUE(other.Ok());
        std::ofstream(file) << "a regular file\n";
    }
    void TearDown() override {
        ::unsetenv(plat::kComPortsEnv);
        std::filesystem::remove(file);
    }
    static void MapPorts(const std::string& value) { ::setenv(plat::kComPortsEnv, value.c_str(), 1); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const FakeView::Box& box : f.view.boxes) texts.push_back(box.text);
        return texts;
    }

    FakeShell f;
    PtyPair pty;
    PtyPair other;
    const std::string file = (std::filesystem::path(f.configPath).parent_path() / "not-a-port").string();
};

// Each reason, as the trace line and the box of a menu connect (Chinese,
// then English) tell it; a port that is not there says nothing. For the
// permission, as root the ptys belong to another user and the connect runs
// as a third: one pty with mode 0600 and the root group, one with mode 0660
// and the group dialout, which the box names. As an ordinary user the
// first pty's mode is 0000 and the second's 0060 (its group is the user's
// own): both stop their owner just the same.
TEST_F(PortRefusalTest, EachRefusedPortHasItsTraceLineAndTheMenuConnectItsBox) {
    plat::SerialPort holder;
    ASSERT_EQ(holder.Open(other.SlavePath()), plat::PortOpenResult::Opened);
    PtyPair grouped;
    ASSERT_TRUE(grouped.Ok());
    const char* forbiddenPath = pty.SlavePath().c_str();
    const char* groupedPath = grouped.SlavePath().c_str();
    if (::geteuid() == 0) {
        const group* dialout = ::getgrnam("dialout");
        ASSERT_EQ(::chown(forbiddenPath, kOtherUser, 0), 0);
        ASSERT_EQ(::chmod(forbiddenPath, 0600), 0);
        ASSERT_EQ(::chown(groupedPath, kOtherUser, dialout ? dialout->gr_gid : kOtherUser), 0);
        ASSERT_EQ(::chmod(groupedPath, 0660), 0);
    } else {
        ASSERT_EQ(::chmod(forbiddenPath, 0), 0);
        ASSERT_EQ(::chmod(groupedPath, 0060), 0);
    }
    struct stat st {};
    ASSERT_EQ(::stat(groupedPath, &st), 0);
    const group* named = ::getgrgid(st.st_gid);
    const std::string groupName = named ? named->gr_name : std::to_string(st.st_gid);
    const std::string forbidden = pty.SlavePath();
    const std::string grantedToGroup = grouped.SlavePath();
    const std::string held = other.SlavePath();
    struct Case {
        const char* what;
        bool asNobody;
        std::string ports;  // KARAOKE_COM_PORTS
        std::vector<std::string> lines;
        std::string zh, en;  // the box ("" none)
    };
    const Case cases[] = {
        {"permission, the group may not use the port", true, forbidden,
         {"COM1 (" + forbidden + "): cannot open: permission denied\n"},
         "未找到设备。无法打开端口 COM1（" + forbidden + "）：没有访问权限。\n"
         "需要由管理员为当前用户授予该设备的读写权限。",
         "No device was found. The port COM1 (" + forbidden + ") could not be opened: "
         "permission denied.\nThe administrator must give your user read and write access to "
         "the device."},
        {"permission, the group may read and write", true, grantedToGroup,
         {"COM1 (" + grantedToGroup + "): cannot open: permission denied\n"},
         "未找到设备。无法打开端口 COM1（" + grantedToGroup + "）：没有访问权限。\n"
         "请将当前用户加入拥有该设备的用户组 " + groupName + "，然后注销并重新登录。",
         "No device was found. The port COM1 (" + grantedToGroup + ") could not be opened: "
         "permission denied.\nAdd your user to the group " + groupName + ", which owns the device, "
         "then log out and log in again."},
        {"held by another port", false, held,
         {"COM1 (" + held + "): cannot open: held by another program\n"},
         "未找到设备。无法打开端口 COM1（" + held + "）：端口已被其他程序占用。\n"
         "请关闭占用该端口的程序，然后重新连接。",
         "No device was found. The port COM1 (" + held + ") could not be opened: it is held by "
         "another program.\nClose the other program, then connect again."},
        {"regular file", false, file,
         {"COM1 (" + file + "): cannot open: not a serial device\n"},
         "未找到设备。无法打开端口 COM1（" + file + "）：不是串口设备。\n"
         "请检查端口设置（KARAOKE_COM_PORTS）。",
         "No device was found. The port COM1 (" + file + ") could not be opened: it is not a "
         "serial device.\nCheck the port setting (KARAOKE_COM_PORTS)."},
        {"two refused ports: the box names the first", false, ":" + file + "::" + held,
         {"COM2 (" + file + "): cannot open: not a serial device\n",
          "COM4 (" + held + "): cannot open: held by another program\n"},
         "未找到设备。无法打开端口 COM2（" + file + "）：不是串口设备。\n"
         "请检查端口设置（KARAOKE_COM_PORTS）。",
         "No device was found. The port COM2 (" + file + ") could not be opened: it is not a "
         "serial device.\nCheck the port setting (KARAOKE_COM_PORTS)."},
        {"missing", false, "/nonexistent/tty", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapPorts(c.ports);
        f.view.boxes.clear();
        std::vector<std::string> lines;
        const bool ran = RunAs(c.asNobody, [&] {
            ScopedTraceCapture trace;
            for (const int lang : {0, 1}) {
                f.shell.m_nLanguage = lang;
                f.shell.OnCommand(ID_MENU_CONNECT);
            }
            // The port lines only: run as another user, the connect's
            // record file in the test's folder fails and is traced too.
            for (const std::string& line : trace.Lines())
                if (line.starts_with("COM")) lines.push_back(line);
        });
        ASSERT_TRUE(ran) << "could not become user " << kNobody;
        EXPECT_EQ(f.shell.Replies().m_nLastConnectResult, plat::IDCANCEL);
        // Each connect traces each refused port once.
        std::vector<std::string> twice = c.lines;
        twice.insert(twice.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(lines, twice);
        if (c.zh.empty()) {
            EXPECT_TRUE(f.view.boxes.empty());
            continue;
        }
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.zh, c.en}));
        ASSERT_EQ(f.view.boxes.size(), 2u);
        EXPECT_EQ(f.view.boxes[0].langId, 0x0804);
        EXPECT_EQ(f.view.boxes[1].langId, 0x0409);
        EXPECT_EQ(f.view.boxes[1].caption, c.lines.front().substr(0, 4));  // the port: "COM1", "COM2"
        EXPECT_EQ(f.view.boxes[1].type, unsigned(plat::MB_OK | plat::MB_ICONWARNING));
    }
}

// Any other failure names the system's own error text and asks to check
// the device and the port setting.
TEST_F(PortRefusalTest, AnyOtherFailureShowsTheSystemsErrorText) {
    f.view.onConnect = [this] {
        RefusingLink link;
        link.Refuse("COM2", "/dev/ttyUSB1", plat::PortOpenResult::Failed, "Input/output error");
        RecordingView view;
        ConnectMachine machine(link, f.shell, view);
        machine.Begin();
        for (int tick = 0; tick < 100 && view.m_results.empty(); ++tick) machine.OnTimer(IDT_CONNECT);
        return view.m_results.front();
    };
    for (const int lang : {0, 1}) {
        f.shell.m_nLanguage = lang;
        f.shell.OnCommand(ID_MENU_CONNECT);
    }
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "未找到设备。无法打开端口 COM2（/dev/ttyUSB1）：Input/output error。\n"
                              "请检查设备和端口设置（KARAOKE_COM_PORTS），然后重新连接。",
                              "No device was found. The port COM2 (/dev/ttyUSB1) could not be opened: "
                              "Input/output error.\nCheck the device and the port setting "
                              "(KARAOKE_COM_PORTS), then connect again."}));
}

// Every language names the group to join as it stands (a "%2" in it
// stays), and has its own advice where there is no group to join.
TEST(PortRefusedTextTest, EveryLanguageNamesTheGroupToJoin) {
    PortRefusal refusal{"COM1", "/dev/ttyUSB0", plat::PortOpenResult::NoPermission, "Permission denied",
                        "dial%2out"};
    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE(lang);
        const std::string join = PortRefusedText(refusal, lang);
        const std::string advice = join.substr(join.find('\n') + 1);
        EXPECT_NE(advice.find("dial%2out"), std::string::npos) << advice;
        refusal.group.clear();
        const std::string none = PortRefusedText(refusal, lang);
        EXPECT_EQ(none.substr(0, none.find('\n')), join.substr(0, join.find('\n')));
        EXPECT_NE(none, join);
        EXPECT_EQ(none.find('%'), std::string::npos) << none;
        refusal.group = "dial%2out";
    }
}

// The connect at start and the one after a group load or factory reset
// (both WM_AUTO_CONNECT) leave the trace line and no box: a machine whose
// only ports are refused is not interrupted at every start.
TEST_F(PortRefusalTest, AutomaticConnectsTraceTheRefusedPortWithoutABox) {
    MapPorts(file);
    const std::string line = "COM1 (" + file + "): cannot open: not a serial device\n";
    ScopedTraceCapture trace;
    f.shell.SetTimer(IDT_AUTO_CONNECT, kAutoConnectMs);  // as the start arms it
    f.Advance(kAutoConnectMs);
    EXPECT_EQ(f.shell.Replies().m_nConnects, 1);
    f.shell.PostMessage(WM_AUTO_CONNECT);  // as the group load posts it
    f.Advance(0);
    EXPECT_EQ(f.shell.Replies().m_nConnects, 2);
    EXPECT_EQ(f.shell.Replies().m_nLastConnectResult, plat::IDCANCEL);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{line, line}));
    EXPECT_TRUE(f.view.boxes.empty());
    // A menu connect after them still has its box.
    f.shell.OnCommand(ID_MENU_CONNECT);
    EXPECT_EQ(f.view.boxes.size(), 1u);
}

// After a menu connect that met a refused port and found no device (its
// box), a connect that finds the device behind a refused port, and one the
// user cancels, end without a box; the device's port is the keep-alive's.
TEST_F(PortRefusalTest, NoBoxWhenTheDeviceWasFoundOrTheUserCancelled) {
    MapPorts(file);
    f.shell.OnCommand(ID_MENU_CONNECT);
    ASSERT_EQ(f.view.boxes.size(), 1u);
    f.view.boxes.clear();

    MapPorts(file + ":" + pty.SlavePath());
    f.view.onConnect = [this] {
        SetUpConnectLink link(f.setUp.m_uart, f.setUp);
        RecordingView view;
        ConnectMachine machine(link, f.shell, view);
        machine.Begin();
        for (int tick = 0; tick < 5000 && view.m_results.empty(); ++tick) {
            // COM2 has opened: the device sends a status report, which is
            // all the handshake asks for, and then falls silent.
            if (machine.m_nStep == ConnectMachine::StepHandshake && tick < 20 && !link.FrameReady()) {
                std::vector<BYTE> status{0xA5, 0x06, 0xFA, 0x55, 0x00, 0x00};
                SealFrame(status.data());
                EXPECT_TRUE(pty.Send(status));
                EXPECT_TRUE(WaitFor([&] { return link.FrameReady(); }));
            }
            machine.OnTimer(IDT_CONNECT);
        }
        return view.m_results.empty() ? -1 : view.m_results.front();
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    EXPECT_EQ(f.shell.m_nComPort, 2);
    EXPECT_TRUE(f.view.boxes.empty());
    f.view.boxes.clear();
    f.setUp.m_uart.Close();

    MapPorts(file);
    f.view.onConnect = [this] {
        SetUpConnectLink link(f.setUp.m_uart, f.setUp);
        RecordingView view;
        ConnectMachine machine(link, f.shell, view);
        machine.Begin();
        for (int tick = 0; tick < 10; ++tick) machine.OnTimer(IDT_CONNECT);
        machine.Cancel();  // Escape, after COM1 was refused
        return view.m_results.front();
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    EXPECT_TRUE(f.view.boxes.empty());
}

// The keep-alive reopens a silent port at every tick: a refusal that stays
// the same is traced once; a new reason, or the same one after the port
// opened in between (by a reopen or a connect), is traced again.
TEST_F(PortRefusalTest, KeepAliveTracesARefusedReopenOncePerRefusal) {
    plat::SerialPort holder;
    ASSERT_EQ(holder.Open(other.SlavePath()), plat::PortOpenResult::Opened);
    const std::string busy = "COM1 (" + other.SlavePath() + "): cannot open: held by another program\n";
    const std::string notSerial = "COM1 (" + file + "): cannot open: not a serial device\n";
    f.shell.m_nComPort = 1;
    f.shell.Link().StartKeepAlive();
    ScopedTraceCapture trace;
    const auto ticks = [&](int n) { f.Advance(std::uint64_t(n) * kKeepAliveMs); };

    MapPorts(other.SlavePath());
    ticks(6);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{busy}));
    MapPorts(file);  // another reason
    ticks(4);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{busy, notSerial}));
    MapPorts(pty.SlavePath());
    ticks(1);  // opens: the refusal is over
    EXPECT_TRUE(f.setUp.m_uart.IsOpen());
    MapPorts(file);
    ticks(kReopenCountdown + 6);  // the countdown after the open, then reopens
    EXPECT_EQ(trace.LinesStartingWith("COM1"), (std::vector<std::string>{busy, notSerial, notSerial}));
    // A connect opens the port; once the device has gone again, the same
    // refusal of the reopen is news again.
    MapPorts(pty.SlavePath());
    f.view.onConnect = [this] {
        EXPECT_EQ(f.setUp.m_uart.Open("COM1"), 1);
        return plat::IDOK;
    };
    f.shell.OnCommand(ID_MENU_CONNECT);
    f.setUp.m_uart.Close();
    MapPorts(file);
    ticks(kConnectCountdown + 6);
    EXPECT_EQ(trace.LinesStartingWith("COM1"),
              (std::vector<std::string>{busy, notSerial, notSerial, notSerial}));
    f.setUp.m_uart.Close();
}

}  // namespace
