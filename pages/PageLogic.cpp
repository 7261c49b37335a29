#include "pages/PageLogic.h"

#include "pages/BandModel.h"

EqBandCmd* PageLogic::BuildBandCmd(EqBandCmd* out, int band) {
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
