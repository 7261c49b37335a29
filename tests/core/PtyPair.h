// A pseudo-terminal pair for link tests: the program side opens the slave
// through KARAOKE_COM_PORTS as "COM1"; the test plays the device on the
// master side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class PtyPair {
public:
    PtyPair() {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) return;
        const char* name = ::ptsname(m_master);
        if (name) m_slavePath = name;
    }
    ~PtyPair() {
        if (m_master >= 0) ::close(m_master);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ok() const { return m_master >= 0 && !m_slavePath.empty(); }
    // The device goes away: the master side closes, and the slave hangs up.
    void HangUp() {
        if (m_master >= 0) ::close(m_master);
        m_master = -1;
    }
    const std::string& SlavePath() const { return m_slavePath; }

    // Maps COM1 (and only COM1) to the slave.
    void MapAsCom1() const { ::setenv("KARAOKE_COM_PORTS", m_slavePath.c_str(), 1); }

    // The device sends bytes to the program: writes them all, waiting for
    // room while the terminal's queue is full, for at most `timeout` in all.
    // False when they could not all be written by then or the write failed.
    [[nodiscard]] bool Send(const std::vector<std::uint8_t>& bytes,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += std::size_t(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd pfd{m_master, POLLOUT, 0};
            ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left.count(), 10)));
        }
        return true;
    }

    // Reads what the program wrote until `count` bytes have come or
    // `timeout` has passed.
    std::vector<std::uint8_t> Receive(std::size_t count,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
        std::vector<std::uint8_t> out;
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::uint8_t buf[256];
        while (out.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd pfd{m_master, POLLIN, 0};
            if (::poll(&pfd, 1, 10) <= 0) continue;
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0) out.insert(out.end(), buf, buf + n);
        }
        return out;
    }

private:
    int m_master = -1;
    std::string m_slavePath;
};

// Polls `cond` every millisecond until it holds or `timeout` passes.
inline bool WaitFor(const std::function<bool()>& cond,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
