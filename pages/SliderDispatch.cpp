#include "pages/SliderDispatch.h"

#include <array>
#include <optional>

#include "controls/Messages.h"
#include "controls/EqLimits.h"
#include "pages/SliderLabels.h"
#include "res/ControlIds.h"

namespace {

constexpr int kNoRow = -1;

// A slider whose work is one formatter (or one volume row) and up to two
// messages with wParam 0 and lParam 0.
struct PlainRoute {
    int slider;
    std::optional<Formatter> formatter;
    int volumeRow;                     // kNoRow when `formatter` is used
    std::array<unsigned, 2> messages;  // 0: none
    bool messageFirst;
};

constexpr std::array<PlainRoute, 21> kRoutes = {{
    {IDC_DRC_ATTACK, Formatter::AttackTime, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {IDC_DRC_RELEASE, Formatter::ReleaseTime, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {IDC_DRC_RATIO, Formatter::Ratio, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {IDC_DRC_THRESHOLD, Formatter::LimitLevel, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {IDC_DRC_KNEE, Formatter::SoftKnee, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {IDC_OUT_DELAY, Formatter::Delay, kNoRow, {WM_DELAY_CHANGED, 0}, false},
    {IDC_BASS_DELAY, Formatter::BassDelay, kNoRow, {WM_DELAY_CHANGED, 0}, false},
    {IDC_BASS_VOLUME, std::nullopt, 2, {WM_BASSOUT_VOLUME_CHANGED, 0}, false},
    {IDC_OUT_LEFT_VOLUME, Formatter::LeftVolume, kNoRow, {WM_MAINOUT_VOLUME_CHANGED, 0}, false},
    {IDC_OUT_RIGHT_VOLUME, Formatter::RightVolume, kNoRow, {WM_MAINOUT2_VOLUME_CHANGED, 0}, false},
    {IDC_PHASE, Formatter::Phase, kNoRow, {WM_PHASE_CHANGED, 0}, false},
    {IDC_ENERGY, Formatter::Energy, kNoRow, {WM_ENERGY_CHANGED, 0}, false},
    {IDC_GATE_HOLD, Formatter::GateHold, kNoRow, {WM_NOISE_GATE_CHANGED, 0}, false},
    {IDC_GATE_ATTACK, Formatter::GateAttack, kNoRow, {WM_NOISE_GATE_CHANGED, 0}, false},
    {IDC_GATE_RELEASE, Formatter::GateRelease, kNoRow, {WM_NOISE_GATE_CHANGED, 0}, false},
    {IDC_ROUTE_DIRECT, std::nullopt, 3, {WM_ROUTE_DIRECT_CHANGED, 0}, false},
    {IDC_ROUTE_EFFECT_RIGHT, std::nullopt, 5, {WM_ROUTE_EFFECT_RIGHT_CHANGED, 0}, false},
    {IDC_ROUTE_MUSIC_LEFT, std::nullopt, 6, {WM_ROUTE_MUSIC_LEFT_CHANGED, 0}, true},
    {IDC_ROUTE_MUSIC_RIGHT, std::nullopt, 7, {WM_ROUTE_MUSIC_RIGHT_CHANGED, 0}, true},
    {IDC_HP_FREQ, Formatter::HpFilter, kNoRow, {WM_HP_SLIDER_CHANGED, 0}, false},
    {IDC_LP_FREQ, Formatter::LpFilter, kNoRow, {WM_LP_SLIDER_CHANGED, 0}, false},
}};

void RunRoute(LabelHost& host, int lang, const PlainRoute& r) {
    if (r.formatter)
        RunFormatter(host, lang, *r.formatter);
    else
        RunVolumeFormatter(host, lang, r.volumeRow);
}

void SendAll(LabelHost& host, const std::array<unsigned, 2>& messages) {
    for (unsigned msg : messages)
        if (msg != 0) host.SendToParent(msg, 0, 0);
}

// Moves the other gate slider when the end gate would fall below the start
// gate; `moved` is the slider the user moved.
void CoupleGates(LabelHost& host, int lang, int moved) {
    const std::optional<int> start = host.SliderPos(IDC_GATE_START);
    const std::optional<int> end = host.SliderPos(IDC_GATE_END);
    if (!start || !end || *end >= *start) return;
    if (moved == IDC_GATE_START) {
        host.SetSliderPos(IDC_GATE_END, *start);
        RunFormatter(host, lang, Formatter::EndGate);
    } else {
        host.SetSliderPos(IDC_GATE_START, *end);
        RunFormatter(host, lang, Formatter::StartGate);
    }
}

}  // namespace

bool DispatchPageSlider(LabelHost& host, int lang, int sliderId) {
    for (const PlainRoute& r : kRoutes) {
        if (r.slider != sliderId) continue;
        if (r.messageFirst) {
            SendAll(host, r.messages);
            RunRoute(host, lang, r);
        } else {
            RunRoute(host, lang, r);
            SendAll(host, r.messages);
        }
        return true;
    }

    switch (sliderId) {
        case IDC_INPUT_HP: {
            const std::optional<int> pos = host.SliderPos(IDC_INPUT_HP);
            if (!pos) return false;
            const int p = *pos;
            const int type = p > kEqFreqMin ? EQ_TYPE_HIGH_PASS : EQ_TYPE_NONE;
            host.StoreHighPassSlot(p, type);
            RunFormatter(host, lang, Formatter::HpFreq);
            // lParam: band 0 in the high word (so 0), the type in the low word.
            host.SendToParent(WM_FILTER_SLIDER_CHANGED, static_cast<std::uintptr_t>(p < 0 ? 0 : p),
                              type);
            return true;
        }
        case IDC_GATE_START:
            CoupleGates(host, lang, IDC_GATE_START);
            RunFormatter(host, lang, Formatter::StartGate);
            host.SendToParent(WM_NOISE_GATE_CHANGED, 0, 0);
            return true;
        case IDC_GATE_END:
            CoupleGates(host, lang, IDC_GATE_END);
            RunFormatter(host, lang, Formatter::EndGate);
            host.SendToParent(WM_NOISE_GATE_CHANGED, 0, 0);
            return true;
        case IDC_ROUTE_EFFECT:
            RunVolumeFormatter(host, lang, 4);
            if (const std::optional<int> pos = host.SliderPos(IDC_ROUTE_EFFECT);
                pos && host.SliderPos(IDC_ROUTE_EFFECT_RIGHT)) {
                host.SetSliderPos(IDC_ROUTE_EFFECT_RIGHT, *pos);
                RunVolumeFormatter(host, lang, 5);
            }
            host.SendToParent(WM_ROUTE_EFFECT_LEFT_CHANGED, 0, 0);
            host.SendToParent(WM_ROUTE_EFFECT_RIGHT_CHANGED, 0, 0);
            return true;
        default:
            return false;
    }
}
