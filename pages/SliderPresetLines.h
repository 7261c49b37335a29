// Preset parameter lines made of slider values: a SliderRow's `line`,
// `field`, `scale` and `offset` (pages/SliderRow.h) say in which line of a
// page's preset section its position stands, at which field, and in which
// form (file value = position x scale + offset). Field 0 of such a line is
// its switch, which each page computes itself and no reader reads.
//
// The compressor line has the same layout on the input and the output
// pages; the noise and energy lines are the input pages'.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pages/SliderRow.h"

class LabelHost;

// The comment that ends the compressor line.
inline constexpr std::string_view kDrcLineComment =
    "///drc_switch,attack_time,release_time,threshold,ratio,knee(Precision Loss "
    "Parameter:threshold[0-563/10=-56dB],ratio[0x0c/10=1 1(OFF)])";

// File value of row `s` at position `pos`, in 64-bit arithmetic.
std::int64_t FileFromPosition(const SliderRow& s, int pos);
// Position of row `s` for file value `fileValue`: (value - offset) / scale,
// toward zero, held to the row's range. Any int is safe.
int PositionFromFile(const SliderRow& s, int fileValue);

// "v1,v2,...,vn," with the file values of fields 1..count of `line` from the
// sliders of `table` (a slider the page lacks gives its row's default); a
// field that no row holds is written as 0.
std::string ParamLineFields(const LabelHost& host, std::span<const SliderRow> table, ParamLine line,
                            int count);

// Reads `line` from its comma-split `fields`: when it has at least the
// highest field of its rows + 1 fields, each slider of `table` on the line is
// set to its field's value (PositionFromFile), in field order, and its label
// formatter runs in language `lang`; with fewer fields nothing changes.
void ApplyParamLine(LabelHost& host, int lang, std::span<const SliderRow> table, ParamLine line,
                    const std::vector<std::string>& fields);
