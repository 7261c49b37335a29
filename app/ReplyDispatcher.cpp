#include "app/ReplyDispatcher.h"

#include "app/MainShell.h"
#include "app/ShellView.h"
#include "controls/Messages.h"
#include "link/PageSetUp.h"
#include "res/ControlIds.h"

namespace {

constexpr unsigned kKeepAliveMs = 1000;
constexpr int kLinkCountdownAfterConnect = 4;

}  // namespace

ReplyDispatcher::ReplyDispatcher(MainShell& shell) : ShellModule(shell) {
    m_shell.HandleMessage(WM_AUTO_CONNECT, [this](plat::WParam, plat::LParam) {
        OnConnect();
        return plat::LResult{1};
    });
    m_shell.HandleCommand(ID_MENU_CONNECT, [this] { OnConnect(); });
}

void ReplyDispatcher::OnConnect() {
    const int result = m_shell.View().RunConnectDialog();
    if (result == plat::IDOK) m_shell.SetTimer(IDT_KEEP_ALIVE, kKeepAliveMs, true);
    ++m_nConnects;
    m_nLastConnectResult = result;
    m_shell.m_nLinkCountdown = kLinkCountdownAfterConnect;
    m_shell.SetUp().m_uart.m_bKrm = 0;
}

int ReplyDispatcher::DispatchDeviceFrame(const FrameWords& /*frame*/) { return 1; }
