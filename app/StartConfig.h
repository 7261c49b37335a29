// The settings the program keeps in ".\config.ini", section "Config": the
// eight volume limits of the master sliders and the interface language. The
// key names are declared here once; the start-up reads them, the volume
// limits and the reply dispatcher write the limits back, the language
// switch writes the language. Qt-free.
#pragma once

#include <array>
#include <string>

#include "platform/AtomicFile.h"
#include "res/ControlIds.h"  // kVolLimitCount

inline constexpr const char* kConfigSection = "Config";
inline constexpr const char* kLanguageKey = "Language";

// m_nVolLimit index: a start position and a maximum position on the master
// sliders' 0..64 scale for each of the four level groups.
enum VolLimitIndex : int {
    VOL_MUSIC_START = 0,
    VOL_MUSIC_END,
    VOL_MIC_START,
    VOL_MIC_END,
    VOL_EFFECT_START,
    VOL_EFFECT_END,
    VOL_DIR_START,
    VOL_DIR_END,
};
inline constexpr int kVolLimitMax = 64;
using VolLimits = std::array<int, kVolLimitCount>;

inline constexpr std::array<const char*, kVolLimitCount> kVolLimitKeys = {
    "musicstartvol", "musicendvol", "micstartvol",  "micendvol",
    "effectstartvol", "effectendvol", "dirstartvol", "direndvol"};
inline constexpr VolLimits kVolLimitDefaults = {0, 64, 0, 64, 0, 64, 0, 64};

struct StartConfig {
    VolLimits volLimit = kVolLimitDefaults;
    int language = 0;  // 0 zh, 1 en, 2 th, 3 vi, 4 id
};

// Each start/end pair made usable by the sliders: the end clamped into
// 0..64, then the start into 0..end.
VolLimits ClampVolLimits(VolLimits limits);

// Writes the eight limits to the settings file at `path` (section "Config",
// kVolLimitKeys in index order, each as "%d") in one replacement of the file
// (plat::WritePrivateProfileValues), so the file holds all eight old limits
// or all eight new ones, never a mix. The result says why it failed.
plat::FileWriteResult WriteVolLimits(const VolLimits& limits, const std::string& path);

// Reads the settings file at `path`. A missing file or key gives the
// default (starts 0, ends 64, Chinese); the limits are clamped
// (ClampVolLimits) and a language outside 0..4 becomes 0.
StartConfig ReadStartConfig(const std::string& path);
