// The connect read-back: finds the device on COM1..COM30, handshakes with a
// status poll, then requests the device's items one by one in the order of
// ReadItemSequence and hands every reply to the owner's dispatcher.
//
// One step runs per tick of timer IDT_CONNECT (50 ms) on plat::Events():
//   * m_nDelay > 0: the tick is skipped (m_nDelay decreases by 1).
//   * state 0 (open): opens "COM<m_nComPort>"; a port that does not open
//     costs one tick; after a successful open the reader is switched to frame
//     mode and the first look for a frame comes 7 ticks later.
//   * state 1 (handshake): a checked frame of a kind only the device sends
//     (IsDeviceKind) means the device is there; one of the program's own
//     kinds (its poll echoed by a loopback plug or a modem) is dropped and
//     counts as nothing; otherwise up to three status polls, each followed
//     by 10 skipped ticks, then the port is closed and the next one tried 11
//     ticks later.
//   * state 2 (request) queues the next item's request; state 3 (await) looks
//     for a reply on every tick. Two consecutive silent ticks move on to the
//     next item; 13 silent ticks without a completed item end the read. A
//     reply waiting when the next request is due is handled first, as state
//     3 would have: when the ticks run late it arrives after its item was
//     given up, and it is never dropped.
//   * The read is complete at kReadBackReplies counted replies: state 200
//     ends the dialog with IDOK. No port answered, or the device fell silent
//     before that: state 201 ends it with IDCANCEL, the indicator off and the
//     reader back in text mode.
//   * The user's cancel (Cancel: Escape or closing the dialog) ends the read
//     with IDCANCEL and the indicator off as well; switching the reader back
//     to text mode is then left to the caller. Once the last reply is
//     counted the read is complete, and a cancel ends it as state 200 does.
//
// The port stays open after a read that got as far as requesting items (the
// caller closes it when no keep-alive runs after a connect that did not end
// with IDOK); it is closed when no port answered. Trace lines go to the
// link's trace window, "m_readtype=%d\n" to standard output.
#pragma once

#include <cstdint>
#include <optional>

#include "link/ConnectLink.h"
#include "platform/EventService.h"
#include "platform/WinDefs.h"

inline constexpr plat::TimerId IDT_CONNECT = 103;
inline constexpr unsigned kConnectTickMs = 50;

// The fewest ticks a complete read-back can take: `absentPorts` ports that
// do not open (one tick each), then a device that answers the first poll
// (29 ticks to the first request) and every request at the next tick (one
// tick per request and per reply: 51 items and the four repeated ones with
// kReadBackReplies replies), and the closing tick.
constexpr int MinReadBackTicks(int absentPorts) {
    return absentPorts + 29 + (51 + 4) + 181 + 1;
}

class ConnectMachine final : public plat::TimerTarget {
public:
    enum Step : int { StepOpen = 0, StepHandshake = 1, StepRequest = 2, StepAwait = 3,
                      StepDone = 200, StepFailed = 201 };
    static constexpr int kLastComPort = 30;

    // The three collaborators must outlive the machine.
    ConnectMachine(IConnectLink& link, ConnectOwner& owner, IConnectView& view);
    ~ConnectMachine() override;
    ConnectMachine(const ConnectMachine&) = delete;
    ConnectMachine& operator=(const ConnectMachine&) = delete;

    // The dialog's initialisation: port 1, state 0, counters 0, no port
    // found or refused yet, any frame waiting in the link dropped, progress
    // 0, timer IDT_CONNECT armed.
    void Begin();
    // Kills the timer; the machine does nothing more (the dialog went away).
    void Stop();
    // The user's cancel while the read runs: the timer is killed, the owner
    // shows the not-connected picture and marks the device not connected
    // (SetConnectIndicator(0), so m_bConnected and g_bConnected are 0),
    // whatever the step, is told whether a port had answered the handshake
    // (OnConnectCancelled), and the dialog ends with IDCANCEL. The port, the
    // reader's mode and the missed-poll count are left as they are: the
    // caller ends the connect (reader back in text mode) and decides about
    // the keep-alive and the port. A cancel that comes late cannot undo a
    // complete read: once the last reply is counted (state 200, due at the
    // next tick) it runs that step at once, so the dialog ends with IDOK as
    // it would have; once the read has ended (Step's end, Stop) it does
    // nothing.
    void Cancel();
    // Ticks of IDT_CONNECT handled since Begin, skipped ones included.
    int TickCount() const { return m_nTicks; }

    void OnTimer(plat::TimerId id) override;
    // One step of the state machine (what a tick does once m_nDelay is 0).
    void Step();

    int m_nStep = StepOpen;
    int m_nComPort = 1;
    int m_nRetry = 0;
    int m_nDelay = 0;
    int m_readtype = 0;
    std::uint16_t m_nReadItem = 0x0070;

private:
    // State 0. A port that exists but cannot be opened (Busy, NoPermission,
    // NotSerial, Failed) also gets its line on standard output
    // (PortRefusalTraceLine), once per connect; an absent port none. A search
    // that ends without a device hands the first of them to the owner
    // (ConnectOwner::OnNoDeviceFound).
    void StepOpenPort();
    void StepHandshakePoll();
    void StepRequestItem();
    void StepAwaitReply();
    // The frame just taken into m_frame: an item reply goes to the owner's
    // dispatcher and is counted; the step that follows is set as in state 3.
    void HandleReply();
    void Finish(int result);

    IConnectLink& m_link;
    ConnectOwner& m_owner;
    IConnectView& m_view;
    bool m_bRunning = false;
    bool m_bDeviceFound = false;                // a port answered the handshake
    std::optional<PortRefusal> m_firstRefusal;  // the search's first refused port
    int m_nTicks = 0;
    FrameWords m_frame{};
};
