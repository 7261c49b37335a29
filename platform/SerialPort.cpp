#include "platform/SerialPort.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace plat {

SerialPort::~SerialPort() { Close(); }

PortOpenResult PortOpenResultOfErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
    // The serial core answers EIO for a port it registered without finding
    // a UART there (the legacy ttyS ports of most PCs): no device.
    case EIO: return PortOpenResult::Missing;
    case EBUSY:
    case EWOULDBLOCK: return PortOpenResult::Busy;
    case EACCES:
    case EPERM:
    case EROFS: return PortOpenResult::NoPermission;
    case ENOTTY: return PortOpenResult::NotSerial;
    default: return PortOpenResult::Failed;
    }
}

PortOpenResult SerialPort::Open(const std::string& devicePath) {
    if (m_fd >= 0) {
        m_nOpenError = 0;
        return PortOpenResult::AlreadyOpen;
    }
    const auto fail = [this](int fd, int err) {
        if (fd >= 0) ::close(fd);
        m_nOpenError = err;
        return PortOpenResultOfErrno(err);
    };
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(fd, errno);
    // No terminal: ENOTTY, or EIO from a terminal without hardware behind it.
    if (!::isatty(fd)) return fail(fd, errno == EIO ? EIO : ENOTTY);
    // Not shared: a port that another program (or another port object) holds
    // is busy. The lock goes with the descriptor, so it ends when the port is
    // closed or the process ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(fd, errno);
    // And the terminal's own exclusive mode, which also stops programs that
    // never look at the lock. A driver that refuses it leaves the port
    // usable under the lock alone.
    ::ioctl(fd, TIOCEXCL);
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    ::tcflush(fd, TCIOFLUSH);
    m_fd = fd;
    m_nOpenError = 0;
    return PortOpenResult::Opened;
}

long SerialPort::Read(std::uint8_t* buffer, std::size_t capacity) {
    if (m_fd < 0) return -1;
    if (capacity == 0) return 0;
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, capacity);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

long SerialPort::Write(const std::uint8_t* bytes, std::size_t length) {
    if (m_fd < 0) return -1;
    std::size_t done = 0;
    int waits = 0;
    while (done < length) {
        const ssize_t n = ::write(m_fd, bytes + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return done ? long(done) : -1;
        // Driver queue full: wait for room, at most about one second in all.
        if (++waits > 10) break;
        pollfd pfd{m_fd, POLLOUT, 0};
        ::poll(&pfd, 1, 100);
    }
    return static_cast<long>(done);
}

void SerialPort::Close() {
    if (m_fd >= 0) {
        // The mode belongs to the terminal, not to this descriptor: leave it
        // explicitly so the next program can open the port.
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
}

std::optional<NodeGroup> NodeGroupOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    NodeGroup group;
    group.gid = st.st_gid;
    group.readWrite = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    std::vector<char> buffer(1024);
    struct group entry {};
    struct group* found = nullptr;
    // The group database's entry may be longer than any fixed buffer.
    while (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (found && found->gr_name) group.name = found->gr_name;
    return group;
}

}  // namespace plat
