// MicLogic: the Qt-free half of the two mic pages (tab 1 Mic on device
// channel 0, tab 2 Mic2 on channel 1). The two pages are twins; they differ
// in channel, EQ name, preset section and high-pass caption (see the page
// kind table, pages/PageKind.h).
//
// Each page edits its microphone's EQ, compressor and noise gate, carries a
// hidden energy slider and a hidden high-pass slider, and shows the mode of
// the feedback suppressor that both microphones share in the device (channel
// 3): OFF, MODE-1, MODE-2, MODE-3 in combo IDC_MIC_FBC_MODE. The main window
// keeps the two combos alike.
//
// Band slots: 14 (slot 0 high-pass, middle bands 1..12, closing slot 13);
// the device's mic EQ has 17 bands: slots 13..15 its fixed bands, 16 its
// low-pass. BuildBandCmd serves all seventeen.
//
// Preset sections "[MIC1_DATA]" and "[MIC2_DATA]": the header, 17 EQ lines,
// then at h+18..h+20 the noise, compressor and energy lines; "[MIC1_DATA]"
// also has the feedback-suppression (ffs) line at h+21, which both pages
// read. The ffs line's fields: switch, gain, (fc + 10) x 10, phase, mode.
// A reader selects the mode from field 4 when it is 0..3, else from the
// field-2 codes of kFbcFileCodes, else leaves the selection; so a file
// written here always reads back with its mode.
//
// All calls run on the GUI thread.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "pages/InputPageLogic.h"
#include "pages/PageKind.h"

// One row of the feedback-suppression mode table.
struct FbcMode {
    int gain;
    int fc;
    int phase;
};
inline constexpr int kFbcModeCount = 4;
// The table a reset puts in place, in combo order: OFF, MODE-1..3.
inline constexpr std::array<FbcMode, kFbcModeCount> kFbcModeDefaults = {{
    {100, 200, 0},
    {100, 70, 0},
    {100, 30, 0},
    {100, 10, 0},
}};
// The second code of each mode: what an ffs line's field 2 may carry, and
// (modes 1..3) what the device may report besides the table's fc.
inline constexpr std::array<int, kFbcModeCount> kFbcFileCodes = {200, 110, 140, 170};

class MicLogic final : public InputPageLogic {
public:
    // `kind` is PageKind::Mic or PageKind::Mic2 (any other counts as Mic).
    MicLogic(LabelHost& host, BandModel& bands, PageKind kind);

    PageKind Kind() const { return m_kind; }

    // Which microphone the page is: the Mic page starts at 0 and the main
    // window sets 1 before it creates the page; Mic2 is 2. It picks the
    // high-pass caption (ApplyMicIndex).
    int m_nMicIndex;
    // Gain, fc and phase of each mode, in combo order; a reset fills it.
    std::array<FbcMode, kFbcModeCount> FbcModeTable = kFbcModeDefaults;

    // Band model defaults, slider IDC_INPUT_HP at 20 Hz, and when `full` is
    // non-zero every slider of the table at its default with its label, the
    // mode combo with "OFF", "MODE-1", "MODE-2", "MODE-3", OFF selected and
    // enabled, m_bFbcInvalid cleared and the mode table at its defaults.
    void ResetBandDefaults(int full) override;
    // The mode caption, then the mode combo: the invalid state again while
    // m_bFbcInvalid is set, else the mode list in the language.
    void SetLanguage(int lang) override;
    std::string GetPresetEqText() override;
    // A band frame of slot 0 is sent twice: returns 1, frame unchanged.
    int ApplyRxFrequency(EqBandCmd* frame) override;

    // Compressor and energy frames on the page's own channel.
    using InputPageLogic::BuildDrcCmd;
    using InputPageLogic::BuildEnergyCmd;
    BYTE* BuildDrcCmd(BYTE* out) const;
    BYTE* BuildEnergyCmd(BYTE* out) const;

    // --- feedback-suppression mode ------------------------------------------
    // The four mode names of the page language in the combo, the selection
    // kept; the combo is enabled (the list is shown only while the reported
    // mode is valid).
    void FillFbcModeList();
    // The single "invalid" item of the page language, selected; the combo
    // disabled. m_bFbcInvalid is the caller's.
    void SetFbcModeInvalid();
    // The mode index 0..3 the combo selects; no selection, the invalid item
    // or an index past the table counts as 0 (OFF).
    int FbcSelection() const;
    // Selects mode `mode` without a notification (the main window mirrors
    // the other page's choice with it); a value outside 0..3 selects none.
    void SetFbcSelection(int mode);
    // The mode a device report's fc stands for: the fc of modes 1..3 of the
    // page's table or their kFbcFileCodes; nullopt for any other value.
    std::optional<int> FbcModeOfReport(int fc) const;
    // CMD_FBC on channel 3 for the selected mode: switch (mode not 0), the
    // table row's gain, fc and phase, the mode. `out` holds at least LEN_FBC
    // bytes; returns it.
    BYTE* BuildFbcCmd(BYTE* out) const;
    // Selection change in the combo: WM_FBC_MODE_CHANGED to the main window.
    void OnCbnSelchangeFbcMode();

    // The high-pass caption row for m_nMicIndex (2: the Mic 2 row, any
    // other: the Mic row).
    void ApplyMicIndex();
    // The dialog's start after the band controls exist: band group 0 with
    // PREV/NEXT, and the high-pass caption.
    void InitControls();

    // The page's own controls that stand beside the band grid, first PREV.
    static std::span<const int> ShiftedControls();

protected:
    std::span<const SectionStep> ReaderSteps() const override;
    void ApplyFfsLine(const std::vector<std::string>& fields) override;

private:
    const PageKindRow& m_row;
    PageKind m_kind;
};

// The mic pages' sliders, in the order the full reset sets them.
inline constexpr std::array<SliderRow, 11> kMicSliders = {
    slider_rows::Threshold(),         slider_rows::Attack(145),
    slider_rows::Release(130),        slider_rows::Ratio(),
    slider_rows::Knee(),              input_sliders::Energy(),
    input_sliders::GateHold(),        input_sliders::GateAttack(20),
    input_sliders::GateRelease(10),   input_sliders::GateStart(),
    input_sliders::GateEnd(),
};
static_assert(SliderTableValid(kMicSliders));
