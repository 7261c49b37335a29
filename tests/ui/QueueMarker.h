// A frame that means nothing to the device, for tests that need to know when
// everything queued so far has been written: queued behind the other frames
// (PageSetUp::AddCmd), it reaches the device after all of them, since the
// sender writes the queue in order. It is a system command the program never
// sends (0x7E) with a number in byte 4, so that markers differ; being a
// system command, it sets the queue's count for the automatic status poll to
// 0, as any system command does.
#pragma once

#include <array>

#include "link/DeviceFrame.h"
#include "tools/sim/DeviceSimulator.h"

inline constexpr BYTE kQueueMarkerCommand = 0x7E;

// Marker number `n` (0..255), sealed.
inline std::array<BYTE, 6> QueueMarker(int n) {
    std::array<BYTE, 6> marker{};
    InitSysFrame(marker.data(), static_cast<BYTE>(marker.size()), kQueueMarkerCommand);
    marker[4] = static_cast<BYTE>(n);
    SealFrame(marker.data());
    return marker;
}

inline bool IsQueueMarker(const sim::Frame& f) {
    return f.size() > FRAME_OFS_CMD && f[FRAME_OFS_KIND] == FRAME_SYS && f[FRAME_OFS_CMD] == kQueueMarkerCommand;
}
