// Private messages (WM_USER + n) that the pages and the graph send to the
// main window. The number is also the low 16 bits of the timer that merges a
// burst of the same change. Declared once here; every sender and the main
// window use these names.
#pragma once

inline constexpr unsigned WM_USER = 0x400;

// Page slider messages (wParam 0, lParam 0 unless noted).
inline constexpr unsigned WM_DELAY_CHANGED = 0x46C;
inline constexpr unsigned WM_COMPRESSOR_CHANGED = 0x46D;
inline constexpr unsigned WM_NOISE_GATE_CHANGED = 0x46F;
// wParam the frequency in Hz, lParam band << 16 | type.
inline constexpr unsigned WM_FILTER_SLIDER_CHANGED = 0x47A;
inline constexpr unsigned WM_MAINOUT_VOLUME_CHANGED = 0x47F;
inline constexpr unsigned WM_MAINOUT2_VOLUME_CHANGED = 0x480;
inline constexpr unsigned WM_BASSOUT_VOLUME_CHANGED = 0x481;
inline constexpr unsigned WM_PHASE_CHANGED = 0x484;
inline constexpr unsigned WM_ENERGY_CHANGED = 0x485;
inline constexpr unsigned WM_ROUTE_DIRECT_CHANGED = 0x486;
inline constexpr unsigned WM_ROUTE_EFFECT_LEFT_CHANGED = 0x487;
inline constexpr unsigned WM_ROUTE_EFFECT_RIGHT_CHANGED = 0x488;
inline constexpr unsigned WM_ROUTE_MUSIC_LEFT_CHANGED = 0x489;
inline constexpr unsigned WM_ROUTE_MUSIC_RIGHT_CHANGED = 0x48A;
inline constexpr unsigned WM_HP_SLIDER_CHANGED = 0x490;
inline constexpr unsigned WM_LP_SLIDER_CHANGED = 0x491;
