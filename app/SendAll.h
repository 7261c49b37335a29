// SendAll: every setting of every page to the device, in one fixed order.
//
// The preset import runs it after the file has been applied; it does not
// test the connection. Frames go to the queue in exactly the order of
// its table of rows; a row that names a timer re-arms that main-window timer
// (killed, then armed again with the row's delay), and the frame is built
// by the timer's handler when it fires, after the import has returned, so
// the master volumes follow 150 ms and the output volumes and routes 200 ms
// after every frame of the table.
//
// The order, by tab (0 Music, 1 Mic, 2 Mic2, 3 Effect, 4 MainL, 5 MainR,
// 6 Bass):
//   master volume timers; music input, compressor, noise gate, energy on
//   channel 6; mic feedback suppression, mic compressor, gate (channel 0),
//   energy; the same for mic 2 (gate channel 1); effect parameters, echo and
//   reverb filters, echo and reverb volumes; for main left and main right:
//   phase, volume timer, delay (only while g_nDelayFlag is 0), energy,
//   compressor, four route timers, high-pass, low-pass; for bass: volume
//   timer, phase, delay (same rule), compressor, route timers, high-pass,
//   low-pass; then the EQ bands: music 1..10 (channel 6 only), the music
//   page's hidden bands copied to its aux set (nothing sent), mic 1..15,
//   mic2 1..15, echo bands 1..3, reverb bands 0 and 4, main left 1..31,
//   main right 1..31, bass 1..5. The reverb middle bands 1..3 and the output
//   pages' filter slots are not sent as EQ frames.
//
// Qt-free; GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "app/ChangeTable.h"
#include "pages/PageKind.h"
#include "platform/EventService.h"

class FrameQueue;
class ShellPages;

// What a row of the send-all does.
enum class SendStep : std::uint8_t {
    Frame,                   // the page's `frame`, built as the deferred send builds its
                             // first frame (app/ChangeFrames.h): the Music page's on
                             // channel 6 alone, no mirror of the feedback mode
    FrameUnlessDelayLocked,  // as Frame, only while g_nDelayFlag is 0
    MasterTimers,            // the five IDT_MASTER_VOLUME timers (the row's page unused)
    VolumeTimer,             // the output page's volume and mute timer
    RouteTimers,             // the output page's four route timers
    Bands,                   // IWave::BuildBandCmd of slots `first`..`last`
    HiddenBands,             // music slots `first`..`last` copied into the aux set
    EchoEq,                  // echo EQ bands `first`..`last`
    ReverbEq,                // reverb EQ band `first` (and `last` when it differs)
};

struct SendAllRow {
    SendStep step;
    PageKind page;
    ChangeFrame frame = ChangeFrame::None;  // Frame steps
    int first = 0;                          // band steps
    int last = 0;
};

// Arms main-window timer `id` for `ms` milliseconds, replacing it when it is
// armed already.
using ArmTimer = std::function<void(plat::TimerId id, unsigned ms)>;

// CZelvo_KRM_P8Dlg::SendAllParameters: runs every row over `pages`, frames
// to `queue`, timers through `arm`. A page missing from `pages` (or not of
// the class a row needs) is skipped.
void SendAllParameters(ShellPages& pages, FrameQueue& queue, const ArmTimer& arm);

// Delays of the timers the send-all arms.
inline constexpr unsigned kSendAllOutputTimerMs = 200;
