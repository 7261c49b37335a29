// ReplyDispatcher: the program's side of a connect: the connect command
// (menu 32792 and the posted WM_AUTO_CONNECT), and the dispatcher that takes
// every reply of the read-back and answers whether its item is complete.
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include "app/ShellModule.h"
#include "link/FrameParser.h"

class ReplyDispatcher final : public ShellModule {
public:
    explicit ReplyDispatcher(MainShell& shell);

    // Runs the connect dialog. When it ends with IDOK the keep-alive timer
    // starts (1000 ms, repeating). Afterwards, whatever the outcome, the
    // link countdown is 4 and the link is back in text mode.
    void OnConnect();

    // One reply of the read-back: 1 (its item is complete), 2 (more frames
    // of the item follow) or 0 (nothing handled). Every reply completes its
    // item and nothing is stored.
    int DispatchDeviceFrame(const FrameWords& frame);

    // Connects run, and the result of the last one (0 before the first).
    int m_nConnects = 0;
    int m_nLastConnectResult = 0;
};
