/*
 * Reads, checks and formats the text of the run-time band edits. A control id is mapped to a
 * middle band's edit, and its text is parsed as a plain decimal. The number then becomes either an
 * accepted value or a message box in the page language. Accepted gain and Q are rounded to the
 * tenth the edit shows before they are stored and reported, so the text shown afterwards matches
 * them.
 */
#include "pages/EqValidation.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "pages/BandControlIds.h"
#include "pages/BandModel.h"
#include "pages/PageTexts.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Truncates toward zero into an int without leaving the int range.
int TruncToInt(double v) {
    // NaN and infinities give 0, and values past either end give INT_MAX or INT_MIN, so the cast
    // below only sees values an int can hold.
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// The value an accepted gain or Q is kept to: the tenth the edit shows, so
// that the shown text reads back as the stored value and the band model, the
// graph and the device all get what the user sees (never a negative zero).
float KeptToTenths(float value) {
    // Rounds in double, with halves going away from zero. 0.45f lies just below 0.45, so 4.4999...
    // rounds to 4 and gives 0.4.
    const float kept = static_cast<float>(std::round(static_cast<double>(value) * 10.0) / 10.0);
    return kept == 0.0f ? 0.0f : kept;
}

// True when the text starts with a number (blanks, a sign, then a digit or a
// decimal point and a digit). A refused text that holds no number at all
// reads as 0, below every range; one that starts with a number but goes on
// with something else is invalid input whatever its number's range.
bool StartsWithNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // A point may come before the first digit, so "-.5" counts as a number, while "." or "-" alone
    // does not.
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && IsDigit(text[i]);
}

// The printf-style `pattern` with its conversions (%s, %d, %1.1f ...) replaced
// by `args` in order, so numbers keep the C-locale form they were given in.
std::string FillPattern(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // A conversion runs up to its first letter, so "%1.1f" is consumed whole. Once the args
        // run out, further conversions are left out of the output.
        std::size_t end = i + 1;
        while (end < pattern.size() && !((pattern[end] >= 'a' && pattern[end] <= 'z') ||
                                         (pattern[end] >= 'A' && pattern[end] <= 'Z'))) {
            ++end;
        }
        if (arg != args.end()) out += *arg++;
        i = end;
    }
    return out;
}

}  // namespace

std::optional<EqEditTarget> EqEditOfId(int id, int nBands) {
    const EqEditKind kinds[3] = {EqEditKind::Gain, EqEditKind::Freq, EqEditKind::Q};
    for (int k = 0; k < 3; ++k) {
        if (id < kBandEditIdRanges[k][0] || id > kBandEditIdRanges[k][1]) continue;
        // Offsets 0 and nBands-1 are the outer slots and give no target. With nBands 10, only
        // offsets 1..8 from a range's first id give one.
        const int band = id - kBandEditIdRanges[k][0];
        if (band >= 1 && band <= nBands - 2) {
            return EqEditTarget{kinds[k], band};
        }
    }
    return std::nullopt;
}

std::optional<double> ParseEqNumber(std::string_view text, std::string_view unit) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    const std::size_t end = i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // The unit is optional and is matched without regard to case, only after the number and its
    // blanks. "1e3" fails because 'e' is neither the unit nor a blank.
    if (!unit.empty() && text.size() - i >= unit.size() &&
        EqualsNoCase(text.substr(i, unit.size()), unit)) {
        i += unit.size();
        while (i < text.size() && IsBlank(text[i])) ++i;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value,
                                           std::chars_format::fixed);
    if (ptr != text.data() + end) return std::nullopt;
    // A nonzero digit before the point (or anywhere, when there is no point, since find gives
    // npos) means the value overflowed, so it becomes HUGE_VAL. Otherwise it underflowed and
    // becomes 0.
    if (ec == std::errc::result_out_of_range) {
        // Too large (far outside every range) or too small to hold (zero).
        value = text.substr(start, end - start).find_first_of("123456789") <
                        text.substr(start, end - start).find('.')
                    ? HUGE_VAL
                    : 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// A fixed form longer than the 64-byte buffer, as for a very large value, makes to_chars fail and
// gives "0".
std::string FormatFixed(double value, int decimals) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return "0";
    return std::string(buf.data(), res.ptr);
}

std::string FormatGainText(float gainDb) {
    std::string number = FormatFixed(gainDb, 1);
    // Gains just below zero, such as -0.04, format as "-0.0" and are turned into "0.0" before the
    // plus sign is added.
    if (number == "-0.0") number = "0.0";
    if (number.front() != '-') number.insert(0, "+");
    return number + " dB";
}

std::string FormatFreqText(int freqHz) { return std::to_string(freqHz) + " Hz"; }

std::string FormatQText(float q) { return FormatFixed(q, 1); }

EqEditBox EqOutOfRangeBox(EqEditKind kind, int language) {
    std::string range;
    switch (kind) {
    case EqEditKind::Freq:
        range = FillPattern(texts::kFreqRangeFormat,
                            {std::to_string(kEqFreqMin), std::to_string(kEqFreqMax)});
        break;
    case EqEditKind::Gain:
        range = FillPattern(texts::kGainRangeFormat,
                            {std::to_string(kEqGainMin), std::to_string(kEqGainMax)});
        break;
    case EqEditKind::Q:
        range = FillPattern(texts::kQRangeFormat, {FormatFixed(kEqQMin, 1), FormatFixed(kEqQMax, 1)});
        break;
    }
    return {FillPattern(texts::Text(texts::kOutOfRangePattern, language), {range}),
            texts::Text(texts::kInvalidValueCaption, language), texts::LanguageId(language)};
}

EqEditBox EqInvalidInputBox(int language) {
    const char* text = texts::Text(texts::kInvalidInputText, language);
    return {text, text, texts::LanguageId(language)};
}

EqEditDecision DecideEqEdit(const BandModel& model, EqEditTarget target, std::string_view text) {
    EqEditDecision d;
    const int b = target.band;
    const int lang = model.m_nLanguage;
    switch (target.kind) {
    case EqEditKind::Freq: {
        const std::optional<double> n = ParseEqNumber(text, "Hz");
        // Decimals are cut off: "20000.9 Hz" gives 20000 and is accepted. Text with no number
        // reads as 0 and takes the out-of-range branch.
        const int hz = n ? TruncToInt(*n) : 0;
        if (!n && StartsWithNumber(text)) {
            d.box = EqInvalidInputBox(lang);
        } else if (hz < kEqFreqMin || hz > kEqFreqMax) {
            d.box = EqOutOfRangeBox(EqEditKind::Freq, lang);
        }
        if (d.box) {
            d.shown = FormatFreqText(model.m_nFreq[b]);
            return d;
        }
        d.accepted = true;
        d.freq = hz;
        d.lParam = hz;
        d.shown = FormatFreqText(hz);
        return d;
    }
    case EqEditKind::Gain: {
        const std::optional<double> n = ParseEqNumber(text, "dB");
        const float g = n ? static_cast<float>(*n) : 0.0f;
        // Gain has no starts-with-number check. "abc" and "1000abc" read as 0, which lies inside
        // -24..12, and so reach the invalid-input branch. "-0", "0.00" and " 0" are refused there
        // too, since the text must match a listed spelling exactly. An overflowing number's
        // HUGE_VAL becomes infinity here and is out of range.
        if (g < kEqGainMin || g > kEqGainMax) {
            d.box = EqOutOfRangeBox(EqEditKind::Gain, lang);
        } else if (g == 0.0f && text != "0" && text != "0 dB" && text != "+0 dB" &&
                   text != "+0.0 dB" && text != "0.0 dB") {
            d.box = EqInvalidInputBox(lang);
        }
        if (d.box) {
            d.shown = FormatGainText(model.m_fGain[b]);
            return d;
        }
        // A -0.04 becomes 0 and shows "+0.0 dB".
        const float kept = KeptToTenths(g);
        d.accepted = true;
        d.value = kept;
        // lParam comes from the rounded value, so the change message reports the same tenth the
        // edit shows.
        d.lParam = TenthsOf(kept);
        d.shown = FormatGainText(kept);
        return d;
    }
    case EqEditKind::Q: {
        const std::optional<double> n = ParseEqNumber(text, "");
        // As for frequency, text with no number reads as 0, below the Q minimum, and gets the
        // out-of-range box.
        const float q = n ? static_cast<float>(*n) : 0.0f;
        if (!n && StartsWithNumber(text)) {
            d.box = EqInvalidInputBox(lang);
        } else if (q < kEqQMin || q > kEqQMax) {
            d.box = EqOutOfRangeBox(EqEditKind::Q, lang);
        }
        if (d.box) {
            d.shown = FormatQText(model.m_fQ[b]);
            return d;
        }
        // A typed 0.45 shows "0.4" and is stored and sent as 0.4.
        const float kept = KeptToTenths(q);
        d.accepted = true;
        d.value = kept;
        d.lParam = TenthsOf(kept);
        d.shown = FormatQText(kept);
        return d;
    }
    }
    return d;
}

float StepBandQ(float q, bool up) {
    if (up) {
        q += 0.1f;
        if (q > kEqQMax) q = kEqQMax;
    } else {
        q -= 0.1f;
        if (q < kEqQMin) q = kEqQMin;
    }
    return q;
}

// The slider axis is inverted: position -120 gives +12.0 dB and position 120 gives -12.0 dB.
float SliderPosToGain(int pos) { return static_cast<float>(pos) * -1.0f / 10.0f; }

int GainToSliderPos(float gainDb) { return TruncToInt(gainDb * -10.0f); }

long TenthsOf(float value) { return TruncToInt(value * 10.0f); }
