// Private messages (WM_USER + n) that the pages and the graph send to the
// main window. The number is also the low 16 bits of the timer that merges a
// burst of the same change. Declared once here; every sender and the main
// window use these names. Sent synchronously.
#pragma once

inline constexpr unsigned WM_USER = 0x400;

// Run-time EQ band controls of a page; wParam the band slot.
inline constexpr unsigned WM_BAND_GAIN_CHANGED = 0x468;  // lParam gain x 10, truncated
inline constexpr unsigned WM_BAND_Q_CHANGED = 0x469;     // lParam Q x 10, truncated
inline constexpr unsigned WM_BAND_TYPE_CHANGED = 0x46A;  // lParam type 1..3
inline constexpr unsigned WM_BAND_FREQ_CHANGED = 0x46B;  // lParam frequency in Hz

// Page slider messages (wParam 0, lParam 0 unless noted).
inline constexpr unsigned WM_DELAY_CHANGED = 0x46C;
inline constexpr unsigned WM_COMPRESSOR_CHANGED = 0x46D;
inline constexpr unsigned WM_NOISE_GATE_CHANGED = 0x46F;
// wParam the frequency in Hz, lParam band << 16 | type.
inline constexpr unsigned WM_FILTER_SLIDER_CHANGED = 0x47A;

// A band edit received the focus; wParam the band slot, lParam 0.
inline constexpr unsigned WM_BAND_EDIT_FOCUS = 0x47B;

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
