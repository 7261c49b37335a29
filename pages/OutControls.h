// The slider table of the output pages, declared once: id, range, tick
// step, the default of each page (none: the page does not have the slider
// or does not set it), and the value label the reset refreshes. The slider
// messages are those of the page slider dispatch (pages/SliderDispatch.h).
#pragma once

#include <array>
#include <optional>
#include <span>

#include "pages/OutLogic.h"
#include "pages/SliderLabels.h"

struct OutControl {
    int id;
    int label;  // its value label
    int lo;
    int hi;
    int tic;  // tick every `tic` positions; 0 leaves the slider's ticks alone
    std::array<std::optional<int>, kOutPageCount> def;  // MainL, MainR, Bass
    std::optional<Formatter> formatter;  // value label, or
    int volumeRow;                       // row of Page::UpdateVolumeLabel (-1: none)
};

// Every slider of the three output pages, in the order the reset sets them.
std::span<const OutControl> OutControls();

// The row of slider `id`, or nullptr.
const OutControl* FindOutControl(int id);

// The default position of slider `id` on `page`, or nullopt.
std::optional<int> OutDefault(OutPage page, int id);

// `pos` held to the range of slider `id` in the table (unchanged for a
// slider outside it).
int ClampOutPos(int id, int pos);
