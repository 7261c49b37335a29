/*
 * Writes raw bytes to a file through a POSIX descriptor. Create opens or truncates the file, Write
 * loops until every byte is taken, and Close releases the descriptor. Each failure stores errno in
 * m_error, and a failed Create leaves no descriptor open.
 */
#include "platform/BinaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

BinaryFile::~BinaryFile() { Close(); }

bool BinaryFile::Create(const std::string& path) {
    Close();
    int fd;
    // open is retried while a signal interrupts it (EINTR), so only real failures reach the
    // caller.
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    m_fd = fd;
    m_error = 0;
    return true;
}

bool BinaryFile::Write(std::span<const std::uint8_t> bytes) {
    if (m_fd < 0) {
        m_error = EBADF;
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ::ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            m_error = errno;
            return false;
        }
        if (n == 0) {  // nothing taken and no error: treat as a full device
            m_error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool BinaryFile::Close() {
    if (m_fd < 0) return true;
    // The descriptor is gone after close() whatever it answers; never retry.
    const int rc = ::close(m_fd);
    m_fd = -1;
    // EINTR from close is not reported as a failure, since the descriptor is released by then.
    if (rc != 0 && errno != EINTR) {
        m_error = errno;
        return false;
    }
    return true;
}

}  // namespace plat
