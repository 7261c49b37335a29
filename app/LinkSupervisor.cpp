#include "app/LinkSupervisor.h"

#include <algorithm>
#include <cstdio>

#include "app/MainShell.h"
#include "app/FrameQueue.h"
#include "app/ShellPages.h"
#include "app/ShellTexts.h"
#include "app/ShellView.h"
#include "controls/Messages.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "link/PageSetUp.h"
#include "link/TraceOut.h"
#include "link/Uart.h"
#include "pages/LabelHost.h"
#include "pages/MusicLogic.h"
#include "pages/PageKind.h"
#include "platform/Launcher.h"
#include "platform/WinDefs.h"
#include "res/ControlIds.h"
#include "res/IndicatorBitmaps.h"
#include "res/LangText.h"

namespace {

// Shortest frame the scan looks into: one that holds its kind and command.
constexpr std::size_t kMinScanLength = FRAME_OFS_CMD + 1;

std::string Percent(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", std::min(value, 100));
    return text;
}

}  // namespace

// --- the port ------------------------------------------------------------------------------

bool UartLinkPort::TakeReceived(std::vector<BYTE>& bytes) { return m_uart.TakeReceived(bytes); }
bool UartLinkPort::FrameMode() const { return m_uart.m_bKrm.load() != 0; }
bool UartLinkPort::IsOpen() const { return m_uart.IsOpen(); }
bool UartLinkPort::HungUp() const { return m_uart.HungUp(); }
bool UartLinkPort::Open(const std::string& name) { return m_uart.Open(name) == 1; }
std::optional<PortRefusal> UartLinkPort::LastRefusal() const { return m_uart.LastRefusal(); }
void UartLinkPort::Start() { m_uart.Start(); }
void UartLinkPort::Close() { m_uart.Close(); }
void UartLinkPort::SetTextMode() { m_uart.m_bKrm = 0; }
void UartLinkPort::DiscardReceived() { m_uart.DiscardReceived(); }

// --- the module ----------------------------------------------------------------------------

int IndicatorBitmap(int lang, bool on) {
    const res::IndicatorBitmaps& row = res::kIndicatorBitmaps[static_cast<std::size_t>(texts::Lang(lang))];
    return on ? row.connected : row.notConnected;
}

LinkSupervisor::LinkSupervisor(MainShell& shell, LinkParts parts)
    : ShellModule(shell),
      m_uartPort(parts.port ? nullptr : std::make_unique<UartLinkPort>(shell.SetUp().m_uart)),
      m_port(parts.port ? *parts.port : *m_uartPort),
      m_launch(parts.launch ? std::move(parts.launch) : plat::LaunchProgram) {
    // The automatic first connect: the timer posts the connect command.
    m_shell.HandleTimer(IDT_AUTO_CONNECT, [this](plat::TimerId) {
        m_shell.KillTimer(IDT_AUTO_CONNECT);
        m_shell.PostMessage(WM_AUTO_CONNECT);
    });
    // The indicator refresh after a language switch.
    m_shell.HandleTimer(IDT_INDICATOR, [this](plat::TimerId) {
        m_shell.KillTimer(IDT_INDICATOR);
        SetConnectIndicator(m_bConnected);
    });
    m_shell.HandleTimer(IDT_KEEP_ALIVE, [this](plat::TimerId) { OnKeepAlive(); });
    m_shell.HandleCommand(ID_MENU_DSP_UPDATE, [this] { OnDspUpdate(); });
    // Not connected until a read finds the device.
    m_shell.SetUp().SetDeviceLive(false);
}

LinkSupervisor::~LinkSupervisor() = default;

void LinkSupervisor::SetConnectIndicator(int on) {
    m_shell.Controls().SetButtonBitmap(IDC_MAIN_INDICATOR, IndicatorBitmap(m_shell.m_nLanguage, on != 0));
    g_bConnected = on != 0 ? 1 : 0;
    m_bConnected = on != 0 ? 1 : 0;
    m_shell.SetUp().SetDeviceLive(m_bConnected == 1);
}

void LinkSupervisor::ShowStartIndicator() {
    m_shell.Controls().SetButtonBitmap(IDC_MAIN_INDICATOR, IndicatorBitmap(0, false));
}

void LinkSupervisor::MarkDisconnected() { SetConnectIndicator(0); }

void LinkSupervisor::OnKeepAlive() {
    std::vector<BYTE> bytes;
    const bool received = m_port.TakeReceived(bytes);
    const bool hungUp = !m_port.FrameMode() && m_port.HungUp();
    if (received) {
        const int alive = ParseStatusFrames(bytes);
        m_nLinkCountdown = 1;
        if (alive) m_nMissedPolls = 0;
        else ++m_nMissedPolls;
        if (alive && m_bConnected == 0 && !hungUp) {
            // The device answers after the link was lost: what it holds now
            // (settings lost with its power, changes that were dropped
            // meanwhile) is not what the screen shows. Only a read shows
            // connected again.
            ReadDeviceAgain();
            return;
        }
    }
    if (hungUp) {
        // The device went away: shown at once, without the countdown meant
        // for a device that is merely silent; the next tick reopens.
        m_port.Close();
        if (m_bConnected == 1) MarkDisconnected();
        m_nMissedPolls = 0;
        m_nLinkCountdown = 0;
    } else if (received) {
        // Bytes without a status report leave the picture as it is; they
        // count toward the give-up below.
    } else if (m_port.FrameMode()) {
        // A connect dialog is reading: nothing.
    } else if (m_nLinkCountdown != 0) {
        --m_nLinkCountdown;
    } else if (m_bConnected == 1) {
        MarkDisconnected();
        m_nMissedPolls = 0;
    } else {
        // Reopen; a port that does not open is tried again at the next
        // silent tick.
        if (m_port.IsOpen()) m_port.Close();
        const bool opened = m_port.Open("COM" + std::to_string(m_shell.m_nComPort));
        TraceReopenRefusal(opened ? std::nullopt : m_port.LastRefusal());
        if (opened) {
            m_port.Start();
            m_nLinkCountdown = kReopenCountdown;
        }
    }

    if (m_nMissedPolls >= kMissedPollLimit) {
        // Supervision ends until the next connect: with nothing left to
        // reopen or correct the picture, the port goes too, so that a link
        // shown as not connected carries nothing to the device.
        m_nMissedPolls = 0;
        StopWatching();
        return;
    }
    m_shell.Queue().AddCmd(SYS_POLL_FRAME.data());
    if (++m_nPollTicks > kUsageTickLimit) {
        m_nPollTicks = 0;
        m_shell.PostMessage(WM_QUERY_USAGE);
    }
}

void LinkSupervisor::ReadDeviceAgain() {
    // The read runs as the automatic connect does, once no other modal
    // window is open; the watch goes on after it unless the user cancels it.
    HoldForRead();
    ++m_nReReads;
    m_shell.PostMessage(WM_AUTO_CONNECT);
}

void LinkSupervisor::HoldForRead() {
    m_shell.KillTimer(IDT_KEEP_ALIVE);
    if (m_state == LinkState::Watched) m_state = LinkState::ReadDue;
}

void LinkSupervisor::StopWatching() {
    m_shell.KillTimer(IDT_KEEP_ALIVE);
    m_state = LinkState::NotWatched;
    m_port.Close();
    MarkDisconnected();
}

void LinkSupervisor::TraceReopenRefusal(const std::optional<PortRefusal>& refusal) {
    // Tried at every silent tick: one line for a refusal that persists.
    if (refusal && refusal != m_reopenRefusal) TracePrint(PortRefusalTraceLine(*refusal));
    m_reopenRefusal = refusal;
}

int LinkSupervisor::ParseStatusFrames(std::span<const BYTE> raw) {
    const std::size_t size = std::min(raw.size(), kRawViewBytes);
    int result = 0;
    for (std::size_t p = 0; p < size; ++p) {
        if (raw[p] != FRAME_HEAD) continue;
        const std::size_t remaining = size - p;
        if (remaining < 2) break;
        const std::size_t len = raw[p + 1];
        if (len > remaining) break;
        if (len < kMinScanLength || len > CHECKSUM_MAX_LEN) continue;
        const BYTE* frame = raw.data() + p;
        if (frame[FRAME_OFS_KIND] != FRAME_SYS_ACK || CalcCheckSum(frame) != frame[len - 1]) continue;
        const BYTE command = frame[FRAME_OFS_CMD];
        if (command == SYS_MUSIC_INPUT && len >= LEN_SYS_MUSIC_INPUT) {
            result = 1;
            const int input = frame[music_input_frame::kInput];
            if (input > music_input_frame::kMaxInput) continue;  // no input of this device
            auto* music = m_shell.Pages().LogicAs<MusicLogic>(TabOf(PageKind::Music));
            if (!music || input == music->m_nMusicInput) continue;
            if (++m_nInputReportCount >= 2) {
                music->SetMusicInput(input);
                music->m_nMusicInput = input;
                m_nInputReportCount = 0;
            }
            break;
        }
        if (command == SYS_USAGE && len >= usage_report::kLength) {
            m_shell.Controls().SetControlText(IDC_MAIN_DSP_USAGE, Percent(frame[usage_report::kDsp]));
            m_shell.Controls().SetControlText(IDC_MAIN_MEMORY_USAGE, Percent(frame[usage_report::kMemory]));
        }
    }
    return result;
}

void LinkSupervisor::BeginRead(bool byUser) {
    m_bReadWatched = m_state == LinkState::Watched || m_state == LinkState::ReadDue;
    m_bReadLive = m_state == LinkState::Watched && m_bConnected == 1;
    m_state = byUser ? LinkState::ReadByUser : LinkState::ReadByProgram;
    m_shell.KillTimer(IDT_KEEP_ALIVE);
    m_nMissedPolls = 0;
    // A status report that waited from before is no answer to this read,
    // nor to the keep-alive after it.
    m_port.DiscardReceived();
    // The connect opens ports and traces its own refusals: a reopen refused
    // after it is news again.
    m_reopenRefusal.reset();
}

void LinkSupervisor::EndRead(const ReadEnd& end) {
    bool watch = false;
    if (end.result == plat::IDOK) {
        watch = true;
    } else if (end.cancelled) {
        // The user's cancel ends the watch, but one over a live link whose
        // device had answered: that link stays as it was.
        watch = *end.cancelled && m_bReadLive;
        if (watch) SetConnectIndicator(1);
    } else {
        // Silent, gone, or nothing found: a device that was watched, or that
        // answered this read, is looked after until it answers again.
        watch = m_bReadWatched || !end.noDevice;
    }
    if (watch) {
        StartKeepAlive();
    } else {
        // Not connected means that nothing reaches the device until the
        // next connect.
        m_state = LinkState::NotWatched;
        m_port.Close();
    }
    m_nLinkCountdown = kConnectCountdown;
    m_port.SetTextMode();
}

void LinkSupervisor::StartKeepAlive() {
    m_state = LinkState::Watched;
    m_shell.SetTimer(IDT_KEEP_ALIVE, kKeepAliveMs, true);
}

void LinkSupervisor::OnDspUpdate() {
    // Always release the port, connected or not, so that the reopen of a
    // silent link cannot take it from the loader.
    StopWatching();
    if (!m_launch(kFirmwareLoader)) {
        const int lang = m_shell.m_nLanguage;
        m_shell.View().MessageBox(texts::Text(texts::kLoaderStartFailed, lang), kFirmwareLoader,
                                  plat::MB_OK, texts::LanguageId(lang));
    }
}
