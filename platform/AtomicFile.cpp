#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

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

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return Failed("cannot write", path, EISDIR);

    std::string temp = (dir == "/" ? "" : dir) + "/." + base + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failed("cannot create a temporary file in", dir, errno);
    const auto fail = [&](const std::string& what, int err) {
        ::unlink(temp.c_str());
        return Failed(what, path, err);
    };

    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("cannot write", err);
    }
    if (::close(fd) != 0) return fail("cannot write", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);

    // The rename is done; flushing the folder makes it survive a power cut.
    // A folder that cannot be flushed does not undo the replace.
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {true, {}};
}

}  // namespace plat
