// The device's replies to the items of a connect, decoded into plain values.
//
// A reply arrives as FrameWords (link/FrameParser.h): frame byte i in the low
// 8 bits of word i, L = byte 1 bytes, the last one the checksum. The words
// past L hold whatever earlier frames left there, so nothing here reads them:
// ReplyFrame answers 0 for any byte at or past L, and each decoder answers
// nullopt for a reply too short to hold every byte it reads before its
// checksum (the byte offsets are those of link/FrameLayouts.h; a reply has
// the layout of the write of the same command). A decoder neither checks the
// channel nor stores anything: the reply dispatcher (app/ReplyDispatcher.h)
// decides what a decoded reply changes. Qt-free.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "link/DeviceFrame.h"
#include "link/FrameParser.h"

// A received frame as the dispatcher reads it; it refers to `words`, which
// must outlive it.
class ReplyFrame {
public:
    explicit ReplyFrame(const FrameWords& words) : m_words(words) {}

    // L (byte 1), at most kFrameWords.
    std::size_t Len() const;
    // Byte i, or 0 for a byte at or past L.
    BYTE Byte(std::size_t i) const;
    // The word at bytes i and i+1 (low byte first), each byte as Byte reads it.
    int Word(std::size_t i) const;
    // True when bytes up to `last` lie inside the frame before its checksum
    // (last + 1 < L), so a value read there is payload.
    bool HoldsPayload(std::size_t last) const { return last + 1 < Len(); }

    BYTE Kind() const { return Byte(FRAME_OFS_KIND); }
    BYTE Command() const { return Byte(FRAME_OFS_CMD); }
    BYTE Channel() const { return Byte(FRAME_OFS_CHANNEL); }

    // The frame's L words, for the trace line.
    std::span<const std::uint32_t> Words() const { return {m_words.data(), Len()}; }
    // Bytes first, first+1, ... into `out`, 0 past L.
    void CopyBytes(std::size_t first, std::span<BYTE> out) const;

private:
    const FrameWords& m_words;
};

// ---- Single-frame replies ---------------------------------------------------

struct VolumeReply {      // CMD_VOLUME
    int channel;
    int mute;             // byte 6, as sent
    int level;            // master level 0..65535 (device scale 0..160) or output volume
};
struct DelayReply {       // CMD_DELAY
    int channel;
    int position;         // 0.1 ms steps
};
struct NoiseGateReply {   // CMD_NOISE_GATE
    int channel;
    int on;
    int hold, attack, release;  // ms
    int start, end;             // dB: minus the reply's bytes, -255..0
};
struct EnergyReply {      // CMD_ENERGY
    int channel;
    int on;
    int value;
};
struct PhaseReply {       // CMD_PHASE
    int channel;
    int position;         // 1 when the reply says 180 degrees, else 0
};
struct FilterReply {      // CMD_HP_FILTER, CMD_LP_FILTER
    int channel;
    int on;
    int code;             // IirDesc
    int freq;             // Hz
};
struct DrcReply {         // CMD_DRC
    int channel;
    int on;
    int attack, release;  // ms
    int threshold;        // dB: the word / -10, truncated toward zero
    int ratio;            // the word / 10, truncated
    int knee;
};
struct FbcReply {         // CMD_FBC
    int channel;
    int on;
    int fc;               // identifies the mode (MicLogic::FbcModeOfReport)
};
struct EffectParamReply { // CMD_EFFECT_PARAM
    int channel;
    int on;
    int damp, roomSize, width;
    int echoPreDelay, echoDelay;      // ms
    int preDelayRPct, delayRPct;      // right-channel offsets, device form (50 = none)
    int decay, echoDry;
    int echoWet;                      // on the device's 0..20 scale, as sent
    int reverbDry, reverbWet;
    int reverbPreDelay;               // ms
};
struct VocReply {         // CMD_VOC
    int on;
    int value;
};
using Item70Bytes = std::array<BYTE, 31>;  // CMD_ITEM_70: bytes 4..34

std::optional<VolumeReply> DecodeVolumeReply(const ReplyFrame& f);
std::optional<DelayReply> DecodeDelayReply(const ReplyFrame& f);
std::optional<NoiseGateReply> DecodeNoiseGateReply(const ReplyFrame& f);
std::optional<EnergyReply> DecodeEnergyReply(const ReplyFrame& f);
std::optional<PhaseReply> DecodePhaseReply(const ReplyFrame& f);
std::optional<FilterReply> DecodeFilterReply(const ReplyFrame& f);
std::optional<DrcReply> DecodeDrcReply(const ReplyFrame& f);
std::optional<FbcReply> DecodeFbcReply(const ReplyFrame& f);
std::optional<EffectParamReply> DecodeEffectParamReply(const ReplyFrame& f);
std::optional<VocReply> DecodeVocReply(const ReplyFrame& f);
std::optional<Item70Bytes> DecodeItem70Reply(const ReplyFrame& f);

// ---- Multi-frame replies ------------------------------------------------------

struct EqBandReply {      // CMD_EQ_BAND
    int channel;
    int band;
    int enabled;
    float gain;           // dB: (byte 9 - 100) x 256 + byte 8, / 100
    int freq;             // Hz
    float q;              // the word / 100
    int code;             // device filter code
};
struct EffectEqReply {    // CMD_EFFECT_EQ
    int channel;
    int enabled;
    int band;
    int set;              // effect_eq_frame::kSetEcho or kSetReverb (any other: reverb)
    int freq;
    float gain;
    float q;
    int code;
};
struct EffectVolumeReply {  // CMD_EFFECT_VOLUME
    int channel;
    int which;            // 0 echo, else reverb
    int volume;
};
struct RoutingReply {     // CMD_ROUTING
    int channel;
    int output;           // 0 main left, 1 main right, 2 bass
    std::array<int, 5> levels;  // direct, effect, effect right, music left, music right
};

std::optional<EqBandReply> DecodeEqBandReply(const ReplyFrame& f);
std::optional<EffectEqReply> DecodeEffectEqReply(const ReplyFrame& f);
std::optional<EffectVolumeReply> DecodeEffectVolumeReply(const ReplyFrame& f);
std::optional<RoutingReply> DecodeRoutingReply(const ReplyFrame& f);

// The main-set band type (EqFilterType) of a device filter code: the
// EffectEqTypeTable entry for codes 0..7, peaking for any other code.
int BandTypeOfDeviceCode(int code);

// ---- System replies (FRAME_SYS_ACK) -------------------------------------------

// SYS_CURRENT_GROUP and SYS_DELAY_FLAG: byte 4.
std::optional<int> DecodeSysValueReply(const ReplyFrame& f);
// SYS_VOLUME_LIMITS: the eight device levels, bytes 4..11, as sent.
std::optional<std::array<int, 8>> DecodeVolumeLimitsReply(const ReplyFrame& f);
