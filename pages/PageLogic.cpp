/*
 * Supplies the base behaviour of a page's logic. Band frames, reset and received frequencies go to
 * the band model. Language and preset writing do nothing, and the preset check reports no section,
 * so a subclass overrides only what its page owns.
 */
#include "pages/PageLogic.h"

#include "pages/BandModel.h"
#include "pages/LabelHost.h"
#include "pages/SliderLabels.h"
#include "pages/SliderRow.h"

EqBandCmd* PageLogic::BuildBandCmd(EqBandCmd* out, int band) {
    // A null out returns null without touching the band model.
    return out ? m_bands.BuildBaseBandCmd(*out, band) : nullptr;
}

void PageLogic::ResetBandDefaults(int /*full*/) { m_bands.ResetBandDefaults(); }

void PageLogic::SetLanguage(int /*lang*/) {}

std::string PageLogic::GetPresetEqText() { return {}; }

PresetStatus PageLogic::LoadPresetEq(const std::vector<std::string>& lines) {
    return CheckPresetSection(lines);
}

PresetStatus PageLogic::CheckPresetSection(const std::vector<std::string>& /*lines*/) const {
    return PresetStatus::NoSection;
}

int PageLogic::ApplyRxFrequency(EqBandCmd* frame) {
    return frame ? m_bands.StoreRxFrequency(*frame) : 0;
}

const SliderRow* PageLogic::FindSlider(int /*id*/) const { return nullptr; }

void PageLogic::SetSliderAndLabel(int id, int pos) {
    Host().SetSliderPos(id, pos);
    // The slider is always moved; the formatter runs only for a declared row, using the language
    // stored in the band model.
    if (const SliderRow* row = FindSlider(id)) RunFormatter(Host(), Bands().m_nLanguage, row->formatter);
}
