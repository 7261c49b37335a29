// Slider tables, page rows and the control reset of the output pages.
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

namespace r = slider_rows;

// Both main pages hold both volume sliders; each shows its own. The energy
// slider is hidden.
constexpr std::array kMainLSliders = {
    r::Energy().Hidden(), r::OutDelay(),      r::Threshold(),       r::Attack(145),
    r::Release(139),      r::Ratio(),         r::Knee(),            r::LeftVolume(100),
    r::RightVolume(50).Hidden(), r::Phase(),  r::RouteDirect(100),  r::RouteEffect(100),
    r::RouteEffectRight(0), r::RouteMusicLeft(100), r::RouteMusicRight(0), r::HighPass(),
    r::LowPass(),
};
// The mirror of MainL: it shows the right volume and hides the left, and its routes flip so
// effect-right and music-right are 100 while effect and music-left are 0.
constexpr std::array kMainRSliders = {
    r::Energy().Hidden(), r::OutDelay(),      r::Threshold(),       r::Attack(108),
    r::Release(131),      r::Ratio(),         r::Knee(),            r::LeftVolume(50).Hidden(),
    r::RightVolume(50),   r::Phase(),         r::RouteDirect(100),  r::RouteEffect(0),
    r::RouteEffectRight(100), r::RouteMusicLeft(0), r::RouteMusicRight(100), r::HighPass(),
    r::LowPass(),
};
// Bass has no energy slider and a single volume slider of its own.
constexpr std::array kBassSliders = {
    r::BassDelay(),       r::Threshold(),     r::Attack(145),       r::Release(139),
    r::Ratio(),           r::Knee(),          r::BassVolume(),      r::Phase(),
    r::RouteDirect(10),   r::RouteEffect(0),  r::RouteEffectRight(50), r::RouteMusicLeft(0),
    r::RouteMusicRight(100), r::HighPass(),   r::LowPass(),
};
// Each table is checked at compile time, so a bad row fails the build.
static_assert(SliderTableValid(kMainLSliders));
static_assert(SliderTableValid(kMainRSliders));
static_assert(SliderTableValid(kBassSliders));

// OutPageSpecOf indexes this array by the OutPage value, so the row order must follow MainL,
// MainR, Bass. Each row gives the page's delay slider and its global, volume slider, mute, three
// messages and a final index 0..2.
constexpr std::array<OutPageSpec, kOutPageCount> kOutPages = {{
    {OutPage::MainL, PageKind::MainL, IDC_OUT_DELAY, &g_nMainLeftDelay, IDC_OUT_LEFT_VOLUME,
     IDC_OUT_LEFT_MUTE, WM_MAINOUT_VOLUME_CHANGED, WM_MAIN_HP_CHANGED,
     WM_MAIN_LP_CHANGED, 0},
    {OutPage::MainR, PageKind::MainR, IDC_OUT_DELAY, &g_nMainRightDelay, IDC_OUT_RIGHT_VOLUME,
     IDC_OUT_RIGHT_MUTE, WM_MAINOUT2_VOLUME_CHANGED, WM_MAIN2_HP_CHANGED,
     WM_MAIN2_LP_CHANGED, 1},
    {OutPage::Bass, PageKind::Bass, IDC_BASS_DELAY, &g_nBassDelay, IDC_BASS_VOLUME,
     IDC_BASS_MUTE, WM_BASSOUT_VOLUME_CHANGED, WM_BASS_HP_CHANGED,
     WM_BASS_LP_CHANGED, 2},
}};

}  // namespace

std::span<const SliderRow> OutSliders(OutPage page) {
    switch (page) {
    case OutPage::MainL: return kMainLSliders;
    case OutPage::MainR: return kMainRSliders;
    case OutPage::Bass: return kBassSliders;
    }
    // Reached only for a value outside the three pages; the empty span makes every lookup on it
    // fail.
    return {};
}

const SliderRow* FindOutSlider(OutPage page, int id) { return FindSliderRow(OutSliders(page), id); }

// nullopt when the id is not in that page's table.
std::optional<int> OutDefault(OutPage page, int id) {
    const SliderRow* row = FindOutSlider(page, id);
    return row ? std::optional<int>(row->def) : std::nullopt;
}

// Tables are searched in the order MainL, MainR, Bass, and the first one holding the id sets the
// range; an id in none of them returns `pos` unchanged.
int ClampOutPos(int id, int pos) {
    for (OutPage page : {OutPage::MainL, OutPage::MainR, OutPage::Bass})
        if (const SliderRow* row = FindOutSlider(page, id)) return std::clamp(pos, row->min, row->max);
    return pos;
}

const OutPageSpec& OutPageSpecOf(OutPage page) {
    return kOutPages[static_cast<std::size_t>(page)];
}

void InitOutBandModel(BandModel& bands, OutPage page) {
    bands.m_strEqName = std::string(PageKindInfo(OutPageSpecOf(page).kind).eqName);
    // Zeroed first, so slots past the copied defaults end at 0.
    bands.m_nDefaultFreq.fill(0);
    if (page == OutPage::Bass)
        std::copy(BassOutEqDefaultFreqs.begin(), BassOutEqDefaultFreqs.end(), bands.m_nDefaultFreq.begin());
    else
        std::copy(MainOutEqDefaultFreqs.begin(), MainOutEqDefaultFreqs.end(), bands.m_nDefaultFreq.begin());
    // Both filter families and slopes start at index 0.
    bands.m_nHpFamily = bands.m_nHpSlope = bands.m_nLpFamily = bands.m_nLpSlope = 0;
}

const SliderRow* OutLogic::FindSlider(int id) const { return FindOutSlider(m_spec.page, id); }

void OutLogic::ResetControls() {
    LabelHost& host = Host();
    for (const SliderRow& c : OutSliders(m_spec.page)) {
        // The delay slider is disabled whenever g_nDelayFlag is 1, and its state is refreshed on
        // every reset.
        if (c.id == m_spec.delaySlider) host.EnableControl(c.id, g_nDelayFlag.load() != 1);
        // A tic frequency is applied only when it is positive.
        if (c.tic > 0) host.SetSliderTicFreq(c.id, c.tic);
        // The range is set before the position, so the default falls inside the new range.
        host.SetSliderRange(c.id, c.min, c.max);
        host.SetSliderPos(c.id, c.def);
        // Each slider's label is refreshed right after its position changes.
        RunLabel(c.formatter);
    }
    // Both filter sides' combos are rebuilt in the current language after the sliders.
    ResetFilterCombos(host, Bands(), FilterSide::HighPass, Language());
    ResetFilterCombos(host, Bands(), FilterSide::LowPass, Language());
}
