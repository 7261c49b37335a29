/*
 * Spawns the simulator with a link path, opens that link as COM1 through the port map, writes one
 * six-byte request and expects a fixed six-byte reply. It then sends SIGTERM and requires a zero
 * exit status and the link removed. The test is skipped when the program is missing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/Launcher.h"
#include "platform/PortMap.h"
#include "platform/SerialPort.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// run.sh's use of the simulator program: start it with --link, reach it as
// COM1, stop it with SIGTERM; it must exit cleanly and take the link along.
TEST(SimulatorProgram, ServesThroughItsLinkUntilTerminated) {
    const fs::path program = fs::path(plat::ProgramFolder()) / ".." / "tools" / "sim" / "karaoke_sim";
    if (!fs::exists(program)) GTEST_SKIP() << "simulator program not built";
    // The process id keeps the link name apart from other runs of this test.
    const fs::path link = fs::temp_directory_path() / ("sim-program-" + std::to_string(::getpid()));

    const std::string programStr = program.string(), linkStr = link.string();
    char* const argv[] = {const_cast<char*>(programStr.c_str()), const_cast<char*>("--link"),
                          const_cast<char*>(linkStr.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, programStr.c_str(), nullptr, nullptr, argv, environ), 0);
    // Waits up to 500 × 10 ms, five seconds, for the link; symlink_status sees the link itself
    // even before its target exists.
    for (int i = 0; i < 500 && !fs::exists(fs::symlink_status(link)); ++i) std::this_thread::sleep_for(10ms);

    ASSERT_EQ(::setenv(plat::kComPortsEnv, linkStr.c_str(), 1), 0);
    const auto com1 = plat::ComPortPath("COM1");
    ASSERT_TRUE(com1.has_value());
    plat::SerialPort port;
    ASSERT_EQ(port.Open(*com1), plat::PortOpenResult::Opened);
    const std::uint8_t poll[] = {0xA5, 0x06, 0xF9, 0x03, 0x06, 0x08};
    ASSERT_EQ(port.Write(poll, sizeof poll), 6);
    std::vector<std::uint8_t> reply;
    std::uint8_t buf[32];
    // Collects reads until six bytes arrive or 500 tries pass, sleeping only after an empty read.
    for (int i = 0; i < 500 && reply.size() < 6; ++i) {
        const long n = port.Read(buf, sizeof buf);
        if (n > 0) reply.insert(reply.end(), buf, buf + n);
        else std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(reply, (std::vector<std::uint8_t>{0xA5, 0x06, 0xFA, 0x55, 0x00, 0x55}));

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Checks the link itself, not its target, so a dangling link still counts as left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    ::unsetenv(plat::kComPortsEnv);
}

}  // namespace
