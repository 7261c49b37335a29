// MasterVolumes: the five master sliders across the top of the main window
// (music, mic 1, mic 2, effect, direct), their value labels, and the level
// frames a moved slider sends (tables and frame: app/MasterVolumeTables.h).
//
// A module of the main window's core (app/ShellModule.h). A moved slider
// shows its position as "%d" at once and re-arms the master volume timer
// with its bit (MasterVolumeTimerId, 150 ms, one-shot): moves of the same
// slider within the delay merge into one send, moves of different sliders
// arm different ids and are all sent. When the timer fires, each slider of
// its mask sends its level in index order, the music level on channel 6
// and, after a 5 ms pause, on channel 7.
#pragma once

#include "app/ShellModule.h"
#include "link/DeviceFrame.h"
#include "platform/EventService.h"

class MasterVolumes final : public ShellModule {
public:
    explicit MasterVolumes(MainShell& shell);

    // Start-up set-up of every master slider: range 0 .. the end limit,
    // position the start limit, value label "%d" of the start limit (from
    // the shell's m_nVolLimit).
    void SetUpSliders();

    // Master slider `sliderId` scrolled to `pos`: its value label, then its
    // timer. Any other control does nothing.
    void OnHScroll(int sliderId, int pos);
    // The master volume timer `id` fired: the frames of the sliders in its
    // mask (bits 16..20; bits 21..23 are ignored).
    void OnMasterVolumeTimer(plat::TimerId id);
    // (Re)arms the master volume timer of the indices in `mask` (150 ms,
    // one-shot): a pending one of the same mask starts over.
    void ArmTimer(unsigned mask);

    // The CMD_VOLUME frame of master index i (0..4) at its slider's current
    // position; nullptr for another index or a missing slider.
    BYTE* BuildMasterVolumeCmd(BYTE* out, int i);
};
