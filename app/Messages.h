// Private window messages (WM_USER + n) of the program, declared once.
// Pages and the graph send them synchronously to the main window.
#pragma once

inline constexpr unsigned WM_USER = 0x0400;

// Run-time EQ band controls of a page; wParam the band slot.
inline constexpr unsigned WM_BAND_GAIN_CHANGED = 0x468;  // lParam gain x 10, truncated
inline constexpr unsigned WM_BAND_Q_CHANGED = 0x469;     // lParam Q x 10, truncated
inline constexpr unsigned WM_BAND_TYPE_CHANGED = 0x46A;  // lParam type 1..3
inline constexpr unsigned WM_BAND_FREQ_CHANGED = 0x46B;  // lParam frequency in Hz
inline constexpr unsigned WM_BAND_EDIT_FOCUS = 0x47B;    // lParam 0
