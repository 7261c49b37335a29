// The encodings the EQ band frame (CMD_EQ_BAND, eq_band_frame in
// link/FrameLayouts.h) and the effect EQ frame carry: gain word, Q word and
// the tables between EqFilterType and the device filter code.
//
// Band frame, by byte: 0-3 A5 10 F1 0A; 4 DeviceChannel of the page; 5 on:
// 0 when the slot is switched off by its frequency (slot 0 at exactly 20 Hz,
// the closing slot at exactly 20000 Hz), else 1; 6 low byte of the slot's
// enabled flag; 7 slot; 8-9 gain word; 10-11 frequency in Hz; 12-13 Q word;
// 14 device filter code; 15 checksum over bytes 1..14. The device answers a
// read of the command with the same layout.
#pragma once

#include <array>
#include <cstdint>

#include "controls/EqLimits.h"
#include "link/DeviceFrame.h"
#include "link/FrameLayouts.h"

// EqFilterType -> device filter code. Device codes: 0 peaking, 4 low-pass,
// 5 high-pass, 6 low shelf, 7 high shelf; a type 0 band goes out as peaking.
inline constexpr std::array<int, 6> FilterCodeTable{0, 0, 6, 7, 5, 4};

// Device filter code -> EqFilterType (codes 1..3 come back as type 0).
inline constexpr std::array<int, 8> EffectEqTypeTable{1, 0, 0, 0, 5, 4, 2, 3};

// FilterCodeTable[type]; a type outside the table gives code 0, the code a
// type 0 band is sent with.
int FilterCodeOfType(int type);

// EffectEqTypeTable[code]; a code outside 0..7 gives type 0 (none), as the
// unused codes 1..3 do.
int EqTypeOfFilterCode(int code);

// Gain word: hundredths of a dB (single precision, truncated), rounded away
// from zero to whole tenths, plus the 256 dB offset, times 10 on the tenths:
// 0 dB 25600, +0.01 dB 25610, -0.05 dB 25590, +12 dB 26800, -24 dB 23200.
// The value is not range-limited beyond what the 16-bit word holds; a
// non-finite gain is sent as 0 dB.
std::uint16_t EqGainWord(float gainDb);

// Q word: hundredths of Q (single precision, truncated) rounded up to the
// next multiple of 10: 0.4 40, 0.45 50, 0.7 70, 1.41 150, 128 12800.
// Q at or below 0 gives 0; values past what the word holds are capped; a
// non-finite Q is sent as 1.0.
std::uint16_t EqQWord(float q);

// Copies the band frame `src` into `dst` and returns `dst`: the bytes up to
// the source's length byte, and bytes 4..15 in every case. Neither frame is
// ever read or written past its 16 bytes, whatever the length byte says (a
// length below 4 leaves the head bytes it does not cover as they were in
// `dst`). A null `dst` or `src` copies nothing; the result is `dst`.
EqBandCmd* CopyCmd(EqBandCmd* dst, const EqBandCmd* src);
