/*
 * Keeps each filter side's family and slope combos in step with the family and slope indices
 * stored in the band model. A device code fills both combos, and user picks in either combo update
 * the stored indices. A reset returns both to Bessel with the slope off, and the edit's number is
 * clamped onto the side's slider. The slope list is refilled for a family before a slope is
 * selected, since its items depend on the family.
 */
#include "pages/FilterCombos.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pages/BandModel.h"
#include "pages/IirDesc.h"
#include "pages/PageTexts.h"
#include "pages/PresetEq.h"
#include "res/ControlIds.h"

namespace {

constexpr FilterSideIds kHighPass{IDC_HP_FREQ, IDC_HP_EDIT, IDC_HP_FAMILY, IDC_HP_SLOPE};
constexpr FilterSideIds kLowPass{IDC_LP_FREQ, IDC_LP_EDIT, IDC_LP_FAMILY, IDC_LP_SLOPE};

// Holds references into the model, so assigning through a Stored writes that side's fields
// directly.
struct Stored {
    int& family;
    int& slope;
};
Stored StoredOf(BandModel& bands, FilterSide side) {
    return side == FilterSide::HighPass ? Stored{bands.m_nHpFamily, bands.m_nHpSlope}
                                        : Stored{bands.m_nLpFamily, bands.m_nLpSlope};
}

// The slope index a new family starts with: its 12 dB slope.
constexpr int FirstSlopeOf(int family) { return family == kIirFamilyLinkwitzRiley ? 1 : 2; }

}  // namespace

const FilterSideIds& FilterIds(FilterSide side) {
    return side == FilterSide::HighPass ? kHighPass : kLowPass;
}

void FillFilterCombos(LabelHost& host, BandModel& bands, FilterSide side, int code, bool on) {
    const FilterSideIds& ids = FilterIds(side);
    const bool hp = side == FilterSide::HighPass;
    const int family = hp ? HpDescToFamily(code) : LpDescToFamily(code);
    // A side that is off shows the off slope index, whatever slope its code carries.
    const int slope = on ? (hp ? HpDescToSlopeIndex(code) : LpDescToSlopeIndex(code)) : kIirSlopeOff;
    host.SetComboSel(ids.familyCombo, family);
    host.RefillCombo(ids.slopeCombo, IirSlopeItems(family));
    host.SetComboSel(ids.slopeCombo, slope);
    Stored stored = StoredOf(bands, side);
    stored.family = family;
    // What the combo now shows; the decoded index when the page has none.
    stored.slope = std::max(host.ComboSel(ids.slopeCombo).value_or(slope), kIirSlopeOff);
}

bool OnFilterFamilyChanged(LabelHost& host, BandModel& bands, FilterSide side) {
    const FilterSideIds& ids = FilterIds(side);
    const std::optional<int> sel = host.ComboSel(ids.familyCombo);
    if (!sel) return false;
    const int family = *sel;
    // An index outside the family list leaves the old slope items in place, stores the slope as
    // off and clears the slope selection with -1.
    const bool known = family >= 0 && family < kIirFamilyCount;
    if (known) host.RefillCombo(ids.slopeCombo, IirSlopeItems(family));

    Stored stored = StoredOf(bands, side);
    if (family != stored.family) {
        stored.family = family;
        stored.slope = known ? FirstSlopeOf(family) : kIirSlopeOff;
        host.SetComboSel(ids.slopeCombo, known ? stored.slope : -1);
    } else {
        // Picking the family that is already stored keeps the stored slope rather than falling
        // back to the family's first slope.
        host.SetComboSel(ids.slopeCombo, stored.slope);
    }
    return true;
}

bool OnFilterSlopeChanged(LabelHost& host, BandModel& bands, FilterSide side) {
    const std::optional<int> sel = host.ComboSel(FilterIds(side).slopeCombo);
    if (!sel) return false;
    // A selection below the off index is stored as the off index.
    StoredOf(bands, side).slope = std::max(*sel, kIirSlopeOff);
    return true;
}

void ResetFilterCombos(LabelHost& host, BandModel& bands, FilterSide side, int lang) {
    const FilterSideIds& ids = FilterIds(side);
    Stored stored = StoredOf(bands, side);
    stored.family = kIirFamilyBessel;
    stored.slope = kIirSlopeOff;
    std::array<std::string_view, kIirFamilyCount> names{};
    // Family names are taken in the page language, one per family index.
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = texts::Text(texts::kFilterFamilyNames[i], lang);
    host.RefillCombo(ids.familyCombo, names);
    host.SetComboSel(ids.familyCombo, stored.family);
    host.RefillCombo(ids.slopeCombo, IirSlopeItems(stored.family));
    host.SetComboSel(ids.slopeCombo, stored.slope);
}

bool ApplyFilterEntry(LabelHost& host, FilterSide side) {
    const FilterSideIds& ids = FilterIds(side);
    const std::optional<std::string> text = host.ControlText(ids.edit);
    const std::optional<std::pair<int, int>> range = host.SliderRange(ids.slider);
    if (!text || !range) return false;
    // The typed value is clamped to the slider's current range: with range 20..20000, the text
    // "50000" puts the slider at 20000. If the text or the range is missing, nothing changes and
    // the result is false.
    host.SetSliderPos(ids.slider, std::clamp(PresetFieldInt(*text), range->first, range->second));
    return true;
}
