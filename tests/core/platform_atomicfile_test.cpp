#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "core/TempFileTest.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

class AtomicFile : public TempFileTest {
protected:
    AtomicFile() : TempFileTest("atomicfile", "para0.bin") {}

    // Names in the folder: no temporary file may be left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AtomicFile, CreatesOrReplacesWithExactBytesAndKeepsThePermissions) {
    const std::string bytes("\x00\xFF\r\n[Config]\n", 13);
    plat::FileWriteResult r = plat::WriteFileAtomically(path, bytes);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_TRUE(r.reason.empty());
    EXPECT_EQ(Contents(), bytes);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));

    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(plat::WriteFileAtomically(path, "shorter"));
    EXPECT_EQ(Contents(), "shorter");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600));
    ASSERT_TRUE(plat::WriteFileAtomically(path, ""));
    EXPECT_EQ(Contents(), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
}

TEST_F(AtomicFile, FailedWriteLeavesTheOldFileUntouchedAndSaysWhy) {
    Put("old content");
    // A file size limit makes the write of the new content fail part-way.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const plat::FileWriteResult r = plat::WriteFileAtomically(path, std::string(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(r);
    EXPECT_NE(r.reason.find("cannot write " + path + ": "), std::string::npos) << r.reason;
    EXPECT_EQ(Contents(), "old content");
    EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
}

TEST_F(AtomicFile, TargetsThatCannotBeReplacedFailWithTheirReason) {
    // A folder in the way: the rename is refused, the folder stays.
    fs::create_directory(path);
    plat::FileWriteResult r = plat::WriteFileAtomically(path, "data");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason.rfind("cannot replace " + path + ": ", 0), 0u) << r.reason;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});

    // No folder to put the temporary file in.
    const std::string missing = (dir / "none" / "x.ind").string();
    r = plat::WriteFileAtomically(missing, "data");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason.rfind("cannot create a temporary file in " + (dir / "none").string(), 0), 0u)
        << r.reason;
    EXPECT_FALSE(fs::exists(missing));

    // A path that names a folder, not a file.
    EXPECT_FALSE(plat::WriteFileAtomically(dir.string() + "/", "data"));
}

TEST_F(AtomicFile, WriteProtectedTargetIsRefusedAndKept) {
    struct Case {
        fs::perms mode;
        bool written;
    };
    // No write bit at all is a read-only file, for every user.
    const Case cases[] = {{fs::perms(0444), false}, {fs::perms(0400), false}, {fs::perms(0000), false},
                          {fs::perms(0644), true},  {fs::perms(0200), true}};
    for (const Case& c : cases) {
        Put("old content");
        fs::permissions(path, c.mode);
        const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
        fs::permissions(path, fs::perms(0644));
        EXPECT_EQ(r.ok, c.written) << static_cast<int>(c.mode);
        EXPECT_EQ(Contents(), c.written ? "new" : "old content") << static_cast<int>(c.mode);
        if (!c.written) {
            EXPECT_EQ(r.reason.rfind("cannot write " + path + ": ", 0), 0u) << r.reason;
        }
        EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
    }
}

TEST_F(AtomicFile, AWriterKilledPartWayLeavesNothingThatLasts) {
    Put("old content");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file size limit kills this process in the middle of the write.
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)plat::WriteFileAtomically(path, std::string(64 * 1024, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(Contents(), "old content");
    // Where the folder takes unnamed files the kill leaves nothing at all.
    if (const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); probe >= 0) {
        ::close(probe);
        EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
    }
    ASSERT_TRUE(plat::WriteFileAtomically(path, "new"));
    EXPECT_EQ(Contents(), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
}

TEST_F(AtomicFile, OnlyOurOwnTemporariesThatNoWriterHoldsAreRemoved) {
    struct Leftover {
        const char* name;
        bool held;     // a writer still has it open and locked
        bool removed;  // what the next write of para0.bin does with it
    };
    const Leftover leftovers[] = {
        {".para0.bin.Ab3xYz", false, true},  {".para0.bin.000000", false, true},
        {".para0.bin.Qq9Qq9", true, false},  {".para1.bin.Ab3xYz", false, false},
        {".para0.bin.Ab3xY", false, false},  {".para0.bin.Ab3xYz1", false, false},
        {".para0.bin.Ab-xYz", false, false}, {"para0.bin.Ab3xYz", false, false},
    };
    std::vector<int> held;
    for (const Leftover& l : leftovers) {
        std::ofstream((dir / l.name).string()) << "partial";
        if (!l.held) continue;
        const int fd = ::open((dir / l.name).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        held.push_back(fd);
    }
    ASSERT_TRUE(plat::WriteFileAtomically(path, "data"));
    for (const int fd : held) ::close(fd);
    EXPECT_EQ(Contents(), "data");
    for (const Leftover& l : leftovers) EXPECT_EQ(fs::exists(dir / l.name), !l.removed) << l.name;
}

}  // namespace
