// The whole-file writer on a small file system of the test's own: read-only,
// full, or with the file bind-mounted over its name (from ramfs too, which
// cannot reserve space).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AtomicFileTest.h"
#include "platform/AtomicFile.h"

namespace {

// Runs `body` in a child with a mount namespace of its own (a user
// namespace too where the test is not root) and a 64 kB tmpfs at the test's
// folder, which goes with the child. What the child says starts with
// "skip: " where that cannot be arranged.
std::string OnAFileSystemOfOurOwn(const std::string& dir, const std::function<std::string()>& body) {
    return InChild([&]() -> std::string {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0)
            return std::string("skip: no mount namespace: ") + std::strerror(errno);
        if (uid != 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
            return std::string("skip: no file system of our own: ") + std::strerror(errno);
        return body();
    });
}

// Fills the file system of `dir` with a file "fill" until it has no room.
bool Fill(const std::filesystem::path& dir) {
    const int fd = ::open((dir / "fill").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string page(4096, 'f');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

TEST_F(AtomicFile, ReadOnlyOrFullFileSystemsKeepTheOldContentABoundFileIsWrittenInPlace) {
    enum Kind { ReadOnly, Full, Bound, BoundInReadOnly, BoundFromRamfs };
    // How the file system reserves space: for real (fallocate), not at all
    // (EOPNOTSUPP), or counting every byte asked for against its free
    // space, whether the file holds it already or not, as XFS does.
    enum Reserve { Real, None, LikeXfs };
    struct Case {
        const char* what;
        Kind kind;
        Reserve reserve;
        std::size_t size; // of the new content
        std::string said; // what the child finds: reason|content|names
    };
    const std::string old = "old content";
    const std::string noSpace = "cannot write " + path + ": " + std::strerror(ENOSPC) + "|" + old;
    const std::string longer(16 * 1024, 'n');
    const Case cases[] = {
        {"read-only", ReadOnly, Real, 3, "cannot write " + path + ": " + std::strerror(EROFS) + "|" + old},
        // Written in place (the replacement refused an attribute): a longer
        // content cannot be had, and the old one stays whole.
        {"full, in place", Full, Real, longer.size(), noSpace + "|fill para0.bin"},
        {"full, in place, no reservation", Full, None, longer.size(), noSpace + "|fill para0.bin"},
        {"full, in place, reserved as XFS does", Full, LikeXfs, longer.size(), noSpace + "|fill para0.bin"},
        // One of the old length or shorter needs no room, nor asks for any.
        {"full, in place, shorter", Full, None, 3, "written|nnn|fill para0.bin"},
        {"full, in place, shorter, reserved", Full, Real, 3, "written|nnn|fill para0.bin"},
        {"full, in place, shorter, reserved as XFS does", Full, LikeXfs, 3, "written|nnn|fill para0.bin"},
        {"full, in place, same length, reserved as XFS does", Full, LikeXfs, old.size(),
         "written|" + std::string(old.size(), 'n') + "|fill para0.bin"},
        // The name refuses the rename (EBUSY), or the read-only folder a
        // temporary file (EROFS): the file that the name shows is written.
        {"bind-mounted file", Bound, Real, 3, "written|nnn|bound=nnn|bound para0.bin"},
        {"bind-mounted file in a read-only folder", BoundInReadOnly, Real, 3, "written|nnn|bound=nnn|para0.bin w"},
        // A file system that cannot reserve at all still has the file
        // written, grown.
        {"bind-mounted file from ramfs", BoundFromRamfs, Real, 16,
         "written|" + std::string(16, 'n') + "|bound=" + std::string(16, 'n') + "|para0.bin w"},
    };
    std::string skipped;  // the rows the system here cannot play
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string said = OnAFileSystemOfOurOwn(dir, [&]() -> std::string {
            Put(old);
            std::optional<RefusedOwnership> refuse;
            std::optional<PlayedReservation> played;
            if (c.reserve == None) played.emplace(-1);
            std::filesystem::path bound;  // the file bind-mounted at the name
            switch (c.kind) {
            case ReadOnly:
                if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                    return std::string("skip: no read-only remount: ") + std::strerror(errno);
                break;
            case Full:
                if (::setxattr(path.c_str(), "user.note", "mine", 4, 0) != 0)
                    return std::string("skip: no user attribute on tmpfs: ") + std::strerror(errno);
                refuse.emplace(std::vector<std::string>{"user.note"});
                if (!Fill(dir)) return std::string("skip: cannot fill the file system: ") + std::strerror(errno);
                if (c.reserve == LikeXfs) {
                    struct statvfs fs {};
                    if (::statvfs(dir.c_str(), &fs) != 0) return std::string("skip: no statvfs: ") + std::strerror(errno);
                    played.emplace(static_cast<off_t>(fs.f_bavail * fs.f_frsize));
                }
                break;
            case Bound:
            case BoundInReadOnly:
            case BoundFromRamfs: {
                // From a second file system where the folder is made
                // read-only, or where it is ramfs.
                const std::filesystem::path from = c.kind == Bound ? dir : dir / "w";
                const char* type = c.kind == BoundFromRamfs ? "ramfs" : "tmpfs";
                if (c.kind != Bound &&
                    (::mkdir(from.c_str(), 0755) != 0 || ::mount(type, from.c_str(), type, 0, "size=64k") != 0))
                    return std::string("skip: no second file system: ") + std::strerror(errno);
                std::ofstream(from / "bound") << "bound content";
                if (::mount((from / "bound").c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0)
                    return std::string("skip: no bind mount: ") + std::strerror(errno);
                if (c.kind == BoundInReadOnly &&
                    ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                    return std::string("skip: no read-only remount: ") + std::strerror(errno);
                bound = from / "bound";
                break;
            }
            }
            const plat::FileWriteResult r = plat::WriteFileAtomically(path, std::string(c.size, 'n'));
            if (refuse && refuse->refusals != 1) return "not written in place";
            std::string text = (r.ok ? "written" : r.reason) + "|" + Contents();
            if (!bound.empty()) {
                std::ifstream in(bound);
                std::string content;
                std::getline(in, content);
                text += "|bound=" + content;
            }
            if (c.kind != ReadOnly) {
                text += "|";
                for (const std::string& name : Names()) text += (text.back() == '|' ? "" : " ") + name;
            }
            return text;
        });
        if (said.rfind("skip: ", 0) == 0) {
            skipped += std::string(c.what) + ": " + said.substr(6) + "; ";
            continue;
        }
        EXPECT_EQ(said, c.said);
    }
    if (!skipped.empty()) GTEST_SKIP() << "rows not run (every other row passed): " << skipped;
}

}  // namespace
