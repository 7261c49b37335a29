// The Effect page's frame builders: effect parameters, effect volumes and the
// effect EQ bands, byte for byte as the device takes them.
#include <algorithm>
#include <cmath>

#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/EqBandFrame.h"
#include "pages/LabelHost.h"
#include "pages/PageKind.h"
#include "pages/PresetEq.h"
#include "res/ControlIds.h"

namespace {

// The filter slots of both effect EQs and their device codes.
constexpr int kEffectSlots = PageKindInfo(PageKind::Effect).bands;
// Slot 0 and the closing slot of the effect EQs; the four filter builders and BuildReverbEqCmd
// give these slots the codes below whatever type is stored.
constexpr int kHighPassSlot = 0;
constexpr int kLowPassSlot = kEffectSlots - 1;
constexpr BYTE kHighPassCode = 5;
constexpr BYTE kLowPassCode = 4;
// What the four filter builders send besides the frequency: 0 dB, Q 1.0.
constexpr float kFilterGainDb = 0.0f;
constexpr float kFilterQ = 1.0f;

// Accepts 0 .. kEffectSlots-1 only; the band model itself allows up to 32.
bool IsEffectSlot(int slot) { return slot >= 0 && slot < kEffectSlots; }

// Keeps the low 8 bits: 300 becomes 44 and -1 becomes 0xFF.
BYTE Low8(int v) { return static_cast<BYTE>(static_cast<unsigned>(v) & 0xFFu); }

// Every frame here is a write frame on the effect channel; out must hold len bytes.
void PutHead(BYTE* out, BYTE len, BYTE cmd) {
    InitWriteFrame(out, len, cmd, CH_EFFECT);
}

// One CMD_EFFECT_EQ frame before packing, with gain and Q already in the device's word form.
struct EffectEqBand {
    BYTE enabled;
    int slot;
    BYTE set;
    int freq;
    unsigned gainWord;
    unsigned qWord;
    BYTE code;
};

// SealFrame runs last, so it sees every field written before it.
BYTE* PutEffectEq(BYTE* out, const EffectEqBand& b) {
    namespace f = effect_eq_frame;
    PutHead(out, LEN_EFFECT_EQ, CMD_EFFECT_EQ);
    out[f::kEnabled] = b.enabled;
    out[f::kSlot] = Low8(b.slot);
    out[f::kSet] = b.set;
    PutFrameWord(out, f::kFreq, static_cast<unsigned>(b.freq));
    PutFrameWord(out, f::kGain, b.gainWord);
    PutFrameWord(out, f::kQ, b.qWord);
    out[f::kFilterCode] = b.code;
    SealFrame(out);
    return out;
}

}  // namespace

// Adds 0.5 before truncating, which rounds non-negative results: 64 gives 13.3, sent as 13; 100
// gives 20.5, sent as 20.
int EchoWetToDevice(int pos) {
    const double v = pos * 0.2 + 0.5;
    return static_cast<int>(std::trunc(v));
}

// Clamping the double before the cast keeps it within int: 13 gives 65.5 and returns 65; 25 gives
// 125.5, held to 100.
int EchoWetFromDevice(int value) {
    // Any int: the product is held to what an int takes before it is cut.
    const double v = std::clamp(value * 5.0 + 0.5, -1e9, 100.0);
    return static_cast<int>(std::trunc(v));
}

// The enabled flag, frequency, gain and Q words and the filter code are read at eq_band_frame
// offsets and copied unchanged into the echo set's layout.
BYTE* RepackEffectBandCmd(BYTE* out, const EqBandCmd& band, int slot) {
    if (!out || !IsEffectSlot(slot)) return nullptr;
    namespace b = eq_band_frame;
    return PutEffectEq(out, {band[b::kEnabled], slot, effect_eq_frame::kSetEcho,
                             FrameWord(band, b::kFreq), static_cast<unsigned>(FrameWord(band, b::kGain)),
                             static_cast<unsigned>(FrameWord(band, b::kQ)), band[b::kFilterCode]});
}

BYTE* EffectLogic::BuildEffectParamCmd(BYTE* out) {
    if (!out) return nullptr;
    namespace f = effect_param_frame;
    PutHead(out, LEN_EFFECT_PARAM, CMD_EFFECT_PARAM);
    // The switch byte is always 1.
    out[f::kSwitch] = 1;
    out[f::kDamp] = Low8(Pos(IDC_EFFECT_DAMP));
    out[f::kRoomSize] = Low8(Pos(IDC_EFFECT_ROOM_SIZE));
    out[f::kWidth] = Low8(Pos(IDC_EFFECT_WIDTH));
    // Delays go out as words because the echo delay can reach 500, which does not fit in a byte.
    PutFrameWord(out, f::kEchoPreDelay, static_cast<unsigned>(Pos(IDC_EFFECT_ECHO_PREDELAY)));
    PutFrameWord(out, f::kEchoDelay, static_cast<unsigned>(Pos(IDC_EFFECT_ECHO_DELAY)));
    // The right offsets are sent in device form: the slider position plus kRightOffsetZero, so a
    // negative delay position (range -50..50) still becomes a positive byte.
    out[f::kEchoPreDelayRight] = Low8(Pos(IDC_EFFECT_RIGHT_ECHO_PREDELAY) + f::kRightOffsetZero);
    out[f::kEchoDelayRight] = Low8(Pos(IDC_EFFECT_RIGHT_ECHO_DELAY) + f::kRightOffsetZero);
    out[f::kEchoDecay] = Low8(Pos(IDC_EFFECT_ECHO_DECAY));
    out[f::kEchoDry] = Low8(Pos(IDC_EFFECT_ECHO_DRY));
    // The wet slider's 0..100 is sent on the device's 0..20 scale.
    out[f::kEchoWet] = Low8(EchoWetToDevice(Pos(IDC_EFFECT_ECHO_WET)));
    out[f::kReverbDry] = Low8(Pos(IDC_EFFECT_REVERB_DRY));
    out[f::kReverbWet] = Low8(Pos(IDC_EFFECT_REVERB_WET));
    PutFrameWord(out, f::kReverbPreDelay, static_cast<unsigned>(Pos(IDC_EFFECT_REVERB_PREDELAY)));
    SealFrame(out);
    return out;
}

BYTE* EffectLogic::BuildEffectVolumeCmd(BYTE* out, int which) {
    namespace f = effect_volume_frame;
    // which is checked before any byte is written, so a refused call leaves out untouched.
    if (!out || (which != f::kWhichEcho && which != f::kWhichReverb)) return nullptr;
    const int volume = Pos(which == f::kWhichEcho ? IDC_EFFECT_ECHO_VOLUME : IDC_EFFECT_REVERB_VOLUME);
    PutHead(out, LEN_EFFECT_VOLUME, CMD_EFFECT_VOLUME);
    out[f::kWhich] = static_cast<BYTE>(which);
    PutFrameWord(out, f::kVolume, static_cast<unsigned>(volume));
    PutFrameWord(out, f::kVolumeAgain, static_cast<unsigned>(volume));
    // The same volume goes into both words; the words after them always carry kFixedValue.
    for (std::size_t i = 0; i < f::kFixedCount; ++i) PutFrameWord(out, f::kFixed + 2 * i, f::kFixedValue);
    SealFrame(out);
    return out;
}

namespace {

// Filter frames are always enabled, 0 dB and Q 1.0; the code depends only on the slot.
EffectEqBand FilterBand(int slot, BYTE set, int freq) {
    return {1, slot, set, freq, EqGainWord(kFilterGainDb), EqQWord(kFilterQ),
            slot == kHighPassSlot ? kHighPassCode : kLowPassCode};
}

}  // namespace

BYTE* EffectLogic::BuildEchoHpCmd(BYTE* out) {
    if (!out) return nullptr;
    return PutEffectEq(out, FilterBand(kHighPassSlot, effect_eq_frame::kSetEcho, Pos(IDC_EFFECT_ECHO_HP)));
}

BYTE* EffectLogic::BuildEchoLpCmd(BYTE* out) {
    if (!out) return nullptr;
    return PutEffectEq(out, FilterBand(kLowPassSlot, effect_eq_frame::kSetEcho, Pos(IDC_EFFECT_ECHO_LP)));
}

BYTE* EffectLogic::BuildReverbHpCmd(BYTE* out) {
    if (!out) return nullptr;
    return PutEffectEq(out,
                       FilterBand(kHighPassSlot, effect_eq_frame::kSetReverb, Pos(IDC_EFFECT_REVERB_HP)));
}

BYTE* EffectLogic::BuildReverbLpCmd(BYTE* out) {
    if (!out) return nullptr;
    return PutEffectEq(out,
                       FilterBand(kLowPassSlot, effect_eq_frame::kSetReverb, Pos(IDC_EFFECT_REVERB_LP)));
}

BYTE* EffectLogic::BuildEchoEqCmd(BYTE* out, int band) {
    if (!out) return nullptr;
    EqBandCmd frame;
    InitEqBandFrame(frame);
    // BuildBaseBandCmd accepts slots 0..32, so slots 5..32 get past it; RepackEffectBandCmd's slot
    // check then refuses them.
    if (!Bands().BuildBaseBandCmd(frame, band)) return nullptr;
    return RepackEffectBandCmd(out, frame, band);
}

BYTE* EffectLogic::BuildReverbEqCmd(BYTE* out, int band) {
    if (!out || !IsEffectSlot(band)) return nullptr;
    const BandModel& m = Bands();
    const auto s = static_cast<std::size_t>(band);
    // Reverb middle slots send their stored type through ClampFilterCode; the enabled byte is
    // always 1, whatever the set holds.
    const BYTE code = band == kHighPassSlot  ? kHighPassCode
                      : band == kLowPassSlot ? kLowPassCode
                                             : static_cast<BYTE>(ClampFilterCode(m.m_nRevType[s]));
    return PutEffectEq(out, {1, band, effect_eq_frame::kSetReverb, m.m_nRevFreq[s],
                             EqGainWord(m.m_fRevGain[s]), EqQWord(m.m_fRevQ[s]), code});
}

EqBandCmd* EffectLogic::BuildBandCmd(EqBandCmd* out, int band) {
    const PageKindRow& row = PageKindInfo(PageKind::Effect);
    // The channel byte and the highest band come from the Effect row of the page-kind table; a
    // null out gives nullptr.
    return out ? Bands().BuildPageBandCmd(*out, band, row.bandCmdChannel, row.highestBand) : nullptr;
}
