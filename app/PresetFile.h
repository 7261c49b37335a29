// PresetFile: the preset file (.ind) as bytes and lines, without a window.
//
// File frame, as written:
//   - UTF-16LE code units, no byte-order mark, no terminating NUL; every line
//     ends with one line feed, no carriage return.
//   - "[TOTAL_VOLUME_DATA]", then five volume lines "%d,0,///<NAME> \n" with
//     the positions of the master sliders PresetVolumeSliderIds, the last
//     followed by an empty line;
//   - one section per page in tab order (the page's GetPresetEqText), each
//     followed by one more line feed.
//
// Reading: ReadTextLines turns the file's bytes into its non-empty lines
// (UTF-8 here). Carriage returns at a line's end and a byte-order mark at
// the start are dropped, so a file saved by a text editor reads like one
// this program wrote. Files larger than kPresetMaxBytes and bytes that are
// not UTF-16LE text are refused with a reason before anything changes.
//
// An import is all or nothing: CheckPresetLines tells, without changing
// anything, whether every line that a reader needs is there; only then are
// the volumes and the pages applied and everything sent.
//
// Qt-free; every call belongs to the GUI thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/MasterVolumeTables.h"
#include "res/ControlIds.h"

class LabelHost;
class PageLogic;

inline constexpr std::string_view kPresetVolumeHeader = "[TOTAL_VOLUME_DATA]";
inline constexpr int kPresetVolumeLines = 5;

// The master sliders in the order of the volume lines, their value labels
// (each slider's own, from the master volume tables), and the names in the
// lines' comments.
inline constexpr std::array<int, kPresetVolumeLines> PresetVolumeSliderIds = {
    IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC2_LEVEL, IDC_MAIN_EFFECT_LEVEL,
    IDC_MAIN_DIRECT_LEVEL};
inline constexpr std::array<int, kPresetVolumeLines> PresetVolumeLabelIds = [] {
    std::array<int, kPresetVolumeLines> labels{};
    for (std::size_t line = 0; line < labels.size(); ++line)
        for (std::size_t m = 0; m < MasterVolumeSliderIds.size(); ++m)
            if (MasterVolumeSliderIds[m] == PresetVolumeSliderIds[line]) labels[line] = MasterVolumeValueIds[m];
    return labels;
}();
static_assert(std::find(PresetVolumeLabelIds.begin(), PresetVolumeLabelIds.end(), 0) ==
                  PresetVolumeLabelIds.end(),
              "every volume line is a master slider");
inline constexpr std::array<std::string_view, kPresetVolumeLines> kPresetVolumeNames = {
    "MUSIC_VOLUME", "MIC1_VOLUME", "MIC2_VOLUME", "EFF_VOLUME", "DIR_VOLUME"};

// Largest preset file read.
inline constexpr std::size_t kPresetMaxBytes = 1024 * 1024;

// ---- Writing ------------------------------------------------------------------

// The whole file text (UTF-8): the volume block with `volumes` (slider
// positions in PresetVolumeSliderIds order), then each of `sections`
// followed by one line feed.
std::string BuildPresetText(std::span<const int, kPresetVolumeLines> volumes,
                            std::span<const std::string> sections);
// The volumes as the master sliders hold them (a missing slider counts 0).
std::array<int, kPresetVolumeLines> ReadPresetVolumes(const LabelHost& controls);
// `utf8` as UTF-16LE code units, two bytes each, no byte-order mark. A byte
// sequence that is not UTF-8 becomes U+FFFD.
std::string EncodeUtf16Le(std::string_view utf8);

// ---- Reading ------------------------------------------------------------------

enum class ReadStatus {
    Ok,          // the lines are the file's non-empty lines (maybe none)
    CannotOpen,  // no file, not a regular file (never opened), or it cannot be read whole
    TooLarge,    // more than kPresetMaxBytes
    NotUtf16,    // not UTF-16LE text (another byte-order mark, a broken surrogate)
};

// The non-empty lines of UTF-16LE `bytes` (an odd last byte ignored; the text
// ends at the first NUL unit), as UTF-8, with a leading byte-order mark and
// the carriage returns at a line's end dropped. `lines` is replaced; it is empty
// unless the result is Ok.
ReadStatus ReadTextLines(std::span<const std::uint8_t> bytes, std::vector<std::string>& lines);
// The same for the file at `path`.
ReadStatus ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// ---- Volume block -------------------------------------------------------------

// What the volume block of a file holds. Every header line (any letter case)
// is followed by five volume lines; a later block overrides an earlier one.
// A value is set when its line has at least two comma-separated pieces
// (the first piece's integer).
struct PresetVolumes {
    bool found = false;     // at least one header
    bool cutShort = false;  // a header whose five lines do not all fit
    std::array<std::optional<int>, kPresetVolumeLines> values{};
};
PresetVolumes ReadVolumeBlock(std::span<const std::string> lines);

// Moves each master slider with a value to it (the slider clamps it, without
// a notification) and shows the position the slider took on its label.
void ApplyVolumeBlock(const PresetVolumes& volumes, LabelHost& controls);

// ---- The whole-file check -------------------------------------------------------

enum class PresetCheck {
    Ok,        // every reader finds what it needs: apply and send
    CutShort,  // a line a reader needs lies beyond the last line
    NoPreset,  // neither a volume block nor any page section
};
// Runs the volume block and every page's CheckPresetSection over `lines`;
// changes nothing. A null page is skipped.
PresetCheck CheckPresetLines(std::span<const std::string> lines,
                             std::span<PageLogic* const> pages);
