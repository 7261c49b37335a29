/*
 * Holds the writer's shared helpers: failure reasons that lead with the path, a write loop that
 * keeps going until every byte is out, a classification of things that are not regular files, and
 * flock calls routed through a replaceable test hook. The hook lives in a function-local static:
 * SetFileLockHook replaces it and each Lock call reads it.
 */
#include "platform/FileWriteSteps.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace plat {

namespace {

FileLockHook& LockHook() {
    static FileLockHook hook;
    return hook;
}

}  // namespace

FileWriteResult Failed(const std::string& path, const std::string& why) {
    return {false, "cannot write " + path + ": " + why};
}

FileWriteResult Failed(const std::string& path, int err) {
    return Failed(path, std::strerror(err));
}

bool WriteAll(int fd, std::string_view bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A negative offset writes at the file position. Otherwise pwrite writes at offset plus
        // the bytes already done, leaving the position unmoved, so a short write resumes where it
        // stopped.
        const ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                     : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                                offset + static_cast<off_t>(done));
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else {
            // Retrying a zero-byte write could loop forever, so it is reported as EIO, which keeps
            // errno meaningful for the caller.
            if (n == 0) errno = EIO;
            return false;
        }
    }
    return true;
}

std::string NotAFile(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder, not a regular file";
    if (S_ISFIFO(st.st_mode)) return "a FIFO, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "a socket, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a regular file";
    return "not a regular file";
}

std::string NotAFile(const std::string& target) {
    struct stat st {};
    // Any lstat failure, not only a missing name, yields an empty reason.
    if (::lstat(target.c_str(), &st) != 0) return {};
    return NotAFile(st);
}

int Lock(int fd, int operation) {
    const FileLockHook& hook = LockHook();
    // With a hook installed, flock itself is never called.
    return hook ? hook(fd, operation) : ::flock(fd, operation);
}

bool NoLocks(int err) {
    return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS
#if defined(ENOTSUP) && ENOTSUP != EOPNOTSUPP
           || err == ENOTSUP
#endif
        ;
}

FileLockHook SetFileLockHook(FileLockHook hook) {
    // The old hook is moved out before the new one is stored, so the caller can reinstall it
    // afterwards.
    FileLockHook previous = std::move(LockHook());
    LockHook() = std::move(hook);
    return previous;
}

}  // namespace plat
