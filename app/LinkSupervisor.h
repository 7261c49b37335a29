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

private:
    Uart& m_uart;
};

class LinkSupervisor final : public ShellModule {
public:
    // Works on `parts.port` and starts the loader with `parts.launch`
    // (app/MainShell.h: LinkParts, the defaults where they are empty).
    LinkSupervisor(MainShell& shell, LinkParts parts);
    ~LinkSupervisor() override;

    // The picture of the shell's language and `on` on the indicator;
    // g_bConnected = on; m_bConnected = (on != 0). The only writer of both.
    void SetConnectIndicator(int on);
    // The start-up picture: Chinese, not connected (replaced by the
    // language's picture when the indicator refresh fires).
    void ShowStartIndicator();

    // One keep-alive tick (IDT_KEEP_ALIVE): looks at what arrived, shows the
    // link state, reopens a silent port, gives up after 13 ticks with bytes
    // but no status report (the keep-alive stops, the port is closed and the
    // indicator shows not connected), else queues a status poll and posts
    // WM_QUERY_USAGE every sixth tick.
    //  * Only a read of the device shows connected: a tick that finds a
    //    valid status report while the indicator shows not connected (the
    //    link was lost and the device is back, or a connect failed under a
    //    running keep-alive) stops the keep-alive and posts WM_AUTO_CONNECT,
    //    so the device is read again as at start (after any other modal
    //    window has closed); that connect's outcome decides about the
    //    keep-alive. Bytes without a status report never turn the picture
    //    to connected.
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
    // The connect reads with the keep-alive stopped: its polls would mix
    // with the read-back and its ticks would count the read-back's frames as
    // missing status reports. Stops the keep-alive, starts the missed-poll
    // count again, forgets the reopen's last refusal (its line is printed
    // again after the connect) and returns whether the keep-alive was
    // running.
    bool PauseForConnect();
    // Starts (or restarts) the keep-alive: every 1000 ms, repeating.
    void StartKeepAlive();
    // Stops the reader and closes the port (nothing when it is closed):
    // frames queued from now on are dropped unwritten, until a connect (or
    // a keep-alive's reopen) opens the port again.
    void ClosePort();
    // A connect has ended, whatever its result: the link countdown is 4 and
    // the reader is back in text mode.
    void EndConnect();
    // m_nMissedPolls = 0.
    void ResetMissedPolls() { m_nMissedPolls = 0; }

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
    // The device answers again after the link was lost: the keep-alive
    // stops and WM_AUTO_CONNECT is posted.
    void ReadDeviceAgain();
    // The reopen's refusal: its trace line unless it is the one printed last.
    void TraceReopenRefusal(const std::optional<PortRefusal>& refusal);

    std::optional<PortRefusal> m_reopenRefusal;  // the last reopen's refusal, traced

    std::unique_ptr<UartLinkPort> m_uartPort;  // when no port was given
    ILinkPort& m_port;
    std::function<bool(const std::string& fileName)> m_launch;
};
