// Process-wide connection state shared by the connect read-back, the link
// supervision and the readers of the preset EQ text.
#pragma once

#include <atomic>

// 1 while the device is known to be connected, else 0. Written on the GUI
// thread by the connect read-back, the keep-alive, the indicator refresh and
// the DSP update; readable from any thread.
extern std::atomic<int> g_bConnected;
