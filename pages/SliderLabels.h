// Slider value labels: the two-part labels beside the page sliders, caption
// in the page language on the left, value with its unit on the right.
//
// Each formatter reads its slider's position and rewrites its label. It acts
// only where the page has the controls: without its slider it does nothing;
// without its label it writes no label, but the low-pass formatters still
// store the page's last band slot and the filter formatters still write
// their edit box. Numbers are formatted in the C locale whatever the
// system's (never a decimal comma).
#pragma once

#include <string>

#include "pages/LabelHost.h"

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
};

// The value text of format `kind` for position p.
std::string FormatLabelValue(LabelValue kind, int p);
// The high-pass label of the input pages: "OFF" when freqHz <= 20, else "%dHz".
std::string FormatHpFreq(int freqHz);

// The formatters shared by every page (Page::Update...Label).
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
};

// Runs formatter `f` on `host` in language `lang` (clamped to 0..4).
void RunFormatter(LabelHost& host, int lang, Formatter f);

// Page::UpdateVolumeLabel: rows 0 left, 1 right, 2 bass volume, 3 route
// direct, 4 route effect, 5 route effect right, 6 route music left, 7 route
// music right; value "%d%%". A row outside 0..7 does nothing. No row moves
// another slider.
inline constexpr int kVolumeRowCount = 8;
void RunVolumeFormatter(LabelHost& host, int lang, int row);
// Slider id of volume row `row`, or 0 for a row outside 0..7.
int VolumeRowSlider(int row);

// Page::OnCtlColor: the value labels drawn on the grey background.
inline constexpr unsigned kValueLabelBackground = 0xDCDCDC;  // (DC, DC, DC)
bool HasGreyBackground(int controlId);
