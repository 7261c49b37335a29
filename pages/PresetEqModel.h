// The preset EQ text of a page's band model: what the page writes comes
// from its three band sets, and what it reads goes into them. The page adds
// its controls (Page::LoadPresetEq).
#pragma once

#include <vector>

#include "pages/PresetEq.h"

class BandModel;
class LabelHost;

// The band sets and identity of `model` as the preset writer reads them.
// The view refers to `model`, which must outlive it.
PresetPage PresetPageOf(const BandModel& model);

// Stores every slot read from a file in the main set of `model`: frequency,
// gain and Q, and the type where the code gives one. Enabled flags are left.
// Returns the middle slots (1 .. m_nBands-2) that were stored, in order,
// whose controls the page shows next.
std::vector<int> StorePresetEq(BandModel& model, const PresetSlots& read);

// Stores every slot read from a reverb block in the reverb set, with the
// device code as written; a slot without a code (one outside 0..7) keeps
// the code it had.
void StoreReverbEq(BandModel& model, const PresetSlots& read);

// Shows the `middle` slots that StorePresetEq stored on the page's band
// controls (LabelHost::ShowPresetBand): the texts and slider position of
// what was read, and the slot's type in `model`.
void ShowPresetBands(LabelHost& host, const BandModel& model, const PresetSlots& read,
                     const std::vector<int>& middle);
