#include "platform/LogRedirect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/RegularFile.h"

namespace plat {

namespace {

// The log file at `path`, open for writing and empty, or -1. A file with a
// second hard link (a hard-linked copy of the folder) is not emptied: its
// name is made afresh, so the other name keeps its content.
int OpenEmptyLog(const std::string& path) {
    // Only a regular file of its own: a FIFO would hold the start in the
    // open, and a symbolic link would let the log overwrite whatever it
    // points to.
    for (const bool afresh : {false, true}) {
        const RegularFd log = OpenRegularFile(path, O_WRONLY | O_CREAT | (afresh ? O_EXCL : 0), Links::Refuse);
        if (log.status != FileRead::Ok) return -1;
        struct stat st {};
        if (::fstat(log.fd, &st) == 0 && st.st_nlink <= 1 && ::ftruncate(log.fd, 0) == 0) return log.fd;
        ::close(log.fd);
        if (afresh || st.st_nlink <= 1) return -1;
        // Only the name that still leads to this file goes; the next open
        // makes it anew and takes nothing made there meanwhile.
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino ||
            ::unlink(path.c_str()) != 0)
            return -1;
    }
    return -1;
}

}  // namespace

bool RedirectStdoutToLog(const std::string& path) {
    const int fd = OpenEmptyLog(path);
    if (fd < 0) return false;
    std::fflush(stdout);
    bool ok;
    if (fd == STDOUT_FILENO) {
        // Standard output was closed, so the file took its place: keep it open
        // and let started programs inherit it like any standard output.
        ::fcntl(fd, F_SETFD, 0);
        ok = true;
    } else {
        ok = ::dup2(fd, STDOUT_FILENO) >= 0;
        ::close(fd);
    }
    // A buffer of our own: switching an already used stream to line
    // buffering takes effect only when the stream gets a new buffer.
    static char buffer[BUFSIZ];
    if (ok) {
        std::clearerr(stdout);
        std::setvbuf(stdout, buffer, _IOLBF, sizeof buffer);
    }
    return ok;
}

}  // namespace plat
