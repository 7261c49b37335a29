/*
 * Implements OutLogic by passing each frame builder on to the free builders of pages/OutFrames.h,
 * with the page's channel and the slider ids from its OutPageSpec row. The filter combo handlers
 * are passed on to pages/FilterCombos.h. Language and filter state live in the shared BandModel,
 * while the mute flag lives on the object. The virtual StoredMute decides what flag is kept before
 * UpdateMuteButton paints the face. The filter handlers send the page's message to the parent only
 * when their helper reports that it applied a change.
 */
#include "pages/OutLogic.h"

#include "controls/Messages.h"
#include "link/Connection.h"
#include "pages/BandModel.h"
#include "pages/FilterCombos.h"
#include "pages/PageLanguage.h"
#include "pages/PageTexts.h"
#include "pages/ProcessingFrames.h"
#include "res/ControlIds.h"

OutLogic::OutLogic(LabelHost& host, BandModel& bands, OutPage page)
    : PageLogic(host, bands), m_spec(OutPageSpecOf(page)) {}

int OutLogic::Language() const { return texts::Lang(Bands().m_nLanguage); }

void OutLogic::RunLabel(Formatter f) { RunFormatter(Host(), Language(), f); }

// wParam and lParam are always 0.
void OutLogic::Send(unsigned msg) { Host().SendToParent(msg, 0, 0); }

// --- IWave ----------------------------------------------------------------------

EqBandCmd* OutLogic::BuildBandCmd(EqBandCmd* out, int band) {
    if (!out) return nullptr;
    return Bands().BuildPageBandCmd(*out, band, Kind().bandCmdChannel, Kind().highestBand);
}

void OutLogic::ResetBandDefaults(int full) {
    Bands().ResetBandDefaults();
    // The band model is reset even when `full` is 0. Only the reset of the controls depends on
    // `full`.
    if (full) ResetControls();
}

void OutLogic::SetLanguage(int lang) {
    // The language is stored before relabelling, because ApplyPageLanguage receives Language(),
    // which reads the stored value back.
    Bands().m_nLanguage = texts::Lang(lang);
    ApplyPageLanguage(Host(), Language());
}

// --- frames ---------------------------------------------------------------------

BYTE* OutLogic::BuildDelayCmd(BYTE* out) {
    // The delay slider id comes from the spec row, because the main pages and the bass page use
    // different sliders.
    return ::BuildDelayCmd(Host(), out, Channel(), m_spec.delaySlider);
}

BYTE* OutLogic::BuildPhaseCmd(BYTE* out) { return ::BuildPhaseCmd(Host(), out, Channel()); }

BYTE* OutLogic::BuildHpCmd(BYTE* out) { return ::BuildHpCmd(Host(), Bands(), out, Channel()); }

BYTE* OutLogic::BuildLpCmd(BYTE* out) { return ::BuildLpCmd(Host(), Bands(), out, Channel()); }

BYTE* OutLogic::BuildDrcCmd(BYTE* out) { return ::BuildDrcCmd(Host(), out, Channel()); }

BYTE* OutLogic::BuildVolumeCmd(BYTE* out) {
    return BuildOutputVolumeCmd(out, Channel(), VolumePos(), MuteByte());
}

BYTE* OutLogic::BuildRoutingCmd(BYTE* out) {
    return ::BuildRoutingCmd(out, m_spec.routingOutput, Routes());
}

int OutLogic::VolumePos() const { return Host().SliderPos(m_spec.volumeSlider).value_or(0); }

// Masks rather than clamps, so a kept flag of 0x103 gives 3.
BYTE OutLogic::MuteByte() const { return static_cast<BYTE>(m_bMute & 0xFF); }

int OutLogic::RouteSliderId(std::size_t i) {
    // Route i is volume row 3 + i: route 0 is row 3, route 4 is row 7.
    return VolumeRowSlider(kFirstRouteRow + static_cast<int>(i));
}

RouteLevels OutLogic::Routes() const {
    const LabelHost& host = Host();
    RouteLevels routes{};
    for (std::size_t i = 0; i < routes.size(); ++i)
        routes[i] = host.SliderPos(RouteSliderId(i)).value_or(0);
    return routes;
}

void OutLogic::SetRoutes(const RouteLevels& levels) {
    LabelHost& host = Host();
    // Every slider first, the hidden effect-right route included, then the
    // labels of the five rows.
    for (std::size_t i = 0; i < levels.size(); ++i) host.SetSliderPos(RouteSliderId(i), levels[i]);
    for (int row = kFirstRouteRow; row < kFirstRouteRow + static_cast<int>(levels.size()); ++row)
        RunVolumeFormatter(host, Language(), row);
}

// --- operations -------------------------------------------------------------------

void OutLogic::FillHpFilterCombos(int code) {
    // The on/off switch comes from m_bHpOn as last stored, not from `code`.
    FillFilterCombos(Host(), Bands(), FilterSide::HighPass, code, Bands().m_bHpOn != 0);
}

void OutLogic::FillLpFilterCombos(int code) {
    FillFilterCombos(Host(), Bands(), FilterSide::LowPass, code, Bands().m_bLpOn != 0);
}

void OutLogic::ApplyDelayFlag() {
    LabelHost& host = Host();
    // Only the exact value 1 locks the slider. Any other flag value enables it.
    const bool locked = g_nDelayFlag.load() == 1;
    host.EnableControl(m_spec.delaySlider, !locked);
    // When locked, the position is forced to 0 whatever storedDelay holds. The atomic is read only
    // when the slider is unlocked.
    SetSliderAndLabel(m_spec.delaySlider, locked ? 0 : m_spec.storedDelay->load());
}

void OutLogic::UpdateMuteButton() {
    // Replaces the flag with StoredMute's result before choosing the face. The base version turns
    // 5 into 1.
    m_bMute = StoredMute(m_bMute);
    Host().SetButtonFaceColor(m_spec.muteButton, IsMuted() ? MuteOnColor : MuteOffColor);
}

void OutLogic::SetMute(int flag) {
    // The raw flag is stored first. UpdateMuteButton then replaces it with what StoredMute keeps.
    m_bMute = flag;
    UpdateMuteButton();
}

void OutLogic::InitPage() { SetMute(0); }

// --- handlers -------------------------------------------------------------------

void OutLogic::OnBnClickedMute() {
    // Toggles bit 0 only: under the base StoredMute, 1 becomes 0 and 0 becomes 1. A flag of 2 kept
    // by an override would become 3. The volume message is always sent.
    SetMute(m_bMute ^ 1);
    Send(m_spec.volumeMessage);
}

void OutLogic::OnCbnSelchangeHpType() {
    // Sends the high-pass message only when the helper returns true.
    if (OnFilterFamilyChanged(Host(), Bands(), FilterSide::HighPass)) Send(m_spec.hpMessage);
}

void OutLogic::OnCbnSelchangeHpSlope() {
    if (OnFilterSlopeChanged(Host(), Bands(), FilterSide::HighPass)) Send(m_spec.hpMessage);
}

void OutLogic::OnCbnSelchangeLpType() {
    if (OnFilterFamilyChanged(Host(), Bands(), FilterSide::LowPass)) Send(m_spec.lpMessage);
}

void OutLogic::OnCbnSelchangeLpSlope() {
    if (OnFilterSlopeChanged(Host(), Bands(), FilterSide::LowPass)) Send(m_spec.lpMessage);
}

bool OutLogic::OnEntryEnter(int id) {
    const bool hp = id == IDC_HP_EDIT;
    // Returns false for any id other than the two frequency entries, with no label update and no
    // message.
    if (!hp && id != IDC_LP_EDIT) return false;
    // A rejected entry also returns false before any label or message.
    if (!ApplyFilterEntry(Host(), hp ? FilterSide::HighPass : FilterSide::LowPass)) return false;
    RunLabel(hp ? Formatter::HpFilter : Formatter::LpFilter);
    Send(hp ? WM_HP_SLIDER_CHANGED : WM_LP_SLIDER_CHANGED);
    return true;
}
