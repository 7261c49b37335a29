#include "link/ConnectMachine.h"

#include <cstdio>
#include <string>

#include "link/Connection.h"
#include "link/LinkTexts.h"
#include "link/ReadItems.h"

namespace {

constexpr int kHandshakePolls = 3;
constexpr int kOpenDelayTicks = 6;
constexpr int kPollDelayTicks = 10;
constexpr int kSilentTicksLimit = 12;

std::string Format(const char* fmt, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

std::string Format(const char* fmt, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// A reply the dispatcher takes: any read reply, and the system replies to the
// three system items of the read.
bool IsItemReply(const FrameWords& frame) {
    if (frame[FRAME_OFS_KIND] == FRAME_READ_ACK) return true;
    if (frame[FRAME_OFS_KIND] != FRAME_SYS_ACK) return false;
    const std::uint32_t cmd = frame[FRAME_OFS_CMD];
    return cmd == SYS_CURRENT_GROUP || cmd == SYS_DELAY_FLAG || cmd == SYS_VOLUME_LIMITS;
}

}  // namespace

ConnectMachine::ConnectMachine(IConnectLink& link, ConnectOwner& owner, IConnectView& view)
    : m_link(link), m_owner(owner), m_view(view) {}

ConnectMachine::~ConnectMachine() { Stop(); }

void ConnectMachine::Begin() {
    m_nComPort = 1;
    m_nStep = StepOpen;
    m_nRetry = 0;
    m_nDelay = 0;
    m_readtype = 0;
    m_nTicks = 0;
    m_bDeviceFound = false;
    m_firstRefusal.reset();
    m_link.ClearFrameReady();
    m_view.SetProgress(0);
    m_bRunning = true;
    plat::Events().SetTimer(this, IDT_CONNECT, kConnectTickMs, true);
}

void ConnectMachine::Stop() {
    m_bRunning = false;
    plat::Events().KillTimer(this, IDT_CONNECT);
}

void ConnectMachine::Cancel() {
    if (!m_bRunning) return;
    if (m_nStep == StepDone) {
        // The last reply is counted: the read is complete and ends as such,
        // now instead of at the next tick.
        Step();
        return;
    }
    // The handshake may already have shown the connected picture; a read the
    // user broke off must not keep it. The owner decides what follows (a
    // live link whose device had answered is shown connected again).
    m_owner.SetConnectIndicator(0);
    m_owner.OnConnectCancelled(m_bDeviceFound);
    Finish(plat::IDCANCEL);
}

void ConnectMachine::OnTimer(plat::TimerId id) {
    if (id != IDT_CONNECT || !m_bRunning) return;
    ++m_nTicks;
    if (m_nDelay > 0) {
        --m_nDelay;
        return;
    }
    Step();
}

void ConnectMachine::Step() {
    switch (m_nStep) {
    case StepOpen: StepOpenPort(); break;
    case StepHandshake: StepHandshakePoll(); break;
    case StepRequest: StepRequestItem(); break;
    case StepAwait: StepAwaitReply(); break;
    case StepDone:
        m_view.SetStatusText(texts::Text(texts::kConnectExitText, texts::kLinkTextLang));
        m_owner.RefreshGraphFromPage();
        Finish(plat::IDOK);
        break;
    case StepFailed:
        if (!m_bDeviceFound) m_owner.OnNoDeviceFound(m_firstRefusal);
        m_owner.SetConnectIndicator(0);
        m_view.SetStatusText(texts::Text(texts::kConnectExitText, texts::kLinkTextLang));
        m_link.SetFrameMode(false);
        Finish(plat::IDCANCEL);
        m_owner.ResetMissedPolls();
        break;
    default: break;
    }
}

void ConnectMachine::Finish(int result) {
    // The timer dies with the dialog; stop it first so that ending the modal
    // loop can never let another tick in.
    Stop();
    m_view.EndDialog(result);
}

void ConnectMachine::StepOpenPort() {
    m_link.AppendTrace(Format("Open Uart=%d\n", m_nComPort));
    m_view.SetStatusText(Format("Open COM%d", m_nComPort));
    if (m_link.IsOpen()) m_link.Close();
    if (!m_link.Open(Format("COM%d", m_nComPort))) {
        // A port that is there but refused is worth a line in log.txt; an
        // absent one (most of the thirty) is not.
        if (const auto refusal = m_link.LastRefusal()) {
            m_link.PrintOut(PortRefusalTraceLine(*refusal));
            if (!m_firstRefusal) m_firstRefusal = refusal;
        }
        if (m_nComPort < kLastComPort) {
            m_link.AppendTrace("Open Fail\n");
            ++m_nComPort;
        } else {
            m_nStep = StepFailed;
        }
        return;
    }
    m_link.AppendTrace("Open Ok\n");
    m_link.SetFrameMode(true);
    m_link.Start();
    m_nStep = StepHandshake;
    m_nDelay = kOpenDelayTicks;
    m_nRetry = 0;
}

void ConnectMachine::StepHandshakePoll() {
    // Any checked frame of the device's kinds will do; its content is not
    // looked at. Something that sends back what it gets is not the device.
    if (m_link.TakeFrame(m_frame) && IsDeviceKind(m_frame[FRAME_OFS_KIND])) {
        m_bDeviceFound = true;
        m_nStep = StepRequest;
        m_view.SetStatusText("Start to read...");
        m_link.AppendTrace("Start Resv Data\n");
        m_readtype = 0;
        m_nRetry = 0;
        // The port the keep-alive reopens: only one whose device answered,
        // so that a later connect that finds nothing leaves it alone.
        m_owner.m_nComPort = m_nComPort;
        m_owner.m_nReplyChannel = 0;
        m_nReadItem = ReadItemSequence.front().code;
        m_owner.SetConnectIndicator(1);
        m_nDelay = kPollDelayTicks;
        return;
    }
    if (m_nRetry < kHandshakePolls) {
        m_link.AddCmd(SYS_POLL_FRAME.data());
        ++m_nRetry;
        m_nDelay = kPollDelayTicks;
        return;
    }
    m_link.Close();
    m_link.AppendTrace("Close Uart\n");
    if (m_nComPort < kLastComPort) {
        ++m_nComPort;
        m_nStep = StepOpen;
        m_nDelay = kPollDelayTicks;
    } else {
        m_nStep = StepFailed;
    }
}

void ConnectMachine::StepRequestItem() {
    // A reply that arrived after the silent ticks gave its item up (ticks
    // that ran late, not a device that did not answer) is handled first,
    // against the list still in flight, instead of being dropped.
    if (m_link.TakeFrame(m_frame)) {
        HandleReply();
        if (m_nStep != StepRequest) return;  // the read is complete
    }
    const int list = ReadItemList(m_nReadItem);
    const int command = ReadItemCommand(m_nReadItem);
    const auto request = BuildItemRequest(m_nReadItem);
    m_owner.m_nReplyChannel = list;
    m_owner.OnItemRequested(m_nReadItem);
    m_link.AddCmd(request.data());
    m_link.AppendTrace(Format("Read List:%d AE:%d\n", list, command));
    m_nDelay = 0;
    m_nReadItem = NextReadItem(m_nReadItem);
    m_nStep = StepAwait;
}

void ConnectMachine::StepAwaitReply() {
    if (!m_link.TakeFrame(m_frame)) {
        // A silent tick: every second one moves on to the next item.
        if (m_nRetry < kSilentTicksLimit) {
            if (m_nRetry % 2 == 1) m_nStep = StepRequest;
            ++m_nRetry;
        } else {
            m_nStep = m_readtype >= kReadBackReplies ? StepDone : StepFailed;
        }
        return;
    }
    HandleReply();
}

void ConnectMachine::HandleReply() {
    // The frame was taken and the reader released: every path below ends
    // with the frame consumed, as the handover requires.
    if (!IsItemReply(m_frame)) return;  // a status report or other foreign frame
    const int result = m_owner.DispatchDeviceFrame(m_frame);
    if (result != 1 && result != 2) {
        m_nStep = StepRequest;  // nothing handled: next item, nothing counted
        return;
    }
    ++m_readtype;
    m_link.PrintOut(Format("m_readtype=%d\n", m_readtype));
    if (result == 1) {
        m_nRetry = 0;
        m_nStep = StepRequest;
    }
    if (m_readtype >= kReadBackReplies) {
        m_nStep = StepDone;
    } else {
        const float percent = static_cast<float>(m_readtype) * 100.0f / kReadBackReplies;
        m_view.SetProgress(static_cast<int>(percent));
    }
}
