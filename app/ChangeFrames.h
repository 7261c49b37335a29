// The frames a deferred-send timer sends: for each kind of change
// (ChangeFrame of app/ChangeTable.h) and each tab, the page builder that
// makes the frame and how the Music page's channel pair follows it. One
// table (ChangeFrames.cpp); a (kind, tab) without a row sends nothing.
// Qt-free; GUI thread.
#pragma once

#include "app/ChangeTable.h"
#include "link/DeviceFrame.h"

class FrameQueue;
class ShellPages;

// The pause between the two frames of the Music page's channel pair, and
// between a band frame and its repeat, when a timer sends them.
inline constexpr unsigned kRepeatPauseMs = 5;

// Builds the frames of `frame` from the page of tab `tab` and hands them to
// `queue` in order. Returns the number of frames handed over (0 when the
// tab has no such frame or its page is missing).
int SendChangeFrames(ChangeFrame frame, int tab, ShellPages& pages, FrameQueue& queue);

// Builds the first frame of `frame` for tab `tab` into `out` (at least
// FRAME_BUILD_MAX_LEN bytes) without sending it and without the deferred
// send's other work (the Music page's frame on channel 6 alone, the mic
// pages' feedback mode not mirrored); nullptr when there is none. The
// send-all builds its frames here.
BYTE* BuildChangeFrame(ChangeFrame frame, int tab, ShellPages& pages, BYTE* out);

// SYS_USAGE, LEN_SYS_USAGE bytes: A5 05 F9 08 and the checksum. Returns `out`.
BYTE* BuildUsageQueryCmd(BYTE* out);
