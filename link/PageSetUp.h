// PageSetUp: the hidden set-up page that owns the link machinery: the
// outgoing frame queue with its lock and sender thread, the port object
// m_uart, and the trace window's text.
//
// No part of the program writes to the port directly: every outgoing frame
// goes through AddCmd, which copies it into the queue; the sender thread
// takes the oldest frame, writes it with Uart::Send while holding the queue
// lock, frees it and pauses 6 ms before the next; with nothing queued it
// sleeps until AddCmd or the destructor wakes it. Frames leave in the
// order of the queue, oldest first; AddCmd's repeat rule (below) may drop a
// new frame or take a waiting copy out of its place, but never moves a
// frame past a system frame (kind FRAME_SYS: group save or load, factory
// reset, poll, ...), so every system frame sees exactly the changes queued
// before it, and the device ends on the change queued last.
//
// While the device is not shown connected (SetDeviceLive(false)) the port
// carries only the link's own frames: status polls and a connect's
// requests (AddReadCmd). Everything else is neither queued nor, when it
// waits as the link goes, sent: a device that comes back is read before it
// gets anything else, and a change made meanwhile never reaches it.
//
// The page's own controls are never shown; this class is the whole page.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "link/DeviceFrame.h"
#include "link/TraceLog.h"
#include "link/Uart.h"

namespace KrmCmd {

// One queued outgoing frame: a copy of exactly L bytes (L = byte 1) whose
// first four bytes are head, length, kind and command.
struct Cmd {
    std::vector<BYTE> bytes;
    // A frame of the link itself (a status poll, a connect's request): it
    // may leave while the device is not shown connected.
    bool link = false;

    BYTE Len() const { return bytes[FRAME_OFS_LEN]; }
};

}  // namespace KrmCmd

// Ordinary frames queued since the last automatic poll or reset. Changed
// only by PageSetUp::AddCmd, under the queue lock.
extern std::atomic<int> g_nCmdSincePoll;

inline constexpr std::chrono::milliseconds kSenderPause{6};
// Every this many counted frames an automatic SYS_POLL follows.
inline constexpr int kFramesPerPoll = 3;

class PageSetUp {
public:
    PageSetUp() = default;
    // Stops the sender thread and waits for it, frees the frames still
    // queued (none of them is written), then m_uart stops its reader and
    // closes the port.
    ~PageSetUp();
    PageSetUp(const PageSetUp&) = delete;
    PageSetUp& operator=(const PageSetUp&) = delete;

    // Creates the trace window's text (it begins with "Hello!\n"), points
    // the port object's log at it, puts the port object in text mode and
    // starts the sender thread. Returns true. A second call changes nothing.
    bool OnInitDialog();

    // Appends a copy of the frame's L bytes (L = byte 1) at the end of the
    // queue, unless it repeats a waiting frame; identical means all L bytes
    // equal, checksum included:
    // - An ordinary frame (kind other than FRAME_SYS) identical to a waiting
    //   copy with no FRAME_SYS frame after it is a repeat: that copy is
    //   removed and the frame appended, so it is written once, after
    //   everything queued before it. Where a FRAME_SYS frame lies between,
    //   the copy stays and the frame is appended as a new one: X, save, X
    //   stays as it is, X, Y, X becomes Y, X.
    // - SYS_POLL_FRAME is dropped when an identical poll waits anywhere.
    // - Any other FRAME_SYS frame is dropped when the last waiting frame
    //   that is not a poll is its copy (nothing it would act on has
    //   changed); otherwise it is appended.
    // A repeat or dropped frame neither counts nor resets. A new ordinary
    // frame, outside a connect (m_uart.m_bKrm 0), is counted, and
    // SYS_POLL_FRAME is appended after every third counted frame, without
    // the repeat test. A new FRAME_SYS frame, or any new frame queued during
    // a connect, sets the count to 0. A frame the sender has already taken
    // is not waiting: it is written and the new copy is written after it.
    // GUI thread; waits while the sender writes (about 6 ms at most for a
    // 23-byte frame). A frame whose L is below 3 (no kind byte) is ignored.
    // While the device is not live (SetDeviceLive) only SYS_POLL_FRAME is
    // taken; any other frame is ignored.
    void AddCmd(const BYTE* frame);
    // As above, and ignores a frame whose L exceeds the bytes given.
    void AddCmd(std::span<const BYTE> frame);
    // A connect's request (its handshake polls, its item reads): queued as
    // AddCmd queues, whether the device is live or not.
    void AddReadCmd(const BYTE* frame);

    // Whether the device is shown connected; true until first set. Set
    // false, it drops every waiting frame but the link's own (polls and
    // a connect's requests) under the queue lock, so none of them is
    // written from then on. GUI thread.
    void SetDeviceLive(bool live);
    bool DeviceLive() const { return m_bDeviceLive.load(std::memory_order_acquire); }

    // Appends `label` + "=" + "%x " per value + "\n" to the trace window;
    // nothing before OnInitDialog.
    void LogHex(std::string_view label, const std::uint32_t* values, int count);
    void LogHex(std::string_view label, std::span<const std::uint32_t> values);

    // The interface language (0..4); nothing visible depends on it.
    void SetLanguage(int nLanguage) { m_nLanguage.store(nLanguage); }
    int Language() const { return m_nLanguage.load(); }

    // The trace window's text; null before OnInitDialog.
    TraceLog* DebugLog() const { return m_pDebugDlg.get(); }
    // Copies of the frames waiting, oldest first.
    std::vector<std::vector<BYTE>> QueuedFrames() const;

    // 1 from construction; the destructor clears it to stop the sender.
    std::atomic<BYTE> m_bRunning{1};

private:
    static void SenderThreadProc(PageSetUp* page);
    // `link`: the frame may leave while the device is not live.
    void AddFrame(std::span<const BYTE> frame, bool link);
    void AddCmdLocked(std::span<const BYTE> frame, bool link);

    mutable std::mutex m_csQueue;
    std::deque<KrmCmd::Cmd> m_cmdQueue;  // guarded by m_csQueue
    // Signalled when a frame is queued and when m_bRunning is cleared.
    std::condition_variable m_cvQueue;
    std::unique_ptr<TraceLog> m_pDebugDlg;
    // Written under m_csQueue; read there and by DeviceLive.
    std::atomic<bool> m_bDeviceLive{true};

public:
    // Declared after the trace text so that it is destroyed first: its
    // reader thread appends to that text until it ends.
    Uart m_uart;

private:
    std::thread m_hSenderThread;
    std::atomic<int> m_nLanguage{0};
};
