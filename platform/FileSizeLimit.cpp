/*
 * Installs SIG_IGN for SIGXFSZ with an empty mask, discarding the previous action.
 */
#include "platform/FileSizeLimit.h"

#include <signal.h>

namespace plat {

void IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace plat
