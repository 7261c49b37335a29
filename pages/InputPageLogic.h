// InputPageLogic: what the music page and the two mic pages share.
//
// Each input page has a compressor (IDC_DRC_*), a noise gate (IDC_GATE_*), a
// hidden energy slider (IDC_ENERGY) and a hidden high-pass slider
// (IDC_INPUT_HP), shows its middle bands in two halves switched with PREV and
// NEXT, and writes the noise, compressor and energy lines of its preset
// section. The page's sliders are declared once, in its InputSlider table:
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
#include "pages/SliderLabels.h"
#include "res/ControlIds.h"

// The parameter line of a preset section that holds a slider's value.
enum class ParamLine : std::uint8_t { None, Noise, Drc, Energy };

struct InputSlider {
    int id;
    int min;
    int max;
    int def;
    bool shown;           // false: the template keeps it hidden
    int label;            // its value label
    Formatter formatter;  // writes the label
    unsigned message;     // sent to the main window when the user moves it
    ParamLine line;       // preset line of its value (None: not in the file)
    int field;            // field of that line (0 is the line's switch)
    int scale;            // file value = position x scale + offset
    int offset;
};

// True when every row's default lies in its range and every preset field
// has a non-zero scale.
constexpr bool SliderTableValid(std::span<const InputSlider> table) {
    for (const InputSlider& s : table)
        if (s.min > s.max || s.def < s.min || s.def > s.max ||
            (s.line != ParamLine::None && (s.scale == 0 || s.field < 1)))
            return false;
    return true;
}

// The rows the input pages share; the pages differ only in a few defaults
// and in the order of their tables.
namespace input_sliders {
constexpr InputSlider Energy() {
    return {IDC_ENERGY, 50, 500, 50, false, IDC_ENERGY_LABEL, Formatter::Energy,
            WM_ENERGY_CHANGED, ParamLine::Energy, 1, 1, 0};
}
constexpr InputSlider Threshold() {  // dB, written x -10
    return {IDC_DRC_THRESHOLD, -96, 0, 0, true, IDC_DRC_THRESHOLD_LABEL, Formatter::LimitLevel,
            WM_COMPRESSOR_CHANGED, ParamLine::Drc, 3, -10, 0};
}
constexpr InputSlider Attack(int def) {  // ms
    return {IDC_DRC_ATTACK, 1, 3000, def, true, IDC_DRC_ATTACK_LABEL, Formatter::AttackTime,
            WM_COMPRESSOR_CHANGED, ParamLine::Drc, 1, 1, 0};
}
constexpr InputSlider Release(int def) {  // ms
    return {IDC_DRC_RELEASE, 1, 5000, def, true, IDC_DRC_RELEASE_LABEL, Formatter::ReleaseTime,
            WM_COMPRESSOR_CHANGED, ParamLine::Drc, 2, 1, 0};
}
constexpr InputSlider Ratio() {  // 1 is off, written x 10
    return {IDC_DRC_RATIO, 1, 100, 2, true, IDC_DRC_RATIO_LABEL, Formatter::Ratio,
            WM_COMPRESSOR_CHANGED, ParamLine::Drc, 4, 10, 0};
}
constexpr InputSlider Knee() {
    return {IDC_DRC_KNEE, 0, 30, 0, true, IDC_DRC_KNEE_LABEL, Formatter::SoftKnee,
            WM_COMPRESSOR_CHANGED, ParamLine::Drc, 5, 1, 0};
}
constexpr InputSlider GateHold() {  // ms
    return {IDC_GATE_HOLD, 0, 5000, 100, true, IDC_GATE_HOLD_LABEL, Formatter::GateHold,
            WM_NOISE_GATE_CHANGED, ParamLine::Noise, 1, 1, 0};
}
constexpr InputSlider GateAttack(int def) {  // ms
    return {IDC_GATE_ATTACK, 0, 100, def, true, IDC_GATE_ATTACK_LABEL, Formatter::GateAttack,
            WM_NOISE_GATE_CHANGED, ParamLine::Noise, 2, 1, 0};
}
constexpr InputSlider GateRelease(int def) {  // ms
    return {IDC_GATE_RELEASE, 0, 100, def, true, IDC_GATE_RELEASE_LABEL, Formatter::GateRelease,
            WM_NOISE_GATE_CHANGED, ParamLine::Noise, 3, 1, 0};
}
constexpr InputSlider GateStart() {  // dB, -80 is off, written + 120
    return {IDC_GATE_START, -80, 0, -80, true, IDC_GATE_START_LABEL, Formatter::StartGate,
            WM_NOISE_GATE_CHANGED, ParamLine::Noise, 4, 1, 120};
}
constexpr InputSlider GateEnd() {  // dB, kept at or above the start level
    return {IDC_GATE_END, -80, 0, -80, true, IDC_GATE_END_LABEL, Formatter::EndGate,
            WM_NOISE_GATE_CHANGED, ParamLine::Noise, 5, 1, 120};
}
}  // namespace input_sliders

// The hidden high-pass slider of every input page: its position is the
// frequency of band slot 0 (a high-pass above 20 Hz). Its line and page
// steps are 1 Hz.
inline constexpr InputSlider kInputHighPassSlider = {
    IDC_INPUT_HP, 20, 300, 20, false, IDC_INPUT_HP_LABEL, Formatter::HpFreq,
    WM_FILTER_SLIDER_CHANGED, ParamLine::None, 0, 1, 0};

class InputPageLogic : public PageLogic {
public:
    // `sliders`: the page's table (static storage), in the order the full
    // reset sets them. `channel`: DeviceChannel of the band, compressor and
    // energy frames; `highestBand`: the last slot BuildBandCmd serves.
    InputPageLogic(LabelHost& host, BandModel& bands, std::span<const InputSlider> sliders,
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
    std::span<const InputSlider> Sliders() const { return m_sliders; }
    // The table row of slider `id` (the high-pass slider included), or
    // nullptr.
    const InputSlider* FindSlider(int id) const;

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
    void ApplyParamLine(ParamLine line, const std::vector<std::string>& fields);

    std::span<const InputSlider> m_sliders;
    BYTE m_channel;
    int m_highestBand;
};
