// A C locale whose decimal separator is a comma, for the tests that prove
// numbers are read and written in the C locale whatever the system's.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// Switches LC_ALL to vi_VN.UTF-8 (decimal comma), building that locale into
// a private folder when the system has not installed it. False when neither
// works; the caller then skips with a message instead of passing unchecked.
// Callers switch back with std::setlocale(LC_ALL, "C").
inline bool UseCommaLocale() {
    if (std::setlocale(LC_ALL, "vi_VN.UTF-8")) return true;
    const std::string dir = ::testing::TempDir() + "comma_locale";
    const std::string cmd = "mkdir -p '" + dir + "' && localedef -i vi_VN -f UTF-8 '" + dir +
                            "/vi_VN.UTF-8' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "vi_VN.UTF-8") != nullptr;
}
