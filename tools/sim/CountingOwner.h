// A stand-in for the main window during a connect read-back: it counts reply
// frames per item the way the reply dispatcher does and stores nothing.
//
// Single-frame replies complete their item (1). The multi-frame commands
// (echo/reverb EQ bands, echo/reverb volumes, EQ bands, routing) share one
// frame count that completes the item (1) when it reaches the frame count of
// the requested item in ReadItemSequence and is then reset, as it is with
// every new request; before that they answer 2. Frames of kinds the dispatcher does not take answer 0.
#pragma once

#include <cstdint>
#include <vector>

#include "link/ConnectLink.h"
#include "link/Connection.h"
#include "link/ReadItems.h"

class CountingOwner : public ConnectOwner {
public:
    int DispatchDeviceFrame(const FrameWords& frame) override {
        m_dispatched.push_back(frame);
        const std::uint32_t kind = frame[FRAME_OFS_KIND];
        const std::uint32_t cmd = frame[FRAME_OFS_CMD];
        if (kind == FRAME_SYS_ACK)
            return (cmd == SYS_CURRENT_GROUP || cmd == SYS_DELAY_FLAG || cmd == SYS_VOLUME_LIMITS)
                       ? 1 : 0;
        if (kind != FRAME_READ_ACK) return 0;
        if (cmd != CMD_EFFECT_EQ && cmd != CMD_EFFECT_VOLUME && cmd != CMD_EQ_BAND &&
            cmd != CMD_ROUTING)
            return 1;
        ++m_nReplyFrames;
        const int target =
            ReadItemFrames(static_cast<std::uint16_t>((m_nReplyChannel << 8) | cmd));
        if (m_nReplyFrames < target) return 2;
        m_nReplyFrames = 0;
        return 1;
    }
    // A new request: its replies are counted from 0.
    void OnItemRequested(std::uint16_t code) override {
        m_requested.push_back(code);
        m_nReplyFrames = 0;
    }
    void RefreshGraphFromPage() override { ++m_nGraphRefreshes; }
    void SetConnectIndicator(int on) override {
        m_indicator.push_back(on);
        m_bConnected = on != 0;
        g_bConnected = on;
    }
    void ResetMissedPolls() override { m_nMissedPolls = 0; }

    std::vector<FrameWords> m_dispatched;
    std::vector<std::uint16_t> m_requested;  // item codes, in request order
    std::vector<int> m_indicator;
    BYTE m_bConnected = 0;
    int m_nMissedPolls = 0;
    int m_nGraphRefreshes = 0;
    int m_nReplyFrames = 0;
};
