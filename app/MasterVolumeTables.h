// Master volumes: the five level sliders across the top of the main window
// (music, microphone 1, microphone 2, effect, direct sound), the level tables
// that turn a slider position 0..64 into a device level 0..160, the inverse
// lookups with which device replies move the sliders back, and the CMD_VOLUME
// frame a moved slider sends. Qt-free.
//
// Master index i (0..4) is the order of MasterVolumeSliderIds: 0 mic 1,
// 1 mic 2, 2 direct, 3 effect, 4 music. It numbers the bit of i in the mask
// of the IDT_MASTER_VOLUME timer (MasterVolumeTimerId) and every per-index
// table below, and the order in which the main window binds its sliders.
// A slider's index is found by control id (MasterIndexOfSlider).
//
// Music goes to the device twice, on channel 6 and then on channel 7
// (the music pair); the other four once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "app/StartConfig.h"
#include "controls/Messages.h"
#include "link/DeviceFrame.h"
#include "platform/EventService.h"
#include "res/ControlIds.h"

inline constexpr int kMasterVolumeCount = 5;
// Slider positions 0..kMasterVolumeMaxPos index the level tables.
inline constexpr int kMasterVolumeMaxPos = 64;
inline constexpr int kLevelTableSize = kMasterVolumeMaxPos + 1;
// The master volume timer's delay; the pages' deferred sends wait 200 ms.
inline constexpr unsigned kMasterVolumeDelayMs = 150;

using LevelTable = std::array<BYTE, kLevelTableSize>;

// Device level of each slider position of the music slider: a steeper start
// than the other three.
inline constexpr LevelTable MusicVolTable = {
    0,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  17,  20,  23,  28,  31,  34,
    37,  40,  43,  46,  49,  52,  55,  58,  61,  64,  67,  70,  73,  75,  78,  80,  83,
    85,  88,  90,  93,  95,  98,  100, 103, 105, 108, 110, 113, 115, 118, 120, 123, 125,
    128, 130, 133, 135, 138, 140, 143, 145, 148, 150, 153, 155, 158, 160};

// Microphones, effect and direct sound share one curve: the level is
// floor(2.5 x position + 0.5).
inline constexpr LevelTable MicVolTable = [] {
    LevelTable t{};
    for (int p = 0; p < kLevelTableSize; ++p)
        t[static_cast<std::size_t>(p)] = static_cast<BYTE>((5 * p + 1) / 2);
    return t;
}();
// The highest device level; every level table ends there.
inline constexpr int kMasterLevelMax = 160;
static_assert(MusicVolTable.back() == kMasterLevelMax && MicVolTable.back() == kMasterLevelMax);
inline constexpr const LevelTable& EffectVolTable = MicVolTable;
inline constexpr const LevelTable& DirectVolTable = MicVolTable;

// Per master index: the slider and its "%d" value static.
inline constexpr std::array<int, kMasterVolumeCount> MasterVolumeSliderIds = {
    IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC2_LEVEL, IDC_MAIN_DIRECT_LEVEL, IDC_MAIN_EFFECT_LEVEL,
    IDC_MAIN_MUSIC_LEVEL};
inline constexpr std::array<int, kMasterVolumeCount> MasterVolumeValueIds = {
    IDC_MAIN_MIC1_LEVEL_VALUE, IDC_MAIN_MIC2_LEVEL_VALUE, IDC_MAIN_DIRECT_LEVEL_VALUE,
    IDC_MAIN_EFFECT_LEVEL_VALUE, IDC_MAIN_MUSIC_LEVEL_VALUE};
// DeviceChannel of each master frame (music also goes out on CH_MUSIC2).
inline constexpr std::array<BYTE, kMasterVolumeCount> VolumeChannelTable = {
    CH_MIC1, CH_MIC2, CH_DIRECT, CH_EFFECT, CH_MUSIC};
// Command byte of each master frame.
inline constexpr std::array<BYTE, kMasterVolumeCount> VolumeCmdTable = {
    CMD_VOLUME, CMD_VOLUME, CMD_VOLUME, CMD_VOLUME, CMD_VOLUME};
// The main window's volume limits (m_nVolLimit) that bound each slider:
// its start position and its maximum.
inline constexpr std::array<VolLimitIndex, kMasterVolumeCount> MasterVolumeStartLimit = {
    VOL_MIC_START, VOL_MIC_START, VOL_DIR_START, VOL_EFFECT_START, VOL_MUSIC_START};
inline constexpr std::array<VolLimitIndex, kMasterVolumeCount> MasterVolumeEndLimit = {
    VOL_MIC_END, VOL_MIC_END, VOL_DIR_END, VOL_EFFECT_END, VOL_MUSIC_END};
inline constexpr int kMasterMusicIndex = 4;

// The level table of master index i (0..4); i outside gives the mic table.
const LevelTable& MasterLevelTable(int i);

// Master index of slider control `sliderId`, or nullopt for any other control.
std::optional<int> MasterIndexOfSlider(int sliderId);

// Timer id of the master indices in `mask` (bit i for index i): the mask's
// low eight bits in bits 16..23 over IDT_MASTER_VOLUME; and the mask an id
// carries.
constexpr plat::TimerId MasterVolumeMaskTimerId(unsigned mask) {
    return (static_cast<plat::TimerId>(mask & 0xFF) << 16) | IDT_MASTER_VOLUME;
}
constexpr unsigned MasterVolumeTimerMask(plat::TimerId id) {
    return static_cast<unsigned>((id >> 16) & 0xFF);
}
// Timer id of a change of master index i (0..4): bit i alone. Sliders moved
// within the delay arm different ids.
constexpr plat::TimerId MasterVolumeTimerId(int i) { return MasterVolumeMaskTimerId(1u << i); }

// Fills `out` (LEN_VOLUME bytes) with the CMD_VOLUME frame of master index i
// at slider position `pos`: A5 0B F1 0F, channel, 1, 0 (never muted), 0,
// level word from the index's table at `pos` clamped to 0..64, checksum.
// Returns `out`; nullptr (nothing written) for an index outside 0..4.
BYTE* BuildMasterVolumeCmd(BYTE* out, int i, int pos);

// Slider position 0..64 for a device level, over table `t`: the first
// position whose entry reaches the level, or the position below it when that
// entry is strictly nearer (a level exactly between two entries goes to the
// higher position); 64 when no entry reaches the level.
int LevelToPos(const LevelTable& t, int level);
