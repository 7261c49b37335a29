#include "link/Connection.h"

std::atomic<int> g_bConnected{0};
