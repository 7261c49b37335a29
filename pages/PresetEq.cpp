/*
 * Converts a channel page's band sets to and from the EQ line blocks of a preset file. The writers
 * (PresetEqText, EchoEqText, ReverbEqText) turn each slot into a line through the code conversions
 * and FormatEqLine. The readers (ReadPresetEq, ReadReverbEq) find section headers, parse lines
 * with SplitString and the field readers, clamp values through the from-code conversions and merge
 * them slot by slot in ReadBlock. Page kinds with hidden bands get three extra lines before their
 * last line, filled from the aux set when connected or from HiddenBandPresetTable when not; a
 * static_assert ties that table to kPageKinds.
 */
#include "pages/PresetEq.h"

#include <algorithm>
#include <cmath>

#include "pages/EqBandFrame.h"
#include "pages/EqValidation.h"
#include "pages/PageKind.h"
#include "platform/AsciiText.h"

namespace {

// Frequency, gain code and Q code of the three hidden bands written while
// no device is connected.
struct HiddenBand {
    // These are codes as written to the file: gain code 140 reads back as 140 / 10 - 24 = -10 dB,
    // 240 as 0 dB and 220 as -2 dB; Q code 100 is Q 1.0.
    int freq, gainCode, qCode;
};
struct HiddenBandRow {
    PageKind kind;
    std::array<HiddenBand, 3> bands;
};
// One row per page kind with hidden bands; a hidden line's entry is its line index minus (n - 1).
constexpr std::array<HiddenBandRow, 3> HiddenBandPresetTable = {{
    {PageKind::Music, {{{300, 140, 100}, {1000, 0, 100}, {3000, 220, 100}}}},
    {PageKind::Mic, {{{300, 240, 100}, {1000, 240, 100}, {3000, 240, 100}}}},
    {PageKind::Mic2, {{{300, 240, 100}, {1000, 240, 100}, {3000, 180, 100}}}},
}};

// The hidden-band row of page `eqName`: every page kind with hidden bands
// has one, and only those.
const HiddenBandRow* HiddenRowOf(std::string_view eqName) {
    const PageKindRow* page = PageKindOfEqName(eqName);
    // Unknown names and pages without hidden bands give null, so PresetEqText takes its plain path
    // for them.
    if (!page || page->hiddenBands == 0) return nullptr;
    for (const HiddenBandRow& row : HiddenBandPresetTable)
        if (row.kind == page->kind) return &row;
    return nullptr;
}

// Checked at compile time: each kind with hidden bands has exactly one table row, kinds without
// have none, and hidden counts are 0 or 3. So HiddenRowOf is non-null exactly when hiddenBands is
// nonzero, and the three-entry bands array covers every hidden line.
constexpr bool HiddenRowsMatchKinds() {
    for (const PageKindRow& page : kPageKinds) {
        int rows = 0;
        for (const HiddenBandRow& row : HiddenBandPresetTable) rows += row.kind == page.kind;
        if (rows != (page.hiddenBands == 0 ? 0 : 1)) return false;
        if (page.hiddenBands != 0 && page.hiddenBands != 3) return false;
    }
    return true;
}
static_assert(HiddenRowsMatchKinds());

// Block lines of page `eqName` beyond its m_nBands: its hidden bands.
int HiddenBandCount(std::string_view eqName) {
    const PageKindRow* page = PageKindOfEqName(eqName);
    // Unknown page names count no hidden lines.
    return page ? page->hiddenBands : 0;
}

bool IsEffectPage(std::string_view eqName) {
    const PageKindRow* page = PageKindOfEqName(eqName);
    return page && page->kind == PageKind::Effect;
}

std::string_view SkipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}


// A block of `bands` slots (plus the hidden ones of its page) fits the
// band sets.
bool ValidBands(int bands, int extraLines) {
    // At least two bands, so the first and last lines are distinct slots; the sum bound keeps
    // every slot index, including n + 2 in a hidden-band block, inside the 33-entry arrays.
    // Example: 30 bands plus 3 hidden fits exactly, 31 does not.
    return bands >= 2 && bands + extraLines <= kPresetSlots;
}

}  // namespace

int PresetGainCode(float gainDb) {
    // NaN is checked first because it fails both range tests below, and converting it to int would
    // be undefined.
    if (std::isnan(gainDb)) return kPresetZeroGainCode;
    // The 0.005 stops a float stored just under a tenth from truncating down: 2.7f (2.69999...)
    // gives 267.0499 and code 267, and 3.0 dB gives 270.
    const double v = (static_cast<double>(gainDb) + 0.005 - kEqGainMin) * 10.0;
    // Clamping before the cast also turns infinities and huge gains into 0 or 360 without an
    // out-of-range conversion.
    if (v <= 0.0) return 0;
    if (v >= kPresetMaxGainCode) return kPresetMaxGainCode;
    return static_cast<int>(v);
}

int PresetQCode(float q) {
    if (std::isnan(q)) return 100;
    // Example: Q 1.0 gives 100.5 and code 100; Q 0.4 gives 40.5 and code 40.
    const double v = (static_cast<double>(q) + 0.005) * 100.0;
    if (v <= kPresetMinQCode) return kPresetMinQCode;
    if (v >= kPresetMaxQCode) return kPresetMaxQCode;
    return std::max(kPresetMinQCode, static_cast<int>(v));
}

int ClampPresetFreq(int hz) { return std::clamp(hz, kEqFreqMin, kEqFreqMax); }
int ClampFilterCode(int code) { return std::clamp(code, 0, kPresetMaxFilterCode); }

float PresetGainFromCode(double code) {
    // NaN reads as 0 dB, and the clamp bounds every other value: code 270 gives 3 dB and 1e18
    // gives 12 dB.
    if (std::isnan(code)) code = kPresetZeroGainCode;
    code = std::clamp(code, 0.0, static_cast<double>(kPresetMaxGainCode));
    return static_cast<float>(code / 10.0 + kEqGainMin);
}

float PresetQFromCode(int code) {
    return static_cast<float>(std::clamp(code, kPresetMinQCode, kPresetMaxQCode)) / 100.0f;
}

std::optional<int> PresetCodeToType(int code, bool effectPage) {
    switch (code) {
    case 0:
    case 6:
    case 7: return EqTypeOfFilterCode(code);
    // The device's high-pass (5) and low-pass (4): the Effect page exports
    // its echo filters with them and reads them back as the same filters.
    case 4:
    case 5: return effectPage ? std::optional<int>(EqTypeOfFilterCode(code)) : std::nullopt;
    // Codes 1 to 3, and on pages other than Effect also 4 and 5, leave the type as it is.
    default: return std::nullopt;
    }
}

void SplitString(std::vector<std::string>& out, std::string_view text,
                 std::string_view separator) {
    // An empty separator yields the whole text as one piece.
    if (separator.empty()) {
        if (!text.empty()) out.emplace_back(text);
        return;
    }
    // Only the first character separates; each piece runs to its next occurrence.
    const char sep = separator.front();
    while (true) {
        const std::size_t at = text.find(sep);
        const std::string_view piece = text.substr(0, at);
        // Empty pieces, such as the one after an EQ line's trailing comma, are dropped, so
        // "300,,240,100,0," yields four fields and the later fields shift left.
        if (!piece.empty()) out.emplace_back(piece);
        if (at == std::string_view::npos) return;
        text.remove_prefix(at + 1);
    }
}

int PresetFieldInt(std::string_view field) { return plat::LeadingInt(SkipBlanks(field)); }

double PresetFieldDecimal(std::string_view field) {
    constexpr double kLimit = 1e18;
    field = SkipBlanks(field);
    bool negative = false;
    if (!field.empty() && (field[0] == '+' || field[0] == '-')) {
        negative = field[0] == '-';
        field.remove_prefix(1);
    }
    double v = 0.0;
    std::size_t i = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        v = std::min(kLimit, v * 10.0 + (field[i] - '0'));
    if (i < field.size() && field[i] == '.') {
        double scale = 0.1;
        // Fraction digits add ever smaller steps: " -2.75" gives 2 + 0.7 + 0.05 and returns -2.75.
        // Text without digits, such as "nan", gives 0.
        for (++i; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
            v += (field[i] - '0') * scale;
            scale /= 10.0;
        }
    }
    return negative ? -v : v;
}

bool MatchesHeader(std::string_view line, std::string_view header) {
    return plat::EqualsIgnoreCase(line, header);
}

std::optional<std::size_t> FindPresetHeader(std::span<const std::string> lines,
                                            std::string_view header) {
    // The first matching line wins; lines after it are not searched.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (MatchesHeader(lines[i], header)) return i;
    return std::nullopt;
}

std::string FormatEqLine(EqLineForm form, int freqHz, int gainCode, int qCode, int filterCode,
                         int index) {
    std::string s;
    // The fields are clamped to the reader's ranges before printing, in the order frequency, gain
    // code, Q code, filter code, each followed by a comma.
    for (int v : {ClampPresetFreq(freqHz), std::clamp(gainCode, 0, kPresetMaxGainCode),
                  std::clamp(qCode, kPresetMinQCode, kPresetMaxQCode),
                  ClampFilterCode(filterCode)}) {
        s += std::to_string(v);
        s += ',';
    }
    switch (form) {
    case EqLineForm::Plain: break;
    // Example: End with 20, 240, 100, 0 and index 0 gives "20,240,100,0,///eq0:freq;gain,q,type".
    // The comma inside the comment only adds fields that the reader ignores.
    case EqLineForm::End: s += "///eq" + std::to_string(index) + ":freq;gain,q,type"; break;
    case EqLineForm::Fixed: s += " ///fixed gain 240"; break;
    }
    s += '\n';
    return s;
}

std::optional<PresetEqLine> ParseEqLine(std::string_view line) {
    std::vector<std::string> fields;
    SplitString(fields, line, ",");
    // The end comment splits into extra fields, which are ignored; only the first four count.
    if (fields.size() < 4) return std::nullopt;
    PresetEqLine out;
    out.freq = ClampPresetFreq(PresetFieldInt(fields[0]));
    out.gain = PresetGainFromCode(PresetFieldDecimal(fields[1]));
    out.q = PresetQFromCode(PresetFieldInt(fields[2]));
    out.rawCode = PresetFieldInt(fields[3]);
    // A code within 0..7 is kept as the optional code; any other code leaves it empty, while
    // rawCode keeps the written value for the reverb reader.
    out.code = out.rawCode == ClampFilterCode(out.rawCode) ? std::optional<int>(out.rawCode) : std::nullopt;
    return out;
}

bool HasHiddenPresetBands(std::string_view eqName) { return HiddenRowOf(eqName) != nullptr; }

PresetBandView PresetBandControls(const PresetSlot& slot) {
    PresetBandView view;
    view.gainText = FormatGainText(slot.gain);
    view.freqText = FormatFreqText(slot.freq);
    view.qText = FormatQText(slot.q);
    // The cast truncates toward zero: -3.7 dB gives -3 and position 30, and 5.9 dB gives 5 and
    // position -50.
    view.sliderPos = -10 * static_cast<int>(slot.gain);  // whole dB; gain is within -24..12
    return view;
}

namespace {

std::string MainLine(const PresetBandSet& set, int slot, EqLineForm form, int index = 0) {
    const auto i = static_cast<std::size_t>(slot);
    // Main sets hold band types, which are converted to device filter codes here.
    return FormatEqLine(form, set.freq[i], PresetGainCode(set.gain[i]), PresetQCode(set.q[i]),
                        FilterCodeOfType(set.type[i]), index);
}

// A line wholly from a set that holds device codes (aux or reverb).
std::string CodeLine(const PresetBandSet& set, int slot, EqLineForm form, int index = 0) {
    const auto i = static_cast<std::size_t>(slot);
    return FormatEqLine(form, set.freq[i], PresetGainCode(set.gain[i]), PresetQCode(set.q[i]),
                        set.type[i], index);
}

std::string FixedEndLine(int freq, int index) {
    // Unconnected end lines carry gain code 240 (0 dB), Q code 100 (Q 1.0) and filter code 0 at
    // the given frequency.
    return FormatEqLine(EqLineForm::End, freq, kPresetZeroGainCode, 100, 0, index);
}

}  // namespace

std::string PresetEqText(const PresetPage& page, bool connected) {
    const int n = page.bands;
    const HiddenBandRow* hidden = HiddenRowOf(page.eqName);
    // An invalid band count writes nothing.
    if (!ValidBands(n, HiddenBandCount(page.eqName))) return {};
    std::string text;
    // Plain layout, n lines: the first comes from main and the last from the aux set's device
    // codes when connected; otherwise both are fixed lines at the lowest and highest frequency.
    if (!hidden) {
        for (int i = 0; i < n; ++i) {
            if (i == 0)
                text += connected ? MainLine(page.main, 0, EqLineForm::End, 0)
                                  : FixedEndLine(kEqFreqMin, 0);
            else if (i == n - 1)
                text += connected ? CodeLine(page.aux, i, EqLineForm::End, i)
                                  : FixedEndLine(kEqFreqMax, i);
            else
                text += MainLine(page.main, i, EqLineForm::Plain);
        }
        return text;
    }
    const int last = n + 2;
    for (int i = 0; i <= last; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (i == 0 || i == last) {
            text += connected ? MainLine(page.main, i, EqLineForm::End, i)
                              : FixedEndLine(i == 0 ? kEqFreqMin : kEqFreqMax, i);
        } else if (i >= n - 1) {  // the three hidden bands
            // Connected hidden lines take frequency, Q and device code from aux but always write
            // gain code 240.
            if (connected) {
                text += FormatEqLine(EqLineForm::Fixed, page.aux.freq[s], kPresetZeroGainCode,
                                     PresetQCode(page.aux.q[s]), page.aux.type[s]);
            } else {
                // Unconnected hidden lines come from the table, with line n - 1 using its first
                // entry, and use the filter code of the main set's type at the same slot.
                const HiddenBand& b = hidden->bands[static_cast<std::size_t>(i - (n - 1))];
                text += FormatEqLine(EqLineForm::Plain, b.freq, b.gainCode, b.qCode,
                                     FilterCodeOfType(page.main.type[s]));
            }
        } else {
            text += MainLine(page.main, i, EqLineForm::Plain);
        }
    }
    return text;
}

std::string EchoEqText(const PresetPage& page) {
    const int n = page.bands;
    if (!ValidBands(n, 0)) return {};
    std::string text;
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (i == 0 || i == n - 1)
            text += FormatEqLine(EqLineForm::End, page.main.freq[s], PresetGainCode(page.aux.gain[s]),
                                 PresetQCode(page.aux.q[s]), page.aux.type[s], i);
        else
            text += MainLine(page.main, i, EqLineForm::Plain);
    }
    return text;
}

std::string ReverbEqText(const PresetPage& page) {
    const int n = page.bands;
    if (!ValidBands(n, 0)) return {};
    std::string text;
    for (int i = 0; i < n; ++i)
        text += CodeLine(page.reverb, i, (i == 0 || i == n - 1) ? EqLineForm::End : EqLineForm::Plain,
                         i);
    return text;
}

namespace {

// Reads `count` lines from `first` into slots 0..count-1 of `slots`.
void ReadBlock(std::span<const std::string> lines, std::size_t first, int count, bool effectPage,
               bool keepCode, PresetSlots& slots) {
    for (int k = 0; k < count; ++k) {
        // Callers make sure that lines first through first + count - 1 exist.
        const std::optional<PresetEqLine> line = ParseEqLine(lines[first + static_cast<std::size_t>(k)]);
        // An unreadable line leaves the slot as an earlier block left it, or empty.
        if (!line) continue;
        std::optional<PresetSlot>& slot = slots[static_cast<std::size_t>(k)];
        // The earlier value supplies code and type when the new line cannot.
        const std::optional<PresetSlot> earlier = slot;
        slot = PresetSlot{line->freq, line->gain, line->q, line->code, std::nullopt};
        if (keepCode) {
            // A set that holds device codes keeps the code as written; its
            // writer and frame builder clamp it.
            slot->code = line->rawCode;
        } else {
            // An out-of-range code keeps the earlier block's code; with no earlier block, the
            // slot's code stays empty.
            if (!slot->code && earlier) slot->code = earlier->code;
            // Example: an earlier block gave code 6. A later line with code 3 stores code 3, maps
            // to no type and so keeps the earlier type.
            if (line->code) slot->type = PresetCodeToType(*line->code, effectPage);
            // An unmapped code keeps the type.
            if (!slot->type && earlier) slot->type = earlier->type;
        }
    }
}

}  // namespace

PresetSlots ReadPresetEq(std::span<const std::string> lines, std::string_view eqName, int bands) {
    PresetSlots slots{};
    const int n = bands;
    // Fewer than n + 3 lines returns every slot empty.
    if (!ValidBands(n, HiddenBandCount(eqName)) ||
        lines.size() <= static_cast<std::size_t>(n + 2))
        return slots;
    const bool effectPage = IsEffectPage(eqName);
    // Every line is tried as a header, so each matching section in the file is read, and later
    // blocks overwrite earlier ones slot by slot.
    for (std::size_t h = 0; h < lines.size(); ++h) {
        const PageKindRow* section = nullptr;
        for (const PageKindRow& row : kPageKinds)
            if (MatchesHeader(lines[h], row.section)) { section = &row; break; }
        // The header text matches without regard to case, but the section's eqName must equal this
        // page's name exactly.
        if (!section || section->eqName != eqName) continue;
        const int count = n + section->hiddenBands;
        // The block starts sectionFirstLine lines after the header and spans the page's bands plus
        // its hidden bands.
        const std::size_t first = h + static_cast<std::size_t>(section->sectionFirstLine);
        if (first + static_cast<std::size_t>(count) > lines.size()) continue;  // does not fit
        ReadBlock(lines, first, count, effectPage, false, slots);
    }
    return slots;
}

PresetSlots ReadReverbEq(std::span<const std::string> lines, std::string_view eqName, int bands) {
    PresetSlots slots{};
    const int n = bands;
    // Only the Effect page has reverb blocks.
    if (!IsEffectPage(eqName) || !ValidBands(n, 0) ||
        lines.size() <= static_cast<std::size_t>(n + 2))
        return slots;
    for (std::size_t h = 0; h < lines.size(); ++h) {
        if (!MatchesHeader(lines[h], "///reverb")) continue;
        // The block needs lines h + 1 through h + n, so a header too near the end is skipped.
        if (h + static_cast<std::size_t>(n) >= lines.size()) continue;
        // Device codes are kept as written, and the slot's type stays empty.
        ReadBlock(lines, h + 1, n, true, true, slots);
    }
    return slots;
}
