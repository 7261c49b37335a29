#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/FileSizeKill.h"
#include "core/AtomicFileTest.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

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
    // A file size limit makes the write of the new content fail part way,
    // in a process set up as the program is (the limit fails the write, it
    // does not kill): once with an unnamed temporary file, once with a
    // named one, and once in place (the replacement refused an attribute),
    // where the growth is cut back.
    enum Way { Unnamed, Named, InPlace };
    for (const Way way : {Unnamed, Named, InPlace}) {
        SCOPED_TRACE(way == Unnamed ? "unnamed temporary" : way == Named ? "named temporary" : "in place");
        Put("old content");
        if (way == InPlace) {
            ASSERT_EQ(::setxattr(path.c_str(), "user.note", "mine", 4, 0), 0) << std::strerror(errno);
        }
        const std::string said = AsTheProgramWithFileSizeLimit(4096, [&] {
            std::optional<NamedTemporaryOnly> onlyNamed;
            if (way == Named) onlyNamed.emplace();
            std::optional<RefusedOwnership> refuse;
            if (way == InPlace) refuse.emplace(std::vector<std::string>{"user.note"});
            const plat::FileWriteResult r = plat::WriteFileAtomically(path, std::string(64 * 1024, 'x'));
            std::string names;
            for (const std::string& name : Names()) names += name + " ";
            // A named file was made; in place, nothing but the file.
            const bool wayTaken = way == Named     ? !onlyNamed->tempName.empty()
                                  : way == InPlace ? refuse->refusals == 1
                                                   : true;
            return (r.ok ? "written" : r.reason) + "|" + Contents() + "|" + names + (wayTaken ? "" : "way not taken");
        });
        EXPECT_EQ(said, "cannot write " + path + ": " + std::strerror(EFBIG) + "|old content|para0.bin ");
        EXPECT_EQ(Contents(), "old content");
        fs::remove(path);
    }
}

TEST_F(AtomicFile, TargetsThatCannotBeReplacedFailWithTheirReason) {
    // Anything but a regular file, at the name or at the end of a link to
    // it, is someone else's: refused with what it is, and left as it is.
    enum Kind { Folder, Fifo, Socket, Device };
    struct Case {
        Kind kind;
        bool behindLink;
        const char* why;
    };
    const Case cases[] = {
        {Folder, false, "a folder"}, {Fifo, false, "a FIFO"},  {Socket, false, "a socket"},
        {Device, false, "a device"}, {Folder, true, "a folder"}, {Fifo, true, "a FIFO"},
        {Socket, true, "a socket"},  {Device, true, "a device"},
    };
    std::string skipped;  // why the device rows did not run
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.why) + (c.behindLink ? " behind a link" : ""));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string thing = c.behindLink ? (dir / "thing").string() : path;
        int sock = -1;
        switch (c.kind) {
        case Folder: fs::create_directory(thing); break;
        case Fifo: ASSERT_EQ(::mkfifo(thing.c_str(), 0644), 0); break;
        case Socket: {
            // Bound by its name in the folder, which fits a socket's address
            // however long the temporary folder's path is.
            sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ASSERT_GE(sock, 0);
            const std::string name = fs::path(thing).filename();
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::memcpy(addr.sun_path, name.c_str(), name.size() + 1);
            const int cwd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(cwd, 0);
            ASSERT_EQ(::chdir(dir.c_str()), 0);
            const int bound = ::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
            const int err = errno;
            ASSERT_EQ(::fchdir(cwd), 0);
            ::close(cwd);
            ASSERT_EQ(bound, 0) << std::strerror(err);
            break;
        }
        case Device:
            // A node of its own in the test's folder (the null device's
            // numbers), never the system's: only root may make one.
            if (::mknod(thing.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
                skipped = std::string("no device node: ") + std::strerror(errno);
                continue;
            }
            break;
        }
        if (c.behindLink) fs::create_symlink("thing", path);
        struct stat before {};
        ASSERT_EQ(::lstat(thing.c_str(), &before), 0);
        const std::vector<std::string> names = Names();

        const plat::FileWriteResult r = plat::WriteFileAtomically(path, "data");
        if (sock >= 0) ::close(sock);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.reason, "cannot write " + path + ": " + c.why + ", not a regular file");
        struct stat after {};
        ASSERT_EQ(::lstat(thing.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(fs::is_symlink(path), c.behindLink);
        EXPECT_EQ(Names(), names);  // no temporary file left
    }

    // No folder to put the temporary file in: the reason names the file,
    // then the folder.
    const std::string missing = (dir / "none" / "x.ind").string();
    plat::FileWriteResult r = plat::WriteFileAtomically(missing, "data");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "cannot write " + missing + ": cannot create a temporary file in " +
                            (dir / "none").string() + ": " + std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists(missing));

    // A path that names a folder, not a file.
    EXPECT_FALSE(plat::WriteFileAtomically(dir.string() + "/", "data"));
    if (!skipped.empty()) GTEST_SKIP() << "the device rows (every other row passed): " << skipped;
}

TEST_F(AtomicFile, OnlyThePermissionBitsGoOverAndANewFileHonoursTheUmask) {
    struct Case {
        const char* what;
        mode_t umask;
        int oldMode;  // -1: no file before the write
        fs::perms mode;
    };
    const Case cases[] = {
        {"new, umask 022", 022, -1, fs::perms(0644)},
        {"new, umask 077", 077, -1, fs::perms(0600)},
        {"new, umask 002", 002, -1, fs::perms(0664)},
        {"0600 kept", 022, 0600, fs::perms(0600)},
        {"0666 kept under umask 077", 077, 0666, fs::perms(0666)},
        {"set-user-ID 4755 written as 0755", 022, 04755, fs::perms(0755)},
        {"set-group-ID and sticky 3775 written as 0775", 022, 03775, fs::perms(0775)},
    };
    for (const Case& c : cases) {
        // Once with an unnamed temporary file, once with a named one.
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (named ? ", named temporary" : ""));
            fs::remove(path);
            if (c.oldMode >= 0) {
                Put("old");
                ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.oldMode)), 0);
            }
            ::umask(c.umask);
            std::optional<NamedTemporaryOnly> onlyNamed;
            if (named) onlyNamed.emplace();
            const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
            onlyNamed.reset();
            ::umask(022);
            EXPECT_TRUE(r) << r.reason;
            EXPECT_EQ(Contents(), "new");
            EXPECT_EQ(fs::status(path).permissions(), c.mode);
            EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
        }
    }
}

TEST_F(AtomicFile, AFifoMadeAtTheNameWhileTheFileIsWrittenIsLeftAndTheWriteRefused) {
    // The lock of the temporary file comes after every check of the target:
    // a FIFO made there then must still not be replaced.
    for (const bool existing : {true, false}) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(existing ? "over a file" : "at a missing name") +
                         (named ? ", named temporary" : ""));
            fs::remove_all(dir);
            fs::create_directories(dir);
            if (existing) Put("old");
            bool made = false;
            const plat::FileLockHook previous = plat::SetFileLockHook([&](int fd, int operation) {
                struct stat st {};
                ::fstat(fd, &st);
                if (named && st.st_nlink == 0) {
                    errno = EBADF;
                    return -1;
                }
                if (!made) {
                    ::unlink(path.c_str());
                    made = ::mkfifo(path.c_str(), 0644) == 0;
                }
                return ::flock(fd, operation);
            });
            const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
            plat::SetFileLockHook(previous);
            ASSERT_TRUE(made);
            EXPECT_FALSE(r);
            EXPECT_EQ(r.reason, "cannot write " + path + ": a FIFO, not a regular file");
            struct stat st {};
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
            EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
        }
    }
}

TEST_F(AtomicFile, WriteProtectedTargetIsRefusedAndKept) {
    struct Case {
        fs::perms mode;
        bool written;
    };
    // No write bit at all is a read-only file, for every user. A write bit
    // of the group or of others only lets root write (the owner's bits
    // apply to an ordinary owner).
    const bool root = ::geteuid() == 0;
    const Case cases[] = {{fs::perms(0444), false}, {fs::perms(0400), false}, {fs::perms(0000), false},
                          {fs::perms(0644), true},  {fs::perms(0200), true},  {fs::perms(0060), root},
                          {fs::perms(0006), root}};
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
    // Once with an unnamed temporary file, once with a named one, as where
    // the file system has no unnamed files, and once in place (the
    // replacement refused an attribute).
    enum Way { Unnamed, Named, InPlace };
    for (const Way way : {Unnamed, Named, InPlace}) {
        SCOPED_TRACE(way == Unnamed ? "unnamed temporary" : way == Named ? "named temporary" : "in place");
        const std::string old = "old content";
        Put(old);
        if (way == InPlace) {
            ASSERT_EQ(::setxattr(path.c_str(), "user.note", "mine", 4, 0), 0) << std::strerror(errno);
        }
        // The file size limit kills the writer in the middle of the write.
        const int status = RunWithFileSizeLimit(4096, [&] {
            std::optional<NamedTemporaryOnly> onlyNamed;
            if (way == Named) onlyNamed.emplace();
            std::optional<RefusedOwnership> refuse;
            if (way == InPlace) refuse.emplace(std::vector<std::string>{"user.note"});
            return plat::WriteFileAtomically(path, std::string(64 * 1024, 'x')).ok;
        });
        ASSERT_TRUE(KilledByFileSizeLimit(status)) << status;
        // In place the kill comes while the file grows: the old content is
        // whole, followed by the part of the new content's end that fitted.
        EXPECT_EQ(Contents(), way == InPlace ? old + std::string(4096 - old.size(), 'x') : old);
        const std::vector<std::string> left = Names();
        if (way == Named) {
            // The named file stays, with the mark, until the next write.
            ASSERT_EQ(left.size(), 2u);
            EXPECT_EQ(left[0].rfind(".para0.bin." + std::string(kMark), 0), 0u) << left[0];
        } else if (const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
                   probe >= 0 || way == InPlace) {
            // Where the folder takes unnamed files the kill leaves nothing at all.
            if (probe >= 0) ::close(probe);
            EXPECT_EQ(left, std::vector<std::string>{"para0.bin"});
        }
        ASSERT_TRUE(plat::WriteFileAtomically(path, "new"));
        EXPECT_EQ(Contents(), "new");
        EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
        fs::remove(path);
    }
}

TEST_F(AtomicFile, LinkChainsAreWrittenThroughUpToFortyLinks) {
    // para0.bin -> l1 -> ... -> real.bin: as many links in all as the
    // system itself follows are written through; one more is refused.
    struct Case {
        int links;
        bool written;
    };
    const Case cases[] = {{39, true}, {40, true}, {41, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.links) + " links");
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "real.bin") << "old";
        std::string next = "real.bin";
        for (int i = c.links - 1; i >= 1; --i) {
            const std::string name = "l" + std::to_string(i);
            fs::create_symlink(next, dir / name);
            next = name;
        }
        fs::create_symlink(next, path);

        const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
        EXPECT_EQ(r.ok, c.written) << r.reason;
        std::ifstream in(dir / "real.bin");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), c.written ? "new" : "old");
        if (!c.written) {
            EXPECT_EQ(r.reason, "cannot write " + path + ": " + std::strerror(ELOOP));
        }
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), c.links + 1);
    }
}

TEST_F(AtomicFile, OnlyOurOwnTemporariesThatNoWriterHoldsAreRemoved) {
    enum Kind { File, Fifo, OtherUsersFile };
    struct Leftover {
        std::string name;
        bool held;     // a writer still has it open and locked
        bool removed;  // what the next write of para0.bin does with it
        Kind kind = File;
    };
    const std::string ours = ".para0.bin." + std::string(kMark);
    const Leftover leftovers[] = {
        // Ours, left by a writer that was killed: removed.
        {ours + "Ab3xYz", false, true},
        {ours + "000000", false, true},
        // Ours, but a writer still has it.
        {ours + "Qq9Qq9", true, false},
        // Another target's, or not quite our pattern.
        {".para1.bin.karaoke-tuner-Ab3xYz", false, false},
        {ours + "Ab3xY", false, false},
        {ours + "Ab3xYz1", false, false},
        {ours + "Ab-xYz", false, false},
        // A user's files and another tool's temporaries without the mark.
        {".para0.bin.backup", false, false},
        {".para0.bin.v2copy", false, false},
        {".para0.bin.Ab3xYz", false, false},
        {".para0.bin.000000", false, false},
        {"para0.bin.Ab3xYz", false, false},
        // Our mark, but a FIFO, or another user's file (as root).
        {ours + "F1f0F1", false, false, Fifo},
        {ours + "0ther0", false, false, OtherUsersFile},
    };
    std::string skipped;  // why the other user's row did not run
    std::vector<int> held;
    for (const Leftover& l : leftovers) {
        const fs::path name = dir / l.name;
        if (l.kind == Fifo) {
            ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
            continue;
        }
        std::ofstream(name.string()) << "partial";
        if (l.kind == OtherUsersFile && ::geteuid() == 0) {
            ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
        }
        if (l.kind == OtherUsersFile && ::geteuid() != 0) {
            skipped = "another user's file needs root";
            fs::remove(name);
        }
        if (!l.held) continue;
        const int fd = ::open((dir / l.name).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        held.push_back(fd);
    }
    ASSERT_TRUE(plat::WriteFileAtomically(path, "data"));
    for (const int fd : held) ::close(fd);
    EXPECT_EQ(Contents(), "data");
    for (const Leftover& l : leftovers) {
        if (l.kind == OtherUsersFile && !skipped.empty()) continue;
        EXPECT_EQ(fs::exists(fs::symlink_status(dir / l.name)), !l.removed) << l.name;
    }
    if (!skipped.empty()) GTEST_SKIP() << "one row (every other row passed): " << skipped;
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
        {"233 bytes", std::string(229, 'p') + ".ind"},
        {"234 bytes", std::string(230, 'p') + ".ind"},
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
            std::optional<NamedTemporaryOnly> onlyNamed;
            if (named) onlyNamed.emplace();
            const plat::FileWriteResult r = plat::WriteFileAtomically(target, named ? "named" : "unnamed");
            EXPECT_TRUE(r) << c.what << ": " << r.reason;
            std::ifstream in(target, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), named ? "named" : "unnamed") << c.what;
            EXPECT_EQ(Names(), std::vector<std::string>{c.name}) << c.what;
            if (!named) continue;
            // ".<name cut at a character's start>.<mark>XXXXXX"
            const std::string tempName = onlyNamed->tempName;
            const std::size_t extra = 2 + kMark.size() + 6;
            ASSERT_GE(tempName.size(), extra + 1) << c.what;
            const std::size_t kept = tempName.size() - extra;
            EXPECT_LE(tempName.size(), 255u) << c.what;
            EXPECT_EQ(tempName.substr(0, tempName.size() - 6), "." + c.name.substr(0, kept) + "." + std::string(kMark))
                << c.what;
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
