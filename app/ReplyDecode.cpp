/*
 * Decodes device reply frames into plain structs. ReplyFrame reads frame byte i from the low 8
 * bits of word i and takes L from the length word, capped at kFrameWords; any byte at or past L
 * reads as 0. Each decoder first asks HoldsPayload about the last offset it relies on and returns
 * nullopt when that offset does not lie before the checksum. It then fills its struct from single
 * bytes and little-endian words. EQ gains and Q values become floats, and DRC thresholds and
 * noise-gate levels change sign.
 */
#include "app/ReplyDecode.h"

#include <algorithm>

#include "controls/EqLimits.h"
#include "link/FrameLayouts.h"
#include "pages/EqBandFrame.h"

std::size_t ReplyFrame::Len() const {
    // A length byte above kFrameWords reads as kFrameWords, so Byte never indexes past the stored
    // words.
    return std::min<std::size_t>(m_words[FRAME_OFS_LEN] & 0xFFu, kFrameWords);
}

// The checksum at L-1 is still readable; only offsets at L or beyond read as 0.
BYTE ReplyFrame::Byte(std::size_t i) const {
    return i < Len() ? static_cast<BYTE>(m_words[i] & 0xFFu) : BYTE{0};
}

// Low byte first: bytes 0x34 then 0x12 give 0x1234 = 4660. When byte i+1 lies at or past L, the
// high half is 0.
int ReplyFrame::Word(std::size_t i) const { return Byte(i) | (Byte(i + 1) << 8); }

void ReplyFrame::CopyBytes(std::size_t first, std::span<BYTE> out) const {
    // Bytes past L come out as 0, so `out` is always filled completely.
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = Byte(first + k);
}

namespace {

// Gain of the EQ words: (high byte - 100) x 256 + low byte, in hundredths of
// a dB (the 25600 offset of EqGainWord), computed in double.
float GainOfBytes(BYTE low, BYTE high) {
    // BYTE promotes to int, so high - 100 can go negative. Example: high 99, low 156 gives (-1) x
    // 256 + 156 = -100, which is -1.00 dB; high 100, low 50 gives 0.50 dB.
    return static_cast<float>(((high - 100) * 256 + low) / 100.0);
}

// A Q word of 141 gives 1.41.
float QOfWord(int word) { return static_cast<float>(word / 100.0); }

}  // namespace

std::optional<VolumeReply> DecodeVolumeReply(const ReplyFrame& f) {
    namespace v = volume_frame;
    // HoldsPayload(kLevel + 1) needs L > kLevel + 2, which puts both bytes of the level word
    // before the checksum.
    if (!f.HoldsPayload(v::kLevel + 1)) return std::nullopt;
    return VolumeReply{f.Channel(), f.Byte(v::kMute), f.Word(v::kLevel)};
}

std::optional<DelayReply> DecodeDelayReply(const ReplyFrame& f) {
    namespace d = delay_frame;
    if (!f.HoldsPayload(d::kDelay + 1)) return std::nullopt;
    return DelayReply{f.Channel(), f.Word(d::kDelay)};
}

std::optional<NoiseGateReply> DecodeNoiseGateReply(const ReplyFrame& f) {
    namespace g = noise_gate_frame;
    if (!f.HoldsPayload(g::kEndLevel)) return std::nullopt;
    // The start and end levels are negated single bytes: a byte of 40 becomes -40 dB, so each
    // ranges from -255 to 0.
    return NoiseGateReply{f.Channel(),         f.Byte(g::kSwitch),
                          f.Word(g::kHold),    f.Word(g::kAttack),
                          f.Word(g::kRelease), -f.Byte(g::kStartLevel),
                          -f.Byte(g::kEndLevel)};
}

std::optional<EnergyReply> DecodeEnergyReply(const ReplyFrame& f) {
    namespace e = energy_frame;
    if (!f.HoldsPayload(e::kEnergy + 1)) return std::nullopt;
    return EnergyReply{f.Channel(), f.Byte(e::kSwitch), f.Word(e::kEnergy)};
}

std::optional<PhaseReply> DecodePhaseReply(const ReplyFrame& f) {
    namespace p = phase_frame;
    if (!f.HoldsPayload(p::kPhase)) return std::nullopt;
    // Only the exact kInverted byte gives 1; every other byte value gives 0.
    return PhaseReply{f.Channel(), f.Byte(p::kPhase) == p::kInverted ? 1 : 0};
}

std::optional<FilterReply> DecodeFilterReply(const ReplyFrame& f) {
    namespace l = filter_frame;
    if (!f.HoldsPayload(l::kFreq + 1)) return std::nullopt;
    return FilterReply{f.Channel(), f.Byte(l::kSwitch), f.Byte(l::kIirDesc), f.Word(l::kFreq)};
}

std::optional<DrcReply> DecodeDrcReply(const ReplyFrame& f) {
    namespace d = drc_frame;
    // The soft-knee byte is the offset checked here. Example: a threshold word of 125 gives 125 /
    // -10 = -12, and a ratio word of 35 gives 3.
    if (!f.HoldsPayload(d::kSoftKnee)) return std::nullopt;
    // Integer division truncates toward zero, as the thresholds need.
    return DrcReply{f.Channel(),
                    f.Byte(d::kSwitch),
                    f.Word(d::kAttack),
                    f.Word(d::kRelease),
                    f.Word(d::kThreshold) / -10,
                    f.Word(d::kRatio) / 10,
                    f.Byte(d::kSoftKnee)};
}

std::optional<FbcReply> DecodeFbcReply(const ReplyFrame& f) {
    namespace b = fbc_frame;
    if (!f.HoldsPayload(b::kFc)) return std::nullopt;
    return FbcReply{f.Channel(), f.Byte(b::kSwitch), f.Byte(b::kFc)};
}

std::optional<EffectParamReply> DecodeEffectParamReply(const ReplyFrame& f) {
    namespace e = effect_param_frame;
    if (!f.HoldsPayload(e::kReverbPreDelay + 1)) return std::nullopt;
    // Starts from zero, then fills each field. The echo and reverb pre-delays and the echo delay
    // are words; the rest are single bytes.
    EffectParamReply r{};
    r.channel = f.Channel();
    r.on = f.Byte(e::kSwitch);
    r.damp = f.Byte(e::kDamp);
    r.roomSize = f.Byte(e::kRoomSize);
    r.width = f.Byte(e::kWidth);
    r.echoPreDelay = f.Word(e::kEchoPreDelay);
    r.echoDelay = f.Word(e::kEchoDelay);
    r.preDelayRPct = f.Byte(e::kEchoPreDelayRight);
    r.delayRPct = f.Byte(e::kEchoDelayRight);
    r.decay = f.Byte(e::kEchoDecay);
    r.echoDry = f.Byte(e::kEchoDry);
    r.echoWet = f.Byte(e::kEchoWet);
    r.reverbDry = f.Byte(e::kReverbDry);
    r.reverbWet = f.Byte(e::kReverbWet);
    r.reverbPreDelay = f.Word(e::kReverbPreDelay);
    return r;
}

std::optional<VocReply> DecodeVocReply(const ReplyFrame& f) {
    // VOC replies carry no channel, so only the on and value bytes are kept.
    if (!f.HoldsPayload(voc_reply::kValue)) return std::nullopt;
    return VocReply{f.Byte(voc_reply::kOn), f.Byte(voc_reply::kValue)};
}

std::optional<Item70Bytes> DecodeItem70Reply(const ReplyFrame& f) {
    // Ties the array length to kCount, so CopyBytes fills exactly the reply's item bytes.
    static_assert(std::tuple_size_v<Item70Bytes> == item70_reply::kCount);
    // The last byte read is kFirst + kCount - 1. For bytes 4..34 that is 34, so L must be at least
    // 36.
    if (!f.HoldsPayload(item70_reply::kFirst + item70_reply::kCount - 1)) return std::nullopt;
    Item70Bytes bytes{};
    f.CopyBytes(item70_reply::kFirst, bytes);
    return bytes;
}

std::optional<EqBandReply> DecodeEqBandReply(const ReplyFrame& f) {
    namespace e = eq_band_frame;
    if (!f.HoldsPayload(e::kFilterCode)) return std::nullopt;
    // The gain joins the kGain byte (low) with the kGain + 1 byte (high); the filter code is the
    // offset checked.
    return EqBandReply{f.Channel(),
                       f.Byte(e::kBand),
                       f.Byte(e::kEnabled),
                       GainOfBytes(f.Byte(e::kGain), f.Byte(e::kGain + 1)),
                       f.Word(e::kFreq),
                       QOfWord(f.Word(e::kQ)),
                       f.Byte(e::kFilterCode)};
}

std::optional<EffectEqReply> DecodeEffectEqReply(const ReplyFrame& f) {
    namespace e = effect_eq_frame;
    if (!f.HoldsPayload(e::kFilterCode)) return std::nullopt;
    // Field order follows EffectEqReply, where the frequency comes before the gain, unlike
    // EqBandReply.
    return EffectEqReply{f.Channel(),
                         f.Byte(e::kEnabled),
                         f.Byte(e::kSlot),
                         f.Byte(e::kSet),
                         f.Word(e::kFreq),
                         GainOfBytes(f.Byte(e::kGain), f.Byte(e::kGain + 1)),
                         QOfWord(f.Word(e::kQ)),
                         f.Byte(e::kFilterCode)};
}

std::optional<EffectVolumeReply> DecodeEffectVolumeReply(const ReplyFrame& f) {
    namespace v = effect_volume_frame;
    if (!f.HoldsPayload(v::kVolume + 1)) return std::nullopt;
    return EffectVolumeReply{f.Channel(), f.Byte(v::kWhich), f.Word(v::kVolume)};
}

std::optional<RoutingReply> DecodeRoutingReply(const ReplyFrame& f) {
    namespace r = routing_frame;
    if (!f.HoldsPayload(r::kMusicRight)) return std::nullopt;
    // The five levels go into `levels` in the order direct, effect left, effect right, music left,
    // music right.
    return RoutingReply{f.Channel(),
                        f.Byte(r::kOutput),
                        {f.Byte(r::kDirect), f.Byte(r::kEffectLeft), f.Byte(r::kEffectRight),
                         f.Byte(r::kMusicLeft), f.Byte(r::kMusicRight)}};
}

int BandTypeOfDeviceCode(int code) {
    // A negative code, or one at or past the table's size, falls back to peaking.
    if (code < 0 || code >= static_cast<int>(EffectEqTypeTable.size())) return EQ_TYPE_PEAK;
    return EffectEqTypeTable[static_cast<std::size_t>(code)];
}

std::optional<int> DecodeSysValueReply(const ReplyFrame& f) {
    // The value is byte kValue, returned as is.
    if (!f.HoldsPayload(sys_read_frame::kValue)) return std::nullopt;
    return f.Byte(sys_read_frame::kValue);
}

std::optional<std::array<int, 8>> DecodeVolumeLimitsReply(const ReplyFrame& f) {
    namespace l = volume_limits_frame;
    static_assert(l::kCount == 8);
    // The eight levels are the raw bytes from kFirst on; converting them to slider positions
    // happens elsewhere.
    if (!f.HoldsPayload(l::kFirst + l::kCount - 1)) return std::nullopt;
    std::array<int, 8> levels{};
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = f.Byte(l::kFirst + i);
    return levels;
}
