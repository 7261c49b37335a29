// The crossover filter controls of the output pages (main left, main right,
// bass): for each side (high-pass, low-pass) a frequency slider with its
// digit entry, a family combo (Bessel, Butterworth, Linkwitz-Riley) and a
// slope combo whose list depends on the family. The stored family and slope
// indices (BandModel::m_nHpFamily / m_nHpSlope, m_nLpFamily / m_nLpSlope)
// are what the filter frames carry; the rules here keep them and the combos
// showing them together.
//
// Everything goes through LabelHost by control id and acts only where the
// page has the control. Nothing here sends a device frame; the change rules
// only tell the caller when the page's filter message is due.
#pragma once

#include "pages/LabelHost.h"

class BandModel;

enum class FilterSide { HighPass, LowPass };

// Controls and stored fields of one side.
struct FilterSideIds {
    int slider;       // frequency, 20..20000 Hz
    int edit;         // digit entry beside the slider
    int familyCombo;
    int slopeCombo;
};
const FilterSideIds& FilterIds(FilterSide side);

// Page::FillHpFilterCombos / FillLpFilterCombos with the switch `on`:
// selects the family of `code` (IirDesc) in the family combo, refills the
// slope combo with that family's list and selects the code's slope index
// when `on`, else "OFF" (0); stores the family and the slope combo's
// resulting selection as the side's family and slope indices. A code outside
// the table counts as family 0, slope index 1.
void FillFilterCombos(LabelHost& host, BandModel& bands, FilterSide side, int code, bool on);

// A user change of the side's family combo (OnCbnSelchangeHpType /
// OnCbnSelchangeLpType). Selection 0 or 1 refills the slope combo with the
// nine-item list, 2 with the five-item list. A family other than the stored
// one is stored with its first slope of 12 dB (index 2 for Bessel and
// Butterworth, 1 for Linkwitz-Riley), selected in the slope combo; the
// stored family chosen again selects the stored slope again. A combo with
// no selection stores family -1 and slope 0 ("OFF"), and selects no slope.
// Returns true when the page's filter message is to be sent (always, unless
// the page has no family combo).
bool OnFilterFamilyChanged(LabelHost& host, BandModel& bands, FilterSide side);

// A user change of the side's slope combo: the selection becomes the stored
// slope index (no selection counts as 0, "OFF"). Returns true when the
// page's filter message is to be sent (unless the page has no slope combo).
bool OnFilterSlopeChanged(LabelHost& host, BandModel& bands, FilterSide side);

// Refills the side's family combo with the three family names in `lang`
// (0..4) and the slope combo with the list of the stored family, and puts
// the stored family and slope back on them (reset: both indices 0).
void ResetFilterCombos(LabelHost& host, BandModel& bands, FilterSide side, int lang);

// Enter in the side's digit entry: the text's leading integer (blanks and a
// sign allowed, 0 without digits, saturating) moves the frequency slider,
// held to the slider's range. Returns false, changing nothing, when the page
// lacks the entry or the slider. The caller then runs the side's label
// formatter (which rewrites the entry from the slider) and sends the
// slider message.
bool ApplyFilterEntry(LabelHost& host, FilterSide side);
