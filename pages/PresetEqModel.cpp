/*
 * Moves preset EQ data between a BandModel's band arrays and the preset reader and writer.
 * PresetPageOf bundles the model's name, band count and main, aux and reverb arrays for writing,
 * while StorePresetEq and StoreReverbEq copy read slots into the main or reverb arrays.
 * ShowPresetBands then shows the middle slots that StorePresetEq returned, so it must run after
 * that call.
 */
#include "pages/PresetEqModel.h"

#include "pages/BandModel.h"
#include "pages/LabelHost.h"

static_assert(EQ_SLOTS == kPresetSlots, "the preset reader fills every band slot");

PresetPage PresetPageOf(const BandModel& model) {
    return PresetPage{
        model.m_strEqName,
        model.m_nBands,
        {model.m_nFreq, model.m_fGain, model.m_fQ, model.m_nType},
        {model.m_nAuxFreq, model.m_fAuxGain, model.m_fAuxQ, model.m_nAuxType},
        {model.m_nRevFreq, model.m_fRevGain, model.m_fRevQ, model.m_nRevType},
    };
}

std::vector<int> StorePresetEq(BandModel& model, const PresetSlots& read) {
    std::vector<int> middle;
    for (int i = 0; i < kPresetSlots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // An empty slot, with nothing read, leaves that band's stored values untouched.
        if (!read[s]) continue;
        const PresetSlot& slot = *read[s];
        model.m_nFreq[s] = slot.freq;
        model.m_fGain[s] = slot.gain;
        model.m_fQ[s] = slot.q;
        if (slot.type) model.m_nType[s] = *slot.type;
        if (model.IsMiddleBand(i)) middle.push_back(i);
    }
    return middle;
}

void StoreReverbEq(BandModel& model, const PresetSlots& read) {
    for (std::size_t s = 0; s < read.size(); ++s) {
        if (!read[s]) continue;
        model.m_nRevFreq[s] = read[s]->freq;
        model.m_fRevGain[s] = read[s]->gain;
        model.m_fRevQ[s] = read[s]->q;
        if (read[s]->code) model.m_nRevType[s] = *read[s]->code;
    }
}

void ShowPresetBands(LabelHost& host, const BandModel& model, const PresetSlots& read,
                     const std::vector<int>& middle) {
    for (int band : middle) {
        if (!BandModel::IsSlot(band)) continue;
        const auto slot = static_cast<std::size_t>(band);
        if (!read[slot]) continue;
        // The type is taken from the model, not from the read slot, so a slot read without a type
        // shows the type it kept.
        host.ShowPresetBand(band, PresetBandControls(*read[slot]), model.m_nType[slot]);
    }
}
