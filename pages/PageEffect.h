// PageEffect: the Effect page's window (tab 3, template IDD_PAGE_EFFECT),
// device channel 5: echo and reverb sliders with their value labels, and the
// run-time band controls of the echo EQ's middle slots 1..3.
//
// Everything but the window lives in its EffectLogic (pages/EffectLogic.h):
// the page binds the sliders and labels of its table (kEffectSliders),
// forwards the IWave operations that the Effect page overrides to the logic,
// and hands the page base's slider dispatch its rows. The main window reaches
// the frame builders and the rest through Logic().
#pragma once

#include <array>

#include "controls/DoubleLabel.h"
#include "controls/Slider.h"
#include "pages/EffectLogic.h"
#include "pages/Page.h"

class PageEffect : public Page {
public:
    PageEffect();

    EffectLogic& Logic() { return m_logic; }

    // --- IWave operations of this page (the logic's) -------------------------
    void ResetBandDefaults(int full) override;
    // Marked with channel byte 7; the main window re-packs it.
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override;
    // The page base's labels, then every value label of the page.
    void SetLanguage(int lang) override;
    std::string GetPresetEqText() override;
    // The section reader's result is the logic's (EffectLogic::LoadPresetEq).
    void LoadPresetEq(std::vector<std::string>& lines) override;

    // CMD_EFFECT_EQ of echo slot `band` (EffectLogic::BuildEchoEqCmd).
    virtual BYTE* BuildEchoEqCmd(BYTE* out, int band);

    // The row of slider `id` (kEffectSliders), for the page base's slider
    // dispatch: a moved slider's label, then its message to the main window.
    const SliderRow* FindSliderRow(int id) override { return m_logic.FindSlider(id); }

    // --- handlers -------------------------------------------------------------
    // The page base's colours; the grey-background value labels also get
    // the text background (DC, DC, DC) (the rows' greyLabel).
    void OnCtlColor(plat::CtlColor& cc, plat::Control& ctl) override;

protected:
    void DoDataExchange() override;

private:
    std::array<Slider, kEffectSliders.size()> m_sliders;
    std::array<DoubleLabel, kEffectSliders.size()> m_labels;
    EffectLogic m_logic;
};
