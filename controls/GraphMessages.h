// What the response graph's messages (numbers in controls/Messages.h) carry,
// and the graph's timer.
//
// WM_GRAPHWAVE_BANDCHANGE: a band was pressed, dragged or nudged by a key.
//   wParam bits 0..15  frequency in Hz (20..20000)
//          bits 16..23 band slot
//          bit 24      GRAPH_PRESS_FLAG: only in the message of the press that
//                      selects the band
//   lParam gain x 10 (formed in float), truncated toward zero: -3.5 dB gives -35.
// WM_GRAPHWAVE_QCHANGE: the wheel changed a band's Q.
//   wParam band slot; lParam Q x 10 (formed in float), truncated toward zero.
// Both are sent synchronously (SendMessage) to the owner.
#pragma once

#include <cmath>
#include <cstdint>

#include "controls/Messages.h"
#include "platform/EventService.h"

inline constexpr plat::WParam GRAPH_PRESS_FLAG = 0x100;  // in the band field

// Pulse of the selected point: one step per arming, one-shot.
inline constexpr plat::TimerId IDT_BAND_PULSE = 1;
inline constexpr unsigned BAND_PULSE_MS = 47;

inline plat::WParam PackBandChange(int band, int hz, bool press) {
    const auto slot = static_cast<plat::WParam>(band & 0xFF) | (press ? GRAPH_PRESS_FLAG : 0);
    return (slot << 16) | (static_cast<plat::WParam>(hz) & 0xFFFF);
}

// value x 10 in float, truncated toward zero; 0 for a value that is not a
// finite number within +-1e8 (callers clamp before they pack).
inline plat::LParam TenthsOf(float value) {
    const float tenths = value * 10.0f;
    if (!std::isfinite(tenths) || std::fabs(tenths) > 1e9f) return 0;
    return static_cast<plat::LParam>(static_cast<std::int32_t>(tenths));
}
