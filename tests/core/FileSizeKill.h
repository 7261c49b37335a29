// For tests of writers killed part way: a forked child whose files may not
// grow past a size, so that its write is killed at a byte the test picks.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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
