/*
 * Holds the change table as a static array of 40 rows and answers the scheduler's lookups into it.
 * The rows must be strictly ascending by message, which a compile-time check enforces, so
 * FindChangeRow can binary-search them and FindTimerRow can reuse that search. ChangeTimerId turns
 * a row's timer kind, a tab and a band into the id that the scheduler arms; OnChangeTimer decodes
 * the same layout. Four band rows aim their timers at WM_GRAPHWAVE_BANDCHANGE and fire F::None
 * themselves, so their changes go out through the drag row's BandFrame.
 */
#include "app/ChangeTable.h"

#include <algorithm>
#include <array>

#include "pages/PageKind.h"

namespace {

using A = ChangeAction;
using T = ChangeTimer;
using F = ChangeFrame;

// These are the tabs that rows name as frameTab. In the two slider rows, byTab fills entries 4 to
// 6 only, so those messages do nothing on tabs 0 to 3.
constexpr int kMusic = PageKindInfo(PageKind::Music).tab;
// kEffect also decides in ChangeTimerId whether a BandOrAtOnce row gets a band timer.
constexpr int kEffect = PageKindInfo(PageKind::Effect).tab;
constexpr int kMainL = PageKindInfo(PageKind::MainL).tab;
constexpr int kMainR = PageKindInfo(PageKind::MainR).tab;
constexpr int kBass = PageKindInfo(PageKind::Bass).tab;

// clang-format off
constexpr std::array<ChangeRow, 40> kRows = {{
// msg                            action          timer              timer msg                        fires            frame tab onlyOnPage result
{WM_GRAPHWAVE_QCHANGE,          A::GraphQ,      T::BandOrAtOnce, WM_GRAPHWAVE_BANDCHANGE,      F::None,         kNoTab,  false, 1, {}},
{WM_GRAPHWAVE_BANDCHANGE,       A::GraphDrag,   T::Band,         WM_GRAPHWAVE_BANDCHANGE,      F::BandFrame,    kNoTab,  false, 1, {}},
{WM_BAND_GAIN_CHANGED,          A::BandGain,    T::Band,         WM_BAND_GAIN_CHANGED,         F::BandFrame,    kNoTab,  false, 1, {}},
{WM_BAND_Q_CHANGED,             A::BandQ,       T::BandOrAtOnce, WM_GRAPHWAVE_BANDCHANGE,      F::None,         kNoTab,  false, 1, {}},
{WM_BAND_TYPE_CHANGED,          A::BandType,    T::BandOrAtOnce, WM_GRAPHWAVE_BANDCHANGE,      F::None,         kNoTab,  false, 1, {}},
{WM_BAND_FREQ_CHANGED,          A::BandFreq,    T::BandOrAtOnce, WM_GRAPHWAVE_BANDCHANGE,      F::None,         kNoTab,  false, 1, {}},
{WM_DELAY_CHANGED,              A::None,        T::Page,         WM_DELAY_CHANGED,             F::Delay,        kNoTab,  false, 1, {}},
{WM_COMPRESSOR_CHANGED,         A::None,        T::Page,         WM_COMPRESSOR_CHANGED,        F::Compressor,   kNoTab,  false, 1, {}},
{WM_FBC_MODE_CHANGED,           A::None,        T::Page,         WM_FBC_MODE_CHANGED,          F::Fbc,          kNoTab,  true,  1, {}},
{WM_NOISE_GATE_CHANGED,         A::None,        T::Page,         WM_NOISE_GATE_CHANGED,        F::NoiseGate,    kNoTab,  true,  1, {}},
{WM_EFFECT_PARAM_CHANGED,       A::None,        T::Fixed,        WM_EFFECT_PARAM_CHANGED,      F::EffectParam,  kEffect, false, 1, {}},
{WM_ECHO_HP_CHANGED,            A::EchoHp,      T::Fixed,        WM_ECHO_HP_CHANGED,           F::EchoHp,       kEffect, false, 1, {}},
{WM_ECHO_LP_CHANGED,            A::EchoLp,      T::Fixed,        WM_ECHO_LP_CHANGED,           F::EchoLp,       kEffect, false, 1, {}},
{WM_REVERB_HP_CHANGED,          A::None,        T::Fixed,        WM_REVERB_HP_CHANGED,         F::ReverbHp,     kEffect, false, 1, {}},
{WM_REVERB_LP_CHANGED,          A::None,        T::Fixed,        WM_REVERB_LP_CHANGED,         F::ReverbLp,     kEffect, false, 1, {}},
{WM_FILTER_SLIDER_CHANGED,      A::FilterSlider, T::Band,        WM_FILTER_SLIDER_CHANGED,     F::BandFrame,    kNoTab,  false, 1, {}},
{WM_BAND_EDIT_FOCUS,            A::EditFocus,   T::None,         0,                            F::None,         kNoTab,  false, 1, {}},
{WM_INPUT_SOURCE_CHANGED,       A::None,        T::Fixed,        WM_INPUT_SOURCE_CHANGED,      F::MusicInput,   kMusic,  false, 1, {}},
{WM_BASS_LP_CHANGED,            A::CrossoverLp, T::Fixed,        WM_BASS_LP_CHANGED,           F::LowPass,      kBass,   false, 1, {}},
{WM_MAINOUT_VOLUME_CHANGED,     A::None,        T::Fixed,        WM_MAINOUT_VOLUME_CHANGED,    F::OutputVolume, kMainL,  false, 1, {}},
{WM_MAINOUT2_VOLUME_CHANGED,    A::None,        T::Fixed,        WM_MAINOUT2_VOLUME_CHANGED,   F::OutputVolume, kMainR,  false, 1, {}},
{WM_BASSOUT_VOLUME_CHANGED,     A::None,        T::Fixed,        WM_BASSOUT_VOLUME_CHANGED,    F::OutputVolume, kBass,   false, 1, {}},
{WM_ECHO_VOLUME_CHANGED,        A::None,        T::Fixed,        WM_ECHO_VOLUME_CHANGED,       F::EchoVolume,   kEffect, false, 1, {}},
{WM_REVERB_VOLUME_CHANGED,      A::None,        T::Fixed,        WM_REVERB_VOLUME_CHANGED,     F::ReverbVolume, kEffect, false, 1, {}},
{WM_PHASE_CHANGED,              A::None,        T::Page,         WM_PHASE_CHANGED,             F::Phase,        kNoTab,  true,  1, {}},
{WM_ENERGY_CHANGED,             A::None,        T::Page,         WM_ENERGY_CHANGED,            F::Energy,       kNoTab,  false, 1, {}},
{WM_ROUTE_DIRECT_CHANGED,       A::None,        T::Page,         WM_ROUTE_DIRECT_CHANGED,      F::Routing,      kNoTab,  false, 1, {}},
{WM_ROUTE_EFFECT_LEFT_CHANGED,  A::None,        T::Page,         WM_ROUTE_EFFECT_LEFT_CHANGED, F::Routing,      kNoTab,  false, 1, {}},
{WM_ROUTE_EFFECT_RIGHT_CHANGED, A::None,        T::Page,         WM_ROUTE_EFFECT_RIGHT_CHANGED, F::Routing,     kNoTab,  false, 1, {}},
{WM_ROUTE_MUSIC_LEFT_CHANGED,   A::None,        T::Page,         WM_ROUTE_MUSIC_LEFT_CHANGED,  F::Routing,      kNoTab,  false, 1, {}},
{WM_ROUTE_MUSIC_RIGHT_CHANGED,  A::None,        T::Page,         WM_ROUTE_MUSIC_RIGHT_CHANGED, F::Routing,      kNoTab,  false, 1, {}},
{WM_BASS_HP_CHANGED,            A::CrossoverHp, T::Fixed,        WM_BASS_HP_CHANGED,           F::HighPass,     kBass,   false, 1, {}},
{WM_MAIN_HP_CHANGED,            A::CrossoverHp, T::Fixed,        WM_MAIN_HP_CHANGED,           F::HighPass,     kMainL,  false, 1, {}},
{WM_MAIN_LP_CHANGED,            A::CrossoverLp, T::Fixed,        WM_MAIN_LP_CHANGED,           F::LowPass,      kMainL,  false, 1, {}},
{WM_MAIN2_HP_CHANGED,           A::CrossoverHp, T::Fixed,        WM_MAIN2_HP_CHANGED,          F::HighPass,     kMainR,  false, 1, {}},
{WM_MAIN2_LP_CHANGED,           A::CrossoverLp, T::Fixed,        WM_MAIN2_LP_CHANGED,          F::LowPass,      kMainR,  false, 1, {}},
{WM_HP_SLIDER_CHANGED,          A::ByTab,       T::None,         0,                            F::None,         kNoTab,  false, 0,
    {0, 0, 0, 0, WM_MAIN_HP_CHANGED, WM_MAIN2_HP_CHANGED, WM_BASS_HP_CHANGED}},
{WM_LP_SLIDER_CHANGED,          A::ByTab,       T::None,         0,                            F::None,         kNoTab,  false, 0,
    {0, 0, 0, 0, WM_MAIN_LP_CHANGED, WM_MAIN2_LP_CHANGED, WM_BASS_LP_CHANGED}},
{WM_QUERY_USAGE,                A::None,        T::Fixed,        WM_QUERY_USAGE,               F::UsageQuery,   kNoTab,  false, 1, {}},
{WM_AUTO_CONNECT,               A::Connect,     T::None,         0,                            F::None,         kNoTab,  false, 1, {}},
}};
// clang-format on

constexpr bool RowsInOrder() {
    // A row put out of message order, or a second row for the same message, makes this return
    // false and stops the build at the static_assert.
    for (std::size_t i = 1; i < kRows.size(); ++i)
        if (kRows[i - 1].msg >= kRows[i].msg) return false;
    return true;
}
static_assert(RowsInOrder(), "change rows: one per message, in message order");

}  // namespace

// The span views the namespace-scope array, so pointers to its rows stay valid for the whole run.
std::span<const ChangeRow> ChangeRows() { return kRows; }

const ChangeRow* FindChangeRow(unsigned msg) {
    // lower_bound returns the first row whose msg is not less than msg. For a message that falls
    // between two rows, it lands on the larger one, and the equality test below then rejects it.
    const auto* it = std::lower_bound(kRows.begin(), kRows.end(), msg,
                                      [](const ChangeRow& r, unsigned m) { return r.msg < m; });
    return (it != kRows.end() && it->msg == msg) ? it : nullptr;
}

const ChangeRow* FindTimerRow(unsigned timerMsg) {
    const ChangeRow* row = FindChangeRow(timerMsg);
    // FindTimerRow(WM_GRAPHWAVE_QCHANGE) finds the Q row but returns nullptr, because that row's
    // timer message is WM_GRAPHWAVE_BANDCHANGE. FindTimerRow(WM_GRAPHWAVE_BANDCHANGE) returns the
    // drag row. Rows whose timer is None never match.
    return (row && row->timer != ChangeTimer::None && row->timerMsg == timerMsg) ? row : nullptr;
}

plat::TimerId ChangeTimerId(const ChangeRow& row, int tab, int band) {
    switch (row.timer) {
        case ChangeTimer::Band:
            // The band is part of the id, so each band of each tab has its own timer, and a change
            // to one band does not cancel another band's.
            return BandTimerId(tab, band, row.timerMsg);
        case ChangeTimer::BandOrAtOnce:
            // Off the Effect page the answer is 0, which Arm ignores; the scheduler queues those
            // band frames at once instead.
            return tab == kEffect ? BandTimerId(tab, band, row.timerMsg) : 0;
        case ChangeTimer::Page:
            // For example, tab 3 gives (3 << 16) | timerMsg, so each tab keeps its own timer.
            return PageTimerId(tab, row.timerMsg);
        case ChangeTimer::Fixed:
            // A Fixed id carries only the message, so every tab shares one timer, and the row's
            // frameTab names the page when it fires.
            return row.timerMsg;
        case ChangeTimer::None:
            break;
    }
    // None rows get 0, which Arm ignores.
    return 0;
}
