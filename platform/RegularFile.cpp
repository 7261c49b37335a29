/*
 * Opens regular files without ever blocking on a FIFO or a device. The path is checked with stat
 * or lstat, opened non-blocking, checked again on the descriptor, and only then switched back to
 * blocking. ReadRegularFile reads a whole file through that open, within a byte bound.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace plat {

namespace {

FileRead OfOpenError(int err, Links links) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return FileRead::Missing;
    case EISDIR:  // a folder opened for writing
    case ENXIO:   // a FIFO without a reader, a device without its unit
        return FileRead::NotRegular;
    case ELOOP:  // O_NOFOLLOW met a link (or the links go round)
        return links == Links::Refuse ? FileRead::NotRegular : FileRead::CannotRead;
    default: return FileRead::CannotRead;
    }
}

}  // namespace

RegularFd OpenRegularFile(const std::string& path, int flags, Links links) {
    const bool follow = links == Links::Follow;
    struct stat st {};
    // With Refuse, lstat sees a link itself, and a link is not a regular file.
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0) {
        if (!S_ISREG(st.st_mode)) return {-1, FileRead::NotRegular};
    } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
        return {-1, OfOpenError(errno, links)};
    }

    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW),
                          0644);
    if (fd < 0) return {-1, OfOpenError(errno, links)};
    // The path may have been swapped since the look above.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return {-1, FileRead::NotRegular};
    }
    const int status = ::fcntl(fd, F_GETFL);
    // errno is saved across close so the caller sees the reason the fcntl call failed.
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return {-1, FileRead::CannotRead};
    }
    return {fd, FileRead::Ok};
}

FileRead ReadRegularFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    const RegularFd file = OpenRegularFile(path, O_RDONLY, Links::Follow);
    if (file.status != FileRead::Ok) return file.status;
    const auto fail = [&](FileRead why) {
        const int err = errno;
        ::close(file.fd);
        errno = err;
        return why;
    };
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return fail(FileRead::CannotRead);
    // The size is checked here and again while reading, since the file may grow: with maxBytes 100
    // and 80 bytes at fstat, a file grown to 150 bytes ends as TooLarge.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(FileRead::TooLarge);

    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n > 0) {
            if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return fail(FileRead::TooLarge);
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            return fail(FileRead::CannotRead);
        }
    }
    ::close(file.fd);
    // out is set only here, so it stays empty after any failure.
    out = std::move(bytes);
    return FileRead::Ok;
}

}  // namespace plat
