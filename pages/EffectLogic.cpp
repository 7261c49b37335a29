// The Effect page: identity, reset, language and the echo delay range.
#include "pages/EffectLogic.h"

#include <algorithm>

#include "controls/EqLimits.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/LabelHost.h"
#include "pages/PageKind.h"
#include "res/ControlIds.h"

namespace {

// Default frequencies of the echo EQ's middle slots 1..3.
constexpr int kEchoMiddleFreq[] = {400, 900, 2700};

// The order in which a full reset sets the sliders.
constexpr int kResetOrder[] = {
    IDC_EFFECT_REVERB_DRY,  IDC_EFFECT_REVERB_WET,       IDC_EFFECT_WIDTH,
    IDC_EFFECT_ROOM_SIZE,   IDC_EFFECT_DAMP,             IDC_EFFECT_ECHO_DELAY,
    IDC_EFFECT_ECHO_DECAY,  IDC_EFFECT_ECHO_WET,         IDC_EFFECT_ECHO_DRY,
    IDC_EFFECT_ECHO_HP,     IDC_EFFECT_ECHO_LP,          IDC_EFFECT_REVERB_HP,
    IDC_EFFECT_REVERB_LP,   IDC_EFFECT_ECHO_PREDELAY,    IDC_EFFECT_REVERB_PREDELAY,
    IDC_EFFECT_RIGHT_ECHO_PREDELAY, IDC_EFFECT_RIGHT_ECHO_DELAY, IDC_EFFECT_ECHO_VOLUME,
    IDC_EFFECT_REVERB_VOLUME,
};
static_assert(std::size(kResetOrder) == kEffectControlCount);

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
    for (int id : kResetOrder) {
        const EffectControl& c = *FindEffectControl(id);
        if (id == IDC_EFFECT_ECHO_DELAY) {
            // The widest range first, then the one the device flag allows;
            // the reset position wins over what the device reported.
            host.SetSliderRange(id, c.lo, kEchoDelayWideMax);
            ApplyEchoDelayRange();
        } else {
            host.SetSliderRange(id, c.lo, c.hi);
        }
        host.SetSliderTicFreq(id, c.tic);
        host.SetSliderPos(id, c.def);
        RunFormatter(id);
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
    Bands().m_nLanguage = texts::Lang(lang);
    for (const EffectControl& c : kEffectControls) Format(c);
}

void EffectLogic::ApplyEchoDelayRange() {
    LabelHost& host = Host();
    const EffectControl& c = *FindEffectControl(IDC_EFFECT_ECHO_DELAY);
    if (g_nDelayFlag.load() == 1) {
        host.SetSliderRange(c.slider, c.lo, kEchoDelayWideMax);
    } else {
        host.SetSliderRange(c.slider, c.lo, c.hi);
        g_nEchoDelay.store(std::min(g_nEchoDelay.load(), c.hi));
    }
    host.SetSliderPos(c.slider, Clamped(c.slider, g_nEchoDelay.load()));
    UpdateEchoDelayLabel();
}
