#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "platform/FileAttributes.h"
#include "platform/FileWriteSteps.h"
#include "platform/InPlaceWrite.h"

namespace plat {

namespace {

// A temporary name is ".<target>." + kTempMark + kTempSuffixLength random
// letters and digits. The mark is the program's own: the clean-up of left
// temporaries takes only names that carry it, never a user's ".x.backup" or
// another tool's ".x.Ab3xYz" beside the target.
constexpr std::string_view kTempMark = "karaoke-tuner-";
constexpr std::size_t kTempSuffixLength = 6;
// A temporary name is the target's name and these many bytes more.
constexpr std::size_t kTempExtraLength = 2 + kTempMark.size() + kTempSuffixLength;
constexpr std::string_view kTempChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;
// A new file's permission bits before the umask (and a folder's default
// ACL), as editors make them; a temporary for an existing file starts
// private and takes the old file's bits before anything is written.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPrivateMode = 0600;

// Whether a refusal of the temporary file in the folder (EACCES, EPERM: the
// folder is not the caller's to write; EROFS: a read-only folder, with the
// file bind-mounted from elsewhere) or of its rename onto the name (EBUSY:
// the name is a mount point, as a bind-mounted file) may still leave the
// file itself to be written.
bool FileMayBeWrittenInstead(int err) {
    return err == EACCES || err == EPERM || err == EROFS || err == EBUSY;
}

// Takes the writer's lock on `fd`, waiting for it. True when it is held, and
// also where the file system has no locks: the file is then written
// unlocked. False (errno set) when this lock failed.
bool LockForWriting(int fd) {
    for (;;) {
        if (Lock(fd, LOCK_EX) == 0) return true;
        if (errno == EINTR) continue;
        return NoLocks(errno);
    }
}

struct PathParts {
    std::string dir;   // "." for a bare name
    std::string base;  // empty for a path ending in '/'
};

PathParts SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Makes `path` the file it leads to: a symbolic link at its last part is
// followed (a relative one from the link's folder), over up to kMaxLinks
// links, to a name that is no link (a missing one included). False, errno
// set, when a link cannot be read or there are more links (ELOOP).
bool FollowLinks(std::string& path) {
    for (int link = 0;; ++link) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (link == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string to(target.data(), static_cast<std::size_t>(n));
        if (to.empty()) {
            errno = ENOENT;
            return false;
        }
        const std::string dir = SplitPath(path).dir;
        path = to.front() == '/' ? to : (dir == "/" ? "" : dir) + "/" + to;
    }
}

// The longest name the folder takes.
std::size_t NameMax(const std::string& dir) {
    const long max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

// The prefix of the temporary names of `base`: ".<base>." and the mark,
// with <base> cut short where the whole temporary name would be longer than
// `nameMax` (at the start of a UTF-8 character, so the name stays readable
// text).
std::string TempPrefix(const std::string& base, std::size_t nameMax) {
    std::size_t keep = std::min(base.size(), nameMax > kTempExtraLength ? nameMax - kTempExtraLength : 0);
    while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    return "." + base.substr(0, keep) + "." + std::string(kTempMark);
}

bool IsTempNameOf(std::string_view name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTempSuffixLength || name.substr(0, prefix.size()) != prefix)
        return false;
    return name.substr(prefix.size()).find_first_not_of(kTempChars) == std::string_view::npos;
}

// A fresh temporary name with `prefix` in `dir` (not created).
std::string NewTempName(const std::string& dir, const std::string& prefix) {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTempChars.size() - 1);
    std::string name = (dir == "/" ? "" : dir) + "/" + prefix;
    for (std::size_t i = 0; i < kTempSuffixLength; ++i) name += kTempChars[pick(random)];
    return name;
}

// Removes the temporary files with `prefix` in `dir` that a writer killed
// part way left behind: ours (same owner), regular, and locked by no one. A
// writer holds the lock on its temporary file from its creation to the
// rename, so a file that is being written is never taken; where the file
// system has no locks, nothing is taken.
void RemoveStaleTemporaries(const std::string& dir, const std::string& prefix) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        if (!IsTempNameOf(e->d_name, prefix)) continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (Lock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

// A temporary file in `dir`, locked (where the file system has locks): `fd`
// >= 0 on success. `name` is empty for an unnamed file (O_TMPFILE), which
// gets a name only once it is complete; otherwise it is the file's name.
struct TempFile {
    int fd = -1;
    std::string name;
};

// Whether `t.name` still leads to the open file `t.fd`.
bool StillNamed(const TempFile& t) {
    struct stat mine {}, named {};
    return ::fstat(t.fd, &mine) == 0 && ::stat(t.name.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
           mine.st_dev == named.st_dev;
}

TempFile OpenUnnamed(const std::string& dir, mode_t mode) {
#ifdef O_TMPFILE
    TempFile t;
    t.fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (t.fd >= 0 && !LockForWriting(t.fd)) {
        const int err = errno;
        ::close(t.fd);
        t.fd = -1;
        errno = err;
    }
    return t;
#else
    (void)dir;
    (void)mode;
    errno = EOPNOTSUPP;
    return {};
#endif
}

TempFile OpenNamed(const std::string& dir, const std::string& prefix, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        TempFile t{-1, NewTempName(dir, prefix)};
        t.fd = ::open(t.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (t.fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        if (!LockForWriting(t.fd)) {
            // What this attempt made goes again.
            const int err = errno;
            if (StillNamed(t)) ::unlink(t.name.c_str());
            ::close(t.fd);
            errno = err;
            return {};
        }
        // Between the creation and the lock another writer's clean-up may
        // have taken the file: it is ours only while the name still leads
        // to it.
        if (StillNamed(t)) return t;
        ::close(t.fd);
    }
    errno = EEXIST;
    return {};
}

// Gives the complete unnamed file `fd` a temporary name with `prefix` in
// `dir`; empty when it cannot (errno set).
std::string LinkUnnamed(int fd, const std::string& dir, const std::string& prefix) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = NewTempName(dir, prefix);
        if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

// Why the existing file `path` may not be written (an errno), or 0: the
// system's refusal (a read-only file system says so), or no write
// permission bit at all (a read-only file, refused even to root).
int WriteProtected(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return 0;
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) return errno;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return 0;
}

// How PutAtTarget ended.
struct Put {
    std::string why;         // empty when the new file is at the target
    int err = 0;             // the system's error behind `why`, if any
    bool refused = false;    // `why` says what the target is, no system error
    bool tempStays = false;  // the temporary name holds what was at the target
};

Put ReplaceFailed(int err) {
    return {std::string("cannot replace it: ") + std::strerror(err), err};
}

// Puts the complete temporary file `temp` at `target`, as one step that a
// reader sees whole: where the name is missing, only while it stays missing;
// where it holds a file, by swapping the two names and looking at what came
// out. What is no regular file goes back at once and the write is refused,
// so a FIFO put at the name after every check is left where it was. The
// replaced file is then removed. A file system that cannot swap names gets
// one more check and a plain rename.
Put PutAtTarget(const std::string& temp, const std::string& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
            struct stat out {};
            if (::lstat(temp.c_str(), &out) != 0) return {};
            if (std::string why = NotAFile(out); !why.empty()) {
                if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
                    return {why + "; it is at " + temp + " now: " + std::strerror(errno), 0, true, true};
                return {std::move(why), 0, true};
            }
            ::unlink(temp.c_str());
            return {};
        }
        if (errno == ENOENT) {
            if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return {};
            if (errno == EEXIST) continue;  // made meanwhile: swap with it
        }
        if (errno != EINVAL && errno != ENOSYS) return ReplaceFailed(errno);
        if (std::string why = NotAFile(target); !why.empty()) return {std::move(why), 0, true};
        if (::rename(temp.c_str(), target.c_str()) != 0) return ReplaceFailed(errno);
        return {};
    }
    return ReplaceFailed(EEXIST);
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // A link is written through: the file it leads to is the one replaced.
    std::string target = path;
    if (!FollowLinks(target)) return Failed(path, errno);
    const auto [dir, base] = SplitPath(target);
    if (base.empty()) return Failed(path, EISDIR);
    if (const std::string why = NotAFile(target); !why.empty()) return Failed(path, why);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (const int err = WriteProtected(target, st)) return Failed(path, err);
    }
    // What the replacement must carry to stay the user's file; where it
    // cannot, the file is written in place.
    FileOwnership ownership;
    if (exists && !ReadFileOwnership(target, st, ownership)) return WriteInPlace(target, path, bytes);
    // Only the permission bits go over: set-user-ID, set-group-ID and sticky
    // bits would make a file of the writer's own (root's, say) a program
    // that runs as the writer.
    const mode_t mode = st.st_mode & 0777;

    // No temporary file in a folder the caller may not write: a file there
    // that it may write is written in place, a missing one is refused.
    const auto noTemporary = [&, &dir = dir](int err) {
        if (exists && FileMayBeWrittenInstead(err)) return WriteInPlace(target, path, bytes);
        return Failed(path, "cannot create a temporary file in " + dir + ": " + std::strerror(err));
    };
    const std::string prefix = TempPrefix(base, NameMax(dir));
    RemoveStaleTemporaries(dir, prefix);

    // An unnamed file leaves nothing behind when the program is killed while
    // it writes; a file system without them gets a named one, which the
    // next write of the same target removes if it is left.
    for (const bool unnamed : {true, false}) {
        const mode_t createMode = exists ? kPrivateMode : kNewFileMode;
        TempFile temp = unnamed ? OpenUnnamed(dir, createMode) : OpenNamed(dir, prefix, createMode);
        if (temp.fd < 0) {
            if (unnamed) continue;
            return noTemporary(errno);
        }
        const auto drop = [&] {
            if (!temp.name.empty()) ::unlink(temp.name.c_str());
            ::close(temp.fd);
        };
        const auto fail = [&](const std::string& why) {
            drop();
            return Failed(path, why);
        };
        if (exists && !GiveFileOwnership(temp.fd, ownership)) {
            drop();
            return WriteInPlace(target, path, bytes);
        }
        if ((exists && ::fchmod(temp.fd, mode) != 0) || !WriteAll(temp.fd, bytes) || ::fsync(temp.fd) != 0)
            return fail(std::strerror(errno));
        if (unnamed) {
            temp.name = LinkUnnamed(temp.fd, dir, prefix);
            if (temp.name.empty()) {
                // No way to name it (no /proc): write again into a named file.
                ::close(temp.fd);
                continue;
            }
        }
        // Something else may have taken the name while the file was written.
        if (const Put put = PutAtTarget(temp.name, target); !put.why.empty()) {
            if (put.tempStays) temp.name.clear();
            // A name that refuses the rename (a mount point) can still lead
            // to a file the caller may write.
            if (exists && FileMayBeWrittenInstead(put.err)) {
                drop();
                return WriteInPlace(target, path, bytes);
            }
            return fail(put.why);
        }
        // The lock is held up to here, so no clean-up takes the file early.
        ::close(temp.fd);

        // The rename is done; flushing the folder makes it survive a power
        // cut. A folder that cannot be flushed does not undo the replace.
        if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return {true, {}};
    }
    return noTemporary(errno);
}

}  // namespace plat
