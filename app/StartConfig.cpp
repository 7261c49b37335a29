/*
 * Reads, clamps and writes the eight master-slider volume limits and the interface language kept
 * in the settings file; reading clamps the limits before returning them.
 */
#include "app/StartConfig.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/Profile.h"
#include "res/LangText.h"

VolLimits ClampVolLimits(VolLimits limits) {
    // Works pair by pair, end first, so the start's range 0..end never has a bound below 0 and
    // std::clamp gets a valid range; start 70, end 50 becomes 50, 50, and start 10, end 80 becomes
    // 10, 64.
    for (int start = 0; start < kVolLimitCount; start += 2) {
        int& end = limits[static_cast<std::size_t>(start + 1)];
        end = std::clamp(end, 0, kVolLimitMax);
        int& first = limits[static_cast<std::size_t>(start)];
        first = std::clamp(first, 0, end);
    }
    return limits;
}

StartConfig ReadStartConfig(const std::string& path) {
    StartConfig config;
    for (std::size_t i = 0; i < kVolLimitKeys.size(); ++i) {
        config.volLimit[i] =
            plat::GetPrivateProfileInt(kConfigSection, kVolLimitKeys[i], kVolLimitDefaults[i], path);
    }
    config.volLimit = ClampVolLimits(config.volLimit);
    const int language = plat::GetPrivateProfileInt(kConfigSection, kLanguageKey, 0, path);
    config.language = texts::Lang(language);
    return config;
}

plat::FileWriteResult WriteVolLimits(const VolLimits& limits, const std::string& path) {
    std::array<std::string, kVolLimitCount> values;
    std::array<plat::ProfileEntry, kVolLimitCount> entries;
    for (std::size_t i = 0; i < kVolLimitKeys.size(); ++i) {
        values[i] = std::to_string(limits[i]);
        entries[i] = {kVolLimitKeys[i], values[i]};
    }
    return plat::WritePrivateProfileValues(kConfigSection, entries, path);
}
