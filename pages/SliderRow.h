// SliderRow: one parameter slider of a channel page, declared once in the
// page's table: its id and value label (from its formatter), range, default,
// tick step, whether the template shows it, the formatter that writes its
// label, the message the page slider dispatch sends when the user moves it,
// where a preset section holds its value, and whether the page draws its
// label on the grey text background. The dispatch
// (pages/SliderDispatch.h), the resets, the reply handlers and the preset
// readers and writers all read these rows.
//
// The row functions below build each slider's row once; a page's table picks
// them and gives the page's own defaults. Qt-free.
#pragma once

#include <cstdint>
#include <span>

#include "controls/EqLimits.h"
#include "controls/Messages.h"
#include "pages/SliderLabels.h"

// The parameter line of a page's preset section that holds a slider's value
// (pages/SliderPresetLines.h): the noise and energy lines of the input
// pages, the compressor line of the input and the output pages.
enum class ParamLine : std::uint8_t { None, Noise, Drc, Energy };

struct SliderRow {
    int id;
    int label;            // its value label
    int min;
    int max;
    int def;              // position after a full reset
    int tic;              // tick every `tic` positions; 0 leaves the ticks alone
    bool shown;           // false: the template keeps it hidden
    Formatter formatter;  // writes the label when the program sets the position
    Formatter moved;      // writes it when the user moves the slider
    unsigned message;     // sent to the main window when the user moves it
    bool messageFirst;    // the message goes before the label changes
    ParamLine line;       // preset line of its value (None: not read by line)
    int field;            // field of that line (0 is the line's switch)
    int scale;            // file value = position x scale + offset
    int offset;
    // The page's own colouring draws the label on the grey text background
    // (the Effect page; the labels that the page base draws grey on every
    // page are HasGreyBackground's, pages/SliderLabels.h).
    bool greyLabel;

    constexpr SliderRow Default(int d) const { SliderRow r = *this; r.def = d; return r; }
    constexpr SliderRow Hidden() const { SliderRow r = *this; r.shown = false; return r; }
    constexpr SliderRow Tic(int t) const { SliderRow r = *this; r.tic = t; return r; }
    constexpr SliderRow MessageFirst() const { SliderRow r = *this; r.messageFirst = true; return r; }
    constexpr SliderRow MovedLabel(Formatter f) const { SliderRow r = *this; r.moved = f; return r; }
    constexpr SliderRow GreyLabel(bool grey = true) const {
        SliderRow r = *this;
        r.greyLabel = grey;
        return r;
    }
    constexpr SliderRow InFile(ParamLine l, int f, int sc = 1, int off = 0) const {
        SliderRow r = *this;
        r.line = l;
        r.field = f;
        r.scale = sc;
        r.offset = off;
        return r;
    }
};

// A shown slider of formatter `f`'s slider and label.
constexpr SliderRow MakeSliderRow(Formatter f, int min, int max, int def, unsigned message) {
    const FormatterControls& ids = ControlsOf(f);
    return {ids.slider, ids.label, min, max, def, 0, true, f, f, message, false,
            ParamLine::None, 0, 1, 0, false};
}

// True when every row's default lies in its range, every preset field has a
// non-zero scale, and no slider has two rows.
constexpr bool SliderTableValid(std::span<const SliderRow> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SliderRow& s = table[i];
        if (s.min > s.max || s.def < s.min || s.def > s.max ||
            (s.line != ParamLine::None && (s.scale == 0 || s.field < 1)))
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (table[j].id == s.id) return false;
    }
    return true;
}

// The row of slider `id` in `table`, or nullptr.
constexpr const SliderRow* FindSliderRow(std::span<const SliderRow> table, int id) {
    for (const SliderRow& s : table)
        if (s.id == id) return &s;
    return nullptr;
}

// True when `labelId` is the value label of a row of `table` that the page
// draws on the grey text background.
constexpr bool HasGreyLabel(std::span<const SliderRow> table, int labelId) {
    for (const SliderRow& s : table)
        if (s.greyLabel && s.label == labelId) return true;
    return false;
}

// The sliders of the channel pages, each declared once; pages give their own
// defaults where they differ.
namespace slider_rows {
constexpr SliderRow Energy(int def = 50) {
    return MakeSliderRow(Formatter::Energy, 50, 500, def, WM_ENERGY_CHANGED);
}
// The compressor, with the place of each value in the compressor line of
// the preset sections (the same on every page that has one).
constexpr SliderRow Threshold() {  // dB, written x -10
    return MakeSliderRow(Formatter::LimitLevel, -96, 0, 0, WM_COMPRESSOR_CHANGED)
        .InFile(ParamLine::Drc, 3, -10);
}
constexpr SliderRow Attack(int def) {  // ms
    return MakeSliderRow(Formatter::AttackTime, 1, 3000, def, WM_COMPRESSOR_CHANGED)
        .InFile(ParamLine::Drc, 1);
}
constexpr SliderRow Release(int def) {  // ms
    return MakeSliderRow(Formatter::ReleaseTime, 1, 5000, def, WM_COMPRESSOR_CHANGED)
        .InFile(ParamLine::Drc, 2);
}
constexpr SliderRow Ratio() {  // 1 is off; written x 10
    return MakeSliderRow(Formatter::Ratio, 1, 100, 2, WM_COMPRESSOR_CHANGED)
        .InFile(ParamLine::Drc, 4, 10);
}
constexpr SliderRow Knee() {
    return MakeSliderRow(Formatter::SoftKnee, 0, 30, 0, WM_COMPRESSOR_CHANGED)
        .InFile(ParamLine::Drc, 5);
}
constexpr SliderRow GateHold() {  // ms
    return MakeSliderRow(Formatter::GateHold, 0, 5000, 100, WM_NOISE_GATE_CHANGED);
}
constexpr SliderRow GateAttack(int def) {  // ms
    return MakeSliderRow(Formatter::GateAttack, 0, 100, def, WM_NOISE_GATE_CHANGED);
}
constexpr SliderRow GateRelease(int def) {  // ms
    return MakeSliderRow(Formatter::GateRelease, 0, 100, def, WM_NOISE_GATE_CHANGED);
}
constexpr SliderRow GateStart() {  // dB, -80 is off
    return MakeSliderRow(Formatter::StartGate, -80, 0, -80, WM_NOISE_GATE_CHANGED);
}
constexpr SliderRow GateEnd() {  // dB, kept at or above the start level
    return MakeSliderRow(Formatter::EndGate, -80, 0, -80, WM_NOISE_GATE_CHANGED);
}
// The hidden high-pass slider of the input pages: its position is the
// frequency of band slot 0 (a high-pass above 20 Hz); the message carries
// the frequency and the slot's type.
constexpr SliderRow InputHighPass() {
    SliderRow r = MakeSliderRow(Formatter::HpFreq, 20, 300, 20, WM_FILTER_SLIDER_CHANGED).Hidden();
    r.id = IDC_INPUT_HP;
    return r;
}

// Output pages. Delays are in tenths of a millisecond.
constexpr SliderRow OutDelay() { return MakeSliderRow(Formatter::Delay, 0, 300, 0, WM_DELAY_CHANGED); }
constexpr SliderRow BassDelay() {
    return MakeSliderRow(Formatter::BassDelay, 0, 300, 0, WM_DELAY_CHANGED);
}
constexpr int kVolumeTic = 5;
// The left and right volumes: the program writes their labels as volume rows
// 0 and 1, a move of the slider with its own caption.
constexpr SliderRow LeftVolume(int def) {
    return MakeSliderRow(Formatter::LeftVolumeRow, 0, 100, def, WM_MAINOUT_VOLUME_CHANGED)
        .Tic(kVolumeTic)
        .MovedLabel(Formatter::LeftVolume);
}
constexpr SliderRow RightVolume(int def) {
    return MakeSliderRow(Formatter::RightVolumeRow, 0, 100, def, WM_MAINOUT2_VOLUME_CHANGED)
        .Tic(kVolumeTic)
        .MovedLabel(Formatter::RightVolume);
}
constexpr SliderRow BassVolume() {
    return MakeSliderRow(Formatter::BassVolumeRow, 0, 100, 100, WM_BASSOUT_VOLUME_CHANGED)
        .Tic(kVolumeTic);
}
constexpr SliderRow Phase() { return MakeSliderRow(Formatter::Phase, 0, 1, 0, WM_PHASE_CHANGED); }
constexpr SliderRow RouteDirect(int def) {
    return MakeSliderRow(Formatter::RouteDirectRow, 0, 100, def, WM_ROUTE_DIRECT_CHANGED)
        .Tic(kVolumeTic);
}
// Sends the effect-right message too, and the hidden effect-right slider
// follows it (pages/SliderDispatch.h).
constexpr SliderRow RouteEffect(int def) {
    return MakeSliderRow(Formatter::RouteEffectRow, 0, 100, def, WM_ROUTE_EFFECT_LEFT_CHANGED)
        .Tic(kVolumeTic);
}
// Hidden on every page.
constexpr SliderRow RouteEffectRight(int def) {
    return MakeSliderRow(Formatter::RouteEffectRightRow, 0, 100, def, WM_ROUTE_EFFECT_RIGHT_CHANGED)
        .Tic(kVolumeTic)
        .Hidden();
}
constexpr SliderRow RouteMusicLeft(int def) {
    return MakeSliderRow(Formatter::RouteMusicLeftRow, 0, 100, def, WM_ROUTE_MUSIC_LEFT_CHANGED)
        .Tic(kVolumeTic)
        .MessageFirst();
}
constexpr SliderRow RouteMusicRight(int def) {
    return MakeSliderRow(Formatter::RouteMusicRightRow, 0, 100, def, WM_ROUTE_MUSIC_RIGHT_CHANGED)
        .Tic(kVolumeTic)
        .MessageFirst();
}
constexpr SliderRow HighPass() {
    return MakeSliderRow(Formatter::HpFilter, kEqFreqMin, kEqFreqMax, kEqFreqMin, WM_HP_SLIDER_CHANGED);
}
constexpr SliderRow LowPass() {
    return MakeSliderRow(Formatter::LpFilter, kEqFreqMin, kEqFreqMax, kEqFreqMax, WM_LP_SLIDER_CHANGED);
}
}  // namespace slider_rows
