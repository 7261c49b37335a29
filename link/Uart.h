// Uart: the one serial link to the device.
//
// Opens a COM port at 115200 8N1, writes outgoing frames in paced pieces,
// and runs a reader thread that sleeps until bytes arrive and then reads at
// most every 2 ms while they keep coming. The reader works in one of two
// modes, chosen by m_bKrm:
//   * frame mode (1, while a connect runs): bytes are parsed into checked
//     device frames, handed over one at a time through m_bFrameReady;
//   * text mode (0): each read's bytes are kept in the raw view for the link
//     supervision and appended as text to the trace window.
// Every write and every read leaves a trace line on standard output.
//
// Threads: the GUI thread opens, starts, closes and consumes; the sender
// thread is the only writer; the reader thread reads. Flags are atomics; the
// frame words (and the raw view that shares their storage) are guarded by a
// lock, so consumers copy them out with TakeFrame/RawView. Open and Close
// take the port exclusively: closing waits for a write in progress, and
// never happens between the pieces of one frame.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "link/DeviceFrame.h"
#include "link/FrameParser.h"
#include "link/PortRefusal.h"
#include "platform/SerialPort.h"
#include "platform/WakeEvent.h"

class TraceLog;

inline constexpr std::size_t kRawViewBytes = kFrameWords * 4;  // 400
inline constexpr std::size_t kReadChunk = 1024;
inline constexpr std::size_t kWritePiece = 15;
inline constexpr std::size_t kLongReadMarker = 1000;  // reads this long get "999999999999"
inline constexpr std::chrono::milliseconds kWritePause{3};
inline constexpr std::chrono::milliseconds kReadPause{2};
inline constexpr std::chrono::milliseconds kFrameWaitPause{5};

// Splits `bytes` into pieces of at most kWritePiece bytes, in order, and
// calls writePiece for each, then pause() after each piece, the last one
// included. The pacing rule of Uart::Write.
void WritePaced(std::span<const BYTE> bytes,
                const std::function<void(std::span<const BYTE>)>& writePiece,
                const std::function<void()>& pause);

class Uart {
public:
    Uart() = default;
    // Stops the reader thread and closes the port.
    ~Uart();
    Uart(const Uart&) = delete;
    Uart& operator=(const Uart&) = delete;

    // Opens "COM<n>" through the port mapping and configures 115200 8N1 with
    // both driver queues discarded. Returns Opened on success; otherwise,
    // changing nothing, why not: AlreadyOpen when a port is open, Missing for
    // a name without a device, or the port's own reason (Busy, NoPermission,
    // NotSerial, Failed).
    plat::PortOpenResult OpenPort(const std::string& name);
    // OpenPort as 1 (opened) or 0 (not).
    int Open(const std::string& name) { return OpenPort(name) == plat::PortOpenResult::Opened ? 1 : 0; }
    // Why the last OpenPort (or Open) refused a port that exists: its name,
    // device path, reason (Busy, NoPermission, NotSerial, Failed) and the
    // system's error text. Nothing when that open succeeded, found no
    // device behind the name, or met a port already open.
    std::optional<PortRefusal> LastRefusal() const;
    // Creates the reader thread unless one runs; its parser starts in state 0.
    void Start();
    // Stops the reader thread (waiting for it) and closes the port; both
    // become invalid, and what was received and not yet taken is dropped
    // (DiscardReceived). Safe when nothing is open. GUI thread only.
    void Close();
    bool IsOpen() const;
    // The reader found the open port hung up: the device went away (the
    // terminal's other end closed, a USB adapter pulled out, the node
    // removed) or the port reports an error. What arrived before it was
    // handed on; the reader then stops reading the port and waits for
    // Close. False again after Close and after a successful Open.
    bool HungUp() const { return m_bHungUp.load(std::memory_order_acquire); }

    // Write, then its trace line: "[send]" + "%02x " per byte + "\n" for the
    // bytes handed to the port, and "[unsent]" + the same for those that
    // were not (no port open, or the port refused them: the rest of the
    // frame after the first failed piece is not written). Returns what
    // Write returned. Sender thread only.
    int Send(const BYTE* bytes, int length);
    // 0 when no port is open or length <= 0; otherwise writes the bytes with
    // WritePaced (15-byte pieces, 3 ms after each) and returns `length`,
    // whatever the individual pieces did (a piece the port refuses ends the
    // write: the pieces after it are not written).
    int Write(const BYTE* bytes, int length);

    // When a frame waits (m_bFrameReady 1): copies words 0..L-1 into `out`,
    // clears m_bFrameReady (releasing the reader) and returns L. Otherwise
    // returns 0 and leaves `out` alone.
    int TakeFrame(FrameWords& out);
    // A consistent copy of the raw view: the frame words read as 400 bytes
    // (byte i is byte i % 4 of word i / 4, low byte first).
    std::array<BYTE, kRawViewBytes> RawView() const;
    // The link supervision's look at what arrived: when m_bRecv is set,
    // clears it and returns true with `bytes` holding the text-mode bytes
    // received since the last call (the latest kRawViewBytes of them at
    // most), each handed out once; otherwise returns false. Flag and bytes
    // are taken under one lock, so a read is never half seen.
    bool TakeReceived(std::vector<BYTE>& bytes);
    // Drops what was received and not yet taken: m_bRecv is cleared and the
    // next TakeReceived sees only bytes read after this call. Open and Close
    // do it too, so that an answer read before a connect, a close or a
    // reopen is never taken for one after it.
    void DiscardReceived();

    // The reader's handling of one read: the "[recv]len" line, the raw view
    // and m_bRecv, then the trace text (text mode) or the frame parser
    // (frame mode, waiting before each byte while a frame is ready; the wait
    // ends, dropping the rest of the read, when the link is stopped or put
    // back in text mode). The reader thread calls it; with no reader running
    // a test may feed bytes.
    void ProcessReceived(std::span<const BYTE> bytes);

    // Where log text goes (the trace window); may be null.
    std::atomic<TraceLog*> m_pLog{nullptr};
    // Hex display flag of the trace window; 0 throughout.
    std::atomic<BYTE> m_bHex{0};
    // 1 after every read that brought a byte; the link supervision clears it.
    std::atomic<int> m_bRecv{0};
    // 1 while a complete checked frame waits; the consumer clears it.
    std::atomic<int> m_bFrameReady{0};
    // 1 frame mode, 0 text mode.
    std::atomic<int> m_bKrm{0};

private:
    void ReaderThreadProc();
    // Writes as Write does; the number of bytes handed to the port, or
    // nullopt when none is open.
    std::optional<std::size_t> WriteCounted(std::span<const BYTE> bytes);
    void Log(std::string_view text);
    bool StopRequested() const { return m_bStopReader.load(std::memory_order_acquire); }

    mutable std::mutex m_csFrame;
    FrameWords m_frame{};  // guarded by m_csFrame
    FrameParser m_parser;  // guarded by m_csFrame
    std::vector<BYTE> m_pending;  // text-mode bytes not yet taken; guarded by m_csFrame

    // Exclusive for Open/Close, shared for reads and writes.
    mutable std::shared_mutex m_csPort;
    plat::SerialPort m_hComm;
    std::optional<PortRefusal> m_lastRefusal;  // guarded by m_csPort

    std::thread m_hReadThread;  // GUI thread only
    std::atomic<bool> m_bStopReader{false};
    std::atomic<bool> m_bHungUp{false};
    // Wakes the reader from its wait for bytes: the port was opened, or the
    // reader is to stop.
    plat::WakeEvent m_wakeReader;
};
