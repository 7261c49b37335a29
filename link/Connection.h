// Process-wide connection state shared by the connect read-back, the link
// supervision and the readers of the preset EQ text, and the device values
// that the reply dispatcher records for the pages.
#pragma once

#include <atomic>

// 1 while the device is known to be connected, else 0. Written on the GUI
// thread by the connect read-back, the keep-alive, the indicator refresh and
// the DSP update; readable from any thread.
extern std::atomic<int> g_bConnected;

// The device's delay flag, as its SYS_DELAY_FLAG reply last reported it
// (0 until then). Exactly 1 locks the output delays at 0 and widens the echo
// delay range to 0..500 ms; any other value counts as not set. Written by
// the reply dispatcher on the GUI thread; readable from any thread.
extern std::atomic<int> g_nDelayFlag;

// The echo delay in ms that the device last reported (CMD_EFFECT_PARAM
// reply, 0 until then). Written by the reply dispatcher; the Effect page
// caps it to its echo delay range while the delay flag is not 1.
extern std::atomic<int> g_nEchoDelay;

// The output delays (0.1 ms steps) that the device last reported for main
// left, main right and bass (CMD_DELAY replies of channels 9, 10, 11; 0
// until then). Written by the reply dispatcher on the GUI thread; the output
// pages put them back on their delay sliders when the delay flag is not 1.
extern std::atomic<int> g_nMainLeftDelay;
extern std::atomic<int> g_nMainRightDelay;
extern std::atomic<int> g_nBassDelay;
