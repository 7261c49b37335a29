/*
 * Builds the Music page on InputPageLogic: the input-source radios and their system frame, the
 * slope combo that can make the closing band slot a second high-pass stage, the reset, the
 * language captions and the preset section. The constructor seeds the shared BandModel with the EQ
 * name, the middle bands' default frequencies and the high-pass caption for every language.
 * m_nMusicInput is the state that OnInputClicked, ResetBandDefaults and BuildMusicInputCmd share;
 * SetMusicInput only changes the radios. ReaderSteps gives the base reader the four lines after
 * the EQ lines.
 */
#include "pages/MusicLogic.h"

#include <algorithm>

#include "controls/Messages.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/InputPageTexts.h"
#include "pages/LabelHost.h"
#include "pages/PageKind.h"
#include "pages/PageTexts.h"
#include "pages/PresetEq.h"
#include "pages/PresetEqModel.h"

namespace {

const PageKindRow& kMusic = PageKindInfo(PageKind::Music);

// Default frequencies of the middle bands 1..7 (Hz).
constexpr std::array<int, 7> kMusicDefaultFreq = {100, 500, 800, 2000, 5000, 10000, 15000};

// Index of the slope combo item that selects two stages.
constexpr int kSlopeTwoStages = 1;  // "24db"
constexpr int kHighPassType = 4;    // EqFilterType
// Frequency the closing slot returns to when the second stage is switched off.
constexpr int kClosingFreq = 20000;

constexpr std::array<int, 52> kShifted = {
    IDC_PAGE_PREV, IDC_PAGE_NEXT, IDC_MUSIC_INPUT_GROUP, IDC_MUSIC_CHANNEL_CAPTION,
    IDC_MUSIC_INPUT_AUX, IDC_MUSIC_INPUT_BT, IDC_MUSIC_INPUT_USB, IDC_MUSIC_INPUT_SD,
    IDC_MUSIC_INPUT_USBAUDIO, IDC_MUSIC_INPUT_SPDIF, IDC_MUSIC_INPUT_HDMI, IDC_MUSIC_INPUT_COA,
    IDC_MUSIC_INPUT_FM, IDC_MUSIC_INPUT_LINEIN,
    IDC_INPUT_HP_FRAME, IDC_INPUT_HP_LABEL, IDC_INPUT_HP, IDC_MUSIC_HP_SLOPE_LABEL,
    IDC_MUSIC_HP_SLOPE,
    IDC_DRC_THRESHOLD_FRAME, IDC_DRC_THRESHOLD_LABEL, IDC_DRC_THRESHOLD,
    IDC_DRC_ATTACK_FRAME, IDC_DRC_ATTACK_LABEL, IDC_DRC_ATTACK,
    IDC_DRC_RELEASE_FRAME, IDC_DRC_RELEASE_LABEL, IDC_DRC_RELEASE,
    IDC_DRC_RATIO_FRAME, IDC_DRC_RATIO_LABEL, IDC_DRC_RATIO,
    IDC_DRC_KNEE_FRAME, IDC_DRC_KNEE_LABEL, IDC_DRC_KNEE,
    IDC_GATE_HOLD_LABEL, IDC_GATE_HOLD, IDC_GATE_HOLD_FRAME,
    IDC_GATE_ATTACK, IDC_GATE_ATTACK_LABEL, IDC_GATE_ATTACK_FRAME,
    IDC_GATE_RELEASE, IDC_GATE_RELEASE_LABEL, IDC_GATE_RELEASE_FRAME,
    IDC_GATE_START, IDC_GATE_START_LABEL, IDC_GATE_START_FRAME,
    IDC_GATE_END, IDC_GATE_END_LABEL, IDC_GATE_END_FRAME,
    IDC_ENERGY_FRAME, IDC_ENERGY_LABEL, IDC_ENERGY,
};

// Offsets h+13..h+16 follow the header and 12 EQ lines; the voc line is marked Unused, so the
// reader skips it.
constexpr std::array<InputPageLogic::SectionStep, 4> kSteps = {{
    {kMusic.section, 13, InputPageLogic::StepKind::Noise},
    {kMusic.section, 14, InputPageLogic::StepKind::Drc},
    {kMusic.section, 15, InputPageLogic::StepKind::Energy},
    {kMusic.section, 16, InputPageLogic::StepKind::Unused},  // the voc line
}};

}  // namespace

MusicLogic::MusicLogic(LabelHost& host, BandModel& bands)
    : InputPageLogic(host, bands, kMusicSliders, kMusic.channel, kMusic.highestBand) {
    bands.m_strEqName = std::string(kMusic.eqName);
    // Writes slots 1..7 only: slot 1 gets 100 Hz and slot 7 gets 15000 Hz.
    for (std::size_t b = 0; b < kMusicDefaultFreq.size(); ++b)
        bands.m_nDefaultFreq[b + 1] = kMusicDefaultFreq[b];
    // Unlike the mic pages, the caption is fixed, so it is stored for every language once, here.
    for (int lang = 0; lang < texts::kLanguageCount; ++lang)
        bands.m_pszFilterCaptions[static_cast<std::size_t>(lang)] =
            texts::Text(texts::kMusicHighPassCaption, lang);
}

std::span<const int> MusicLogic::ShiftedControls() { return kShifted; }

std::span<const InputPageLogic::SectionStep> MusicLogic::ReaderSteps() const { return kSteps; }

void MusicLogic::ResetBandDefaults(int full) {
    Bands().ResetBandDefaults();
    // The state is set here because SetMusicInput changes only the radios.
    m_nMusicInput = 0;
    SetMusicInput(0);
    ResetHighPassSlider();
    Host().SetLabelCaption(IDC_MUSIC_HP_SLOPE_LABEL,
                           texts::Text(texts::kMusicFilterSlopeCaption, Bands().m_nLanguage));
    // Only a full reset puts the sliders back to their table defaults.
    if (full) ResetSliders();
}

// Only the two captions depend on the language; no combo is rebuilt.
void MusicLogic::SetLanguage(int lang) {
    lang = texts::Lang(lang);
    Bands().m_nLanguage = lang;
    Host().SetControlText(IDC_MUSIC_INPUT_GROUP, texts::Text(texts::kMusicInputGroupCaption, lang));
    Host().SetControlText(IDC_MUSIC_CHANNEL_CAPTION, texts::Text(texts::kMusicChannelCaption, lang));
}

BYTE* MusicLogic::BuildMusicInputCmd(BYTE* out) const {
    if (!out) return nullptr;
    InitSysFrame(out, LEN_SYS_MUSIC_INPUT, SYS_MUSIC_INPUT);
    // AUX (0) and any out-of-range value both write 0: an input of 3 writes 3, and 12 writes 0.
    const bool sent = m_nMusicInput >= 1 && m_nMusicInput < kMusicInputCount;
    out[music_input_frame::kInput] = sent ? static_cast<BYTE>(m_nMusicInput) : 0;
    SealFrame(out);
    return out;
}

int MusicLogic::SetMusicInput(int input) {
    // Every radio is set on each call, so at most one stays checked.
    for (int i = 0; i < kMusicInputCount; ++i) Host().SetChecked(MusicInputRadioId(i), i == input);
    return 0;
}

void MusicLogic::OnInputClicked(int input) {
    // The range check comes before any change, so a bad index leaves the radios, the state and the
    // main window untouched.
    if (input < 0 || input >= kMusicInputCount) return;
    SetMusicInput(input);
    // The state is updated before the message goes out.
    m_nMusicInput = input;
    Host().SendToParent(WM_INPUT_SOURCE_CHANGED, 0, 0);
}

void MusicLogic::OnCbnSelchangeSlope() {
    BandModel& model = Bands();
    // The last slot is the closing slot: with 9 bands it is slot 8.
    const int slot = model.m_nBands - 1;
    const auto s = static_cast<std::size_t>(slot);
    // With no selection the value is 0, which takes the single-stage branch.
    if (Host().ComboSel(IDC_MUSIC_HP_SLOPE).value_or(0) == kSlopeTwoStages) {
        // If the slider cannot be read, its default frequency is used.
        model.m_nFreq[s] = Host().SliderPos(IDC_INPUT_HP).value_or(kInputHighPassSlider.def);
        model.m_nType[s] = kHighPassType;
    } else {
        model.m_nFreq[s] = kClosingFreq;
        model.m_nType[s] = 0;
    }
    // The second argument packs the slot in the upper bits and the type in the low 16: slot 8 with
    // type 4 gives 0x80004, and back at 20000 Hz with type 0 it gives 0x80000.
    Host().SendToParent(WM_FILTER_SLIDER_CHANGED, static_cast<std::uintptr_t>(model.m_nFreq[s]),
                        static_cast<std::intptr_t>(slot) << 16 | model.m_nType[s]);
}

void MusicLogic::InitControls() {
    InitBandGroup();
    // The combo is refilled before index 0 is selected, so the selection lands on the first item.
    Host().RefillCombo(IDC_MUSIC_HP_SLOPE, texts::kMusicSlopeItems);
    Host().SetComboSel(IDC_MUSIC_HP_SLOPE, 0);
}

std::string MusicLogic::GetPresetEqText() {
    std::string text = std::string(kMusic.section) + "\n";
    text += PresetEqText(PresetPageOf(Bands()), g_bConnected != 0);
    // The music section's marker is "end-gate".
    text += ParamLines("end-gate");
    // The voc line is the switch and value, e.g. "1,5,///voc_switch,val".
    text += std::to_string(Bands().m_bVocOn) + "," + std::to_string(Bands().m_nVocVal) +
            ",///voc_switch,val\n";
    text += "\n";
    return text;
}
