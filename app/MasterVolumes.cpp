/*
 * Connects the five master sliders to the device in two steps. A scroll updates the slider's value
 * label at once and restarts a timer whose id carries the slider's bit. When that timer fires,
 * each flagged slider's current position is read and its CMD_VOLUME frame is queued. The timer id
 * is the only state passed between the steps, so the mask must round-trip through
 * MasterVolumeMaskTimerId and MasterVolumeTimerMask unchanged.
 */
#include "app/MasterVolumes.h"

#include <array>
#include <string>

#include "app/ChangeFrames.h"
#include "app/FrameQueue.h"
#include "app/MainShell.h"
#include "app/MasterVolumeTables.h"
#include "pages/LabelHost.h"

MasterVolumes::MasterVolumes(MainShell& shell) : ShellModule(shell) {
    for (const int slider : MasterVolumeSliderIds)
        m_shell.HandleScroll(slider, [this, slider](int pos) { OnHScroll(slider, pos); });
    m_shell.HandleTimer(IDT_MASTER_VOLUME, [this](plat::TimerId id) { OnMasterVolumeTimer(id); });
}

void MasterVolumes::SetUpSliders() {
    LabelHost& controls = m_shell.Controls();
    for (std::size_t idx = 0; idx < MasterVolumeSliderIds.size(); ++idx) {
        const int start =
            m_shell.m_nVolLimit[static_cast<std::size_t>(MasterVolumeStartLimit[idx])];
        const int end = m_shell.m_nVolLimit[static_cast<std::size_t>(MasterVolumeEndLimit[idx])];
        controls.SetSliderRange(MasterVolumeSliderIds[idx], 0, end);
        controls.SetSliderPos(MasterVolumeSliderIds[idx], start);
        controls.SetControlText(MasterVolumeValueIds[idx], std::to_string(start));
    }
}

void MasterVolumes::OnHScroll(int sliderId, int pos) {
    const std::optional<int> i = MasterIndexOfSlider(sliderId);
    if (!i) return;
    m_shell.Controls().SetControlText(MasterVolumeValueIds[static_cast<std::size_t>(*i)],
                                      std::to_string(pos));
    ArmTimer(1u << *i);
}

void MasterVolumes::ArmTimer(unsigned mask) {
    const plat::TimerId id = MasterVolumeMaskTimerId(mask);
    // Killing first restarts a pending timer of the same id, so a burst of moves of one slider
    // within 150 ms sends one frame. Mic 1 (mask 1) and music (mask 0x10) arm separate ids.
    m_shell.KillTimer(id);
    m_shell.SetTimer(id, kMasterVolumeDelayMs);
}

void MasterVolumes::OnMasterVolumeTimer(plat::TimerId id) {
    const unsigned mask = MasterVolumeTimerMask(id);
    FrameQueue& queue = m_shell.Queue();
    for (int i = 0; i < kMasterVolumeCount; ++i) {
        if (!(mask & (1u << i))) continue;
        std::array<BYTE, LEN_VOLUME> frame{};
        // The position is read from the slider now, so the frame carries where the slider is when
        // the timer fires, not the position of the scroll that armed it.
        if (!BuildMasterVolumeCmd(frame.data(), i)) continue;
        queue.AddCmd(frame.data());
        if (i != kMasterMusicIndex) continue;
        queue.Pause(kRepeatPauseMs);
        // The same frame goes out again with only the channel changed; it must be resealed because
        // the channel byte was altered after SealFrame ran.
        frame[FRAME_OFS_CHANNEL] = CH_MUSIC2;
        SealFrame(frame.data());
        queue.AddCmd(frame.data());
    }
}

BYTE* MasterVolumes::BuildMasterVolumeCmd(BYTE* out, int i) {
    if (i < 0 || i >= kMasterVolumeCount) return nullptr;
    const std::optional<int> pos =
        m_shell.Controls().SliderPos(MasterVolumeSliderIds[static_cast<std::size_t>(i)]);
    return pos ? ::BuildMasterVolumeCmd(out, i, *pos) : nullptr;
}
