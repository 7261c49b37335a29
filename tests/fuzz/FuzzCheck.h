// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then prints the input as a reproducer and saves it).
#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts with `what` and the place when `cond` is false.
#define FUZZ_CHECK(cond, what)                                                      \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "invariant broken at %s:%d: %s (%s)\n", __FILE__, \
                         __LINE__, what, #cond);                                    \
            std::abort();                                                           \
        }                                                                           \
    } while (0)
