// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then prints the input as a reproducer and saves it), and a
// text's lines as the preset file reader hands them on.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Aborts with `what` and the place when `cond` is false.
#define FUZZ_CHECK(cond, what)                                                      \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "invariant broken at %s:%d: %s (%s)\n", __FILE__, \
                         __LINE__, what, #cond);                                    \
            std::abort();                                                           \
        }                                                                           \
    } while (0)

namespace fuzz {

// The lines of `text` split at line feeds, empty ones dropped.
inline std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        if (nl != 0) lines.emplace_back(text.substr(0, nl));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

}  // namespace fuzz
