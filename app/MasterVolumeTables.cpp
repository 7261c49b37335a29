/*
 * Maps each master index to its level table and slider id, builds the CMD_VOLUME frame for an
 * index and slider position, and turns a device level back into a position. The frame builder
 * takes its level through MasterLevelTable, and LevelToPos is the inverse lookup over the same
 * tables.
 */
#include "app/MasterVolumeTables.h"

#include <algorithm>

#include "link/FrameLayouts.h"

namespace {

// Ordered like MasterVolumeSliderIds: both microphones, direct and effect share the MicVolTable
// curve, and only index 4 (music) has its own.
constexpr std::array<const LevelTable*, kMasterVolumeCount> kLevelTables = {
    &MicVolTable, &MicVolTable, &DirectVolTable, &EffectVolTable, &MusicVolTable};

bool IsMasterIndex(int i) {
    return i >= 0 && i < kMasterVolumeCount;
}

}  // namespace

const LevelTable& MasterLevelTable(int i) {
    return IsMasterIndex(i) ? *kLevelTables[static_cast<std::size_t>(i)] : MicVolTable;
}

std::optional<int> MasterIndexOfSlider(int sliderId) {
    const auto* it =
        std::find(MasterVolumeSliderIds.begin(), MasterVolumeSliderIds.end(), sliderId);
    if (it == MasterVolumeSliderIds.end()) return std::nullopt;
    return static_cast<int>(it - MasterVolumeSliderIds.begin());
}

BYTE* BuildMasterVolumeCmd(BYTE* out, int i, int pos) {
    if (!IsMasterIndex(i)) return nullptr;
    const auto idx = static_cast<std::size_t>(i);
    // Out-of-range positions are clamped before indexing the 65-entry table: pos 70 sends level
    // 160 and pos -3 sends level 0.
    const int p = std::clamp(pos, 0, kMasterVolumeMaxPos);
    namespace v = volume_frame;
    std::fill(out, out + LEN_VOLUME, BYTE{0});
    InitWriteFrame(out, LEN_VOLUME, VolumeCmdTable[idx], VolumeChannelTable[idx]);
    out[v::kSwitch] = 1;
    out[v::kMute] = 0;
    out[v::kReserved] = 0;
    PutFrameWord(out, v::kLevel, MasterLevelTable(i)[static_cast<std::size_t>(p)]);
    SealFrame(out);
    return out;
}

int LevelToPos(const LevelTable& t, int level) {
    for (int p = 0; p < kLevelTableSize; ++p) {
        const int at = t[static_cast<std::size_t>(p)];
        if (at < level) continue;
        if (p == 0) return 0;
        const int below = t[static_cast<std::size_t>(p - 1)];
        // Picks the nearer neighbour, with ties going up. On MicVolTable, level 4 lies between 3
        // (p 1) and 5 (p 2); 5-4 is not greater than 4-3, so the result is p 2.
        return (at - level > level - below) ? p - 1 : p;
    }
    return kMasterVolumeMaxPos;
}

