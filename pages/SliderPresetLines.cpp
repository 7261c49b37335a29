/*
 * Converts slider positions to and from the comma-separated fields of a preset parameter line,
 * using each row's scale and offset. ParamLineFields builds a line's text from the sliders'
 * current positions. ApplyParamLine takes a line already split at its commas, sets the line's
 * sliders and reruns their label formatters.
 */
#include "pages/SliderPresetLines.h"

#include <algorithm>

#include "pages/LabelHost.h"
#include "pages/PresetEq.h"
#include "pages/SliderLabels.h"

std::int64_t FileFromPosition(const SliderRow& s, int pos) {
    return std::int64_t{pos} * s.scale + s.offset;
}

int PositionFromFile(const SliderRow& s, int fileValue) {
    // Integer division truncates toward zero. Example: Threshold has scale -10, so file value 563
    // gives 563 / -10 = -56.3, which becomes -56 and lies inside [-96, 0].
    const std::int64_t pos = (std::int64_t{fileValue} - s.offset) / s.scale;  // toward zero
    return static_cast<int>(std::clamp<std::int64_t>(pos, s.min, s.max));
}

std::string ParamLineFields(const LabelHost& host, std::span<const SliderRow> table, ParamLine line,
                            int count) {
    std::string text;
    for (int f = 1; f <= count; ++f) {
        std::int64_t value = 0;
        for (const SliderRow& s : table)
            if (s.line == line && s.field == f) {
                // A slider the page does not have reports no position, so the row's default is
                // written instead.
                value = FileFromPosition(s, host.SliderPos(s.id).value_or(s.def));
                break;
            }
        // Every field is followed by a comma, the last one too, and a field that no row claims is
        // written as 0.
        text += std::to_string(value) + ",";
    }
    return text;
}

void ApplyParamLine(LabelHost& host, int lang, std::span<const SliderRow> table, ParamLine line,
                    const std::vector<std::string>& fields) {
    // The line must reach the highest field of its rows; index 0 is skipped because it is the
    // switch.
    int need = 1;  // the switch field, never read
    for (const SliderRow& s : table)
        if (s.line == line) need = std::max(need, s.field + 1);
    if (static_cast<int>(fields.size()) < need) return;
    // In field order, as the file has them.
    for (int f = 1; f < need; ++f) {
        // If two rows name the same field, both sliders take that field's value.
        for (const SliderRow& s : table) {
            if (s.line != line || s.field != f) continue;
            const int value = PresetFieldInt(fields[static_cast<std::size_t>(f)]);
            host.SetSliderPos(s.id, PositionFromFile(s, value));
            RunFormatter(host, lang, s.formatter);
        }
    }
}
