/*
 * Builds both microphone pages on InputPageLogic: it sets them up from their page kind row, drives
 * the shared feedback-suppression mode combo and its device frame, and writes the preset section.
 * The constructor folds any kind into Mic or Mic2 and seeds the shared BandModel with the EQ name
 * and the middle bands' default frequencies. FbcModeTable, restored by the full reset, gives each
 * combo index its gain, fc and phase. FbcSelection turns the combo into that index for BuildFbcCmd
 * and GetPresetEqText, while FbcModeOfReport and ApplyFfsLine map device reports and preset fields
 * back to an index. ReaderSteps tells the base reader which lines follow each section's EQ lines.
 */
#include "pages/MicLogic.h"

#include <algorithm>

#include "controls/Messages.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/InputPageTexts.h"
#include "pages/LabelHost.h"
#include "pages/PresetEq.h"
#include "pages/PresetEqModel.h"

namespace {

// Every kind except Mic2 becomes Mic, so the constructor only ever reads one of the two mic rows.
PageKind MicKind(PageKind kind) { return kind == PageKind::Mic2 ? PageKind::Mic2 : PageKind::Mic; }

// Both rows are needed even on the Mic2 page, because its ffs step reads the first mic's section.
const PageKindRow& kMic1 = PageKindInfo(PageKind::Mic);
const PageKindRow& kMic2 = PageKindInfo(PageKind::Mic2);

// Default frequencies of the middle bands 1..12 (Hz).
constexpr std::array<int, 12> kMicDefaultFreq = {50,  100, 250,  330,  500,  640,
                                                 800, 1000, 1300, 2000, 3200, 6400};

// The Mic page's index once the main window has set it.
constexpr int kMic2Index = 2;

// The array's declared size must equal the id count: with fewer ids the tail would be zero
// entries.
constexpr std::array<int, 46> kShifted = {
    IDC_PAGE_PREV, IDC_PAGE_NEXT, IDC_MIC_FBC_MODE_CAPTION, IDC_MIC_FBC_MODE,
    IDC_GATE_START_LEVEL_FRAME, IDC_GATE_START_LEVEL_LABEL, IDC_GATE_START_LEVEL,
    IDC_GATE_RELEASE_LEVEL_FRAME, IDC_GATE_RELEASE_LEVEL_LABEL, IDC_GATE_RELEASE_LEVEL,
    IDC_INPUT_HP_FRAME, IDC_INPUT_HP_LABEL, IDC_INPUT_HP,
    IDC_DRC_THRESHOLD_FRAME, IDC_DRC_THRESHOLD_LABEL, IDC_DRC_THRESHOLD,
    IDC_DRC_ATTACK_FRAME, IDC_DRC_ATTACK_LABEL, IDC_DRC_ATTACK,
    IDC_DRC_RELEASE_FRAME, IDC_DRC_RELEASE_LABEL, IDC_DRC_RELEASE,
    IDC_DRC_RATIO_FRAME, IDC_DRC_RATIO_LABEL, IDC_DRC_RATIO,
    IDC_DRC_KNEE_FRAME, IDC_DRC_KNEE, IDC_DRC_KNEE_LABEL,
    IDC_ENERGY_FRAME, IDC_ENERGY_LABEL, IDC_ENERGY,
    IDC_GATE_HOLD_LABEL, IDC_GATE_HOLD, IDC_GATE_HOLD_FRAME,
    IDC_GATE_ATTACK, IDC_GATE_ATTACK_LABEL, IDC_GATE_ATTACK_FRAME,
    IDC_GATE_RELEASE, IDC_GATE_RELEASE_LABEL, IDC_GATE_RELEASE_FRAME,
    IDC_GATE_START, IDC_GATE_START_LABEL, IDC_GATE_START_FRAME,
    IDC_GATE_END, IDC_GATE_END_LABEL, IDC_GATE_END_FRAME,
};

using Step = InputPageLogic::SectionStep;
using Kind = InputPageLogic::StepKind;
// Offsets from the section header: h+1..h+17 are the EQ lines, then 18 noise, 19 compressor, 20
// energy and 21 the ffs line.
constexpr std::array<Step, 4> kMic1Steps = {{
    {kMic1.section, 18, Kind::Noise},
    {kMic1.section, 19, Kind::Drc},
    {kMic1.section, 20, Kind::Energy},
    {kMic1.section, 21, Kind::Ffs},
}};
// Only the Mic page writes an ffs line (see GetPresetEqText), so Mic2 must look for it at h+21 of
// [MIC1_DATA].
constexpr std::array<Step, 4> kMic2Steps = {{
    {kMic2.section, 18, Kind::Noise},
    {kMic2.section, 19, Kind::Drc},
    {kMic2.section, 20, Kind::Energy},
    {kMic1.section, 21, Kind::Ffs},  // the mode is kept in the first mic's section
}};

// Fields of the ffs line.
constexpr std::size_t kFfsCodeField = 2;
// Mode is read first; the field-2 code is the fallback in ApplyFfsLine.
constexpr std::size_t kFfsModeField = 4;
// Lines with fewer than five fields are ignored entirely.
constexpr std::size_t kFfsFields = 5;

}  // namespace

// The Mic2 page gets index 2 straight away; Mic starts at 0.
MicLogic::MicLogic(LabelHost& host, BandModel& bands, PageKind kind)
    : InputPageLogic(host, bands, kMicSliders, PageKindInfo(MicKind(kind)).channel,
                     PageKindInfo(MicKind(kind)).highestBand),
      m_nMicIndex(MicKind(kind) == PageKind::Mic2 ? kMic2Index : 0),
      m_row(PageKindInfo(MicKind(kind))),
      m_kind(MicKind(kind)) {
    bands.m_strEqName = std::string(m_row.eqName);
    // Only slots 1..12 are written (slot 1 gets 50 Hz, slot 12 gets 6400 Hz); slot 0 and the
    // closing slot keep whatever the model holds.
    for (std::size_t b = 0; b < kMicDefaultFreq.size(); ++b)
        bands.m_nDefaultFreq[b + 1] = kMicDefaultFreq[b];
}

std::span<const int> MicLogic::ShiftedControls() { return kShifted; }

std::span<const InputPageLogic::SectionStep> MicLogic::ReaderSteps() const {
    return m_kind == PageKind::Mic2 ? std::span<const Step>(kMic2Steps)
                                    : std::span<const Step>(kMic1Steps);
}

// The caption is stored for every language at once, so a later language change needs no new pick;
// indices 0 and 1 both get the Mic row.
void MicLogic::ApplyMicIndex() {
    const texts::TextRow& row =
        m_nMicIndex == kMic2Index ? texts::kMic2HighPassCaption : texts::kMicHighPassCaption;
    for (int lang = 0; lang < texts::kLanguageCount; ++lang)
        Bands().m_pszFilterCaptions[static_cast<std::size_t>(lang)] = texts::Text(row, lang);
}

void MicLogic::InitControls() {
    InitBandGroup();
    ApplyMicIndex();
}

// Every reset restores the band model and the high-pass slider; the sliders, combo and mode table
// are restored only when `full` is non-zero.
void MicLogic::ResetBandDefaults(int full) {
    Bands().ResetBandDefaults();
    ResetHighPassSlider();
    if (!full) return;
    ResetSliders();
    Host().RefillCombo(IDC_MIC_FBC_MODE, texts::kFbcResetModeNames);
    // The combo is refilled first, so selecting index 0 lands on OFF in the new list.
    Host().SetComboSel(IDC_MIC_FBC_MODE, 0);
    // A reset forgets an invalid report: the list is usable again.
    Host().EnableControl(IDC_MIC_FBC_MODE, true);
    // With the flag cleared, a later SetLanguage shows the mode list again instead of the invalid
    // item.
    Bands().m_bFbcInvalid = 0;
    FbcModeTable = kFbcModeDefaults;
}

void MicLogic::SetLanguage(int lang) {
    lang = texts::Lang(lang);
    Bands().m_nLanguage = lang;
    Host().SetControlText(IDC_MIC_FBC_MODE_CAPTION, texts::Text(texts::kFbcModeCaption, lang));
    // The flag decides which of the two combo states is rebuilt, so a language change cannot undo
    // an invalid report.
    if (Bands().m_bFbcInvalid)
        SetFbcModeInvalid();
    else
        FillFbcModeList();
}

int MicLogic::ApplyRxFrequency(EqBandCmd* /*frame*/) { return 1; }

// The unqualified call reaches the base two-argument overload through the using declarations, with
// this page's channel.
BYTE* MicLogic::BuildDrcCmd(BYTE* out) const { return BuildDrcCmd(out, Channel()); }

BYTE* MicLogic::BuildEnergyCmd(BYTE* out) const { return BuildEnergyCmd(out, Channel()); }

// --- feedback-suppression mode ---------------------------------------------------

void MicLogic::FillFbcModeList() {
    // Names come from texts::kFbcModeNames in the stored language, one per table row.
    const int lang = Bands().m_nLanguage;
    std::array<std::string_view, kFbcModeCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = texts::Text(texts::kFbcModeNames[i], lang);
    Host().RefillCombo(IDC_MIC_FBC_MODE, names);
    Host().EnableControl(IDC_MIC_FBC_MODE, true);
}

void MicLogic::SetFbcModeInvalid() {
    const std::array<std::string_view, 1> invalid = {
        texts::Text(texts::kFbcModeInvalid, Bands().m_nLanguage)};
    Host().RefillCombo(IDC_MIC_FBC_MODE, invalid);
    Host().SetComboSel(IDC_MIC_FBC_MODE, 0);
    Host().EnableControl(IDC_MIC_FBC_MODE, false);
}

// A missing selection counts as 0, and so does -1 or any index past 3; the invalid item sits at
// index 0 and so also reads as OFF.
int MicLogic::FbcSelection() const {
    const int sel = Host().ComboSel(IDC_MIC_FBC_MODE).value_or(0);
    return (sel >= 0 && sel < kFbcModeCount) ? sel : 0;
}

// Any value outside 0..3 passes -1, leaving no item selected; FbcSelection then reads OFF.
void MicLogic::SetFbcSelection(int mode) {
    Host().SetComboSel(IDC_MIC_FBC_MODE, (mode >= 0 && mode < kFbcModeCount) ? mode : -1);
}

// The search starts at mode 1, so OFF never matches: a report of 200 gives nullopt. With the
// default table, 70 gives 1, 140 gives 2 (by file code) and 10 gives 3.
std::optional<int> MicLogic::FbcModeOfReport(int fc) const {
    for (int mode = 1; mode < kFbcModeCount; ++mode) {
        const auto m = static_cast<std::size_t>(mode);
        if (fc == FbcModeTable[m].fc || fc == kFbcFileCodes[m]) return mode;
    }
    return std::nullopt;
}

BYTE* MicLogic::BuildFbcCmd(BYTE* out) const {
    // A null buffer returns nullptr before anything is written.
    if (!out) return nullptr;
    const int mode = FbcSelection();
    const FbcMode& row = FbcModeTable[static_cast<std::size_t>(mode)];
    InitWriteFrame(out, LEN_FBC, CMD_FBC, CH_FBC);
    // The switch byte is 1 for every mode except OFF.
    out[fbc_frame::kSwitch] = mode != 0 ? 1 : 0;
    out[fbc_frame::kGain] = static_cast<BYTE>(row.gain);
    out[fbc_frame::kFc] = static_cast<BYTE>(row.fc);
    out[fbc_frame::kPhase] = static_cast<BYTE>(row.phase);
    out[fbc_frame::kMode] = static_cast<BYTE>(mode);
    // Called only once every payload byte is set.
    SealFrame(out);
    return out;
}

// Only a notification is sent; the main window reads the selection itself.
void MicLogic::OnCbnSelchangeFbcMode() { Host().SendToParent(WM_FBC_MODE_CHANGED, 0, 0); }

// --- preset section ------------------------------------------------------------------

std::string MicLogic::GetPresetEqText() {
    // Section layout: the header, the EQ lines from PresetEqText, then the parameter lines through
    // the "end_gate" marker.
    std::string text = std::string(m_row.section) + "\n";
    text += PresetEqText(PresetPageOf(Bands()), g_bConnected != 0);
    text += ParamLines("end_gate");
    // Only the Mic page writes the ffs line, which is why Mic2 reads it from this section.
    if (m_kind == PageKind::Mic) {
        const int mode = FbcSelection();
        const FbcMode& row = FbcModeTable[static_cast<std::size_t>(mode)];
        // Field 2 is (fc + 10) x 10: MODE-1 with fc 70 writes "1,100,800,0,1". Reading it back,
        // field 4 gives mode 1 before any code lookup.
        text += std::to_string(mode != 0 ? 1 : 0) + "," + std::to_string(row.gain) + "," +
                std::to_string((row.fc + 10) * 10) + "," + std::to_string(row.phase) + "," +
                std::to_string(mode) + ",///ffs_switch, gain,fc,phase, level\n";
    }
    // A blank line closes the section.
    text += "\n";
    return text;
}

void MicLogic::ApplyFfsLine(const std::vector<std::string>& fields) {
    if (fields.size() < kFfsFields) return;
    int mode = PresetFieldInt(fields[kFfsModeField]);
    // Fallback when field 4 is outside 0..3: a code of 140 is at index 2 of kFbcFileCodes and
    // selects MODE-2, while an unknown code returns and leaves the selection as it was.
    if (mode < 0 || mode >= kFbcModeCount) {
        const int code = PresetFieldInt(fields[kFfsCodeField]);
        const auto it = std::find(kFbcFileCodes.begin(), kFbcFileCodes.end(), code);
        if (it == kFbcFileCodes.end()) return;
        mode = static_cast<int>(it - kFbcFileCodes.begin());
    }
    SetFbcSelection(mode);
}
