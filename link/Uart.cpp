#include "link/Uart.h"

#include <algorithm>
#include <cstdio>

#include "link/TraceLog.h"
#include "link/TraceOut.h"
#include "platform/PortMap.h"

void WritePaced(std::span<const BYTE> bytes,
                const std::function<void(std::span<const BYTE>)>& writePiece,
                const std::function<void()>& pause) {
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t n = std::min(kWritePiece, bytes.size() - done);
        writePiece(bytes.subspan(done, n));
        pause();
        done += n;
    }
}

Uart::~Uart() { Close(); }

plat::PortOpenResult Uart::OpenPort(const std::string& name) {
    std::unique_lock lock(m_csPort);
    m_lastRefusal.reset();
    if (m_hComm.IsOpen()) return plat::PortOpenResult::AlreadyOpen;
    const auto path = plat::ComPortPath(name);
    if (!path) return plat::PortOpenResult::Missing;
    const plat::PortOpenResult result = m_hComm.Open(*path);
    m_lastRefusal = PortRefusalOf(name, *path, result, m_hComm.LastOpenError());
    if (result == plat::PortOpenResult::Opened) {
        m_bHungUp.store(false, std::memory_order_release);
        // Bytes from before this port was opened belong to another link.
        DiscardReceived();
        // A reader started without a port waits for this one.
        m_wakeReader.Signal();
    }
    return result;
}

std::optional<PortRefusal> Uart::LastRefusal() const {
    std::shared_lock lock(m_csPort);
    return m_lastRefusal;
}

void Uart::Start() {
    if (m_hReadThread.joinable()) return;
    {
        std::lock_guard lock(m_csFrame);
        m_parser.Reset();
    }
    m_bStopReader.store(false, std::memory_order_release);
    m_hReadThread = std::thread(&Uart::ReaderThreadProc, this);
}

void Uart::Close() {
    if (m_hReadThread.joinable()) {
        // The reader never waits for this thread: its trace appends take a
        // short lock only, and its wait for a consumed frame watches the stop
        // flag, so the join always ends.
        m_bStopReader.store(true, std::memory_order_release);
        m_wakeReader.Signal();
        m_hReadThread.join();
        m_bStopReader.store(false, std::memory_order_release);
    }
    {
        std::unique_lock lock(m_csPort);
        m_hComm.Close();
        m_bHungUp.store(false, std::memory_order_release);
    }
    // The reader has ended: nothing can arrive between this and the drop.
    DiscardReceived();
}

bool Uart::IsOpen() const {
    std::shared_lock lock(m_csPort);
    return m_hComm.IsOpen();
}

int Uart::Send(const BYTE* bytes, int length) {
    if (!bytes || length <= 0) {
        TracePrint("[send]\n");
        return 0;
    }
    const std::span<const BYTE> frame(bytes, std::size_t(length));
    const std::optional<std::size_t> written = WriteCounted(frame);
    // The trace shows what left: the bytes the port took, then what it did
    // not (no port open, or a piece refused).
    const std::size_t sent = written.value_or(0);
    std::string lines;
    if (sent > 0) lines += "[send]" + TraceHexBytes(frame.first(sent)) + "\n";
    if (sent < frame.size()) lines += "[unsent]" + TraceHexBytes(frame.subspan(sent)) + "\n";
    TracePrint(lines);
    return written ? length : 0;
}

int Uart::Write(const BYTE* bytes, int length) {
    if (!bytes || length <= 0) return 0;
    return WriteCounted(std::span<const BYTE>(bytes, std::size_t(length))) ? length : 0;
}

std::optional<std::size_t> Uart::WriteCounted(std::span<const BYTE> bytes) {
    std::shared_lock lock(m_csPort);
    if (!m_hComm.IsOpen()) return std::nullopt;
    std::size_t written = 0;
    bool refused = false;
    WritePaced(
        bytes,
        [&](std::span<const BYTE> piece) {
            // After a refused piece the rest would reach the device as a
            // frame with a hole in it: it is not written.
            if (refused) return;
            const long n = m_hComm.Write(piece.data(), piece.size());
            if (n > 0) written += std::size_t(n);
            refused = n != long(piece.size());
        },
        [] { std::this_thread::sleep_for(kWritePause); });
    return written;
}

int Uart::TakeFrame(FrameWords& out) {
    if (m_bFrameReady.load(std::memory_order_acquire) != 1) return 0;
    int len = 0;
    {
        std::lock_guard lock(m_csFrame);
        len = static_cast<int>(std::clamp<std::uint32_t>(m_frame[1], FRAME_RECV_MIN_LEN,
                                                         FRAME_RECV_MAX_LEN));
        std::copy_n(m_frame.begin(), len, out.begin());
    }
    m_bFrameReady.store(0, std::memory_order_release);
    return len;
}

std::array<BYTE, kRawViewBytes> Uart::RawView() const {
    std::array<BYTE, kRawViewBytes> view{};
    std::lock_guard lock(m_csFrame);
    for (std::size_t i = 0; i < kRawViewBytes; ++i)
        view[i] = static_cast<BYTE>(m_frame[i / 4] >> (8 * (i % 4)));
    return view;
}

void Uart::DiscardReceived() {
    std::lock_guard lock(m_csFrame);
    m_pending.clear();
    m_bRecv.store(0, std::memory_order_release);
}

bool Uart::TakeReceived(std::vector<BYTE>& bytes) {
    std::lock_guard lock(m_csFrame);
    bytes.clear();
    if (m_bRecv.exchange(0, std::memory_order_acq_rel) == 0) return false;
    bytes.swap(m_pending);
    return true;
}

void Uart::Log(std::string_view text) {
    if (TraceLog* log = m_pLog.load(std::memory_order_acquire)) log->Append(text);
}

void Uart::ProcessReceived(std::span<const BYTE> bytes) {
    if (bytes.empty()) return;
    // The mode is read once per read, so one read is handled in one mode.
    const int krm = m_bKrm.load(std::memory_order_acquire);
    const bool textMode = krm == 0;
    char line[96];
    std::snprintf(line, sizeof line, "[recv]len = %d, hex=%d, krm=%d\n", int(bytes.size()),
                  int(m_bHex.load()), krm);
    TracePrint(line);

    if (textMode) {
        std::lock_guard lock(m_csFrame);
        const std::size_t n = std::min(bytes.size(), kRawViewBytes);
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t& word = m_frame[i / 4];
            const unsigned shift = 8 * (i % 4);
            word = (word & ~(0xFFu << shift)) | (std::uint32_t(bytes[i]) << shift);
        }
        m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
        if (m_pending.size() > kRawViewBytes)
            m_pending.erase(m_pending.begin(), m_pending.end() - std::ptrdiff_t(kRawViewBytes));
        m_bRecv.store(1, std::memory_order_release);
    }
    m_bRecv.store(1, std::memory_order_release);

    if (textMode) {
        if (bytes.size() >= kLongReadMarker) Log("999999999999");
        const auto zero = std::find(bytes.begin(), bytes.end(), BYTE{0});
        if (TraceLog* log = m_pLog.load(std::memory_order_acquire))
            log->AppendAnsi(std::span<const BYTE>(bytes.begin(), zero));
        return;
    }

    for (std::span<const BYTE> rest = bytes; !rest.empty();) {
        while (m_bFrameReady.load(std::memory_order_acquire) == 1) {
            // Back in text mode the connect is over and nobody takes the
            // frame: the rest of this read is dropped, so that the next read
            // reaches the raw view instead of waiting here for good.
            if (StopRequested() || m_bKrm.load(std::memory_order_acquire) == 0) return;
            std::this_thread::sleep_for(kFrameWaitPause);
        }
        FrameParser::Step step;
        std::string frameLine;
        {
            std::lock_guard lock(m_csFrame);
            step = m_parser.FeedUntilEnd(rest, m_frame);
            if (step.result == FrameParser::Result::Frame) {
                frameLine = "[recv]" +
                            TraceHexBytes(std::span<const std::uint32_t>(m_frame.data(), m_parser.FrameLength())) +
                            "\n";
            }
        }
        rest = rest.subspan(step.used);
        if (step.result == FrameParser::Result::CheckSumError) {
            Log("CheckSum Error\n");
        } else if (step.result == FrameParser::Result::Frame) {
            TracePrint(frameLine);
            m_bFrameReady.store(1, std::memory_order_release);
        }
    }
}

void Uart::ReaderThreadProc() {
    std::array<BYTE, kReadChunk> buffer{};
    while (!StopRequested()) {
        // Wait, without a time limit, for bytes, a hang-up or error of the
        // port, or a wake-up (port opened, stop). Waiting outside the port
        // lock is safe: only Close closes the port, and it stops this thread
        // first; Open changes the descriptor only while none is open and
        // wakes the wait. A hung-up port is waited on no more (it would be
        // ready for good): only a wake-up ends the wait then.
        int fd = -1;
        if (!HungUp()) {
            std::shared_lock lock(m_csPort);
            fd = m_hComm.Handle();
        }
        const plat::WakeEvent::Woken woken = m_wakeReader.Wait(fd, int(kReadPause.count()));
        if (woken == plat::WakeEvent::Woken::Signalled) continue;
        // The pause comes before the read: reads stay at least this far
        // apart while bytes keep coming, and a frame that is still arriving
        // is mostly read in one piece.
        std::this_thread::sleep_for(kReadPause);
        if (StopRequested()) break;
        if (fd < 0) continue;
        long n = -1;
        bool open = false;
        {
            std::shared_lock lock(m_csPort);
            open = m_hComm.IsOpen();
            if (open) n = m_hComm.Read(buffer.data(), buffer.size());
        }
        if (n > 0) {
            ProcessReceived(std::span<const BYTE>(buffer.data(), std::size_t(n)));
            // Bytes that came before a hang-up are read to the end first.
            if (woken == plat::WakeEvent::Woken::HungUp) continue;
        }
        // A hang-up with nothing left to read, or a read error (EIO once the
        // device has gone): the port is dead until it is closed and opened
        // again.
        if (open && (n < 0 || woken == plat::WakeEvent::Woken::HungUp))
            m_bHungUp.store(true, std::memory_order_release);
    }
}
