// The frames of the output pages (main left, main right, bass) that no other
// page sends: delay, phase, the two crossover filters, and the output volume
// and routing frames. Layouts: link/FrameLayouts.h. The compressor and
// energy frames are the shared ones of pages/ProcessingFrames.h.
//
// Contract of each builder: `out` points at a buffer of at least the frame's
// length (LEN_DELAY, LEN_PHASE, LEN_HP_FILTER / LEN_LP_FILTER, LEN_VOLUME,
// LEN_ROUTING; 20 bytes hold any of them) that the caller owns; the builder
// writes the whole frame, checksum included, and returns `out` (nullptr for
// a null `out`). It never fails. A slider the page lacks counts as the
// position that switches its function off (delay 0, phase 0, high-pass
// 20 Hz, low-pass 20000 Hz). A value that does not fit its field is held to
// the field (a word to 0..65535, a byte to 0..255), so it never wraps into
// another value.
#pragma once

#include <array>

#include "link/DeviceFrame.h"
#include "pages/LabelHost.h"

class BandModel;

// CMD_DELAY on `channel`: the position of `delaySlider` (1277 on the main
// pages, 1278 on the bass page) in 0.1 ms steps, switch byte 1.
BYTE* BuildDelayCmd(const LabelHost& host, BYTE* out, BYTE channel, int delaySlider);

// CMD_PHASE on `channel` from phase slider 1493: switch 1 and 180 degrees
// when the position is not 0, else switch 0 and 0.
BYTE* BuildPhaseCmd(const LabelHost& host, BYTE* out, BYTE channel);

// CMD_HP_FILTER / CMD_LP_FILTER on `channel`: switch 1 when the stored slope
// index (m_nHpSlope / m_nLpSlope) is not 0, the IirDesc code of the stored
// family and slope, and the frequency of slider 1602 / 1610.
BYTE* BuildHpCmd(const LabelHost& host, const BandModel& bands, BYTE* out, BYTE channel);
BYTE* BuildLpCmd(const LabelHost& host, const BandModel& bands, BYTE* out, BYTE channel);

// CMD_VOLUME of an output on `channel` (9, 10, 11): switch 1, the mute
// byte (the low byte of `mute`), reserved 0 and the volume word
// (0..100 from the page's volume slider).
BYTE* BuildOutputVolumeCmd(BYTE* out, BYTE channel, int volume, int mute);

// The five route levels of an output, in frame order: direct (1527), effect
// left (1529), effect right (1532), music left (1535), music right (1538).
using RouteLevels = std::array<int, 5>;

// CMD_ROUTING on the routing channel 8 for output `output` (0 main left,
// 1 main right, 2 bass): the marker 4, the five route levels (bytes), then
// seven fill bytes 0x64.
BYTE* BuildRoutingCmd(BYTE* out, BYTE output, const RouteLevels& routes);
