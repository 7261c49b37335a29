// A stand-in for the karaoke DSP device on a pseudo-terminal.
//
// The simulator opens a pseudo-terminal pair, keeps its own handle on the
// slave side (so the master never sees a hang-up while no client has the port
// open) and makes the slave path known: the program under test opens that
// path like a serial device (plat::SerialPort, or COM1 through
// KARAOKE_COM_PORTS). A reader thread parses what the program writes into
// device frames with the layout and checksum of link/DeviceFrame.h, records
// the most recent valid frames in arrival order (a bounded record: a
// simulator left running for days keeps no more), applies parameter writes
// to the device state and answers requests.
//
// Built-in answers (each can be replaced with SetHandler):
//   SYS_POLL   (A5 06 F9 03 06 08) -> status report A5 06 FA 55 <music input> cs
//              (the music input is the last one selected with SYS_MUSIC_INPUT
//              A5 06 F9 55 <input> cs, or SetMusicInput's)
//   SYS_USAGE  (A5 05 F9 08 06)    -> usage report  A5 08 FA 08 <dsp %> 00 <memory %> cs
// Every other request is recorded and left unanswered until a handler for
// its (kind, command) is installed. Item reads (kind FRAME_READ) are meant to
// be answered by such handlers from DeviceState.
//
// Threads: Start, Stop and SlavePath belong to the owner; every other public
// function may be called from any thread. Handlers and the frame observer run
// on the simulator's reader thread; handlers run with the state lock held and
// must not call back into the simulator. A handler that throws answers
// nothing (the request stays recorded).
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sim {

// One whole frame, head to checksum.
using Frame = std::vector<std::uint8_t>;

// Builds A5 L kind command <payload> cs with L = payload size + 5 (at most 50,
// the longest frame the checksum covers; longer payloads are cut).
Frame MakeFrame(std::uint8_t kind, std::uint8_t command, std::span<const std::uint8_t> payload);
Frame MakeFrame(std::uint8_t kind, std::uint8_t command, std::initializer_list<std::uint8_t> payload);

// What the device holds for one DeviceChannel. Extend it as the device
// learns to answer more items.
struct ChannelState {
    // Last parameter write (kind FRAME_WRITE) per command, whole frame. A read
    // reply has the layout of the write of the same command.
    std::map<std::uint8_t, Frame> params;
};

struct DeviceState {
    static constexpr std::size_t kChannels = 21;  // DeviceChannel values 0..20
    std::uint8_t musicInput = 0;   // reported by the status report
    std::uint8_t dspUsage = 12;    // percent, usage report byte 4
    std::uint8_t memoryUsage = 34; // percent, usage report byte 6
    std::array<ChannelState, kChannels> channels{};
};

// Answers a request: the frames to send back, in order (empty: no answer).
using Handler = std::function<std::vector<Frame>(const Frame& request, DeviceState& state)>;

// How many received frames a simulator keeps by default: a connect's
// read-back or a send-all (a few hundred frames each) many times over, a
// few hundred kilobytes at most.
inline constexpr std::size_t kReceivedKept = 4096;

class DeviceSimulator {
public:
    // Keeps the most recent `keepReceived` frames received (see Received).
    explicit DeviceSimulator(std::size_t keepReceived = kReceivedKept);
    ~DeviceSimulator();  // stops the reader, closes the terminal, removes the link
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // Opens the pseudo-terminal (both sides raw, master non-blocking) and
    // starts the reader thread. With a non-empty `linkPath`, also creates a
    // symbolic link there to the slave (an existing symbolic link at that
    // path is replaced; any other existing file makes Start fail). Returns
    // false, with nothing started, on any failure or when already started.
    bool Start(const std::string& linkPath = {});
    // Stops and joins the reader thread, closes the terminal and removes the
    // link. Safe to call more than once.
    void Stop();
    bool IsRunning() const { return m_running.load(); }
    // A device unplugged and plugged in again: closes the pseudo-terminal as
    // Stop does (a client that holds the old slave open sees it hang up) and
    // opens a new one, with the symbolic link of Start, if any, pointing at
    // the new slave. Recorded frames, handlers and the device state stay.
    // Returns false when not running or when the new terminal cannot be
    // opened (then nothing runs).
    bool Reopen();

    // The slave device path ("/dev/pts/N"); empty before Start.
    std::string SlavePath() const;

    // The valid frames received since start (or the last ClearReceived), in
    // arrival order, answered or not: the most recent `keepReceived` of
    // them; older ones are forgotten.
    std::vector<Frame> Received() const;
    // How many valid frames arrived since start (or the last ClearReceived),
    // the forgotten ones included.
    std::size_t ReceivedCount() const;
    // Forgets the frames received so far and sets the count to 0.
    void ClearReceived();
    // Waits until ReceivedCount() is at least `count`; false on time-out.
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const;
    // Byte runs that started with 0xA5 but were no valid frame (bad length or
    // checksum) since start.
    std::size_t BadFrames() const { return m_badFrames.load(); }

    // Silent: records frames and applies writes but answers nothing.
    void SetSilent(bool silent) { m_silent.store(silent); }
    // Answers only requests whose (kind, command) is listed; the others are
    // recorded unanswered. AllowAll lifts the filter.
    void AllowOnly(std::set<std::pair<std::uint8_t, std::uint8_t>> allowed);
    void AllowAll();
    // Installs (or, with an empty function, removes) the answer for requests
    // of `kind` and `command`; it takes precedence over a built-in answer.
    void SetHandler(std::uint8_t kind, std::uint8_t command, Handler handler);
    // Called on the reader thread for every valid frame received, after it
    // was recorded. Install it before Start.
    void SetFrameObserver(std::function<void(const Frame&)> observer);

    // Reads or changes the device state under the state lock.
    template <typename F>
    auto WithState(F&& f) {
        std::lock_guard lock(m_lock);
        return f(m_state);
    }
    void SetMusicInput(std::uint8_t input);
    void SetUsage(std::uint8_t dspPercent, std::uint8_t memoryPercent);

private:
    void ReaderLoop();
    void Consume(std::span<const std::uint8_t> bytes);
    std::vector<Frame> Answer(const Frame& frame);
    bool WriteAll(std::span<const std::uint8_t> bytes);

    int m_master = -1;
    int m_slave = -1;           // kept open so the master never hangs up
    std::array<int, 2> m_wake{-1, -1};  // pipe that wakes the reader to stop
    std::string m_slavePath;
    std::string m_linkPath;
    std::thread m_reader;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_silent{false};
    std::atomic<std::size_t> m_badFrames{0};
    std::vector<std::uint8_t> m_pending;  // reader thread only

    const std::size_t m_nKeepReceived;
    mutable std::mutex m_lock;  // guards everything below
    mutable std::condition_variable m_receivedCv;
    DeviceState m_state;
    std::deque<Frame> m_received;        // the most recent, at most m_nKeepReceived
    std::size_t m_nReceivedCount = 0;    // since start or ClearReceived
    std::optional<std::set<std::pair<std::uint8_t, std::uint8_t>>> m_allowed;
    std::map<std::pair<std::uint8_t, std::uint8_t>, Handler> m_handlers;
    std::function<void(const Frame&)> m_observer;
    std::mutex m_writeLock;  // one writer to the master at a time
};

}  // namespace sim
