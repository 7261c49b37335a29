/*
 * Asks the kernel for a 1 ns timer slack on the calling thread only.
 */
#include "platform/PreciseSleep.h"

#include <sys/prctl.h>

namespace plat {

bool UsePreciseSleeps() {
    constexpr unsigned long kSmallestSlackNs = 1;
    return ::prctl(PR_SET_TIMERSLACK, kSmallestSlackNs, 0, 0, 0) == 0;
}

}  // namespace plat
