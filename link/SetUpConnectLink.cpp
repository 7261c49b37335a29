#include "link/SetUpConnectLink.h"

#include "link/PageSetUp.h"
#include "link/TraceLog.h"
#include "link/TraceOut.h"
#include "link/Uart.h"

bool SetUpConnectLink::Open(const std::string& name) { return m_pUart->Open(name) == 1; }
std::optional<PortRefusal> SetUpConnectLink::LastRefusal() const { return m_pUart->LastRefusal(); }
void SetUpConnectLink::Start() { m_pUart->Start(); }
void SetUpConnectLink::Close() { m_pUart->Close(); }
bool SetUpConnectLink::IsOpen() const { return m_pUart->IsOpen(); }
void SetUpConnectLink::SetFrameMode(bool on) { m_pUart->m_bKrm = on ? 1 : 0; }
bool SetUpConnectLink::FrameReady() const { return m_pUart->m_bFrameReady.load() == 1; }
bool SetUpConnectLink::TakeFrame(FrameWords& out) { return m_pUart->TakeFrame(out) > 0; }
// The reader leaves the frame alone while the flag is 1; clearing it drops
// the frame unread and lets the reader go on.
void SetUpConnectLink::ClearFrameReady() { m_pUart->m_bFrameReady = 0; }
void SetUpConnectLink::AddCmd(const BYTE* frame) { m_pSetUp->AddReadCmd(frame); }

void SetUpConnectLink::AppendTrace(std::string_view text) {
    if (TraceLog* log = m_pSetUp->DebugLog()) log->Append(text);
}

void SetUpConnectLink::PrintOut(std::string_view text) { TracePrint(text); }
