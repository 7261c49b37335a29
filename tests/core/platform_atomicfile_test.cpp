#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/FileSizeKill.h"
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
    // The file size limit kills the writer in the middle of the write.
    const int status =
        RunWithFileSizeLimit(4096, [&] { return plat::WriteFileAtomically(path, std::string(64 * 1024, 'x')).ok; });
    ASSERT_TRUE(KilledByFileSizeLimit(status)) << status;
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

TEST_F(AtomicFile, AFailedLockLeavesNothingAndNoLocksAtAllStillWrites) {
    struct Case {
        int err;       // what every lock of a named temporary file fails with
        bool written;  // no locks at all: written unlocked
    };
    const Case cases[] = {{ENOLCK, true}, {EOPNOTSUPP, true}, {ENOSYS, true}, {ENOMEM, false}};
    for (const Case& c : cases) {
        Put("old content");
        int namedLocks = 0;
        // An unnamed file's lock fails for good, so the writer goes on with
        // a named one, as where the file system has no unnamed files either.
        const plat::FileLockHook previous = plat::SetFileLockHook([&](int fd, int) {
            struct stat st {};
            ::fstat(fd, &st);
            if (st.st_nlink == 0) {
                errno = EBADF;
                return -1;
            }
            ++namedLocks;
            errno = c.err;
            return -1;
        });
        const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
        plat::SetFileLockHook(previous);
        EXPECT_EQ(r.ok, c.written) << c.err << " " << r.reason;
        EXPECT_EQ(Contents(), c.written ? "new" : "old content") << c.err;
        EXPECT_EQ(namedLocks, 1) << c.err;  // one named file, not one per name tried
        EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"}) << c.err;
    }
}

TEST_F(AtomicFile, NamesUpToTheLengthLimitAreWritten) {
    struct Case {
        const char* what;
        std::string name;
    };
    std::string accented;  // 127 two-byte characters and "x": 255 bytes
    for (int i = 0; i < 127; ++i) accented += "\xC3\xA9";
    const Case cases[] = {
        {"247 bytes", std::string(243, 'p') + ".ind"},
        {"248 bytes", std::string(244, 'p') + ".ind"},
        {"255 bytes", std::string(251, 'p') + ".ind"},
        {"255 bytes cut inside a character", accented + "x"},
    };
    for (const Case& c : cases) {
        ASSERT_LE(c.name.size(), 255u);
        const std::string target = (dir / c.name).string();
        // Once with an unnamed temporary file, once with a named one (the
        // unnamed file's lock made to fail), whose name is noted.
        for (const bool named : {false, true}) {
            std::string tempName;
            plat::FileLockHook previous;
            if (named) {
                previous = plat::SetFileLockHook([&](int fd, int operation) {
                    struct stat st {};
                    ::fstat(fd, &st);
                    if (st.st_nlink == 0) {
                        errno = EBADF;
                        return -1;
                    }
                    tempName = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename();
                    return ::flock(fd, operation);
                });
            }
            const plat::FileWriteResult r = plat::WriteFileAtomically(target, named ? "named" : "unnamed");
            if (named) plat::SetFileLockHook(previous);
            EXPECT_TRUE(r) << c.what << ": " << r.reason;
            std::ifstream in(target, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), named ? "named" : "unnamed") << c.what;
            EXPECT_EQ(Names(), std::vector<std::string>{c.name}) << c.what;
            if (!named) continue;
            // ".<name cut at a character's start>.XXXXXX"
            ASSERT_GE(tempName.size(), 9u) << c.what;
            const std::size_t kept = tempName.size() - 8;
            EXPECT_LE(tempName.size(), 255u) << c.what;
            EXPECT_EQ(tempName.substr(0, kept + 2), "." + c.name.substr(0, kept) + ".") << c.what;
            EXPECT_TRUE(kept == c.name.size() || (c.name[kept] & 0xC0) != 0x80) << c.what << " " << kept;
        }
        fs::remove(target);
    }
}

TEST_F(AtomicFile, ASymbolicLinkIsWrittenThroughAndStays) {
    struct Case {
        const char* what;
        std::string link;    // what para0.bin points to
        std::string target;  // the file written, from the folder
        bool exists;         // the target is there before the write
    };
    const fs::path sub = dir / "sub";
    const Case cases[] = {
        {"relative", "real.bin", "real.bin", true},
        {"absolute", (dir / "real.bin").string(), "real.bin", true},
        {"into another folder", "sub/real.bin", "sub/real.bin", true},
        {"link to a link", "sub/hop", "real.bin", true},  // sub/hop -> ../real.bin
        {"dangling", "sub/new.bin", "sub/new.bin", false},
    };
    for (const Case& c : cases) {
        fs::remove_all(sub);
        fs::remove(dir / "real.bin");
        fs::remove(path);
        fs::create_directory(sub);
        fs::create_symlink("../real.bin", sub / "hop");
        if (c.exists) {
            std::ofstream(dir / c.target) << "old";
            fs::permissions(dir / c.target, fs::perms(0640));
        }
        fs::create_symlink(c.link, path);

        const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
        EXPECT_TRUE(r) << c.what << ": " << r.reason;
        ASSERT_TRUE(fs::is_symlink(path)) << c.what;
        EXPECT_EQ(fs::read_symlink(path), c.link) << c.what;
        EXPECT_EQ(Contents(), "new") << c.what;
        EXPECT_EQ(fs::status(dir / c.target).permissions(), fs::perms(c.exists ? 0640 : 0644)) << c.what;
        // No temporary file is left in either folder.
        std::vector<std::string> names = Names();
        for (const auto& e : fs::directory_iterator(sub)) names.push_back("sub/" + e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = {"para0.bin", "sub", "sub/hop", c.target};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.what;
    }
}

}  // namespace
