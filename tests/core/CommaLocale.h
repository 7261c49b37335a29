// A C locale whose decimal separator is a comma, for the tests that prove
// numbers are read and written in the C locale whatever the system's.
#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// Switches LC_ALL to vi_VN.UTF-8 (decimal comma). When the system has not
// installed that locale it is built once into a folder under the test
// temporary directory and reused by later tests (built aside and renamed
// into place, so tests running side by side never see half of it). False
// when neither works; the caller then skips with a message instead of
// passing unchecked. Callers switch back with std::setlocale(LC_ALL, "C").
inline bool UseCommaLocale() {
    constexpr const char* kName = "vi_VN.UTF-8";
    if (std::setlocale(LC_ALL, kName)) return true;
    // The C library remembers a failed look-up in a folder: LOCPATH names a
    // folder only once the locale is in it.
    const std::string dir = ::testing::TempDir() + "karaoke_comma_locale";
    if (::access(dir.c_str(), F_OK) != 0) {
        const std::string aside = dir + "." + std::to_string(::getpid());
        const std::string cmd = "mkdir -p '" + aside + "' && localedef -i vi_VN -f UTF-8 '" +
                                aside + "/" + kName + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) return false;
        // Another test may have put its copy in place first: use this one then.
        if (std::rename(aside.c_str(), dir.c_str()) != 0) {
            setenv("LOCPATH", aside.c_str(), 1);
            return std::setlocale(LC_ALL, kName) != nullptr;
        }
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, kName) != nullptr;
}
