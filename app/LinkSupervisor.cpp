#include "app/LinkSupervisor.h"

#include "app/MainShell.h"
#include "controls/Messages.h"
#include "link/Connection.h"
#include "pages/LabelHost.h"
#include "res/ControlIds.h"
#include "res/LangText.h"

int IndicatorBitmap(int lang, bool on) {
    const IndicatorBitmaps& row = kIndicatorBitmaps[static_cast<std::size_t>(texts::Lang(lang))];
    return on ? row.connected : row.notConnected;
}

LinkSupervisor::LinkSupervisor(MainShell& shell) : ShellModule(shell) {
    // The automatic first connect: the timer posts the connect command.
    m_shell.HandleTimer(IDT_AUTO_CONNECT, [this](plat::TimerId) {
        m_shell.KillTimer(IDT_AUTO_CONNECT);
        m_shell.PostMessage(WM_AUTO_CONNECT);
    });
    // The indicator refresh after a language switch.
    m_shell.HandleTimer(IDT_INDICATOR, [this](plat::TimerId) {
        m_shell.KillTimer(IDT_INDICATOR);
        SetConnectIndicator(m_shell.m_bConnected);
    });
}

void LinkSupervisor::SetConnectIndicator(int on) {
    m_shell.Controls().SetButtonBitmap(IDC_MAIN_INDICATOR, IndicatorBitmap(m_shell.m_nLanguage, on != 0));
    g_bConnected = on != 0 ? 1 : 0;
    m_shell.m_bConnected = on != 0 ? 1 : 0;
}

void LinkSupervisor::ShowStartIndicator() {
    m_shell.Controls().SetButtonBitmap(IDC_MAIN_INDICATOR, IndicatorBitmap(0, false));
}
