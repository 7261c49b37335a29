// Byte layout of every command of the index in link/DeviceFrame.h.
//
// Each namespace names the byte offsets of one command's frame (bytes 0..3,
// head, length, kind and command, are FRAME_OFS_* of DeviceFrame.h). A
// "word" is a 16-bit value in two bytes, low byte first: read it with
// FrameWord, write it with PutFrameWord. A "switch" byte is 1 when the
// function is on, else 0. The checksum is always the last byte, L-1
// (CalcCheckSum), and each layout checks that its last field ends there.
//
// Frame builders, the reply dispatcher and the device simulator read these
// offsets; a reply of kind FRAME_READ_ACK has the layout of the write of the
// same command.
#pragma once

#include <cstddef>

#include "link/DeviceFrame.h"

// The 16-bit little-endian word at byte `ofs` of `frame`, 0..65535: any
// indexable frame (byte array, EqBandCmd, FrameWords with one byte per
// 32-bit word; only the low 8 bits of each element count). The caller keeps
// ofs + 1 inside the frame.
template <typename Frame>
constexpr int FrameWord(const Frame& frame, std::size_t ofs) {
    return static_cast<int>((static_cast<unsigned>(frame[ofs]) & 0xFFu) |
                            ((static_cast<unsigned>(frame[ofs + 1]) & 0xFFu) << 8));
}

// Writes the low 16 bits of `value` as a little-endian word at byte `ofs`.
template <typename Frame>
constexpr void PutFrameWord(Frame& frame, std::size_t ofs, unsigned value) {
    frame[ofs] = static_cast<BYTE>(value & 0xFFu);
    frame[ofs + 1] = static_cast<BYTE>((value >> 8) & 0xFFu);
}

// ---- Parameter commands (FRAME_WRITE; replies FRAME_READ_ACK alike) -------
// Byte 4 of each is the DeviceChannel (FRAME_OFS_CHANNEL).

// CMD_EQ_BAND, LEN_EQ_BAND (16): one band of a page's EQ.
namespace eq_band_frame {
inline constexpr std::size_t kOn = 5;          // 0 when the slot is switched off by its frequency
inline constexpr std::size_t kEnabled = 6;     // the band's enabled flag (low byte)
inline constexpr std::size_t kBand = 7;        // slot number
inline constexpr std::size_t kGain = 8;        // word: EqGainWord, 25600 = 0 dB
inline constexpr std::size_t kFreq = 10;       // word: Hz, 20..20000
inline constexpr std::size_t kQ = 12;          // word: EqQWord, Q x 100 (40..12800)
inline constexpr std::size_t kFilterCode = 14; // device filter code (FilterCodeTable)
inline constexpr std::size_t kChecksum = 15;
static_assert(kChecksum == LEN_EQ_BAND - 1);
}  // namespace eq_band_frame

// CMD_EFFECT_EQ, LEN_EFFECT_EQ (16): one band of the echo or reverb EQ.
// Frequency and gain stand in the opposite order from eq_band_frame.
namespace effect_eq_frame {
inline constexpr std::size_t kEnabled = 5;     // the band's enabled flag
inline constexpr std::size_t kSlot = 6;        // slot 0..4
inline constexpr std::size_t kSet = 7;         // kSetEcho or kSetReverb
inline constexpr std::size_t kFreq = 8;        // word: Hz
inline constexpr std::size_t kGain = 10;       // word: EqGainWord
inline constexpr std::size_t kQ = 12;          // word: EqQWord
inline constexpr std::size_t kFilterCode = 14; // device filter code
inline constexpr std::size_t kChecksum = 15;
inline constexpr BYTE kSetEcho = 0;
inline constexpr BYTE kSetReverb = 1;
static_assert(kChecksum == LEN_EFFECT_EQ - 1);
}  // namespace effect_eq_frame

// CMD_EFFECT_PARAM, LEN_EFFECT_PARAM (23), channel CH_EFFECT: the echo and
// reverb parameter block. Bytes hold the low 8 bits of a slider position.
namespace effect_param_frame {
inline constexpr std::size_t kSwitch = 5;          // 1 when sent; a reply with 0 is ignored
inline constexpr std::size_t kDamp = 6;
inline constexpr std::size_t kRoomSize = 7;
inline constexpr std::size_t kWidth = 8;
inline constexpr std::size_t kEchoPreDelay = 9;    // word: ms
inline constexpr std::size_t kEchoDelay = 11;      // word: ms
inline constexpr std::size_t kEchoPreDelayRight = 13;  // right offset + kRightOffsetZero
inline constexpr std::size_t kEchoDelayRight = 14;     // right offset + kRightOffsetZero
inline constexpr std::size_t kEchoDecay = 15;
inline constexpr std::size_t kEchoDry = 16;
inline constexpr std::size_t kEchoWet = 17;        // on the device's 0..20 scale
inline constexpr std::size_t kReverbDry = 18;
inline constexpr std::size_t kReverbWet = 19;
inline constexpr std::size_t kReverbPreDelay = 20; // word: ms
inline constexpr std::size_t kChecksum = 22;
inline constexpr BYTE kRightOffsetZero = 50;       // the byte value of "no right offset"
static_assert(kChecksum == LEN_EFFECT_PARAM - 1);
}  // namespace effect_param_frame

// CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME (19), channel CH_EFFECT.
namespace effect_volume_frame {
inline constexpr std::size_t kWhich = 5;       // kWhichEcho or kWhichReverb
inline constexpr std::size_t kVolume = 6;      // word: 0..100
inline constexpr std::size_t kVolumeAgain = 8; // word: the same volume; not read back
inline constexpr std::size_t kFixed = 10;      // kFixedCount words of kFixedValue from here
inline constexpr std::size_t kFixedCount = 4;
inline constexpr unsigned kFixedValue = 20;
inline constexpr std::size_t kChecksum = 18;
inline constexpr BYTE kWhichEcho = 0;
inline constexpr BYTE kWhichReverb = 1;
static_assert(kFixed + 2 * kFixedCount == kChecksum);
static_assert(kChecksum == LEN_EFFECT_VOLUME - 1);
}  // namespace effect_volume_frame

// CMD_VOLUME, LEN_VOLUME (11): a master volume (channels 0, 1, 4, 5, 6, 7)
// or an output volume with its mute (9, 10, 11).
namespace volume_frame {
inline constexpr std::size_t kSwitch = 5;      // always 1
inline constexpr std::size_t kMute = 6;        // 1 muted (master volumes send 0)
inline constexpr std::size_t kReserved = 7;    // always 0
inline constexpr std::size_t kLevel = 8;       // word: device level (master) or 0..100 (output)
inline constexpr std::size_t kChecksum = 10;
static_assert(kChecksum == LEN_VOLUME - 1);
}  // namespace volume_frame

// CMD_DELAY, LEN_DELAY (9): output delay.
namespace delay_frame {
inline constexpr std::size_t kSwitch = 5;      // always 1
inline constexpr std::size_t kDelay = 6;       // word: 0.1 ms steps, 0..300
inline constexpr std::size_t kChecksum = 8;
static_assert(kChecksum == LEN_DELAY - 1);
}  // namespace delay_frame

// CMD_NOISE_GATE, LEN_NOISE_GATE (15).
namespace noise_gate_frame {
inline constexpr std::size_t kSwitch = 5;      // 1 when start or end level is not -80 dB
inline constexpr std::size_t kHold = 6;        // word: ms, 0..5000
inline constexpr std::size_t kAttack = 8;      // word: ms, 0..100
inline constexpr std::size_t kRelease = 10;    // word: ms, 0..100
inline constexpr std::size_t kStartLevel = 12; // minus the start level in dB, 0..80
inline constexpr std::size_t kEndLevel = 13;   // minus the end level in dB, 0..80
inline constexpr std::size_t kChecksum = 14;
static_assert(kChecksum == LEN_NOISE_GATE - 1);
}  // namespace noise_gate_frame

// CMD_ENERGY, LEN_ENERGY (9).
namespace energy_frame {
inline constexpr std::size_t kSwitch = 5;      // 1 when the energy is not 50
inline constexpr std::size_t kEnergy = 6;      // word: 50..500
inline constexpr std::size_t kChecksum = 8;
static_assert(kChecksum == LEN_ENERGY - 1);
}  // namespace energy_frame

// CMD_PHASE, LEN_PHASE (8).
namespace phase_frame {
inline constexpr std::size_t kSwitch = 5;      // 1 when inverted
inline constexpr std::size_t kPhase = 6;       // degrees: 0 or kInverted
inline constexpr std::size_t kChecksum = 7;
inline constexpr BYTE kInverted = 180;
static_assert(kChecksum == LEN_PHASE - 1);
}  // namespace phase_frame

// CMD_HP_FILTER and CMD_LP_FILTER, LEN_HP_FILTER = LEN_LP_FILTER (10).
namespace filter_frame {
inline constexpr std::size_t kSwitch = 5;      // 1 when the slope index is not 0 (OFF)
inline constexpr std::size_t kIirDesc = 6;     // filter family and slope descriptor (IirDesc)
inline constexpr std::size_t kFreq = 7;        // word: Hz, 20..20000
inline constexpr std::size_t kChecksum = 9;
static_assert(kChecksum == LEN_HP_FILTER - 1 && LEN_HP_FILTER == LEN_LP_FILTER);
}  // namespace filter_frame

// CMD_FBC, LEN_FBC (11), channel CH_FBC: feedback suppression shared by both
// microphones; gain, fc and phase are one row of the mode table.
namespace fbc_frame {
inline constexpr std::size_t kSwitch = 5;      // 1 when the mode is not OFF (0)
inline constexpr std::size_t kGain = 6;
inline constexpr std::size_t kFc = 7;          // identifies the mode in a reply
inline constexpr std::size_t kPhase = 8;
inline constexpr std::size_t kMode = 9;        // mode index 0..3
inline constexpr std::size_t kChecksum = 10;
static_assert(kChecksum == LEN_FBC - 1);
}  // namespace fbc_frame

// CMD_DRC, LEN_DRC (16): the compressor.
namespace drc_frame {
inline constexpr std::size_t kSwitch = 5;      // 1 when the ratio is not 1
inline constexpr std::size_t kAttack = 6;      // word: ms, 1..3000
inline constexpr std::size_t kRelease = 8;     // word: ms, 1..5000
inline constexpr std::size_t kThreshold = 10;  // word: threshold dB x -10 (-96..0 dB -> 960..0)
inline constexpr std::size_t kRatio = 12;      // word: ratio x 10 (10..1000)
inline constexpr std::size_t kSoftKnee = 14;   // 0..30
inline constexpr std::size_t kChecksum = 15;
static_assert(kChecksum == LEN_DRC - 1);
}  // namespace drc_frame

// CMD_ROUTING, LEN_ROUTING (20), channel CH_ROUTING: the mix into one output.
namespace routing_frame {
inline constexpr std::size_t kOutput = 5;      // 0 main left, 1 main right, 2 bass
inline constexpr std::size_t kMarker = 6;      // always kMarkerValue
inline constexpr std::size_t kDirect = 7;      // route levels, 0..100 each
inline constexpr std::size_t kEffectLeft = 8;
inline constexpr std::size_t kEffectRight = 9;
inline constexpr std::size_t kMusicLeft = 10;
inline constexpr std::size_t kMusicRight = 11;
inline constexpr std::size_t kFill = 12;       // kFillCount bytes of kFillValue from here
inline constexpr std::size_t kFillCount = 7;
inline constexpr std::size_t kChecksum = 19;
inline constexpr BYTE kMarkerValue = 4;
inline constexpr BYTE kFillValue = 0x64;
static_assert(kFill + kFillCount == kChecksum);
static_assert(kChecksum == LEN_ROUTING - 1);
}  // namespace routing_frame

// ---- Read-only items (FRAME_READ_ACK only; lengths are not checked) --------

// CMD_VOC reply: the music voice item.
namespace voc_reply {
inline constexpr std::size_t kOn = 5;
inline constexpr std::size_t kValue = 6;
}  // namespace voc_reply

// CMD_ITEM_70 reply: kCount bytes from kFirst are kept as they come.
namespace item70_reply {
inline constexpr std::size_t kFirst = 4;
inline constexpr std::size_t kCount = 31;
}  // namespace item70_reply

// ---- Read request (FRAME_READ), LEN_READ_REQUEST (6) -----------------------
namespace read_request_frame {
inline constexpr std::size_t kList = 4;        // DeviceChannel whose item is asked for
inline constexpr std::size_t kChecksum = 5;
static_assert(kChecksum == LEN_READ_REQUEST - 1);
}  // namespace read_request_frame

// ---- System commands (FRAME_SYS) and their replies (FRAME_SYS_ACK) ---------
// Byte 4 is the first argument.

// SYS_POLL, LEN_SYS_POLL (6): the whole frame is SYS_POLL_FRAME.

// SYS_SAVE_GROUP and SYS_LOAD_GROUP, LEN_SYS_GROUP (6).
namespace group_frame {
inline constexpr std::size_t kGroup = 4;       // effect group 1..kGroupCount
inline constexpr int kGroupCount = 16;         // the device's effect groups
inline constexpr std::size_t kChecksum = 5;
static_assert(kChecksum == LEN_SYS_GROUP - 1);
}  // namespace group_frame

// SYS_FACTORY_RESET (LEN_SYS_FACTORY_RESET 5) and the SYS_USAGE query
// (LEN_SYS_USAGE 5) carry no argument: byte 4 is the checksum.
namespace bare_sys_frame {
inline constexpr std::size_t kChecksum = 4;
static_assert(kChecksum == LEN_SYS_FACTORY_RESET - 1 && kChecksum == LEN_SYS_USAGE - 1);
}  // namespace bare_sys_frame

// SYS_USAGE report (FRAME_SYS_ACK), kLength (8) bytes: percentages, shown
// capped at 100; byte 5 carries nothing.
namespace usage_report {
inline constexpr std::size_t kDsp = 4;
inline constexpr std::size_t kMemory = 6;
inline constexpr std::size_t kChecksum = 7;
inline constexpr BYTE kLength = 8;
static_assert(kChecksum == kLength - 1);
}  // namespace usage_report

// SYS_MUSIC_INPUT, LEN_SYS_MUSIC_INPUT (6): the music input (1..kMaxInput,
// 0 for none) to select; the FRAME_SYS_ACK status report carries the input
// in use (0..kMaxInput) at the same place.
namespace music_input_frame {
inline constexpr std::size_t kInput = 4;
inline constexpr std::size_t kChecksum = 5;
inline constexpr BYTE kMaxInput = 9;
static_assert(kChecksum == LEN_SYS_MUSIC_INPUT - 1);
}  // namespace music_input_frame

// SYS_VOLUME_LIMITS, LEN_SYS_VOLUME_LIMITS (13): kCount device levels
// (0..160) from kFirst, in the order music start, music end, mic start, mic
// end, effect start, effect end, direct start, direct end. The write and the
// FRAME_SYS_ACK reply carry the levels; the read request carries
// kReadMarkerCount bytes of kReadMarkerValue, then kCount - kReadMarkerCount
// bytes of kReadFillValue.
namespace volume_limits_frame {
inline constexpr std::size_t kFirst = 4;
inline constexpr std::size_t kCount = 8;
inline constexpr std::size_t kChecksum = 12;
inline constexpr std::size_t kReadMarkerCount = 2;
inline constexpr BYTE kReadMarkerValue = 0xFF;
inline constexpr BYTE kReadFillValue = 0x09;
static_assert(kFirst + kCount == kChecksum);
static_assert(kChecksum == LEN_SYS_VOLUME_LIMITS - 1);
}  // namespace volume_limits_frame

// SYS_CURRENT_GROUP and SYS_DELAY_FLAG: the read request (LEN_SYS_READ 6)
// carries kReadArgument; the FRAME_SYS_ACK reply carries the value (the
// current effect group 1..16, or the delay flag) at the same place.
namespace sys_read_frame {
inline constexpr std::size_t kValue = 4;
inline constexpr std::size_t kChecksum = 5;
inline constexpr BYTE kReadArgument = 0xFF;
static_assert(kChecksum == LEN_SYS_READ - 1);
}  // namespace sys_read_frame
