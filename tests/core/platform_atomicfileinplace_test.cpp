// The whole-file writer's write in place: its lock, what it reserves, and a
// name swapped under it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/AtomicFileTest.h"
#include "platform/AtomicFile.h"

namespace {

// The file at `path` holds an attribute that the replacement is refused
// (RefusedOwnership), so the writer writes it in place.
class InPlace : public AtomicFile {
protected:
    void SetUp() override {
        AtomicFile::SetUp();
        Put("old");
        ASSERT_EQ(::setxattr(path.c_str(), "user.note", "mine", 4, 0), 0) << std::strerror(errno);
    }
    // The inode at `path`: a write in place keeps it.
    ino_t Inode() const {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

// `bytes` as runs of one byte, "3000000 'A' + 5000000 NUL": whole contents
// and their mixes told apart without printing megabytes.
std::string Runs(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t end = std::min(bytes.find_first_not_of(bytes[i], i), bytes.size());
        if (!out.empty()) out += " + ";
        out += std::to_string(end - i) + (bytes[i] ? std::string(" '") + bytes[i] + "'" : " NUL");
        i = end;
    }
    return out.empty() ? "empty" : out;
}

TEST_F(InPlace, TwoWritersOfOneFileAtOnceLeaveOneWholeContent) {
    // Two writers in two threads start together on a file of 3 MB; a
    // writer that grows the file must not meet the other one's cut, nor cut
    // the other one's content. The file ends as one writer's whole content
    // (that of one that said it wrote it), never a mix; a writer refused
    // says so.
    struct Case {
        std::size_t first, second;  // the writers' sizes
    };
    const Case cases[] = {{2'000'000, 8'000'000}, {8'000'000, 2'000'000}, {3'000'000, 5'000'000},
                          {5'000'000, 3'000'000}, {4'000'000, 4'000'000}};
    RefusedOwnership refuse({"user.note"});
    for (int round = 0; round < 4; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second) + " bytes");
            const std::string old(3'000'000, 'O');
            Put(old);
            const ino_t inode = Inode();
            const std::string contents[] = {std::string(c.first, 'A'), std::string(c.second, 'B')};
            plat::FileWriteResult results[2];
            std::latch start(2);
            std::vector<std::thread> writers;
            for (int w = 0; w < 2; ++w)
                writers.emplace_back([&, w] {
                    start.arrive_and_wait();
                    results[w] = plat::WriteFileAtomically(path, contents[w]);
                });
            for (std::thread& t : writers) t.join();

            const std::string now = Contents();
            std::vector<std::string> whole;  // what the file may hold now
            for (int w = 0; w < 2; ++w) {
                if (results[w])
                    whole.push_back(Runs(contents[w]));
                else
                    EXPECT_EQ(results[w].reason, "cannot write " + path + ": another writer holds it");
            }
            if (whole.empty()) whole.push_back(Runs(old));
            EXPECT_NE(std::find(whole.begin(), whole.end(), Runs(now)), whole.end()) << Runs(now);
            EXPECT_EQ(Inode(), inode);  // written in place
        }
    }
}

TEST_F(InPlace, TheFileIsLockedWhileItIsWritten) {
    // Another writer holds the file (a second program, as flock(1) would):
    // refused once the wait is over, the old content left. Where the file
    // system has no locks the file is written unlocked; a lock that fails
    // otherwise refuses the write with the system's reason.
    struct Case {
        const char* what;
        bool held;      // another open of the file holds its lock
        int err;        // what the writer's lock of the file fails with (0: flock)
        std::string said;
    };
    const Case cases[] = {
        {"held by another writer", true, 0, "cannot write " + path + ": another writer holds it|old"},
        {"no locks on the file system", false, ENOLCK, "written|new"},
        {"the lock fails", false, ENOMEM, "cannot write " + path + ": " + std::strerror(ENOMEM) + "|old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("old");
        const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        if (c.held) {
            ASSERT_EQ(::flock(other, LOCK_EX), 0);
        }
        const ino_t inode = Inode();
        // Only the lock of the file itself fails, not that of a temporary.
        const plat::FileLockHook previous = plat::SetFileLockHook([&](int fd, int operation) {
            struct stat st {};
            ::fstat(fd, &st);
            if (c.err != 0 && st.st_ino == inode) {
                errno = c.err;
                return -1;
            }
            return ::flock(fd, operation);
        });
        std::optional<RefusedOwnership> refuse;
        refuse.emplace(std::vector<std::string>{"user.note"});
        const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
        refuse.reset();
        plat::SetFileLockHook(previous);
        ::close(other);
        EXPECT_EQ((r.ok ? "written" : r.reason) + "|" + Contents(), c.said);
        EXPECT_EQ(Inode(), inode);
        EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
    }
}

TEST_F(InPlace, OnlyWhatTheNewContentAddsBeyondTheOldEndIsReserved) {
    // A nearly full file system that counts every byte asked for against its
    // free space, as XFS does: a content of the old length or shorter asks
    // for nothing and is written; a longer one asks for what it adds. One
    // that cannot reserve at all is written all the same.
    struct Case {
        const char* what;
        std::size_t size;  // of the new content, over 40,000 old bytes
        off_t free;        // bytes free; -1: no reservation at all
        std::vector<std::pair<off_t, off_t>> asked;
        bool written;
    };
    const Case cases[] = {
        {"the same length", 40'000, 4096, {}, true},
        {"shorter", 30'000, 4096, {}, true},
        {"empty", 0, 4096, {}, true},
        {"longer, within the free space", 44'000, 4096, {{40'000, 4'000}}, true},
        {"longer than the free space", 48'000, 4096, {{40'000, 8'000}}, false},
        {"longer, no reservation at all", 48'000, -1, {{40'000, 8'000}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string old(40'000, 'o');
        Put(old);
        const ino_t inode = Inode();
        const std::string bytes(c.size, 'n');
        PlayedReservation reservation(c.free);
        RefusedOwnership refuse({"user.note"});
        const plat::FileWriteResult r = plat::WriteFileAtomically(path, bytes);
        EXPECT_EQ(r.ok, c.written) << r.reason;
        if (!c.written) {
            EXPECT_EQ(r.reason, "cannot write " + path + ": " + std::strerror(ENOSPC));
        }
        EXPECT_TRUE(Contents() == (c.written ? bytes : old)) << Runs(Contents());
        EXPECT_EQ(reservation.asked, c.asked);
        EXPECT_EQ(Inode(), inode);
        EXPECT_EQ(std::filesystem::file_size(path), c.written ? c.size : old.size());  // cut back
    }
}

TEST_F(InPlace, ANameSwappedForAFifoBeforeTheOpenIsRefusedAndNothingWrittenToIt) {
    // After the writer looked at the file and before it opens it in place,
    // the name becomes a FIFO: refused for what it is, with a reader on the
    // FIFO (the open succeeds) or without (the open is refused), and the
    // reader gets nothing.
    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "with a reader" : "without a reader");
        std::filesystem::remove(path);
        Put("old");
        ASSERT_EQ(::setxattr(path.c_str(), "user.note", "mine", 4, 0), 0);
        int readEnd = -1;
        bool swapped = false;
        // The replacement's attribute is refused, which sends the writer to
        // the file in place: the name is swapped just then.
        const plat::FileOwnershipHook previous = plat::SetFileOwnershipHook([&](int, std::string_view what) {
            if (what != "user.note") return 0;
            swapped = ::unlink(path.c_str()) == 0 && ::mkfifo(path.c_str(), 0644) == 0;
            if (reader) readEnd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            errno = EPERM;
            return -1;
        });
        const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
        plat::SetFileOwnershipHook(previous);
        ASSERT_TRUE(swapped);
        EXPECT_EQ(r.reason, "cannot write " + path + ": a FIFO, not a regular file");
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        if (reader) {
            ASSERT_GE(readEnd, 0) << std::strerror(errno);
            char buffer[16];
            EXPECT_LE(::read(readEnd, buffer, sizeof buffer), 0);  // nothing came
            ::close(readEnd);
        }
        EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
    }
}

}  // namespace
