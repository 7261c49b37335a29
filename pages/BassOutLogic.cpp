/*
 * Bass output page rules on top of OutLogic: after each reset the low-pass slot gets Q 0.5, and a
 * full reset or a language change also refreshes the low-pass captions.
 */
#include "pages/BassOutLogic.h"

#include "pages/BandModel.h"
#include "pages/PageTexts.h"

BassOutLogic::BassOutLogic(LabelHost& host, BandModel& bands)
    : OutLogic(host, bands, OutPage::Bass) {}

void BassOutLogic::ResetBandDefaults(int full) {
    OutLogic::ResetBandDefaults(full);
    BandModel& bands = Bands();
    bands.m_fQ[static_cast<std::size_t>(bands.m_nBands - 1)] = kLowPassQ;
    if (full) RunLabel(Formatter::LpFreqCaptions);
}

void BassOutLogic::SetLanguage(int lang) {
    Bands().m_nLanguage = texts::Lang(lang);
    RunLabel(Formatter::LpFreqCaptions);
    OutLogic::SetLanguage(lang);
}
