/*
 * Builds the connect dialog around a ConnectMachine and passes the machine's view calls and the
 * user's cancel through to it. The first constructor makes its own link over the given port and
 * set-up page, and the second uses a link the caller owns. OnInitDialog starts the machine.
 * EndDialog and the destructor stop it before the window goes away.
 */
#include "link/UartConnect.h"

#include "link/SetUpConnectLink.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

UartConnect::UartConnect(Uart* pUart, PageSetUp* pSetUp, ConnectOwner* pOwner)
    : Dialog(res::IDD_UART_CONNECT),
      m_ownLink(std::make_unique<SetUpConnectLink>(*pUart, *pSetUp)),
      m_machine(*m_ownLink, *pOwner, *this) {}

UartConnect::UartConnect(IConnectLink& link, ConnectOwner& owner)
    : Dialog(res::IDD_UART_CONNECT), m_machine(link, owner, *this) {}

// The machine stops while its link and this view still exist. m_ownLink is destroyed only after
// m_machine, in reverse declaration order.
UartConnect::~UartConnect() { m_machine.Stop(); }

void UartConnect::DoDataExchange() {
    BindControl(IDC_CONNECT_STATUS, m_stcPort);
    BindControl(IDC_CONNECT_PROGRESS, m_progress);
}

bool UartConnect::OnInitDialog() {
    Dialog::OnInitDialog();
    SetBackgroundColor(m_brBack);
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    m_machine.Begin();  // port 1, counters 0, frame flag cleared, timer 103 armed
    return true;
}

void UartConnect::SetStatusText(const std::string& text) { m_stcPort.SetWindowText(text); }

void UartConnect::SetProgress(int pos) { m_progress.SetPos(pos); }

void UartConnect::EndDialog(int result) {
    // The machine is stopped first, so it makes no further view calls once the dialog has ended.
    m_machine.Stop();
    Dialog::EndDialog(result);
}

void UartConnect::OnOK() {}

void UartConnect::OnCancel() { m_machine.Cancel(); }
