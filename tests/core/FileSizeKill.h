// For tests of writers at a file size limit: a forked child whose files may
// not grow past a size, so that its write is killed at a byte the test
// picks, or, set up as the program starts, fails there with EFBIG.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/ChildProcess.h"
#include "platform/FileSizeLimit.h"

// Runs `write` in a forked child whose files may hold `maxBytes` bytes at
// the most: a write past that kills the child with SIGXFSZ (no core file).
// The child exits with 0 when `write` returns true, else 1. Returns the
// child's wait status, or -1 when it could not be started or waited for.
inline int RunWithFileSizeLimit(rlim_t maxBytes, const std::function<bool()>& write) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit small{maxBytes, maxBytes};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child ? status : -1;
}

// Whether `status` (RunWithFileSizeLimit's) is that of a child killed by the
// limit.
inline bool KilledByFileSizeLimit(int status) {
    return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// Runs `body` in a forked child set up as the program sets itself up at its
// start (plat::IgnoreFileSizeSignal), whose files may hold `maxBytes` bytes
// at the most: a write past that fails with EFBIG. Returns what `body`
// returned; empty when the child said nothing (the limit killed it).
inline std::string AsTheProgramWithFileSizeLimit(rlim_t maxBytes, const std::function<std::string()>& body) {
    return InChild([&] {
        plat::IgnoreFileSizeSignal();
        rlimit small{maxBytes, maxBytes};
        ::setrlimit(RLIMIT_FSIZE, &small);
        return body();
    });
}
