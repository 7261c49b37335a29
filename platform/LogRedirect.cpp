#include "platform/LogRedirect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/RegularFile.h"

namespace plat {

bool RedirectStdoutToLog(const std::string& path) {
    // Only a regular file of its own: a FIFO would hold the start in the
    // open, and a link would let the log overwrite whatever it points to.
    const RegularFd log = OpenRegularFile(path, O_WRONLY | O_CREAT, Links::Refuse);
    if (log.status != FileRead::Ok) return false;
    const int fd = log.fd;
    // A second name for the same file (a hard-linked copy of the folder)
    // would be emptied with it, as a link's target would.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink > 1 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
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
