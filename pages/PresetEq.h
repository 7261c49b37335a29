// Preset EQ text: the block of EQ lines that every channel page writes into
// its section of a preset file (.ind) and reads back.
//
// An EQ line is four decimal integers, each followed by a comma, then either
// the line feed or a comment up to the line feed:
//   plain  "%d,%d,%d,%d,\n"
//   end    "%d,%d,%d,%d,///eq%d:freq;gain,q,type\n"   first and last line
//   fixed  "%d,%d,%d,%d, ///fixed gain 240\n"         hidden bands, connected
// Fields: frequency in Hz (20..20000), gain code (PresetGainCode, 0..360,
// 240 = 0 dB, 0.1 dB a step), Q code (PresetQCode, 40..12800 = Q 0.4..128),
// device filter code (0..7).
//
// A preset file is outside input. Reading never fails and never overflows:
// integers saturate, and every value is clamped to the range the writer
// produces before it is handed on, so a hostile file cannot put a frequency,
// gain, Q or type into the band model that the program itself would never
// hold. Reading is split from applying: the readers here return plain data;
// the page stores it and updates its controls.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "controls/EqLimits.h"

// ---- Codes ------------------------------------------------------------------

// Frequencies are kEqFreqMin..kEqFreqMax. A gain code counts tenths of a dB
// from kEqGainMin; a Q code is Q x 100.
inline constexpr int kPresetMaxGainCode = (kEqGainMax - kEqGainMin) * 10;  // 360
inline constexpr int kPresetZeroGainCode = -kEqGainMin * 10;               // 240
inline constexpr int kPresetMinQCode = 40;     // kEqQMin
inline constexpr int kPresetMaxQCode = 12800;  // kEqQMax
inline constexpr int kPresetMaxFilterCode = 7;
static_assert(kPresetMinQCode == static_cast<int>(kEqQMin * 100.0f + 0.5f) &&
              kPresetMaxQCode == static_cast<int>(kEqQMax * 100.0f));

// Gain code: (gain + 0.005 + 24.0) x 10.0 in double, truncated toward zero,
// clamped to 0..360. A gain that is not a number gives 240 (0 dB).
int PresetGainCode(float gainDb);
// Q code: (q + 0.005) x 100.0 in double, truncated, clamped to 40..12800.
// A Q that is not a number gives 100 (Q 1.0).
int PresetQCode(float q);
int ClampPresetFreq(int hz);
int ClampFilterCode(int code);
// The gain in dB of gain code `code` (clamped to 0..360 first):
// code / 10.0 - 24.0 in double, as float.
float PresetGainFromCode(double code);
// The Q of Q code `code` (clamped to 40..12800 first): code / 100 in float.
float PresetQFromCode(int code);

// The main-set band type (EqFilterType) for a device filter code read from a
// preset: 0 peaking, 6 low shelf, 7 high shelf on every page; on the Effect
// page also 5 high-pass and 4 low-pass. nullopt: the type stays as it is.
std::optional<int> PresetCodeToType(int code, bool effectPage);

// ---- Text helpers -----------------------------------------------------------

// Appends the pieces of `text` between separators to `out`. The separator is
// its first character. Empty pieces are dropped: "1,,2," gives "1", "2".
void SplitString(std::vector<std::string>& out, std::string_view text,
                 std::string_view separator);

// The integer at the start of `field`: blanks skipped, an optional sign, the
// digits up to the first other character; 0 without digits. Saturates at
// the int limits instead of overflowing.
int PresetFieldInt(std::string_view field);
// The same for a decimal number with an optional fraction (".5"); letters
// such as "nan" or "inf" are not a number and read as 0. Huge values
// saturate at +-1e18.
double PresetFieldDecimal(std::string_view field);

// True when `line` equals `header` without regard to ASCII letter case; any
// other character, a trailing blank or carriage return included, differs.
bool MatchesHeader(std::string_view line, std::string_view header);
// Index of the first of `lines` that matches `header` (MatchesHeader), or
// nullopt: the parameter lines of a page's section are read from there.
std::optional<std::size_t> FindPresetHeader(std::span<const std::string> lines,
                                            std::string_view header);

// ---- Lines ------------------------------------------------------------------

enum class EqLineForm { Plain, End, Fixed };

// One EQ line with its line feed. Frequency, gain code, Q code and filter
// code are clamped to their ranges; `index` is used by the end form only.
std::string FormatEqLine(EqLineForm form, int freqHz, int gainCode, int qCode, int filterCode,
                         int index = 0);

// One EQ line read back, every value within the writer's ranges. A filter
// code outside 0..7, which no writer makes, reads as none: the band keeps
// the type (or device code) it had.
struct PresetEqLine {
    int freq = kEqFreqMin;
    float gain = 0.0f;
    float q = 1.0f;
    std::optional<int> code = 0;  // nullopt for a code outside 0..7
    int rawCode = 0;              // the field's value as written
};
// nullopt when the line has fewer than four fields; further fields (the
// comment) are ignored.
std::optional<PresetEqLine> ParseEqLine(std::string_view line);

// ---- Blocks -----------------------------------------------------------------

inline constexpr int kPresetSlots = 33;

// One band set of a page, as the preset writer reads it.
struct PresetBandSet {
    std::span<const int, kPresetSlots> freq;
    std::span<const float, kPresetSlots> gain;
    std::span<const float, kPresetSlots> q;
    std::span<const int, kPresetSlots> type;  // EqFilterType (main) or device code
};

// The page as the preset writer sees it.
struct PresetPage {
    std::string_view eqName;  // m_strEqName, e.g. "[music eq]"
    int bands = 0;            // m_nBands
    PresetBandSet main;
    PresetBandSet aux;
    PresetBandSet reverb;
};

// Page::GetPresetEqText: the page's EQ block. Music, mic and mic2 write
// m_nBands + 3 lines (three hidden bands before the last line); the other
// pages m_nBands lines. `connected` selects the lines written while a
// device is connected (from the band sets) or not (fixed values).
std::string PresetEqText(const PresetPage& page, bool connected);
// Page::GetEqText: the Effect page's echo block.
std::string EchoEqText(const PresetPage& page);
// Page::GetReverbEqText: the reverb block.
std::string ReverbEqText(const PresetPage& page);

// A slot read from a file. `type` is set only when the code maps to a main
// set type (PresetCodeToType); the reverb reader keeps `code` instead. A
// code outside 0..7 sets neither: the slot keeps what an earlier block of
// the file gave it, or else what the page held.
struct PresetSlot {
    int freq = kEqFreqMin;
    float gain = 0.0f;
    float q = 1.0f;
    std::optional<int> code = 0;
    std::optional<int> type;
};
using PresetSlots = std::array<std::optional<PresetSlot>, kPresetSlots>;

// Page::LoadPresetEq, reading part: every block of page `eqName` with
// `bands` slots in `lines` (the file's non-empty lines). A later block
// overwrites what an earlier one read; slots without a readable line stay
// nullopt. Section headers match without regard to case; a block that does
// not fit in `lines` is not read.
PresetSlots ReadPresetEq(std::span<const std::string> lines, std::string_view eqName, int bands);
// Page::LoadReverbEq, reading part: the blocks after each "///reverb" line on
// the Effect page, into slots 0..bands-1 with the device code kept.
PresetSlots ReadReverbEq(std::span<const std::string> lines, std::string_view eqName, int bands);

// What the band controls of a middle slot show after a load: the gain edit
// "+%.1f dB" / "%.1f dB" (a gain that rounds to zero shows "+0.0 dB"), the
// frequency edit "%d Hz", the Q edit "%1.1f", all in the C locale, and the
// gain slider at -10 x the gain truncated to whole decibels.
struct PresetBandView {
    std::string gainText, freqText, qText;
    int sliderPos = 0;
};
PresetBandView PresetBandControls(const PresetSlot& slot);

// True for the pages whose blocks carry three hidden bands.
bool HasHiddenPresetBands(std::string_view eqName);
