/*
 * Runs a simulated device on a pseudo-terminal. Start opens the master and slave, makes the slave
 * raw and the master non-blocking, creates a wake pipe and an optional symbolic link, then starts
 * ReaderLoop. ReaderLoop polls the master and the pipe and hands each chunk it reads to Consume.
 * Consume joins the chunks in m_pending, cuts out frames with a valid length and checksum, and
 * passes each frame to Answer, which records it, updates the state under m_lock and picks the
 * replies. Consume then writes those replies through WriteAll under m_writeLock. Stop wakes and
 * joins the reader before closing anything.
 */
#include "tools/sim/DeviceSimulator.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "link/DeviceFrame.h"
#include "link/FrameLayouts.h"

namespace sim {

namespace {

// Lengths the simulator accepts: a frame needs head, length, kind, command
// and checksum, and CalcCheckSum covers at most 50 bytes.
constexpr std::size_t kMinFrame = 5;
// MakeFrame cuts payloads to kMaxFrame - 5 = 45 bytes, so the frames it builds also pass Consume's
// length check.
constexpr std::size_t kMaxFrame = 50;

bool MakeRaw(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return false;
    ::cfmakeraw(&tio);
    // VMIN and VTIME of 0 make a read return at once with whatever bytes are queued.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

// Resets the descriptor to -1, so the fail path and repeated Stop calls never close the same
// descriptor twice.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A report of the device (FRAME_SYS_ACK) of `length` bytes, payload 0.
Frame SysReport(std::uint8_t command, std::uint8_t length) {
    // All bytes start at 0; callers fill in the payload and then call SealFrame, which this
    // function does not do.
    Frame f(length, 0);
    f[FRAME_OFS_HEAD] = FRAME_HEAD;
    f[FRAME_OFS_LEN] = length;
    f[FRAME_OFS_KIND] = FRAME_SYS_ACK;
    f[FRAME_OFS_CMD] = command;
    return f;
}

// The status report: the music input in use, where the program writes it.
Frame StatusReport(std::uint8_t musicInput) {
    Frame f = SysReport(SYS_MUSIC_INPUT, LEN_SYS_MUSIC_INPUT);
    f[music_input_frame::kInput] = musicInput;
    SealFrame(f.data());
    return f;
}

// The usage report: DSP and memory usage in percent.
Frame UsageReport(std::uint8_t dspPercent, std::uint8_t memoryPercent) {
    Frame f = SysReport(SYS_USAGE, usage_report::kLength);
    f[usage_report::kDsp] = dspPercent;
    f[usage_report::kMemory] = memoryPercent;
    SealFrame(f.data());
    return f;
}

}  // namespace

// Clips the payload so the length byte is at most 50: a 60-byte payload gives n = 45 and length
// 50, an empty one gives length 5.
Frame MakeFrame(std::uint8_t kind, std::uint8_t command, std::span<const std::uint8_t> payload) {
    const std::size_t n = std::min(payload.size(), kMaxFrame - 5);
    Frame f;
    f.reserve(n + 5);
    f.push_back(FRAME_HEAD);
    f.push_back(static_cast<std::uint8_t>(n + 5));
    f.push_back(kind);
    f.push_back(command);
    f.insert(f.end(), payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(n));
    // Takes the last position, the byte that Consume compares with CalcCheckSum; SealFrame is
    // given the frame afterwards.
    f.push_back(0);
    SealFrame(f.data());
    return f;
}

Frame MakeFrame(std::uint8_t kind, std::uint8_t command, std::initializer_list<std::uint8_t> payload) {
    return MakeFrame(kind, command, std::span<const std::uint8_t>(payload.begin(), payload.size()));
}

DeviceSimulator::DeviceSimulator(std::size_t keepReceived) : m_nKeepReceived(keepReceived) {}

DeviceSimulator::~DeviceSimulator() { Stop(); }

bool DeviceSimulator::Start(const std::string& linkPath) {
    if (m_running.load() || m_master >= 0) return false;

    // Closes whatever has been opened so far; because CloseFd skips -1, the same lambda serves
    // every failure point below.
    const auto fail = [this] {
        CloseFd(m_wake[0]);
        CloseFd(m_wake[1]);
        CloseFd(m_slave);
        CloseFd(m_master);
        m_slavePath.clear();
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0) return false;
    char name[PATH_MAX] = {};
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0)
        return fail();
    m_slavePath = name;
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    // Raw from the first byte: no echo of the program's frames back to it and
    // no line-ending translation of replies, even before a client opens the
    // port and configures it.
    if (m_slave < 0 || !MakeRaw(m_slave) ||
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK) != 0 ||
        ::pipe2(m_wake.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return fail();
    // If lstat fails because nothing is at the path, the link is created. An existing symbolic
    // link is unlinked first. Any other file, or a failed unlink, aborts Start.
    if (!linkPath.empty()) {
        struct stat st {};
        if (::lstat(linkPath.c_str(), &st) == 0 &&
            (!S_ISLNK(st.st_mode) || ::unlink(linkPath.c_str()) != 0))
            return fail();
        if (::symlink(name, linkPath.c_str()) != 0) return fail();
        // Set only after the link exists, so Stop unlinks only a link that this Start created.
        m_linkPath = linkPath;
    }
    // Drops any partial frame left from an earlier terminal (see Reopen), so its bytes are not
    // joined to new input.
    m_pending.clear();
    // Set before the thread starts, so the loop condition in ReaderLoop holds on its first check.
    m_running.store(true);
    m_reader = std::thread(&DeviceSimulator::ReaderLoop, this);
    return true;
}

void DeviceSimulator::Stop() {
    // Clears the flag and writes to the pipe to wake a poll in progress, then joins. The
    // descriptors are closed only after the join, so the reader never polls a closed descriptor.
    // The write's result is ignored: if it fails, the 200 ms poll timeout still lets the loop see
    // the cleared flag.
    if (m_reader.joinable()) {
        m_running.store(false);
        const std::uint8_t byte = 1;
        [[maybe_unused]] const auto n = ::write(m_wake[1], &byte, 1);
        m_reader.join();
    }
    // Also cleared when no thread was started, as after a failed Start.
    m_running.store(false);
    CloseFd(m_wake[0]);
    CloseFd(m_wake[1]);
    {
        // Holding m_writeLock means the master cannot be closed while a WriteAll holds the lock.
        std::lock_guard lock(m_writeLock);
        CloseFd(m_master);
    }
    CloseFd(m_slave);
    if (!m_linkPath.empty()) {
        ::unlink(m_linkPath.c_str());
        m_linkPath.clear();
    }
}

bool DeviceSimulator::Reopen() {
    if (!m_running.load()) return false;
    // Copied because Stop clears m_linkPath; Start then creates the link again, pointing at the
    // new slave.
    const std::string linkPath = m_linkPath;
    Stop();
    return Start(linkPath);
}

std::string DeviceSimulator::SlavePath() const { return m_slavePath; }

std::vector<Frame> DeviceSimulator::Received() const {
    std::lock_guard lock(m_lock);
    return {m_received.begin(), m_received.end()};
}

std::size_t DeviceSimulator::ReceivedCount() const {
    std::lock_guard lock(m_lock);
    return m_nReceivedCount;
}

void DeviceSimulator::ClearReceived() {
    std::lock_guard lock(m_lock);
    m_received.clear();
    m_nReceivedCount = 0;
}

// The predicate returns at once if the count is already reached and guards against spurious
// wakeups; Answer notifies after each recorded frame. The count is relative to the last
// ClearReceived.
bool DeviceSimulator::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_lock);
    return m_receivedCv.wait_for(lock, timeout, [&] { return m_nReceivedCount >= count; });
}

void DeviceSimulator::AllowOnly(std::set<std::pair<std::uint8_t, std::uint8_t>> allowed) {
    std::lock_guard lock(m_lock);
    // An empty set answers nothing, unlike AllowAll, which resets to no filter at all.
    m_allowed = std::move(allowed);
}

void DeviceSimulator::AllowAll() {
    std::lock_guard lock(m_lock);
    m_allowed.reset();
}

void DeviceSimulator::SetHandler(std::uint8_t kind, std::uint8_t command, Handler handler) {
    std::lock_guard lock(m_lock);
    if (handler)
        m_handlers[{kind, command}] = std::move(handler);
    else
        m_handlers.erase({kind, command});
}

void DeviceSimulator::SetFrameObserver(std::function<void(const Frame&)> observer) {
    std::lock_guard lock(m_lock);
    m_observer = std::move(observer);
}

void DeviceSimulator::SetMusicInput(std::uint8_t input) {
    std::lock_guard lock(m_lock);
    m_state.musicInput = input;
}

void DeviceSimulator::SetUsage(std::uint8_t dspPercent, std::uint8_t memoryPercent) {
    std::lock_guard lock(m_lock);
    m_state.dspUsage = dspPercent;
    m_state.memoryUsage = memoryPercent;
}

// Loops over partial writes and retries on EINTR. Any error other than EAGAIN/EWOULDBLOCK fails. A
// full queue (or a zero-byte write) waits up to 50 ms per try, at most 20 times (about one
// second), before giving up.
bool DeviceSimulator::WriteAll(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(m_writeLock);
    if (m_master < 0) return false;
    std::size_t done = 0;
    int waits = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // The slave's input queue is full (nobody reads it): wait a little,
        // then give up rather than block the reader for good.
        if (++waits > 20) return false;
        pollfd pfd{m_master, POLLOUT, 0};
        ::poll(&pfd, 1, 50);
    }
    return true;
}

void DeviceSimulator::ReaderLoop() {
    std::array<std::uint8_t, 1024> buffer{};
    while (m_running.load()) {
        std::array<pollfd, 2> fds{{{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}}};
        // The 200 ms timeout lets the loop recheck m_running even if no wake byte arrives.
        const int r = ::poll(fds.data(), fds.size(), 200);
        // EINTR falls through to the r <= 0 branch below and retries.
        if (r < 0 && errno != EINTR) break;
        if (fds[1].revents != 0) break;
        if (r <= 0 || (fds[0].revents & POLLIN) == 0) {
            // POLLHUP cannot last while we hold the slave open; guard anyway.
            if (fds[0].revents & (POLLHUP | POLLERR)) ::poll(nullptr, 0, 10);
            continue;
        }
        // Reads that return 0 or -1 (EAGAIN) are ignored; the next poll waits again.
        const ssize_t n = ::read(m_master, buffer.data(), buffer.size());
        if (n > 0) Consume(std::span(buffer.data(), static_cast<std::size_t>(n)));
    }
}

// Scans from the first byte. Bytes other than 0xA5 are skipped. A head byte without its length
// byte, or with too few bytes for its length, stops the scan and is kept for the next read.
// Example: 00 A5 03 counts one bad frame, because length 3 is below 5.
void DeviceSimulator::Consume(std::span<const std::uint8_t> bytes) {
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    std::size_t pos = 0;
    while (pos < m_pending.size()) {
        if (m_pending[pos] != FRAME_HEAD) {
            ++pos;
            continue;
        }
        if (m_pending.size() - pos < 2) break;
        const std::size_t len = m_pending[pos + 1];
        if (len < kMinFrame || len > kMaxFrame) {
            m_badFrames.fetch_add(1);
            ++pos;  // resynchronise on the next head byte
            continue;
        }
        if (m_pending.size() - pos < len) break;
        const std::uint8_t* start = m_pending.data() + pos;
        // Only the head byte is skipped, so a real frame that starts inside the rejected bytes is
        // still found.
        if (CalcCheckSum(start) != start[len - 1]) {
            m_badFrames.fetch_add(1);
            ++pos;
            continue;
        }
        Frame frame(start, start + len);
        pos += len;
        // Replies are written right after their request, before the next frame is parsed.
        const std::vector<Frame> replies = Answer(frame);
        for (const Frame& reply : replies) WriteAll(reply);
    }
    // Drops only the bytes that were consumed; an incomplete tail starting at pos stays.
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(pos));
}

std::vector<Frame> DeviceSimulator::Answer(const Frame& frame) {
    const std::uint8_t kind = frame[FRAME_OFS_KIND];
    const std::uint8_t command = frame[FRAME_OFS_CMD];
    std::vector<Frame> replies;
    std::function<void(const Frame&)> observer;
    {
        std::lock_guard lock(m_lock);
        m_received.push_back(frame);
        while (m_received.size() > m_nKeepReceived) m_received.pop_front();
        ++m_nReceivedCount;
        observer = m_observer;
        // The size check ensures the channel byte exists before the checksum. Channels of 21 and
        // above are ignored. The whole frame is stored per command, and the last write wins.
        if (kind == FRAME_WRITE && frame.size() > FRAME_OFS_CHANNEL + 1) {
            const std::uint8_t channel = frame[FRAME_OFS_CHANNEL];
            if (channel < DeviceState::kChannels) m_state.channels[channel].params[command] = frame;
        }
        // The music input the program selects is the one the status report gives.
        if (kind == FRAME_SYS && command == SYS_MUSIC_INPUT && frame.size() == LEN_SYS_MUSIC_INPUT)
            m_state.musicInput = frame[music_input_frame::kInput];
        // Passes when there is no filter or when (kind, command) is listed. A silent or filtered
        // request is still recorded and applied above.
        const bool allowed = !m_allowed || m_allowed->count({kind, command}) != 0;
        if (!m_silent.load() && allowed) {
            if (auto it = m_handlers.find({kind, command}); it != m_handlers.end()) {
                try {
                    // Runs with m_lock held and gets m_state to change in place.
                    replies = it->second(frame, m_state);
                } catch (...) {
                    replies.clear();  // a handler's fault must not end the reader
                }
            } else if (kind == FRAME_SYS && command == SYS_POLL) {
                replies.push_back(StatusReport(m_state.musicInput));
            } else if (kind == FRAME_SYS && command == SYS_USAGE) {
                replies.push_back(UsageReport(m_state.dspUsage, m_state.memoryUsage));
            }
        }
    }
    // Notifies and calls the observer after the lock is released; the observer was copied under
    // the lock, so it may call simulator functions that take the non-recursive m_lock.
    m_receivedCv.notify_all();
    if (observer) observer(frame);
    return replies;
}

}  // namespace sim
