/*
 * Effect page window: it takes its slot count and template from the Effect row of the page-kind
 * table, binds each slider and value label of kEffectSliders, and passes band defaults, band and
 * echo frames, preset text and language on to its EffectLogic.
 */
#include "pages/PageEffect.h"

#include "pages/PageKind.h"
#include "pages/SliderLabels.h"

PageEffect::PageEffect()
    : Page(PageKindInfo(PageKind::Effect).bands, PageKindInfo(PageKind::Effect).templateId),
      m_logic(Host(), *this) {}

// Slider i and label i both come from row i of kEffectSliders, so the two arrays and the table
// share one order.
void PageEffect::DoDataExchange() {
    for (std::size_t i = 0; i < kEffectSliders.size(); ++i) {
        BindControl(kEffectSliders[i].id, m_sliders[i]);
        BindControl(kEffectSliders[i].label, m_labels[i]);
    }
}

void PageEffect::ResetBandDefaults(int full) { m_logic.ResetBandDefaults(full); }

EqBandCmd* PageEffect::BuildBandCmd(EqBandCmd* out, int band) { return m_logic.BuildBandCmd(out, band); }

// The page base's labels are set first, then the logic's value labels.
void PageEffect::SetLanguage(int lang) {
    Page::SetLanguage(lang);
    m_logic.SetLanguage(lang);
}

std::string PageEffect::GetPresetEqText() { return m_logic.GetPresetEqText(); }

void PageEffect::LoadPresetEq(std::vector<std::string>& lines) { m_logic.LoadPresetEq(lines); }

BYTE* PageEffect::BuildEchoEqCmd(BYTE* out, int band) { return m_logic.BuildEchoEqCmd(out, band); }

void PageEffect::OnCtlColor(plat::CtlColor& cc, plat::Control& ctl) {
    Page::OnCtlColor(cc, ctl);
    // The base colours apply first; only labels that the table marks grey also get the value-label
    // background.
    if (HasGreyLabel(kEffectSliders, ctl.GetDlgCtrlID())) cc.SetBkColor(kValueLabelBackground);
}
