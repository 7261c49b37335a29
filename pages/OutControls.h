// The slider tables of the output pages, one per page (pages/SliderRow.h),
// each in the order the reset sets the sliders.
#pragma once

#include <optional>
#include <span>

#include "pages/OutLogic.h"
#include "pages/SliderRow.h"

// Every slider of output page `page`, in the order the reset sets them.
std::span<const SliderRow> OutSliders(OutPage page);

// The row of slider `id` on `page`, or nullptr.
const SliderRow* FindOutSlider(OutPage page, int id);

// The default position of slider `id` on `page`, or nullopt when the page
// does not have it.
std::optional<int> OutDefault(OutPage page, int id);

// `pos` held to the range of slider `id` (the same on every output page that
// has it; unchanged for a slider of none).
int ClampOutPos(int id, int pos);
