#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace plat {

namespace {

FileRead OfOpenError(int err) {
    return err == ENOENT || err == ENOTDIR ? FileRead::Missing : FileRead::CannotRead;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return OfOpenError(errno);
    if (!S_ISREG(st.st_mode)) return FileRead::NotRegular;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return FileRead::TooLarge;

    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return OfOpenError(errno);
    // The path may have been swapped since the look above.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return FileRead::NotRegular;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
                ::close(fd);
                return FileRead::TooLarge;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            return FileRead::CannotRead;
        }
    }
    ::close(fd);
    out = std::move(bytes);
    return FileRead::Ok;
}

}  // namespace plat
