#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Launcher.h"
#include "platform/LogRedirect.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

TEST(Launcher, RefusesNamesOutsideTheProgramFolder) {
    for (const char* name : {"", "sh", "/bin/sh", "../bin/sh", "sub/prog", "..", "a..b",
                             "no such loader.exe"})
        EXPECT_FALSE(plat::LaunchProgram(name)) << '"' << name << '"';
    EXPECT_FALSE(plat::LaunchProgram(std::string("ok\0/bin/sh", 11)));
}

TEST(Launcher, StartsAnExecutableNextToTheProgramByItsBareName) {
    const fs::path folder = plat::ProgramFolder();
    ASSERT_EQ(folder, fs::path(fs::read_symlink("/proc/self/exe")).parent_path());
    const std::string tag = std::to_string(::getpid());
    const fs::path script = folder / ("loader " + tag + " v1.exe");  // blanks as in real names
    const fs::path marker = fs::temp_directory_path() / ("launched-" + tag);
    {
        std::ofstream out(script);
        out << "#!/bin/sh\necho \"$0|$#\" > '" << marker.string() << "'\n";
    }
    // Not executable yet: refused.
    EXPECT_FALSE(plat::LaunchProgram(script.filename().string()));
    fs::permissions(script, fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(plat::LaunchProgram(script.filename().string()));

    std::string line;
    for (int i = 0; i < 500 && line.empty(); ++i) {
        std::this_thread::sleep_for(10ms);
        std::ifstream in(marker);
        std::getline(in, line);
    }
    fs::remove(script);
    fs::remove(marker);
    EXPECT_EQ(line, script.string() + "|0");  // run from the program folder, no arguments
}

TEST(LogRedirect, StandardOutputGoesToTheTruncatedFileLineByLine) {
    const fs::path log = fs::temp_directory_path() / ("log-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(log) << "old contents that must go away\n";
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_TRUE(plat::RedirectStdoutToLog(log.string()));
    std::printf("[send]a5 06 f9 03 06 08 \n");
    std::printf("[recv]len = 6");  // an unfinished line stays in the buffer
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(text.str(), "[send]a5 06 f9 03 06 08 \n");
    EXPECT_FALSE(plat::RedirectStdoutToLog((log.parent_path() / "no/such/dir/log.txt").string()));
    fs::remove(log);
}

TEST(LogRedirect, StartedWithStandardOutputClosedTheLogStillGetsTheLines) {
    // A program started with its standard output closed: the log file is
    // opened as descriptor 1 itself and must stay open.
    const fs::path log = fs::temp_directory_path() / ("log-closed-" + std::to_string(::getpid()) + ".txt");
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(STDOUT_FILENO);
        const bool ok = plat::RedirectStdoutToLog(log.string());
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

}  // namespace
