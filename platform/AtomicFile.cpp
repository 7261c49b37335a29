#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>

namespace plat {

namespace {

constexpr std::size_t kTempSuffixLength = 6;
constexpr std::string_view kTempChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

FileWriteResult Failed(const std::string& what, const std::string& path, int err) {
    return {false, what + " " + path + ": " + std::strerror(err)};
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else {
            if (n == 0) errno = EIO;
            return false;
        }
    }
    return true;
}

// The prefix of the temporary names of `base`: ".<base>.".
std::string TempPrefix(const std::string& base) { return "." + base + "."; }

bool IsTempNameOf(std::string_view name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTempSuffixLength || name.substr(0, prefix.size()) != prefix)
        return false;
    return name.substr(prefix.size()).find_first_not_of(kTempChars) == std::string_view::npos;
}

// A fresh temporary name for `base` in `dir` (not created).
std::string NewTempName(const std::string& dir, const std::string& base) {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTempChars.size() - 1);
    std::string name = (dir == "/" ? "" : dir) + "/" + TempPrefix(base);
    for (std::size_t i = 0; i < kTempSuffixLength; ++i) name += kTempChars[pick(random)];
    return name;
}

// Removes the temporary files of `base` in `dir` that a writer killed part
// way left behind: ours (same owner), regular, and locked by no one. A
// writer holds the lock on its temporary file from its creation to the
// rename, so a file that is being written is never taken.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::string prefix = TempPrefix(base);
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        if (!IsTempNameOf(e->d_name, prefix)) continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

// A temporary file in `dir`, locked: `fd` >= 0 on success. `name` is empty
// for an unnamed file (O_TMPFILE), which gets a name only once it is
// complete; otherwise it is the file's name.
struct TempFile {
    int fd = -1;
    std::string name;
};

TempFile OpenUnnamed(const std::string& dir) {
#ifdef O_TMPFILE
    TempFile t;
    t.fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (t.fd >= 0 && ::flock(t.fd, LOCK_EX) != 0) {
        ::close(t.fd);
        t.fd = -1;
    }
    return t;
#else
    (void)dir;
    errno = EOPNOTSUPP;
    return {};
#endif
}

TempFile OpenNamed(const std::string& dir, const std::string& base) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        TempFile t{-1, NewTempName(dir, base)};
        t.fd = ::open(t.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (t.fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        // Between the creation and the lock another writer's clean-up may
        // have taken the file: it is ours only while the name still leads
        // to it.
        struct stat mine {}, named {};
        if (::flock(t.fd, LOCK_EX) == 0 && ::fstat(t.fd, &mine) == 0 &&
            ::stat(t.name.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
            mine.st_dev == named.st_dev)
            return t;
        ::close(t.fd);
    }
    errno = EEXIST;
    return {};
}

// Gives the complete unnamed file `fd` a temporary name in `dir`; empty
// when it cannot (errno set).
std::string LinkUnnamed(int fd, const std::string& dir, const std::string& base) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = NewTempName(dir, base);
        if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

// An existing file that we may not write: no write permission bit at all
// (as a read-only file), or none that applies to us.
bool WriteProtected(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(path.c_str(), W_OK) != 0 && errno != ENOENT;
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return Failed("cannot write", path, EISDIR);

    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && WriteProtected(path, st)) return Failed("cannot write", path, EACCES);
    const mode_t mode = exists ? (st.st_mode & 07777) : 0644;

    RemoveStaleTemporaries(dir, base);

    // An unnamed file leaves nothing behind when the program is killed while
    // it writes; a file system without them gets a named one, which the
    // next write of the same target removes if it is left.
    for (const bool unnamed : {true, false}) {
        TempFile temp = unnamed ? OpenUnnamed(dir) : OpenNamed(dir, base);
        if (temp.fd < 0) {
            if (unnamed) continue;
            return Failed("cannot create a temporary file in", dir, errno);
        }
        const auto fail = [&](const std::string& what, int err) {
            if (!temp.name.empty()) ::unlink(temp.name.c_str());
            ::close(temp.fd);
            return Failed(what, path, err);
        };
        if (::fchmod(temp.fd, mode) != 0 || !WriteAll(temp.fd, bytes) || ::fsync(temp.fd) != 0)
            return fail("cannot write", errno);
        if (unnamed) {
            temp.name = LinkUnnamed(temp.fd, dir, base);
            if (temp.name.empty()) {
                // No way to name it (no /proc): write again into a named file.
                ::close(temp.fd);
                continue;
            }
        }
        if (::rename(temp.name.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);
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
    return Failed("cannot create a temporary file in", dir, errno);
}

}  // namespace plat
