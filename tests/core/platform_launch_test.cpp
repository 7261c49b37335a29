/*
 * Checks the platform calls for starting a helper program and for sending standard output to a log
 * file. LaunchProgram must accept only the bare name of an executable beside the running binary,
 * and must start it with no arguments and with SIGXFSZ no longer ignored. RedirectStdoutToLog must
 * truncate the log, write it line by line, refuse anything but a regular file, make a fresh log
 * when the old one has a second hard link, work when descriptor 1 was closed, and let the program
 * run on past a file size limit. Each redirect test flushes stdout and saves descriptor 1 with dup
 * first, then flushes and puts it back with dup2, so later tests print to the real output.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/FifoWait.h"
#include "core/FileSizeKill.h"
#include "link/TraceOut.h"
#include "platform/FileSizeLimit.h"
#include "platform/Launcher.h"
#include "platform/LogRedirect.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The list covers an empty name, names with a slash or "..", and names with no executable beside
// the test binary; every one must be refused.
TEST(Launcher, RefusesNamesOutsideTheProgramFolder) {
    for (const char* name : {"", "sh", "/bin/sh", "../bin/sh", "sub/prog", "..", "a..b",
                             "no such loader.exe"})
        EXPECT_FALSE(plat::LaunchProgram(name)) << '"' << name << '"';
    // The 11-byte string holds a NUL after "ok", so a check that stops at the first NUL would see
    // only "ok"; the whole name must still be refused.
    EXPECT_FALSE(plat::LaunchProgram(std::string("ok\0/bin/sh", 11)));
}

TEST(Launcher, StartsAnExecutableNextToTheProgramByItsBareName) {
    const fs::path folder = plat::ProgramFolder();
    // The script is written to this folder, so ProgramFolder must be the folder of the running
    // executable as /proc/self/exe names it.
    ASSERT_EQ(folder, fs::path(fs::read_symlink("/proc/self/exe")).parent_path());
    const std::string tag = std::to_string(::getpid());
    const fs::path script = folder / ("loader " + tag + " v1.exe");  // blanks as in real names
    const fs::path marker = fs::temp_directory_path() / ("launched-" + tag);
    {
        // The script writes its report to a .part file and then renames it, so the marker appears
        // only when complete and the polling below never reads half a report.
        std::ofstream out(script);
        // The second line: the signals the loader starts with ignored.
        out << "#!/bin/sh\n{ echo \"$0|$#\"; grep SigIgn /proc/$$/status; } > '" << marker.string()
            << ".part'\nmv '" << marker.string() << ".part' '" << marker.string() << "'\n";
    }
    // Not executable yet: refused.
    EXPECT_FALSE(plat::LaunchProgram(script.filename().string()));
    fs::permissions(script, fs::perms::owner_all, fs::perm_options::add);
    // Started as the program starts it: with a file size limit ignored.
    plat::IgnoreFileSizeSignal();
    // SIGXFSZ is ignored here as the program ignores it, and is set back to the default right
    // after, so the rest of the test run is not affected.
    const bool launched = plat::LaunchProgram(script.filename().string());
    ::signal(SIGXFSZ, SIG_DFL);
    ASSERT_TRUE(launched);

    std::string line, ignored;
    // Waits up to 500 times 10 ms, five seconds in all, for the script to finish.
    for (int i = 0; i < 500 && !fs::exists(marker); ++i) std::this_thread::sleep_for(10ms);
    {
        std::ifstream in(marker);
        std::getline(in, line);
        std::getline(in, ignored);
    }
    fs::remove(script);
    fs::remove(marker);
    EXPECT_EQ(line, script.string() + "|0");  // run from the program folder, no arguments
    // The loader gets the system's default back at a file size limit.
    ASSERT_TRUE(ignored.starts_with("SigIgn:")) << ignored;
    // SigIgn is a hexadecimal mask in which signal n is bit n-1.
    const unsigned long long mask = std::stoull(ignored.substr(7), nullptr, 16);
    EXPECT_EQ(mask & (1ull << (SIGXFSZ - 1)), 0u) << ignored;
}

TEST(LogRedirect, StandardOutputGoesToTheTruncatedFileLineByLine) {
    const fs::path log = fs::temp_directory_path() / ("log-" + std::to_string(::getpid()) + ".txt");
    // The old text lets the check below see that the log was truncated.
    std::ofstream(log) << "old contents that must go away\n";
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_TRUE(plat::RedirectStdoutToLog(log.string()));
    // The log is read before any flush, so this line is there only if stdout is line-buffered; the
    // next one, with no newline, must not be there yet.
    std::printf("[send]a5 06 f9 03 06 08 \n");
    std::printf("[recv]len = 6");  // an unfinished line stays in the buffer
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // Flushing before dup2 sends the unfinished line into the log instead of to the restored
    // output.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(text.str(), "[send]a5 06 f9 03 06 08 \n");
    EXPECT_FALSE(plat::RedirectStdoutToLog((log.parent_path() / "no/such/dir/log.txt").string()));
    fs::remove(log);
}

TEST(LogRedirect, AnythingButARegularFileIsRefusedAndStandardOutputStays) {
    const fs::path dir = fs::temp_directory_path() / ("log-kinds-" + std::to_string(::getpid()));
    const fs::path log = dir / "log.txt", other = dir / "other.txt";
    struct Case {
        const char* what;
        void (*make)(const fs::path& log, const fs::path& other);
        const char* otherText;  // what other.txt holds before and after; null: no file
    };
    const Case cases[] = {
        {"fifo", [](const fs::path& l, const fs::path&) { ASSERT_EQ(::mkfifo(l.c_str(), 0644), 0); }, nullptr},
        {"symlink", [](const fs::path& l, const fs::path& o) {
             std::ofstream(o) << "keep me\n";
             fs::create_symlink(o.filename(), l);
         }, "keep me\n"},
        {"dangling symlink", [](const fs::path& l, const fs::path& o) { fs::create_symlink(o, l); }, nullptr},
        {"folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }, nullptr},
    };
    // Device and inode of descriptor 1 before the cases; each case must leave them unchanged.
    std::fflush(stdout);
    struct stat out {};
    ASSERT_EQ(::fstat(STDOUT_FILENO, &out), 0);
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(log, other);
        const int saved = ::dup(STDOUT_FILENO);
        ASSERT_GE(saved, 0);
        bool redirected = true;
        // Opening a fifo for writing blocks until a reader appears; the redirect must return
        // without waiting for one.
        EXPECT_TRUE(FinishesWithoutBlockingOn(log.string(), [&] {
            redirected = plat::RedirectStdoutToLog(log.string());
        })) << c.what;
        // Puts descriptor 1 back if the redirect succeeded anyway, so the expectation below fails
        // without the test's output going into the log.
        if (redirected) {
            std::fflush(stdout);
            ::dup2(saved, STDOUT_FILENO);
        }
        ::close(saved);
        EXPECT_FALSE(redirected) << c.what;
        struct stat now {};
        ASSERT_EQ(::fstat(STDOUT_FILENO, &now), 0);
        EXPECT_TRUE(now.st_dev == out.st_dev && now.st_ino == out.st_ino) << c.what;
        // The file behind a link is neither emptied nor created.
        EXPECT_EQ(fs::exists(other), c.otherText != nullptr) << c.what;
        if (c.otherText) {
            std::ifstream in(other);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), c.otherText) << c.what;
        }
    }
    fs::remove_all(dir);
}

// Both names share one inode; truncating it in place would wipe the other name's text, so each
// name must end with a link count of 1.
TEST(LogRedirect, ALogWithASecondHardLinkIsMadeAfreshAndTheOtherNameKeepsItsContent) {
    const fs::path dir = fs::temp_directory_path() / ("log-hardlink-" + std::to_string(::getpid()));
    const fs::path log = dir / "log.txt", other = dir / "copy-of-log.txt";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(other) << "an earlier run's trace\n";
    fs::create_hard_link(other, log);
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    const bool redirected = plat::RedirectStdoutToLog(log.string());
    if (redirected) {
        std::printf("[send]a5 06 f9 03 06 08 \n");
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
    }
    ::close(saved);
    ASSERT_TRUE(redirected);
    const auto text = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(text(other), "an earlier run's trace\n");
    EXPECT_EQ(text(log), "[send]a5 06 f9 03 06 08 \n");
    EXPECT_EQ(fs::hard_link_count(other), 1u);
    EXPECT_EQ(fs::hard_link_count(log), 1u);
    fs::remove_all(dir);
}

TEST(LogRedirect, StartedWithStandardOutputClosedTheLogStillGetsTheLines) {
    // A program started with its standard output closed: the log file is
    // opened as descriptor 1 itself and must stay open.
    const fs::path log = fs::temp_directory_path() / ("log-closed-" + std::to_string(::getpid()) + ".txt");
    std::fflush(stdout);
    // Flushing before fork keeps buffered output from being written twice. The child closes
    // descriptor 1, so the log's open gets the lowest free descriptor, which is 1.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(STDOUT_FILENO);
        const bool ok = plat::RedirectStdoutToLog(log.string());
        // _exit does not flush stdio, so this line reaches the file only through line buffering.
        std::printf("[send]a5 06 f9 03 06 08 \n");
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[send]a5 06 f9 03 06 08 \n");
    fs::remove(log);
}

TEST(LogRedirect, ALogPastTheFileSizeLimitStopsGrowingAndTheProgramRunsOn) {
    // Set up as the program starts, with a file size limit of 4 kB: the
    // trace lines past it are lost, the program is not.
    const fs::path log = fs::temp_directory_path() / ("log-limit-" + std::to_string(::getpid()) + ".txt");
    std::fflush(stdout);
    // Six bytes of prefix, 93 letters and a newline make 100 bytes.
    const std::string line = "[send]" + std::string(93, 'a') + "\n";  // 100 bytes
    const std::string said = AsTheProgramWithFileSizeLimit(4096, [&]() -> std::string {
        if (!plat::RedirectStdoutToLog(log.string())) return "not redirected";
        for (int i = 0; i < 100; ++i) TracePrint(line);
        return "ran on";
    });
    EXPECT_EQ(said, "ran on");
    std::error_code error;
    // The 100 lines would make 10000 bytes; the limit stops the file at 4096 bytes, which is 40
    // lines and 96 bytes of the 41st. "ran on" shows that SIGXFSZ did not end the process.
    EXPECT_EQ(fs::file_size(log, error), 4096u) << error.message();
    fs::remove(log);
}

}  // namespace
