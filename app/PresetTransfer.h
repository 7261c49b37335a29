// PresetTransfer: the preset file commands Import (57601) and Export (57603) and the
// send-all that follows an import.
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include "app/ShellModule.h"

class PresetTransfer final : public ShellModule {
public:
    explicit PresetTransfer(MainShell& shell);
};
