/*
 * Builds the fixed-layout write frames of the output pages into buffers the caller owns. Each
 * public builder returns nullptr for a null buffer, writes the header through Head, fills its
 * fields from slider positions or given values, and calls SealFrame only after every field is set.
 * Values are narrowed through Word and Byte, which clamp instead of wrapping. A slider the page
 * lacks is read as a fallback position through PosOr.
 */
#include "pages/OutFrames.h"

#include <algorithm>

#include "controls/EqLimits.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/IirDesc.h"
#include "res/ControlIds.h"

namespace {

// Clamps before the cast, so 70000 becomes 65535 rather than wrapping to 4464, and -5 becomes 0.
constexpr unsigned Word(int v) { return static_cast<unsigned>(std::clamp(v, 0, 0xFFFF)); }
// The same for one byte: 300 gives 255, not 44.
constexpr BYTE Byte(int v) { return static_cast<BYTE>(std::clamp(v, 0, 0xFF)); }

void Head(BYTE* out, BYTE len, BYTE command, BYTE channel) {
    InitWriteFrame(out, len, command, channel);
}

// An absent slider gives nullopt, which becomes `fallback`. A present slider's position is used as
// it is.
int PosOr(const LabelHost& host, int id, int fallback) { return host.SliderPos(id).value_or(fallback); }

// Shared by the high-pass and low-pass builders, so both frames have the LEN_HP_FILTER layout. The
// switch byte depends only on the slope index, not on the family.
BYTE* BuildFilterCmd(BYTE* out, BYTE command, BYTE channel, int slope, int code, int freqHz) {
    Head(out, LEN_HP_FILTER, command, channel);
    out[filter_frame::kSwitch] = slope != kIirSlopeOff ? 1 : 0;
    out[filter_frame::kIirDesc] = Byte(code);
    PutFrameWord(out, filter_frame::kFreq, Word(freqHz));
    SealFrame(out);
    return out;
}

}  // namespace

BYTE* BuildDelayCmd(const LabelHost& host, BYTE* out, BYTE channel, int delaySlider) {
    if (!out) return nullptr;
    Head(out, LEN_DELAY, CMD_DELAY, channel);
    out[delay_frame::kSwitch] = 1;
    // The switch is always 1, so a delay of 0 is sent as the word 0 and not by switching the frame
    // off.
    PutFrameWord(out, delay_frame::kDelay, Word(PosOr(host, delaySlider, 0)));
    SealFrame(out);
    return out;
}

BYTE* BuildPhaseCmd(const LabelHost& host, BYTE* out, BYTE channel) {
    if (!out) return nullptr;
    // Any non-zero position counts as inverted, not only 1.
    const bool inverted = PosOr(host, IDC_PHASE, 0) != 0;
    Head(out, LEN_PHASE, CMD_PHASE, channel);
    out[phase_frame::kSwitch] = inverted ? 1 : 0;
    out[phase_frame::kPhase] = inverted ? phase_frame::kInverted : 0;
    SealFrame(out);
    return out;
}

BYTE* BuildHpCmd(const LabelHost& host, const BandModel& bands, BYTE* out, BYTE channel) {
    if (!out) return nullptr;
    return BuildFilterCmd(out, CMD_HP_FILTER, channel, bands.m_nHpSlope,
                          GetHpIirDesc(bands.m_nHpFamily, bands.m_nHpSlope),
                          PosOr(host, IDC_HP_FREQ, kEqFreqMin));
}

BYTE* BuildLpCmd(const LabelHost& host, const BandModel& bands, BYTE* out, BYTE channel) {
    if (!out) return nullptr;
    return BuildFilterCmd(out, CMD_LP_FILTER, channel, bands.m_nLpSlope,
                          GetLpIirDesc(bands.m_nLpFamily, bands.m_nLpSlope),
                          PosOr(host, IDC_LP_FREQ, kEqFreqMax));
}

BYTE* BuildOutputVolumeCmd(BYTE* out, BYTE channel, int volume, int mute) {
    if (!out) return nullptr;
    Head(out, LEN_VOLUME, CMD_VOLUME, channel);
    out[volume_frame::kSwitch] = 1;
    // Masked, not clamped like the other fields, so a flag of 0x103 sends 3.
    out[volume_frame::kMute] = static_cast<BYTE>(mute & 0xFF);
    out[volume_frame::kReserved] = 0;
    PutFrameWord(out, volume_frame::kLevel, Word(volume));
    SealFrame(out);
    return out;
}

BYTE* BuildRoutingCmd(BYTE* out, BYTE output, const RouteLevels& routes) {
    if (!out) return nullptr;
    // The routing frame always goes to CH_ROUTING. The output is told apart by the `output` byte,
    // not by the channel.
    Head(out, LEN_ROUTING, CMD_ROUTING, CH_ROUTING);
    out[routing_frame::kOutput] = output;
    out[routing_frame::kMarker] = routing_frame::kMarkerValue;
    out[routing_frame::kDirect] = Byte(routes[0]);
    out[routing_frame::kEffectLeft] = Byte(routes[1]);
    out[routing_frame::kEffectRight] = Byte(routes[2]);
    out[routing_frame::kMusicLeft] = Byte(routes[3]);
    out[routing_frame::kMusicRight] = Byte(routes[4]);
    std::fill_n(out + routing_frame::kFill, routing_frame::kFillCount, routing_frame::kFillValue);
    SealFrame(out);
    return out;
}
