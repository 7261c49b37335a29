// MasterVolumes: the five master sliders across the top of the main window
// (music, mic 1, mic 2, effect, direct), their value labels, and the level
// frames a moved slider sends.
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include <array>

#include "app/ShellModule.h"
#include "app/StartConfig.h"
#include "res/ControlIds.h"

// One master slider: its controls and the m_nVolLimit entries that bound it.
struct MasterSliderRow {
    int slider;
    int valueLabel;  // shows the position as "%d"
    int startLimit;  // VolLimitIndex of the start position
    int endLimit;    // VolLimitIndex of the maximum
};

// In the order of MasterVolumeSliderIds (mic 1, mic 2, direct, effect,
// music): the index is the slider's bit in the master volume timer's mask.
inline constexpr std::array<MasterSliderRow, 5> kMasterSliders = {{
    {IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC1_LEVEL_VALUE, VOL_MIC_START, VOL_MIC_END},
    {IDC_MAIN_MIC2_LEVEL, IDC_MAIN_MIC2_LEVEL_VALUE, VOL_MIC_START, VOL_MIC_END},
    {IDC_MAIN_DIRECT_LEVEL, IDC_MAIN_DIRECT_LEVEL_VALUE, VOL_DIR_START, VOL_DIR_END},
    {IDC_MAIN_EFFECT_LEVEL, IDC_MAIN_EFFECT_LEVEL_VALUE, VOL_EFFECT_START, VOL_EFFECT_END},
    {IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MUSIC_LEVEL_VALUE, VOL_MUSIC_START, VOL_MUSIC_END},
}};

// Tic frequency and page size of every master slider (constant; the window
// sets them when it binds the sliders).
inline constexpr int kMasterTicFreq = 8;
inline constexpr int kMasterPageSize = 1;

class MasterVolumes final : public ShellModule {
public:
    explicit MasterVolumes(MainShell& shell);

    // Start-up set-up, in the order music, mic 1, mic 2, effect, direct:
    // range 0 .. the end limit, position the start limit, value label "%d"
    // of the start limit (from the shell's m_nVolLimit).
    void SetUpSliders();
};
