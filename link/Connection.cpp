/*
 * Defines the shared connection and device-delay atomics, each starting at 0.
 */
#include "link/Connection.h"

std::atomic<int> g_bConnected{0};
std::atomic<int> g_nDelayFlag{0};
std::atomic<int> g_nEchoDelay{0};
std::atomic<int> g_nMainLeftDelay{0};
std::atomic<int> g_nMainRightDelay{0};
std::atomic<int> g_nBassDelay{0};
