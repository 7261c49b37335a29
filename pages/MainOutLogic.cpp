/*
 * Adds band-group paging and the moved control panel to OutLogic for the two main output pages.
 * SetBandGroup is the one path that stores the group: it clamps the value, refreshes PREV and
 * NEXT, then tells the host which group to show, and both click handlers and InitPage go through
 * it. The panel id lists for both pages are built at compile time from one left-page table, and
 * the right page swaps in its own five volume-group ids. InitPage runs the base setup before it
 * shows group 0.
 */
#include "pages/MainOutLogic.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "pages/ProcessingFrames.h"
#include "res/BitmapIds.h"
#include "res/ControlIds.h"

namespace {

// The panel in the order it is moved; entry 5..9 is the page's volume group.
constexpr int kPanelLeft[] = {
    IDC_PAGE_PREV, IDC_PAGE_NEXT, IDC_PHASE, IDC_PHASE_LABEL, IDC_PHASE_FRAME,
    IDC_OUT_LEFT_VOLUME, IDC_OUT_LEFT_VOLUME_LABEL, IDC_OUT_LEFT_VOLUME_FRAME, IDC_OUT_LEFT_CAPTION,
    IDC_OUT_LEFT_MUTE,
    IDC_ROUTE_DIRECT, IDC_ROUTE_DIRECT_LABEL, IDC_ROUTE_DIRECT_FRAME,
    IDC_ROUTE_EFFECT, IDC_ROUTE_EFFECT_LABEL, IDC_ROUTE_EFFECT_FRAME,
    IDC_ROUTE_EFFECT_RIGHT, IDC_ROUTE_EFFECT_RIGHT_LABEL, IDC_ROUTE_EFFECT_RIGHT_FRAME,
    IDC_ROUTE_MUSIC_LEFT, IDC_ROUTE_MUSIC_LEFT_LABEL, IDC_ROUTE_MUSIC_LEFT_FRAME,
    IDC_ROUTE_MUSIC_RIGHT, IDC_ROUTE_MUSIC_RIGHT_LABEL, IDC_ROUTE_MUSIC_RIGHT_FRAME,
    IDC_OUT_DELAY, IDC_OUT_DELAY_LABEL, IDC_OUT_DELAY_FRAME, IDC_ENERGY, IDC_ENERGY_LABEL,
    IDC_ENERGY_FRAME,
    IDC_DRC_THRESHOLD_FRAME, IDC_DRC_THRESHOLD_LABEL, IDC_DRC_THRESHOLD,
    IDC_DRC_ATTACK_FRAME, IDC_DRC_ATTACK_LABEL, IDC_DRC_ATTACK,
    IDC_DRC_RELEASE_FRAME, IDC_DRC_RELEASE_LABEL, IDC_DRC_RELEASE,
    IDC_DRC_RATIO_FRAME, IDC_DRC_RATIO_LABEL, IDC_DRC_RATIO,
    IDC_DRC_KNEE_FRAME, IDC_DRC_KNEE_LABEL, IDC_DRC_KNEE,
    IDC_HP_FRAME, IDC_HP_LABEL, IDC_HP_FREQ, IDC_HP_EDIT, IDC_HP_FAMILY_CAPTION, IDC_HP_FAMILY,
    IDC_HP_SLOPE_CAPTION, IDC_HP_SLOPE,
    IDC_LP_FRAME, IDC_LP_LABEL, IDC_LP_FREQ, IDC_LP_EDIT, IDC_LP_FAMILY_CAPTION, IDC_LP_FAMILY,
    IDC_LP_SLOPE_CAPTION, IDC_LP_SLOPE,
};
// Index of IDC_OUT_LEFT_VOLUME in kPanelLeft; PanelOf overwrites five entries from here, so an id
// inserted before the volume group must move this index too, or the right page would replace the
// wrong controls.
constexpr std::size_t kVolumeGroupFirst = 5;

// Copies the left table and, only for MainR, overwrites entries 5..9 in kRight's order: ids[5]
// becomes IDC_OUT_RIGHT_VOLUME and ids[9] IDC_OUT_RIGHT_MUTE; every other page keeps the left
// table unchanged.
constexpr std::array<int, std::size(kPanelLeft)> PanelOf(OutPage page) {
    std::array<int, std::size(kPanelLeft)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kPanelLeft[i];
    if (page == OutPage::MainR) {
        constexpr int kRight[] = {IDC_OUT_RIGHT_VOLUME, IDC_OUT_RIGHT_VOLUME_LABEL,
                                  IDC_OUT_RIGHT_VOLUME_FRAME, IDC_OUT_RIGHT_CAPTION, IDC_OUT_RIGHT_MUTE};
        for (std::size_t i = 0; i < std::size(kRight); ++i) ids[kVolumeGroupFirst + i] = kRight[i];
    }
    return ids;
}
// Both panels are static constexpr arrays, so the spans PanelIds returns stay valid after the
// call.
constexpr auto kPanelMainL = PanelOf(OutPage::MainL);
constexpr auto kPanelMainR = PanelOf(OutPage::MainR);

}  // namespace

MainOutLogic::MainOutLogic(LabelHost& host, BandModel& bands, OutPage page)
    : OutLogic(host, bands, page) {}

BYTE* MainOutLogic::BuildEnergyCmd(BYTE* out) { return ::BuildEnergyCmd(Host(), out, Channel()); }

// The clamp turns out-of-range requests into the nearest edge: PREV at group 0 asks for -1 and
// stays at 0, and a request for 7 becomes 5. PREV and NEXT are refreshed before the grid shows the
// group.
void MainOutLogic::SetBandGroup(int group) {
    m_nBandGroup = std::clamp(group, 0, kLastBandGroup);
    UpdatePrevNext();
    Host().ShowBandGroup(m_nBandGroup);
}

// Each button gets a bitmap and an enabled state from the same flag, so the picture always matches
// whether it can be clicked.
void MainOutLogic::UpdatePrevNext() {
    LabelHost& host = Host();
    const bool prev = m_nBandGroup > 0;
    const bool next = m_nBandGroup < kLastBandGroup;
    host.SetButtonBitmap(IDC_PAGE_PREV, prev ? IDB_PREV : IDB_PREV_DISABLED);
    host.EnableControl(IDC_PAGE_PREV, prev);
    host.SetButtonBitmap(IDC_PAGE_NEXT, next ? IDB_NEXT : IDB_NEXT_DISABLED);
    host.EnableControl(IDC_PAGE_NEXT, next);
}

// Relies on the clamp in SetBandGroup instead of checking the edge here.
void MainOutLogic::OnBnClickedPrev() { SetBandGroup(m_nBandGroup - 1); }

void MainOutLogic::OnBnClickedNext() { SetBandGroup(m_nBandGroup + 1); }

std::span<const int> MainOutLogic::PanelIds() const {
    return Spec().page == OutPage::MainR ? std::span<const int>(kPanelMainR)
                                         : std::span<const int>(kPanelMainL);
}

// The base setup runs first; group 0 then leaves PREV disabled and NEXT enabled.
void MainOutLogic::InitPage() {
    OutLogic::InitPage();
    SetBandGroup(0);
}
