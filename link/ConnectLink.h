// What the connect read-back needs from its surroundings, as three small
// interfaces, so that the state machine runs against the real serial link
// and main window in the program and against scripted ones in tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/DeviceFrame.h"
#include "link/FrameParser.h"  // FrameWords: a received frame, one byte per 32-bit word
#include "link/PortRefusal.h"

// The serial link and its frame queue, as the connect uses them. All calls
// come from the GUI thread.
class IConnectLink {
public:
    virtual ~IConnectLink() = default;

    // Opens the port "COM<n>" (Uart::Open): true when it was opened and
    // configured; false, changing nothing, when it cannot be opened or a port
    // is already open.
    virtual bool Open(const std::string& name) = 0;
    // After an Open that returned false: the port that exists but refused
    // to open, and why (Uart::LastRefusal); nothing when the name has no
    // device or a port was already open. The default knows of no refusal.
    virtual std::optional<PortRefusal> LastRefusal() const { return std::nullopt; }
    // Starts the reader (Uart::Start); called after every successful Open.
    virtual void Start() = 0;
    // Stops the reader and closes the port (Uart::Close); safe when closed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // The reader's mode (Uart::m_bKrm): true parses frames and hands them over
    // one at a time, false stores raw bytes for the link supervision.
    virtual void SetFrameMode(bool on) = 0;

    // Frame handover (Uart::m_bFrameReady): while FrameReady() is true one
    // complete checked frame waits and the reader consumes no further bytes.
    // TakeFrame copies the waiting frame into `out` (words 0..L-1; the
    // others keep what they held), releases the reader and returns true;
    // with nothing waiting it returns false and leaves `out` alone.
    // ClearFrameReady drops a waiting frame unread (harmless when none).
    virtual bool FrameReady() const = 0;
    virtual bool TakeFrame(FrameWords& out) = 0;
    virtual void ClearFrameReady() = 0;

    // Queues a copy of the frame (PageSetUp::AddReadCmd: it is queued
    // whether or not the device is shown connected); L = frame[1] bytes.
    virtual void AddCmd(const BYTE* frame) = 0;

    // Appends text to the trace window.
    virtual void AppendTrace(std::string_view text) = 0;
    // Prints text to standard output and flushes it.
    virtual void PrintOut(std::string_view text) = 0;
};

// The main window's side of a connect: the reply dispatcher and the fields
// the connect writes. The main window derives from it.
class ConnectOwner {
public:
    virtual ~ConnectOwner() = default;

    // Takes one received reply (kind 0xF6, or 0xFA with command 0xAA, 0xAB or
    // 0x2C) and stores its values. Returns 1 when the reply completes the
    // item in flight, 2 when the item expects more frames, 0 when nothing was
    // handled.
    virtual int DispatchDeviceFrame(const FrameWords& frame) = 0;
    // The connect has just requested item `code` (m_nReplyChannel holds its
    // list): the replies that follow belong to it. The default does nothing.
    virtual void OnItemRequested(std::uint16_t /*code*/) {}
    // Shows the current page's bands on the response graph.
    virtual void RefreshGraphFromPage() = 0;
    // Shows the connected (1) or not-connected (0) picture on the indicator
    // and marks the device connected or not (m_bConnected and g_bConnected).
    virtual void SetConnectIndicator(int on) = 0;
    // The keep-alive's count of ticks without a status report starts again
    // at 0 (m_nMissedPolls).
    virtual void ResetMissedPolls() = 0;
    // The search tried every port and no device answered: `firstRefused`
    // is the first port of the search that exists but could not be opened
    // (its trace line is already printed), or nothing when every port was
    // absent or opened. Called once, just before such a connect ends; not
    // after a cancel nor after a read that fell silent. The default does
    // nothing.
    virtual void OnNoDeviceFound(const std::optional<PortRefusal>& /*firstRefused*/) {}
    // The user cancelled the read (ConnectMachine::Cancel), just before the
    // dialog ends with IDCANCEL: `deviceAnswered` when a port had answered
    // the handshake (it is open, m_nComPort names it). The default does
    // nothing.
    virtual void OnConnectCancelled(bool /*deviceAnswered*/) {}

    int m_nComPort = 0;       // the port of the last device that answered the handshake
    int m_nReplyChannel = 0;  // list of the request in flight
};

// The dialog window of a connect: its status text, progress bar and end.
class IConnectView {
public:
    virtual ~IConnectView() = default;
    // Static 1006 (UTF-8).
    virtual void SetStatusText(const std::string& text) = 0;
    // Progress bar 1437, range 0 to 100.
    virtual void SetProgress(int pos) = 0;
    // Ends the modal dialog with IDOK (1) or IDCANCEL (2).
    virtual void EndDialog(int result) = 0;
};
