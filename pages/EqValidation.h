// What a band edit's text means: the decision of the gain, frequency and Q
// edits of the run-time band controls, and the texts they show. Pure: text
// and band model in, accept or refuse out; the page applies the result.
//
// Numbers are read and written in the C locale whatever the system locale:
// "1.5" is one and a half everywhere and "1,5" is not a number. Only plain
// decimal text is a number: optional blanks, an optional sign, digits with
// an optional decimal point, then optionally the edit's unit ("Hz" for the
// frequency, "dB" for the gain, letter case ignored) and blanks. "nan",
// "inf", hex, exponents and anything else after the number are not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/EqLimits.h"  // limits of the typed values

class BandModel;

enum class EqEditKind { Gain, Freq, Q };

struct EqEditTarget {
    EqEditKind kind;
    int band;  // a middle band of the page
};

// The band edit with control id `id` on a page of `nBands` slots; none for
// an id of no middle band's edit.
std::optional<EqEditTarget> EqEditOfId(int id, int nBands);

// The number in `text` as described above, or none.
std::optional<double> ParseEqNumber(std::string_view text, std::string_view unit);

// "%.{decimals}f" in the C locale.
std::string FormatFixed(double value, int decimals);
// A gain edit's text: "+%.1f dB" at or above 0, else "%.1f dB"; a gain that
// shows as zero is always "+0.0 dB", never "-0.0 dB".
std::string FormatGainText(float gainDb);
// A frequency edit's text: "%d Hz".
std::string FormatFreqText(int freqHz);
// A Q edit's text: "%1.1f".
std::string FormatQText(float q);

// A message box of the band edits in the page language.
struct EqEditBox {
    std::string text;
    std::string caption;
    unsigned langId;  // the language's LANGID: 0x0804, 0x0409, 0x041E, 0x042A, 0x0421
};

struct EqEditDecision {
    bool accepted = false;
    int freq = 0;       // accepted frequency in Hz (frequency edit)
    float value = 0;    // accepted gain in dB or Q, both kept to the tenth shown
    long lParam = 0;    // the change message's lParam: Hz, gain x 10 or Q x 10
    std::string shown;  // the edit's text afterwards
    std::optional<EqEditBox> box;  // when refused: the box to show
};

// Decides the text typed into `target`'s edit of `model`'s page, in the
// page language m_nLanguage:
//   frequency: 20..20000 accepted (decimals after the integer dropped);
//     otherwise the out-of-range box, also for text without any number
//     (it reads as 0); text that starts with a number but is no plain
//     number ("1000abc", "1e3") gets the invalid-input box. A refused text
//     shows the stored frequency again.
//   gain: -24..12 accepted, kept to the 0.1 dB the edit shows; a number that
//     reads as 0 is accepted only as "0", "0 dB", "+0 dB", "+0.0 dB" or
//     "0.0 dB" (exactly), other zeros and text that is no number get the
//     invalid-input box; out-of-range numbers the out-of-range box; refused
//     text shows the stored gain again.
//   Q: 0.4..128 accepted, kept to the 0.1 the edit shows ("0.45" shows, stores
//     and reports 0.4); boxes as for the frequency, the stored Q shown again.
// So the value stored, reported and later sent is always the one shown.
EqEditDecision DecideEqEdit(const BandModel& model, EqEditTarget target, std::string_view text);

// The out-of-range and invalid-input boxes of the band edits.
EqEditBox EqOutOfRangeBox(EqEditKind kind, int language);
EqEditBox EqInvalidInputBox(int language);

// One Q-button step: 0.1 down or up in single precision, held to 0.4..128.
float StepBandQ(float q, bool up);

// The gain a band slider position stands for: position x -1 / 10.
float SliderPosToGain(int pos);
// The slider position of a gain: gain x -10 truncated toward zero (tenths).
int GainToSliderPos(float gainDb);
// The lParam of WM_BAND_GAIN_CHANGED / WM_BAND_Q_CHANGED: value x 10
// in single precision, truncated toward zero.
long TenthsOf(float value);
