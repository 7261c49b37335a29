// The Effect page: identity, reset, language and the echo delay range.
#include "pages/EffectLogic.h"

#include <algorithm>

#include "controls/EqLimits.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/LabelHost.h"
#include "pages/PageKind.h"
#include "pages/SliderLabels.h"
#include "res/ControlIds.h"
#include "res/LangText.h"

namespace {

// Default frequencies of the echo EQ's middle slots 1..3.
constexpr int kEchoMiddleFreq[] = {400, 900, 2700};

}  // namespace

EffectLogic::EffectLogic(LabelHost& host, BandModel& bands) : PageLogic(host, bands) {
    const PageKindRow& row = PageKindInfo(PageKind::Effect);
    bands.m_strEqName = std::string(row.eqName);
    for (std::size_t i = 0; i < std::size(kEchoMiddleFreq); ++i)
        bands.m_nDefaultFreq[i + 1] = kEchoMiddleFreq[i];
}

void EffectLogic::ResetBandDefaults(int full) {
    BandModel& bands = Bands();
    bands.ResetBandDefaults();
    if (full == 0) return;

    LabelHost& host = Host();
    for (const SliderRow& c : kEffectSliders) {
        const int id = c.id;
        if (id == IDC_EFFECT_ECHO_DELAY) {
            // The widest range first, then the one the device flag allows;
            // the reset position wins over what the device reported.
            host.SetSliderRange(id, c.min, kEchoDelayWideMax);
            ApplyEchoDelayRange();
        } else {
            host.SetSliderRange(id, c.min, c.max);
        }
        host.SetSliderTicFreq(id, c.tic);
        SetSliderAndLabel(id, c.def);
        // The base reset switches the echo filter slots off; the page keeps
        // them on, at the ends of the audio range.
        if (id == IDC_EFFECT_ECHO_HP) {
            bands.m_nFreq[0] = kEqFreqMin;
            bands.m_bEnabled[0] = 1;
        } else if (id == IDC_EFFECT_ECHO_LP) {
            const auto last = static_cast<std::size_t>(bands.m_nBands - 1);
            bands.m_nFreq[last] = kEqFreqMax;
            bands.m_bEnabled[last] = 1;
        }
    }
}

void EffectLogic::SetLanguage(int lang) {
    const int language = texts::Lang(lang);
    Bands().m_nLanguage = language;
    for (const SliderRow& c : kEffectSliders) RunFormatter(Host(), language, c.formatter);
}

void EffectLogic::ApplyEchoDelayRange() {
    const SliderRow& c = *FindSlider(IDC_EFFECT_ECHO_DELAY);
    if (g_nDelayFlag.load() == 1) {
        Host().SetSliderRange(c.id, c.min, kEchoDelayWideMax);
    } else {
        Host().SetSliderRange(c.id, c.min, c.max);
        g_nEchoDelay.store(std::min(g_nEchoDelay.load(), c.max));
    }
    SetSliderAndLabel(c.id, Clamped(c.id, g_nEchoDelay.load()));
}
