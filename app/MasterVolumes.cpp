#include "app/MasterVolumes.h"

#include <string>

#include "app/MainShell.h"
#include "pages/LabelHost.h"

MasterVolumes::MasterVolumes(MainShell& shell) : ShellModule(shell) {}

void MasterVolumes::SetUpSliders() {
    // kMasterSliders rows of music, mic 1, mic 2, effect, direct.
    constexpr std::array<std::size_t, 5> kSetUpOrder = {4, 0, 1, 3, 2};
    LabelHost& controls = m_shell.Controls();
    for (const std::size_t i : kSetUpOrder) {
        const MasterSliderRow& row = kMasterSliders[i];
        const int start = m_shell.m_nVolLimit[static_cast<std::size_t>(row.startLimit)];
        const int end = m_shell.m_nVolLimit[static_cast<std::size_t>(row.endLimit)];
        controls.SetSliderRange(row.slider, 0, end);
        controls.SetSliderPos(row.slider, start);
        controls.SetControlText(row.valueLabel, std::to_string(start));
    }
}
