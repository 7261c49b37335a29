/*
 * Fills the compressor, noise gate and energy frames from a page's sliders through LabelHost. Each
 * builder reads its sliders, zeroes and heads the buffer, writes the fields with clamping helpers,
 * then seals the frame.
 */
#include "pages/ProcessingFrames.h"

#include <algorithm>
#include <cstdint>

#include "link/FrameLayouts.h"
#include "res/ControlIds.h"

namespace {

// An absent slider yields `missing`, which each caller chooses as the position that switches its
// function off.
int Pos(const LabelHost& host, int id, int missing) { return host.SliderPos(id).value_or(missing); }

// Clamping in 64 bits lets a scaled or negated int go out of range without overflow before it is
// held to the field.
unsigned Word(std::int64_t v) { return static_cast<unsigned>(std::clamp<std::int64_t>(v, 0, 0xFFFF)); }
BYTE Byte(std::int64_t v) { return static_cast<BYTE>(std::clamp<std::int64_t>(v, 0, 0xFF)); }

void Head(BYTE* out, BYTE len, BYTE cmd, BYTE channel) {
    // Zeroing first leaves every byte that no field writes at 0 before the header goes in.
    std::fill(out, out + len, BYTE{0});
    InitWriteFrame(out, len, cmd, channel);
}

}  // namespace

BYTE* BuildDrcCmd(const LabelHost& host, BYTE* out, BYTE channel) {
    if (!out) return nullptr;
    using namespace drc_frame;
    const int ratio = Pos(host, IDC_DRC_RATIO, kDrcRatioOff);
    Head(out, LEN_DRC, CMD_DRC, channel);
    // Example: a ratio of 1, or a missing ratio slider, gives switch 0; a ratio of 4 gives switch
    // 1 and a ratio word of 40.
    out[kSwitch] = ratio != kDrcRatioOff ? 1 : 0;
    PutFrameWord(out, kAttack, Word(Pos(host, IDC_DRC_ATTACK, 0)));
    PutFrameWord(out, kRelease, Word(Pos(host, IDC_DRC_RELEASE, 0)));
    // Example: a threshold of -20 is sent as 200, while a threshold of 5 gives -50, which is held
    // to 0.
    PutFrameWord(out, kThreshold, Word(std::int64_t{Pos(host, IDC_DRC_THRESHOLD, 0)} * -10));
    PutFrameWord(out, kRatio, Word(std::int64_t{ratio} * 10));
    out[kSoftKnee] = Byte(Pos(host, IDC_DRC_KNEE, 0));
    // Sealing runs after every field is written, so the sealed frame covers all of them.
    SealFrame(out);
    return out;
}

BYTE* BuildNoiseGateCmd(const LabelHost& host, BYTE* out, BYTE channel) {
    if (!out) return nullptr;
    using namespace noise_gate_frame;
    const int start = Pos(host, IDC_GATE_START, kNoiseGateLevelOff);
    const int end = Pos(host, IDC_GATE_END, kNoiseGateLevelOff);
    Head(out, LEN_NOISE_GATE, CMD_NOISE_GATE, channel);
    // The gate is on while either level differs from -80, so moving only one level away from -80
    // turns it on.
    out[kSwitch] = (start != kNoiseGateLevelOff || end != kNoiseGateLevelOff) ? 1 : 0;
    PutFrameWord(out, kHold, Word(Pos(host, IDC_GATE_HOLD, 0)));
    PutFrameWord(out, kAttack, Word(Pos(host, IDC_GATE_ATTACK, 0)));
    PutFrameWord(out, kRelease, Word(Pos(host, IDC_GATE_RELEASE, 0)));
    // Example: a level of -40 is sent as 40, while a positive level negates below zero and is held
    // to 0.
    out[kStartLevel] = Byte(-std::int64_t{start});
    out[kEndLevel] = Byte(-std::int64_t{end});
    SealFrame(out);
    return out;
}

BYTE* BuildEnergyCmd(const LabelHost& host, BYTE* out, BYTE channel) {
    if (!out) return nullptr;
    using namespace energy_frame;
    const int energy = Pos(host, IDC_ENERGY, kEnergyOff);
    Head(out, LEN_ENERGY, CMD_ENERGY, channel);
    out[kSwitch] = energy != kEnergyOff ? 1 : 0;
    PutFrameWord(out, kEnergy, Word(energy));
    SealFrame(out);
    return out;
}
