#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/SerialPort.h"

using namespace std::chrono_literals;

namespace {

constexpr plat::PortOpenResult Opened = plat::PortOpenResult::Opened;

// Opens `path` the way a program that never looks at the advisory lock
// would, with a plain open(), and closes it again; returns 0 or the errno.
// Root passes the terminal's exclusive mode, so as root the open is made by
// a child that has first become an unprivileged user.
int PlainOpen(const std::string& path) {
    if (::geteuid() != 0) {
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return errno;
        ::close(fd);
        return 0;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::_exit(fd < 0 ? errno : 0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A pseudo-terminal pair left in the default (cooked, echoing) mode, so that
// the port has to set raw mode itself.
class PtyPair : public ::testing::Test {
protected:
    int master = -1;
    std::string slavePath;

    void SetUp() override {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        slavePath = ::ptsname(master);
    }
    void TearDown() override {
        if (master >= 0) ::close(master);
    }
    std::vector<std::uint8_t> ReadMaster(std::size_t count,
                                         std::chrono::milliseconds timeout = 2s) {
        std::vector<std::uint8_t> got;
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::uint8_t buf[64];
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        while (got.size() < count && std::chrono::steady_clock::now() < end) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.insert(got.end(), buf, buf + n);
            else
                std::this_thread::sleep_for(1ms);
        }
        return got;
    }
};

TEST_F(PtyPair, OpenAppliesRaw115200EightNoneOne) {
    plat::SerialPort port;
    ASSERT_EQ(port.Open(slavePath), Opened);
    termios tio{};
    ASSERT_EQ(::tcgetattr(master, &tio), 0);
    EXPECT_EQ(::cfgetispeed(&tio), B115200);
    EXPECT_EQ(::cfgetospeed(&tio), B115200);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IXON | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(port.Open(slavePath), plat::PortOpenResult::AlreadyOpen);  // refused, still open
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(PtyPair, BytesPassUnchangedBothWaysAndEmptyReadReturnsAtOnce) {
    plat::SerialPort port;
    ASSERT_EQ(port.Open(slavePath), Opened);
    std::uint8_t buf[32];
    EXPECT_EQ(port.Read(buf, sizeof buf), 0);  // nothing waiting: returns, does not block

    // Bytes a terminal would translate or act on: CR, LF, ^C, ^S, DEL, 0xFF.
    const std::vector<std::uint8_t> frame{0xA5, 0x0D, 0x0A, 0x03, 0x13, 0x7F, 0xFF, 0x00};
    ASSERT_EQ(port.Write(frame.data(), frame.size()), static_cast<long>(frame.size()));
    EXPECT_EQ(ReadMaster(frame.size()), frame);

    ASSERT_EQ(::write(master, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    std::vector<std::uint8_t> got;
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (got.size() < frame.size() && std::chrono::steady_clock::now() < end) {
        const long n = port.Read(buf, sizeof buf);
        ASSERT_GE(n, 0);
        got.insert(got.end(), buf, buf + n);
    }
    EXPECT_EQ(got, frame);
    // Nothing was echoed back to the device side (an echo would be waiting
    // by the time the port has read the bytes).
    EXPECT_TRUE(ReadMaster(1, 50ms).empty());
}

TEST_F(PtyPair, OpenPortIsBusyForEveryOtherOpenUntilClosed) {
    plat::SerialPort first;
    plat::SerialPort second;
    ASSERT_EQ(first.Open(slavePath), Opened);
    EXPECT_EQ(second.Open(slavePath), plat::PortOpenResult::Busy);
    EXPECT_FALSE(second.IsOpen());
    first.Close();
    EXPECT_EQ(second.Open(slavePath), Opened);
}

TEST_F(PtyPair, ProgramIgnoringTheLockCannotOpenThePortUntilClosed) {
    ASSERT_EQ(::chmod(slavePath.c_str(), 0666), 0);  // any user may open it but for the port
    ASSERT_EQ(PlainOpen(slavePath), 0);
    plat::SerialPort port;
    ASSERT_EQ(port.Open(slavePath), Opened);
    EXPECT_EQ(PlainOpen(slavePath), EBUSY);
    port.Close();
    EXPECT_EQ(PlainOpen(slavePath), 0);
}

// Each reason an open fails for, as the port reports it. Nobody but root
// may open a terminal of mode 0000; as root, a child that has become an
// unprivileged user tries.
TEST_F(PtyPair, OpenReportsWhyItFailed) {
    const auto notPermitted = [&]() -> plat::PortOpenResult {
        struct stat st {};
        if (::stat(slavePath.c_str(), &st) != 0 || ::chmod(slavePath.c_str(), 0) != 0) return Opened;
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(255);
            plat::SerialPort port;
            ::_exit(static_cast<int>(port.Open(slavePath)));
        }
        int status = 0;
        const bool exited = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status);
        ::chmod(slavePath.c_str(), st.st_mode & 07777);
        return exited ? static_cast<plat::PortOpenResult>(WEXITSTATUS(status)) : Opened;
    };
    struct Case {
        const char* what;
        std::function<plat::PortOpenResult()> open;
        plat::PortOpenResult expected;
    };
    plat::SerialPort holder;
    const Case cases[] = {
        {"missing", [] { return plat::SerialPort().Open("/nonexistent/tty"); }, plat::PortOpenResult::Missing},
        {"not a terminal", [] { return plat::SerialPort().Open("/dev/null"); }, plat::PortOpenResult::NotSerial},
        {"not permitted", notPermitted, plat::PortOpenResult::NoPermission},
        {"held by another port",
         [&] {
             if (holder.Open(slavePath) != Opened) return Opened;
             return plat::SerialPort().Open(slavePath);
         },
         plat::PortOpenResult::Busy},
    };
    for (const Case& c : cases) EXPECT_EQ(c.open(), c.expected) << c.what;
}

// The serial core registers legacy ports without a UART behind them and
// answers EIO there: no device, like a name without one, not a failure the
// user must act on.
TEST(SerialPort, ATerminalWithoutHardwareCountsAsMissing) {
    EXPECT_EQ(plat::PortOpenResultOfErrno(EIO), plat::PortOpenResult::Missing);
    EXPECT_EQ(plat::PortOpenResultOfErrno(ENOENT), plat::PortOpenResult::Missing);
    EXPECT_EQ(plat::PortOpenResultOfErrno(EINVAL), plat::PortOpenResult::Failed);
}

TEST(SerialPort, RefusesWhatIsNotATerminalAndReportsClosedState) {
    plat::SerialPort port;
    EXPECT_EQ(port.Open("/nonexistent/tty"), plat::PortOpenResult::Missing);
    EXPECT_EQ(port.Open("/dev/null"), plat::PortOpenResult::NotSerial);
    EXPECT_FALSE(port.IsOpen());
    std::uint8_t b = 0;
    EXPECT_EQ(port.Read(&b, 1), -1);
    EXPECT_EQ(port.Write(&b, 1), -1);
    port.Close();  // harmless when closed
}

}  // namespace
