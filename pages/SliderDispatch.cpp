#include "pages/SliderDispatch.h"

#include <array>
#include <optional>

#include "app/Messages.h"
#include "pages/SliderLabels.h"

namespace {

constexpr int kNoRow = -1;

// A slider whose work is one formatter (or one volume row) and up to two
// messages with wParam 0 and lParam 0.
struct PlainRoute {
    int slider;
    std::optional<Formatter> formatter;
    int volumeRow;  // kNoRow when `formatter` is used
    std::array<unsigned, 2> messages;  // 0: none
    bool messageFirst;
};

constexpr std::array<PlainRoute, 21> kRoutes = {{
    {1080, Formatter::AttackTime, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {1081, Formatter::ReleaseTime, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {1082, Formatter::Ratio, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {1083, Formatter::LimitLevel, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {1499, Formatter::SoftKnee, kNoRow, {WM_COMPRESSOR_CHANGED, 0}, false},
    {1277, Formatter::Delay, kNoRow, {WM_DELAY_CHANGED, 0}, false},
    {1278, Formatter::BassDelay, kNoRow, {WM_DELAY_CHANGED, 0}, false},
    {1474, std::nullopt, 2, {WM_BASSOUT_VOLUME_CHANGED, 0}, false},
    {1476, Formatter::LeftVolume, kNoRow, {WM_MAINOUT_VOLUME_CHANGED, 0}, false},
    {1478, Formatter::RightVolume, kNoRow, {WM_MAINOUT2_VOLUME_CHANGED, 0}, false},
    {1493, Formatter::Phase, kNoRow, {WM_PHASE_CHANGED, 0}, false},
    {1495, Formatter::Energy, kNoRow, {WM_ENERGY_CHANGED, 0}, false},
    {1501, Formatter::GateHold, kNoRow, {WM_NOISE_GATE_CHANGED, 0}, false},
    {1503, Formatter::GateAttack, kNoRow, {WM_NOISE_GATE_CHANGED, 0}, false},
    {1506, Formatter::GateRelease, kNoRow, {WM_NOISE_GATE_CHANGED, 0}, false},
    {1527, std::nullopt, 3, {WM_ROUTE_DIRECT_CHANGED, 0}, false},
    {1532, std::nullopt, 5, {WM_ROUTE_EFFECT_RIGHT_CHANGED, 0}, false},
    {1535, std::nullopt, 6, {WM_ROUTE_MUSIC_LEFT_CHANGED, 0}, true},
    {1538, std::nullopt, 7, {WM_ROUTE_MUSIC_RIGHT_CHANGED, 0}, true},
    {1602, Formatter::HpFilter, kNoRow, {WM_HP_SLIDER_CHANGED, 0}, false},
    {1610, Formatter::LpFilter, kNoRow, {WM_LP_SLIDER_CHANGED, 0}, false},
}};

constexpr int kStartGate = 1509;
constexpr int kEndGate = 1512;
constexpr int kInputHighPass = 1078;
constexpr int kRouteEffect = 1529;
constexpr int kRouteEffectRight = 1532;

constexpr int kHighPassType = 4;  // EqFilterType high-pass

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
    const std::optional<int> start = host.SliderPos(kStartGate);
    const std::optional<int> end = host.SliderPos(kEndGate);
    if (!start || !end || *end >= *start) return;
    if (moved == kStartGate) {
        host.SetSliderPos(kEndGate, *start);
        RunFormatter(host, lang, Formatter::EndGate);
    } else {
        host.SetSliderPos(kStartGate, *end);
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
    case kInputHighPass: {
        const std::optional<int> pos = host.SliderPos(kInputHighPass);
        if (!pos) return false;
        const int p = *pos;
        const int type = p > 20 ? kHighPassType : 0;
        host.StoreHighPassSlot(p, type);
        RunFormatter(host, lang, Formatter::HpFreq);
        // lParam: band 0 in the high word (so 0), the type in the low word.
        host.SendToParent(WM_FILTER_SLIDER_CHANGED, static_cast<std::uintptr_t>(p < 0 ? 0 : p),
                          type);
        return true;
    }
    case kStartGate:
        CoupleGates(host, lang, kStartGate);
        RunFormatter(host, lang, Formatter::StartGate);
        host.SendToParent(WM_NOISE_GATE_CHANGED, 0, 0);
        return true;
    case kEndGate:
        CoupleGates(host, lang, kEndGate);
        RunFormatter(host, lang, Formatter::EndGate);
        host.SendToParent(WM_NOISE_GATE_CHANGED, 0, 0);
        return true;
    case kRouteEffect:
        RunVolumeFormatter(host, lang, 4);
        if (const std::optional<int> pos = host.SliderPos(kRouteEffect);
            pos && host.SliderPos(kRouteEffectRight)) {
            host.SetSliderPos(kRouteEffectRight, *pos);
            RunVolumeFormatter(host, lang, 5);
        }
        host.SendToParent(WM_ROUTE_EFFECT_LEFT_CHANGED, 0, 0);
        host.SendToParent(WM_ROUTE_EFFECT_RIGHT_CHANGED, 0, 0);
        return true;
    default:
        return false;
    }
}
