// EffectGroups: the effect-group buttons Save (1434) and Load (1435), the factory reset
// command (32878) and the wait and read-back that follow a load or reset.
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include "app/ShellModule.h"

class EffectGroups final : public ShellModule {
public:
    explicit EffectGroups(MainShell& shell);
};
