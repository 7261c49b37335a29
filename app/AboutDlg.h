// CAboutDlg: the About box of the main window's system menu: the program's
// icon, the version "1.0.0.1" and OK (template 100). Run modally.
#pragma once

#include "platform/Dialog.h"
#include "res/DialogTemplates.h"

class CAboutDlg : public plat::Dialog {
public:
    CAboutDlg() : Dialog(res::IDD_ABOUTBOX) {}
};
