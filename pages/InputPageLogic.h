// InputPageLogic: what the music page and the two mic pages share.
//
// Each input page has a compressor (IDC_DRC_*), a noise gate (IDC_GATE_*), a
// hidden energy slider (IDC_ENERGY) and a hidden high-pass slider
// (IDC_INPUT_HP), shows its middle bands in two halves switched with PREV and
// NEXT, and writes the noise, compressor and energy lines of its preset
// section. The page's sliders are declared once, in its SliderRow table:
// id, range, default, shown, value label and formatter, message, and where
// the value stands in the preset file. Frames are built from the sliders by
// the shared builders (pages/ProcessingFrames.h).
//
// Band halves: group 0 shows middle bands 1..6, group 1 the bands from 7 on.
// PREV shows IDB_PREV_DISABLED and is disabled in group 0, IDB_PREV and
// enabled in group 1; NEXT shows IDB_NEXT enabled in group 0,
// IDB_NEXT_DISABLED disabled in group 1.
//
// Preset values are outside input: every integer is read with saturation
// and every value is held to its slider's range (after the file's scaling is
// undone, in 64-bit arithmetic) before it reaches a control.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Messages.h"
#include "pages/PageLogic.h"
#include "pages/SliderRow.h"
#include "res/ControlIds.h"

// The rows the input pages share, with the place of each value in the
// section's noise and energy lines (the compressor rows, slider_rows, carry
// theirs); the pages differ only in a few defaults and in the order of their
// tables.
namespace input_sliders {
constexpr SliderRow Energy() { return slider_rows::Energy().Hidden().InFile(ParamLine::Energy, 1); }
constexpr SliderRow GateHold() { return slider_rows::GateHold().InFile(ParamLine::Noise, 1); }
constexpr SliderRow GateAttack(int def) {
    return slider_rows::GateAttack(def).InFile(ParamLine::Noise, 2);
}
constexpr SliderRow GateRelease(int def) {
    return slider_rows::GateRelease(def).InFile(ParamLine::Noise, 3);
}
constexpr SliderRow GateStart() {  // written + 120
    return slider_rows::GateStart().InFile(ParamLine::Noise, 4, 1, 120);
}
constexpr SliderRow GateEnd() { return slider_rows::GateEnd().InFile(ParamLine::Noise, 5, 1, 120); }
}  // namespace input_sliders

// The hidden high-pass slider of every input page. Its line and page steps
// are 1 Hz.
inline constexpr SliderRow kInputHighPassSlider = slider_rows::InputHighPass();

class InputPageLogic : public PageLogic {
public:
    // `sliders`: the page's table (static storage), in the order the full
    // reset sets them. `channel`: DeviceChannel of the band, compressor and
    // energy frames; `highestBand`: the last slot BuildBandCmd serves.
    InputPageLogic(LabelHost& host, BandModel& bands, std::span<const SliderRow> sliders,
                   BYTE channel, int highestBand);

    // --- band halves ------------------------------------------------------
    int m_nBandGroup = 0;  // 0: bands 1..6, 1: bands 7 on

    // m_nBandGroup = group held to 0..1; PREV/NEXT updated; the half shown.
    void SetBandGroup(int group);
    // PREV and NEXT pictures and enabled states for m_nBandGroup; any value
    // other than 0 and 1 changes nothing.
    void UpdatePrevNext();
    // One group back / forward (not past 0 / 1), then as SetBandGroup.
    void OnBnClickedPrev();
    void OnBnClickedNext();
    // The dialog's start: group 0 and PREV/NEXT, the grid left as it is.
    void InitBandGroup();

    // --- frames -----------------------------------------------------------
    // Frames from the page's sliders (pages/ProcessingFrames.h); `out` holds
    // at least LEN_DRC / LEN_NOISE_GATE / LEN_ENERGY bytes. Return `out`.
    BYTE* BuildDrcCmd(BYTE* out, BYTE channel) const;
    BYTE* BuildNoiseGateCmd(BYTE* out, BYTE channel) const;
    BYTE* BuildEnergyCmd(BYTE* out, BYTE channel) const;

    // The band frame of slot `band` on the page's channel for slots
    // 0..highestBand; nullptr (with `out` in the initial state) above.
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override;

    BYTE Channel() const { return m_channel; }
    std::span<const SliderRow> Sliders() const { return m_sliders; }
    // The table row of slider `id` (the high-pass slider included), or
    // nullptr.
    const SliderRow* FindSlider(int id) const override;

    // The shared part of the preset reader: the EQ block (band model and
    // band controls), then `steps`. See ReadSteps.
    PresetStatus LoadPresetEq(const std::vector<std::string>& lines) override;
    PresetStatus CheckPresetSection(const std::vector<std::string>& lines) const override;

    // One step of a section reader: line h + `distance`, h the first line
    // equal to `header` (letter case ignored).
    enum class StepKind : std::uint8_t { Noise, Drc, Energy, Unused, Ffs };
    struct SectionStep {
        std::string_view header;
        int distance;
        StepKind kind;
    };

protected:
    // Slider IDC_INPUT_HP to 20..300 at 20 Hz, and its label.
    void ResetHighPassSlider();
    // Every slider of the table to its range and default, each followed by
    // its label formatter, in table order.
    void ResetSliders();

    // The section's noise, compressor and energy lines, as the file holds
    // them. Stores m_bNoiseOn (a level is not -80) and m_bDrcOn (the ratio is
    // not 1) first. `gateEndName` is the last name of the noise comment.
    std::string ParamLines(std::string_view gateEndName);

    // The reader's steps, in order.
    virtual std::span<const SectionStep> ReaderSteps() const = 0;
    // Applies a line of kind Ffs (the mic pages); the base ignores it.
    virtual void ApplyFfsLine(const std::vector<std::string>& fields);

private:
    // Runs the steps over `lines`: a step whose header is missing does
    // nothing; a line with too few fields is skipped; the first step whose
    // line lies past the end stops the reading with CutShort (what was read
    // before stays). NoSection when no step found its header.
    PresetStatus ReadSteps(const std::vector<std::string>& lines);

    std::span<const SliderRow> m_sliders;
    BYTE m_channel;
    int m_highestBand;
};
