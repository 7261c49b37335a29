// The connect dialog: a small modal window without caption or buttons
// (template 189) that shows the connect read-back's status text (static
// 1006) and progress (bar 1437, 0..100) while the state machine finds the
// device and reads its items; the state machine ends it with IDOK (read-back
// complete) or IDCANCEL (no device, or the device fell silent).
//
// Only a completed read ends it with IDOK: Enter (the dialog's OK command)
// does nothing, since the dialog has no buttons and an OK over a partial
// read would show the program's defaults as the device's settings. Escape
// and closing the window are the user's cancel (ConnectMachine::Cancel):
// the read stops, the main window's indicator shows not connected and the
// dialog ends with IDCANCEL; once the last reply is counted the read is
// complete, and the dialog ends with IDOK instead.
#pragma once

#include <memory>

#include "link/ConnectLink.h"
#include "link/ConnectMachine.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/SysColors.h"

class PageSetUp;
class Uart;

class UartConnect : public plat::Dialog, public IConnectView {
public:
    static constexpr plat::COLORREF kBackColor = plat::RGB(249, 230, 200);

    // `pUart` and `pSetUp`: the set-up page's port object and the page
    // (queue and trace window); `pOwner`: the main window, which takes every
    // reply. All must outlive the dialog.
    UartConnect(Uart* pUart, PageSetUp* pSetUp, ConnectOwner* pOwner);
    // The same dialog on another link (tests).
    UartConnect(IConnectLink& link, ConnectOwner& owner);
    ~UartConnect() override;

    // The state machine, readable for callers and tests.
    const ConnectMachine& Machine() const { return m_machine; }

    // IConnectView: the state machine's outputs.
    void SetStatusText(const std::string& text) override;
    void SetProgress(int pos) override;
    void EndDialog(int result) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange() override;
    // Enter: nothing (see above).
    void OnOK() override;
    // Escape or closing the window: the state machine's cancel (see above).
    void OnCancel() override;

private:
    plat::COLORREF m_brBack = kBackColor;
    std::unique_ptr<IConnectLink> m_ownLink;  // over the port and set-up given to the constructor
    ConnectMachine m_machine;
    plat::Static m_stcPort;
    plat::ProgressBar m_progress;
};
