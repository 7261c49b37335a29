/*
 * Implements WakeEvent on a nonblocking eventfd. Signal adds one to its counter, and Wait polls it
 * alongside the caller's descriptor. A raised counter is drained to zero, so several signals
 * collapse into one wake.
 */
#include "platform/WakeEvent.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace plat {

WakeEvent::WakeEvent() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeEvent::~WakeEvent() {
    if (m_fd >= 0) ::close(m_fd);
}

void WakeEvent::Signal() {
    if (m_fd < 0) return;
    const std::uint64_t one = 1;
    // Fails only when the counter is full, which leaves it raised anyway.
    while (::write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

WakeEvent::Woken WakeEvent::Wait(int fd, int fallbackMs) {
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {fd, POLLIN, 0}};
    // With an eventfd, poll waits indefinitely; without one, only fallbackMs bounds the wait.
    const int timeout = m_fd < 0 ? fallbackMs : -1;
    for (;;) {
        fds[0].revents = fds[1].revents = 0;
        // poll() ignores entries whose descriptor is negative.
        const int n = ::poll(fds, 2, timeout);
        if (n < 0 && errno == EINTR) continue;
        // A zero result is a timeout; poll errors other than EINTR are also reported as TimedOut.
        if (n <= 0) return Woken::TimedOut;
        if (fds[0].revents != 0) {
            std::uint64_t count = 0;
            while (::read(m_fd, &count, sizeof count) < 0 && errno == EINTR) {
            }
            return Woken::Signalled;
        }
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) return Woken::HungUp;
        return Woken::Ready;
    }
}

}  // namespace plat
