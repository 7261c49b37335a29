// MasterVolumes: the five master sliders across the top of the main window
// (music, mic 1, mic 2, effect, direct), their value labels, and the level
// frames a moved slider sends. Tables and frame: app/MasterVolume.h.
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include "app/ShellModule.h"

class MasterVolumes final : public ShellModule {
public:
    explicit MasterVolumes(MainShell& shell);

    // Start-up set-up, in the order music, mic 1, mic 2, effect, direct:
    // range 0 .. the end limit, position the start limit, value label "%d"
    // of the start limit (from the shell's m_nVolLimit). Tic frequency and
    // page size are the window's (constant, set when it binds the sliders).
    void SetUpSliders();
};
