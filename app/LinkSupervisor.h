// LinkSupervisor: the link to the device after a connect: the automatic
// first connect two seconds after start, the keep-alive, the connection
// indicator (button 1437) and the DSP update command.
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include <array>

#include "app/ShellModule.h"

// Indicator pictures per language (0 zh .. 4 id): connected, not connected.
struct IndicatorBitmaps {
    int connected;
    int notConnected;
};
inline constexpr std::array<IndicatorBitmaps, 5> kIndicatorBitmaps = {{
    {195, 194}, {205, 204}, {207, 206}, {209, 210}, {211, 214}}};

// The indicator picture of language `lang` (any value outside 0..4 counts
// as 0) for the state `on`.
int IndicatorBitmap(int lang, bool on);

class LinkSupervisor final : public ShellModule {
public:
    explicit LinkSupervisor(MainShell& shell);

    // The picture of the shell's language and `on` on the indicator;
    // g_bConnected = on; m_bConnected = (on != 0).
    void SetConnectIndicator(int on);
    // The start-up picture: Chinese, not connected (replaced by the
    // language's picture when the indicator refresh fires).
    void ShowStartIndicator();
};
