// MusicLogic: the Qt-free half of the Music page (tab 0, device channel 6).
//
// The page picks the music input the device plays (ten radios), and edits
// the music EQ, a compressor and a noise gate; its energy slider, high-pass
// slider and high-pass slope combo are hidden but wired. Its band frames,
// compressor, noise-gate and energy frames go out on channel 6 (the main
// window sends channel-7 copies of them); the input frame SYS_MUSIC_INPUT
// has no channel.
//
// Band slots: 9 (slot 0 high-pass, middle bands 1..7, closing slot 8); the
// device's music EQ has 12 bands: slots 8..10 are its fixed bands, 11 its
// low-pass, and BuildBandCmd serves all twelve.
//
// Preset section "[MUSIC_DATA]": the header, the 12 EQ lines, then at the
// distances h+13..h+16 from the header the noise, compressor, energy and voc
// lines. The switch fields are written but never read back.
//
// All calls run on the GUI thread.
#pragma once

#include <array>
#include <span>

#include "pages/InputPageLogic.h"

class MusicLogic final : public InputPageLogic {
public:
    MusicLogic(LabelHost& host, BandModel& bands);

    int m_nMusicInput = 0;  // 0 AUX, 1 BT, ... 9 LINEIN (res/ControlIds.h)

    // Band model defaults (full or not), input AUX, slider IDC_INPUT_HP at
    // 20 Hz, the slope label's caption, and when `full` is non-zero every
    // slider of the table at its default with its label.
    void ResetBandDefaults(int full) override;
    // Captions of the input group box and the hidden channel static.
    void SetLanguage(int lang) override;
    std::string GetPresetEqText() override;

    // SYS_MUSIC_INPUT for m_nMusicInput; an input outside 1..9 is sent as 0
    // (AUX). `out` holds at least LEN_SYS_MUSIC_INPUT bytes; returns it.
    BYTE* BuildMusicInputCmd(BYTE* out) const;

    // Shows `input` on the radios: all ten unchecked, then radio `input`
    // checked when it is 0..9 (none otherwise). m_nMusicInput is left to the
    // caller. Returns 0.
    int SetMusicInput(int input);
    // The user clicked input radio `input` (0..9; any other value does
    // nothing): the radios show it alone, m_nMusicInput = input, and
    // WM_INPUT_SOURCE_CHANGED goes to the main window.
    void OnInputClicked(int input);

    // Selection change of the slope combo: "24db" makes the closing slot a
    // second high-pass stage at the high-pass slider's frequency (type 4),
    // any other selection puts it back at 20000 Hz, type 0; its enabled flag
    // is left. Then WM_FILTER_SLIDER_CHANGED with the slot's frequency and
    // (slot << 16 | type).
    void OnCbnSelchangeSlope();

    // The dialog's start after the band controls exist: band group 0 with
    // PREV/NEXT, and the slope combo's two items with "12db" selected.
    void InitControls();

    // Text colour of the input group box (COLORREF 0xFF9933).
    static constexpr std::uint32_t kInputGroupTextColor = 0xFF9933;
    // The page's own controls that stand beside the band grid, first PREV.
    static std::span<const int> ShiftedControls();

protected:
    std::span<const SectionStep> ReaderSteps() const override;
};

// The music page's sliders, in the order the full reset sets them.
inline constexpr std::array<SliderRow, 11> kMusicSliders = {
    input_sliders::Energy(),          slider_rows::Threshold(),
    slider_rows::Attack(119),         slider_rows::Release(140),
    slider_rows::Ratio(),             slider_rows::Knee(),
    input_sliders::GateHold(),        input_sliders::GateAttack(11),
    input_sliders::GateRelease(20),   input_sliders::GateStart(),
    input_sliders::GateEnd(),
};
static_assert(SliderTableValid(kMusicSliders));
