// VolumeLimits: the volume-limit command (32899): the limit dialog, the limits frame,
// the master slider ranges and the limits kept in ".\config.ini".
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include "app/ShellModule.h"

class VolumeLimits final : public ShellModule {
public:
    explicit VolumeLimits(MainShell& shell);
};
