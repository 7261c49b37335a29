#include "app/MasterVolumes.h"

#include <string>

#include "app/MainShell.h"
#include "app/MasterVolume.h"
#include "pages/LabelHost.h"

MasterVolumes::MasterVolumes(MainShell& shell) : ShellModule(shell) {}

void MasterVolumes::SetUpSliders() {
    LabelHost& controls = m_shell.Controls();
    for (const int i : kMasterSetUpOrder) {
        const auto index = static_cast<std::size_t>(i);
        const auto limit = static_cast<std::size_t>(MasterVolumeLimitIndex[index]);
        const int start = m_shell.m_nVolLimit[limit];
        const int end = m_shell.m_nVolLimit[limit + 1];
        controls.SetSliderRange(MasterVolumeSliderIds[index], 0, end);
        controls.SetSliderPos(MasterVolumeSliderIds[index], start);
        controls.SetControlText(MasterVolumeValueIds[index], std::to_string(start));
    }
}
