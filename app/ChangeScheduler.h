// ChangeScheduler: the change messages of the pages and the graph
// (0x466..0x491), the one-shot timers that merge their bursts, the frames
// those timers send, and the EQ RESET (1364) and EQ PASS (1412) buttons.
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include "app/ShellModule.h"

class ChangeScheduler final : public ShellModule {
public:
    explicit ChangeScheduler(MainShell& shell);
};
