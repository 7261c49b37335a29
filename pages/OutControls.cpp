// Control table, page rows and the control reset of the output pages.
#include "pages/OutControls.h"

#include <algorithm>
#include <string>

#include "controls/EqLimits.h"
#include "controls/Messages.h"
#include "link/Connection.h"
#include "pages/BandModel.h"
#include "pages/FilterCombos.h"
#include "res/ControlIds.h"

namespace {

constexpr std::nullopt_t kNone = std::nullopt;
constexpr int kNoRow = -1;
constexpr int kVolumeTic = 5;

constexpr std::array<OutControl, 19> kOutControls = {{
    // id, label, lo, hi, tic, {MainL, MainR, Bass}, formatter, volume row
    {IDC_ENERGY, IDC_ENERGY_LABEL, 50, 500, 0, {50, 50, kNone}, Formatter::Energy, kNoRow},
    {IDC_OUT_DELAY, IDC_OUT_DELAY_LABEL, 0, 300, 0, {0, 0, kNone}, Formatter::Delay, kNoRow},
    {IDC_BASS_DELAY, IDC_BASS_DELAY_LABEL, 0, 300, 0, {kNone, kNone, 0}, Formatter::BassDelay, kNoRow},
    {IDC_DRC_THRESHOLD, IDC_DRC_THRESHOLD_LABEL, -96, 0, 0, {0, 0, 0}, Formatter::LimitLevel, kNoRow},
    {IDC_DRC_ATTACK, IDC_DRC_ATTACK_LABEL, 1, 3000, 0, {145, 108, 145}, Formatter::AttackTime, kNoRow},
    {IDC_DRC_RELEASE, IDC_DRC_RELEASE_LABEL, 1, 5000, 0, {139, 131, 139}, Formatter::ReleaseTime, kNoRow},
    {IDC_DRC_RATIO, IDC_DRC_RATIO_LABEL, 1, 100, 0, {2, 2, 2}, Formatter::Ratio, kNoRow},
    {IDC_DRC_KNEE, IDC_DRC_KNEE_LABEL, 0, 30, 0, {0, 0, 0}, Formatter::SoftKnee, kNoRow},
    {IDC_OUT_LEFT_VOLUME, IDC_OUT_LEFT_VOLUME_LABEL, 0, 100, kVolumeTic, {100, 50, kNone}, std::nullopt, 0},
    {IDC_OUT_RIGHT_VOLUME, IDC_OUT_RIGHT_VOLUME_LABEL, 0, 100, kVolumeTic, {50, 50, kNone}, std::nullopt, 1},
    {IDC_BASS_VOLUME, IDC_BASS_VOLUME_LABEL, 0, 100, kVolumeTic, {kNone, kNone, 100}, std::nullopt, 2},
    {IDC_PHASE, IDC_PHASE_LABEL, 0, 1, 0, {0, 0, 0}, Formatter::Phase, kNoRow},
    {IDC_ROUTE_DIRECT, IDC_ROUTE_DIRECT_LABEL, 0, 100, kVolumeTic, {100, 100, 10}, std::nullopt, 3},
    {IDC_ROUTE_EFFECT, IDC_ROUTE_EFFECT_LABEL, 0, 100, kVolumeTic, {100, 0, 0}, std::nullopt, 4},
    {IDC_ROUTE_EFFECT_RIGHT, IDC_ROUTE_EFFECT_RIGHT_LABEL, 0, 100, kVolumeTic, {0, 100, 50}, std::nullopt, 5},
    {IDC_ROUTE_MUSIC_LEFT, IDC_ROUTE_MUSIC_LEFT_LABEL, 0, 100, kVolumeTic, {100, 0, 0}, std::nullopt, 6},
    {IDC_ROUTE_MUSIC_RIGHT, IDC_ROUTE_MUSIC_RIGHT_LABEL, 0, 100, kVolumeTic, {0, 100, 100}, std::nullopt, 7},
    {IDC_HP_FREQ, IDC_HP_LABEL, kEqFreqMin, kEqFreqMax, 0, {20, 20, 20}, Formatter::HpFilter, kNoRow},
    {IDC_LP_FREQ, IDC_LP_LABEL, kEqFreqMin, kEqFreqMax, 0, {20000, 20000, 20000}, Formatter::LpFilter, kNoRow},
}};

constexpr bool DefaultsInRange() {
    for (const OutControl& c : kOutControls) {
        if (c.lo > c.hi) return false;
        for (const std::optional<int>& d : c.def)
            if (d && (*d < c.lo || *d > c.hi)) return false;
    }
    return true;
}
static_assert(DefaultsInRange(), "every default lies in its slider's range");

constexpr std::array<OutPageSpec, kOutPageCount> kOutPages = {{
    {OutPage::MainL, PageKind::MainL, IDC_OUT_DELAY, Formatter::Delay, &g_nMainLeftDelay,
     IDC_OUT_LEFT_VOLUME, 0, IDC_OUT_LEFT_MUTE, WM_MAINOUT_VOLUME_CHANGED, WM_MAIN_HP_CHANGED,
     WM_MAIN_LP_CHANGED, 0},
    {OutPage::MainR, PageKind::MainR, IDC_OUT_DELAY, Formatter::Delay, &g_nMainRightDelay,
     IDC_OUT_RIGHT_VOLUME, 1, IDC_OUT_RIGHT_MUTE, WM_MAINOUT2_VOLUME_CHANGED, WM_MAIN2_HP_CHANGED,
     WM_MAIN2_LP_CHANGED, 1},
    {OutPage::Bass, PageKind::Bass, IDC_BASS_DELAY, Formatter::BassDelay, &g_nBassDelay,
     IDC_BASS_VOLUME, 2, IDC_BASS_MUTE, WM_BASSOUT_VOLUME_CHANGED, WM_BASS_HP_CHANGED,
     WM_BASS_LP_CHANGED, 2},
}};

}  // namespace

std::span<const OutControl> OutControls() { return kOutControls; }

const OutControl* FindOutControl(int id) {
    for (const OutControl& c : kOutControls)
        if (c.id == id) return &c;
    return nullptr;
}

std::optional<int> OutDefault(OutPage page, int id) {
    const OutControl* c = FindOutControl(id);
    return c ? c->def[static_cast<std::size_t>(page)] : std::nullopt;
}

int ClampOutPos(int id, int pos) {
    const OutControl* c = FindOutControl(id);
    return c ? std::clamp(pos, c->lo, c->hi) : pos;
}

const OutPageSpec& OutPageSpecOf(OutPage page) {
    return kOutPages[static_cast<std::size_t>(page)];
}

void InitOutBandModel(BandModel& bands, OutPage page) {
    bands.m_strEqName = std::string(PageKindInfo(OutPageSpecOf(page).kind).eqName);
    bands.m_nDefaultFreq.fill(0);
    if (page == OutPage::Bass)
        std::copy(BassOutEqDefaultFreqs.begin(), BassOutEqDefaultFreqs.end(), bands.m_nDefaultFreq.begin());
    else
        std::copy(MainOutEqDefaultFreqs.begin(), MainOutEqDefaultFreqs.end(), bands.m_nDefaultFreq.begin());
    bands.m_nHpFamily = bands.m_nHpSlope = bands.m_nLpFamily = bands.m_nLpSlope = 0;
}

void OutLogic::ResetControls() {
    LabelHost& host = Host();
    const auto column = static_cast<std::size_t>(m_spec.page);
    for (const OutControl& c : kOutControls) {
        const std::optional<int> def = c.def[column];
        if (!def) continue;
        if (c.id == m_spec.delaySlider) host.EnableControl(c.id, g_nDelayFlag.load() != 1);
        if (c.tic > 0) host.SetSliderTicFreq(c.id, c.tic);
        host.SetSliderRange(c.id, c.lo, c.hi);
        host.SetSliderPos(c.id, *def);
        if (c.formatter)
            RunLabel(*c.formatter);
        else
            RunVolumeFormatter(host, Language(), c.volumeRow);
    }
    ResetFilterCombos(host, Bands(), FilterSide::HighPass, Language());
    ResetFilterCombos(host, Bands(), FilterSide::LowPass, Language());
}
