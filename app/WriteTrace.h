// Failed file writes leave their reason in the trace log.
#pragma once

#include <string>

#include "link/TraceOut.h"
#include "platform/AtomicFile.h"

// Writes the reason of a failed write (`r` not ok) as one line to the trace
// (standard output, which the program sends to log.txt), e.g.
// "cannot write ./para0.bin: a FIFO, not a regular file". Nothing for a
// write that succeeded. Returns `r` (a copy, safe to keep from a temporary),
// for the caller's message box.
inline plat::FileWriteResult TraceWriteResult(plat::FileWriteResult r) {
    if (!r) TracePrint(r.reason + "\n");
    return r;
}
