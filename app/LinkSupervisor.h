// LinkSupervisor: the link to the device after a connect: the automatic
// first connect two seconds after start, the keep-alive, the connection
// indicator (button 1437), the usage statics (1617, 1619) and the DSP
// update command (menu 32880).
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/MainShell.h"
#include "app/ShellModule.h"
#include "link/DeviceFrame.h"
#include "link/PortRefusal.h"

class Uart;

// The indicator picture (res/IndicatorBitmaps.h) of language `lang` (any value outside 0..4 counts
// as 0) for the state `on`.
int IndicatorBitmap(int lang, bool on);

inline constexpr unsigned kKeepAliveMs = 1000;
inline constexpr unsigned kIndicatorMs = 200;  // indicator refresh after a language switch
inline constexpr int kMissedPollLimit = 13;  // ticks with bytes but no status report
inline constexpr int kUsageTickLimit = 5;    // a usage query after every sixth tick
inline constexpr int kReopenCountdown = 3;   // silent ticks after a successful reopen
inline constexpr int kConnectCountdown = 4;  // silent ticks after a connect
// The firmware loader, started from the program's folder.
inline constexpr const char* kFirmwareLoader = "Quillbox v3.0.2.1.exe";

// What the keep-alive needs of the serial link. All calls on the GUI thread.
class ILinkPort {
public:
    virtual ~ILinkPort() = default;
    // When bytes arrived since the last call: true, with `bytes` holding what
    // arrived in text mode since then (each byte handed out once; at most the
    // latest 400), and the received flag cleared. Otherwise false.
    virtual bool TakeReceived(std::vector<BYTE>& bytes) = 0;
    // A connect dialog is reading (frame mode).
    virtual bool FrameMode() const = 0;
    virtual bool IsOpen() const = 0;
    // The open port was found hung up (the device went away); false when
    // closed. The default knows of no hang-up.
    virtual bool HungUp() const { return false; }
    virtual bool Open(const std::string& name) = 0;
    // After an Open that returned false: the port that exists but refused
    // to open, and why; nothing when it has no device. The default knows of
    // no refusal.
    virtual std::optional<PortRefusal> LastRefusal() const { return std::nullopt; }
    virtual void Start() = 0;
    virtual void Close() = 0;
    // The reader back in text mode (a connect has ended).
    virtual void SetTextMode() = 0;
    // Drops what arrived and was not yet taken: the next TakeReceived sees
    // only what arrives after this call. The default has nothing to drop.
    virtual void DiscardReceived() {}
};

// ILinkPort over the set-up page's Uart.
class UartLinkPort final : public ILinkPort {
public:
    explicit UartLinkPort(Uart& uart) : m_uart(uart) {}
    bool TakeReceived(std::vector<BYTE>& bytes) override;
    bool FrameMode() const override;
    bool IsOpen() const override;
    bool HungUp() const override;
    bool Open(const std::string& name) override;
    std::optional<PortRefusal> LastRefusal() const override;
    void Start() override;
    void Close() override;
    void SetTextMode() override;
    void DiscardReceived() override;

private:
    Uart& m_uart;
};

// Who looks after the link: one value, owned by LinkSupervisor and changed
// only through its functions. Whether the device is shown connected is the
// picture (m_bConnected), which the keep-alive and the connect set.
enum class LinkState {
    // Nothing looks after the link and the port is closed: at start, after
    // a read that found no device where none was watched, after the user's
    // cancel of a read, after 13 ticks without a status report, after the
    // DSP update. Only a connect changes it.
    NotWatched,
    // The keep-alive runs: it polls, shows the picture, reopens a silent or
    // lost port and has a device that answers again read.
    Watched,
    // The keep-alive is held for a read the program starts itself (the
    // device answered again, a group load or factory reset); the watch
    // goes on after that read unless the user cancels it.
    ReadDue,
    // A connect from the menu reads.
    ReadByUser,
    // A connect the program started reads (at start, or a read that was due).
    ReadByProgram,
};

// How a read (a connect) ended, as LinkSupervisor::EndRead weighs it.
struct ReadEnd {
    int result = 0;  // the dialog's result: plat::IDOK or plat::IDCANCEL
    // The user cancelled (Escape, closing the dialog): whether a port had
    // answered the handshake by then.
    std::optional<bool> cancelled;
    // No port answered the handshake (not set after a cancel).
    bool noDevice = false;
};

class LinkSupervisor final : public ShellModule {
public:
    // Works on `parts.port` and starts the loader with `parts.launch`
    // (app/MainShell.h: LinkParts, the defaults where they are empty).
    LinkSupervisor(MainShell& shell, LinkParts parts);
    ~LinkSupervisor() override;

    // The picture of the shell's language and `on` on the indicator;
    // g_bConnected = on; m_bConnected = (on != 0). The only writer of both.
    // The set-up page's queue follows the picture (PageSetUp::SetDeviceLive):
    // while it shows not connected, the port carries only the keep-alive's
    // polls and a connect's requests.
    void SetConnectIndicator(int on);
    // The start-up picture: Chinese, not connected (replaced by the
    // language's picture when the indicator refresh fires); the queue takes
    // only the link's own frames until the device is shown connected.
    void ShowStartIndicator();

    // One keep-alive tick (IDT_KEEP_ALIVE): looks at what arrived, shows the
    // link state, reopens a silent port, gives up after 13 ticks with bytes
    // but no status report (the keep-alive stops, the port is closed and the
    // indicator shows not connected), else queues a status poll and posts
    // WM_QUERY_USAGE every sixth tick.
    //  * Only a read of the device shows connected: a tick that finds a
    //    valid status report while the indicator shows not connected (the
    //    link was lost and the device is back, or a connect failed under a
    //    running keep-alive) holds the keep-alive and posts WM_AUTO_CONNECT,
    //    so the device is read again as at start (after any other modal
    //    window has closed); the watch goes on after that read unless the
    //    user cancels it (EndRead). Bytes without a status report never
    //    turn the picture to connected.
    //  * A port found hung up (Uart::HungUp: the device went away) is
    //    closed and shown not connected at that tick, without the countdown
    //    of a merely silent device; the next tick reopens it.
    //  * A reopen that a port refuses prints its trace line
    //    (PortRefusalTraceLine) once: again only when the refusal changes
    //    (port, reason or error text), or after the port was absent, opened
    //    by a reopen, or a connect ran in between.
    void OnKeepAlive();
    // Scans `raw` (at most 400 bytes) for status and usage reports; 1 when a
    // valid status report was seen. Never reads outside `raw`; a report
    // counts only when all its bytes are inside and its length fits its
    // command.
    int ParseStatusFrames(std::span<const BYTE> raw);

    // A connect begins to read (`byUser`: from the menu; otherwise the
    // program's own, at start or when a read was due). It reads with the
    // keep-alive stopped: its polls would mix with the read-back and its
    // ticks would count the read-back's frames as missing status reports.
    // Notes whether the link was watched (Watched or ReadDue) and live
    // (Watched, shown connected); stops the keep-alive, drops what the port
    // received before (an old answer is no answer to this read), starts the
    // missed-poll count again and forgets the reopen's last refusal (its
    // line is printed again after the read).
    void BeginRead(bool byUser);
    // The read has ended; what follows:
    //  * it ended with OK: Watched;
    //  * the user cancelled it over a live link once the device had
    //    answered the handshake: the link stays as it was: shown connected,
    //    Watched (the read only refreshed part of what the screen held);
    //  * any other cancel of the user: NotWatched, the port closed;
    //  * it ended by itself without OK (the device fell silent or went
    //    away, or no port answered): Watched where the link was watched
    //    before it or a device answered its handshake, so that a device
    //    that answers again is read again; otherwise (no device found, none
    //    watched) NotWatched, the port closed.
    // Then, whatever the end, the link countdown is 4 and the reader is
    // back in text mode.
    void EndRead(const ReadEnd& end);
    // Starts (or restarts) the keep-alive, every 1000 ms, repeating: Watched.
    void StartKeepAlive();
    // Holds the keep-alive for a read the program starts itself: a group
    // load or factory reset is under way, or the device answered again. A
    // watched link stays watched through that read (ReadDue); the caller
    // (or ReadDeviceAgain) posts WM_AUTO_CONNECT.
    void HoldForRead();
    // m_nMissedPolls = 0.
    void ResetMissedPolls() { m_nMissedPolls = 0; }
    // Who looks after the link now.
    LinkState State() const { return m_state; }

    // Menu 32880: stops the keep-alive, closes the port, shows not connected
    // and starts the firmware loader; a loader that cannot be started is
    // reported in the interface language.
    void OnDspUpdate();

    // --- the link state (GUI thread; written only by this module) ---------------
    BYTE m_bConnected = 0;        // the device is connected; mirrored in g_bConnected
    int m_nMissedPolls = 0;       // ticks with bytes but without a status report
    int m_nLinkCountdown = 0;     // silent ticks still to let pass
    int m_nPollTicks = 0;         // ticks since the last usage query; a connect leaves it
    int m_nInputReportCount = 0;  // status reports of another music input seen
    int m_nReReads = 0;           // reads started because the device came back

private:
    void MarkDisconnected();
    // The device answers again after the link was lost: the keep-alive is
    // held (HoldForRead) and WM_AUTO_CONNECT is posted.
    void ReadDeviceAgain();
    // Nothing looks after the link any more: the keep-alive stops, the
    // port is closed (frames from now on are dropped unwritten) and the
    // picture shows not connected.
    void StopWatching();

    LinkState m_state = LinkState::NotWatched;
    // The read in progress began over a watched link, and over a live one.
    bool m_bReadWatched = false;
    bool m_bReadLive = false;
    // The reopen's refusal: its trace line unless it is the one printed last.
    void TraceReopenRefusal(const std::optional<PortRefusal>& refusal);

    std::optional<PortRefusal> m_reopenRefusal;  // the last reopen's refusal, traced

    std::unique_ptr<UartLinkPort> m_uartPort;  // when no port was given
    ILinkPort& m_port;
    std::function<bool(const std::string& fileName)> m_launch;
};
