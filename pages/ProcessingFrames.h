// The processing frames that several channel pages send from their own
// sliders: compressor (CMD_DRC), noise gate (CMD_NOISE_GATE) and energy
// (CMD_ENERGY). Every page that has these controls uses the same slider ids
// and the same frame, on its own channel, so each frame has one builder,
// reading the page's sliders through LabelHost (layouts: link/FrameLayouts.h).
//
// Sliders read:
//   CMD_DRC         attack 1080 (ms), release 1081 (ms), threshold 1083 (dB,
//                   sent x -10), ratio 1082 (sent x 10; 1 is off), soft knee
//                   1499
//   CMD_NOISE_GATE  hold 1501, attack 1503, release 1506 (ms), start level
//                   1509 and end level 1512 (dB, sent negated; -80 is off)
//   CMD_ENERGY      energy 1495 (50 is off)
//
// Contract of each builder: `out` points at a buffer of at least the frame's
// length (LEN_DRC, LEN_NOISE_GATE, LEN_ENERGY) that the caller owns; the
// builder writes the whole frame, checksum included, and returns `out`
// (nullptr for a null `out`). It never fails. A slider the page lacks counts
// as the position that switches its function off (ratio 1, levels -80,
// energy 50, every other value 0). A value that does not fit its field is
// held to the field (a word to 0..65535, a byte to 0..255), so a slider out
// of its usual range never wraps into another value.
#pragma once

#include "link/DeviceFrame.h"
#include "pages/LabelHost.h"

BYTE* BuildDrcCmd(const LabelHost& host, BYTE* out, BYTE channel);
BYTE* BuildNoiseGateCmd(const LabelHost& host, BYTE* out, BYTE channel);
BYTE* BuildEnergyCmd(const LabelHost& host, BYTE* out, BYTE channel);

// The "off" positions that decide each frame's switch byte.
inline constexpr int kDrcRatioOff = 1;        // ratio 1:1
inline constexpr int kNoiseGateLevelOff = -80;  // start and end level -80 dB
inline constexpr int kEnergyOff = 50;
