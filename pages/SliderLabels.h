// Slider value labels: the two-part labels beside the page sliders, caption
// in the page language on the left, value with its unit on the right.
//
// Each formatter reads its slider's position and rewrites its label. It acts
// only where the page has the controls: without its slider it does nothing;
// without its label it writes no label, but the low-pass formatters still
// store the page's last band slot, the Effect page's filter formatters their
// slot's frequency, and the filter formatters still write their edit box. Numbers are formatted in the C locale whatever the
// system's (never a decimal comma).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "pages/LabelHost.h"
#include "res/ControlIds.h"
#include "res/LangText.h"

// Value formats of the labels, from the slider position p.
enum class LabelValue {
    Db,              // "%ddb"
    Ms,              // "%dms"
    Ratio,           // "OFF" when p = 1, else "%d:1"
    Plain,           // "%d"
    GateStartLevel,  // "Off" when p = -85, else "%ddb"
    Percent,         // "%d%%"
    DelayTenths,     // p tenths of a millisecond, "%.1fms"
    Hz,              // "%dHz"
    Phase,           // p x 180, "%d"
    Energy,          // "OFF" when p = 50, else "%d"
    HighPassHz,      // "OFF" when p = 20, else "%dHz"
    LowPassHz,       // "OFF" when p = 20000, else "%dHz"
};

// The value text of format `kind` for position p.
std::string FormatLabelValue(LabelValue kind, int p);
// The high-pass label of the input pages: "OFF" when freqHz <= 20, else "%dHz".
std::string FormatHpFreq(int freqHz);

// The formatters shared by every page, then the eight volume rows, then the
// Effect page's.
enum class Formatter {
    HpFreq,          // label 1084 from the band model's slot 0
    LimitLevel,
    AttackTime,
    ReleaseTime,
    Ratio,
    SoftKnee,
    GateStartLevel,
    Delay,
    BassDelay,
    LeftVolume,
    RightVolume,
    LeftDelay,
    RightDelay,
    LpFreq,          // also stores the low-pass slot
    LpFreqCaptions,  // as LpFreq, then (only with the label) the statics 1612 and 1614
    HpFilter,        // also writes edit 1603
    LpFilter,        // also stores the low-pass slot and writes edit 1611
    Phase,
    Energy,
    GateHold,
    GateAttack,
    GateRelease,
    StartGate,
    EndGate,
    // The volume rows 0..7, value "%d%%"; no row moves another slider.
    LeftVolumeRow,
    RightVolumeRow,
    BassVolumeRow,
    RouteDirectRow,
    RouteEffectRow,
    RouteEffectRightRow,
    RouteMusicLeftRow,
    RouteMusicRightRow,
    // The Effect page, one per slider. The four filter formatters also store
    // the position as the frequency of their echo or reverb filter slot,
    // whatever the label shows ("OFF" is only a text).
    EchoVolume,
    EchoDelay,
    EchoDecay,
    EchoHighPass,
    EchoLowPass,
    EchoWet,
    EchoDry,
    ReverbVolume,
    RoomSize,
    Width,
    ReverbPreDelay,
    ReverbWet,
    ReverbDry,
    Damp,
    ReverbHighPass,
    ReverbLowPass,
    EchoPreDelay,
    RightEchoPreDelay,
    RightEchoDelay,
};
inline constexpr int kFormatterCount = 51;
inline constexpr int kVolumeRowCount = 8;
inline constexpr Formatter kFirstVolumeRow = Formatter::LeftVolumeRow;

// The slider a formatter reads (0: the value does not come from a slider)
// and the value label it writes, in the order of the Formatter enum. The
// one home of which label belongs to which slider.
struct FormatterControls {
    int slider;
    int label;
};
inline constexpr std::array<FormatterControls, kFormatterCount> kFormatterControls = {{
    {0, IDC_INPUT_HP_LABEL},
    {IDC_DRC_THRESHOLD, IDC_DRC_THRESHOLD_LABEL},
    {IDC_DRC_ATTACK, IDC_DRC_ATTACK_LABEL},
    {IDC_DRC_RELEASE, IDC_DRC_RELEASE_LABEL},
    {IDC_DRC_RATIO, IDC_DRC_RATIO_LABEL},
    {IDC_DRC_KNEE, IDC_DRC_KNEE_LABEL},
    {IDC_GATE_START_LEVEL, IDC_GATE_START_LEVEL_LABEL},
    {IDC_OUT_DELAY, IDC_OUT_DELAY_LABEL},
    {IDC_BASS_DELAY, IDC_BASS_DELAY_LABEL},
    {IDC_OUT_LEFT_VOLUME, IDC_OUT_LEFT_VOLUME_LABEL},
    {IDC_OUT_RIGHT_VOLUME, IDC_OUT_RIGHT_VOLUME_LABEL},
    {IDC_LEFT_DELAY, IDC_LEFT_DELAY_LABEL},
    {IDC_RIGHT_DELAY, IDC_RIGHT_DELAY_LABEL},
    {IDC_LP_FREQ, IDC_LP_LABEL},
    {IDC_LP_FREQ, IDC_LP_LABEL},
    {IDC_HP_FREQ, IDC_HP_LABEL},
    {IDC_LP_FREQ, IDC_LP_LABEL},
    {IDC_PHASE, IDC_PHASE_LABEL},
    {IDC_ENERGY, IDC_ENERGY_LABEL},
    {IDC_GATE_HOLD, IDC_GATE_HOLD_LABEL},
    {IDC_GATE_ATTACK, IDC_GATE_ATTACK_LABEL},
    {IDC_GATE_RELEASE, IDC_GATE_RELEASE_LABEL},
    {IDC_GATE_START, IDC_GATE_START_LABEL},
    {IDC_GATE_END, IDC_GATE_END_LABEL},
    {IDC_OUT_LEFT_VOLUME, IDC_OUT_LEFT_VOLUME_LABEL},
    {IDC_OUT_RIGHT_VOLUME, IDC_OUT_RIGHT_VOLUME_LABEL},
    {IDC_BASS_VOLUME, IDC_BASS_VOLUME_LABEL},
    {IDC_ROUTE_DIRECT, IDC_ROUTE_DIRECT_LABEL},
    {IDC_ROUTE_EFFECT, IDC_ROUTE_EFFECT_LABEL},
    {IDC_ROUTE_EFFECT_RIGHT, IDC_ROUTE_EFFECT_RIGHT_LABEL},
    {IDC_ROUTE_MUSIC_LEFT, IDC_ROUTE_MUSIC_LEFT_LABEL},
    {IDC_ROUTE_MUSIC_RIGHT, IDC_ROUTE_MUSIC_RIGHT_LABEL},
    {IDC_EFFECT_ECHO_VOLUME, IDC_EFFECT_ECHO_VOLUME_LABEL},
    {IDC_EFFECT_ECHO_DELAY, IDC_EFFECT_ECHO_DELAY_LABEL},
    {IDC_EFFECT_ECHO_DECAY, IDC_EFFECT_ECHO_DECAY_LABEL},
    {IDC_EFFECT_ECHO_HP, IDC_EFFECT_ECHO_HP_LABEL},
    {IDC_EFFECT_ECHO_LP, IDC_EFFECT_ECHO_LP_LABEL},
    {IDC_EFFECT_ECHO_WET, IDC_EFFECT_ECHO_WET_LABEL},
    {IDC_EFFECT_ECHO_DRY, IDC_EFFECT_ECHO_DRY_LABEL},
    {IDC_EFFECT_REVERB_VOLUME, IDC_EFFECT_REVERB_VOLUME_LABEL},
    {IDC_EFFECT_ROOM_SIZE, IDC_EFFECT_ROOM_SIZE_LABEL},
    {IDC_EFFECT_WIDTH, IDC_EFFECT_WIDTH_LABEL},
    {IDC_EFFECT_REVERB_PREDELAY, IDC_EFFECT_REVERB_PREDELAY_LABEL},
    {IDC_EFFECT_REVERB_WET, IDC_EFFECT_REVERB_WET_LABEL},
    {IDC_EFFECT_REVERB_DRY, IDC_EFFECT_REVERB_DRY_LABEL},
    {IDC_EFFECT_DAMP, IDC_EFFECT_DAMP_LABEL},
    {IDC_EFFECT_REVERB_HP, IDC_EFFECT_REVERB_HP_LABEL},
    {IDC_EFFECT_REVERB_LP, IDC_EFFECT_REVERB_LP_LABEL},
    {IDC_EFFECT_ECHO_PREDELAY, IDC_EFFECT_ECHO_PREDELAY_LABEL},
    {IDC_EFFECT_RIGHT_ECHO_PREDELAY, IDC_EFFECT_RIGHT_ECHO_PREDELAY_LABEL},
    {IDC_EFFECT_RIGHT_ECHO_DELAY, IDC_EFFECT_RIGHT_ECHO_DELAY_LABEL},
}};

constexpr const FormatterControls& ControlsOf(Formatter f) {
    return kFormatterControls[static_cast<std::size_t>(f)];
}

// The formatter of volume row `row` (0..7).
constexpr Formatter VolumeRowFormatter(int row) {
    return static_cast<Formatter>(static_cast<int>(kFirstVolumeRow) + row);
}

// The caption row formatter `f` writes into its label: the formatter's own,
// or its volume row's; nullptr for HpFreq, whose caption is the page's own
// high-pass caption (LabelHost::HighPassCaption).
const texts::TextRow* FormatterCaption(Formatter f);

// Runs formatter `f` on `host` in language `lang` (clamped to 0..4).
void RunFormatter(LabelHost& host, int lang, Formatter f);

// The formatter of volume row `row`; a row outside 0..7 does nothing.
void RunVolumeFormatter(LabelHost& host, int lang, int row);
// Slider id of volume row `row`, or 0 for a row outside 0..7.
int VolumeRowSlider(int row);

// Page::OnCtlColor: the value labels drawn on the grey background.
inline constexpr unsigned kValueLabelBackground = 0xDCDCDC;  // (DC, DC, DC)
bool HasGreyBackground(int controlId);
