// PageEffect: the Effect page's window (tab 3, template IDD_PAGE_EFFECT),
// device channel 5: echo and reverb sliders with their value labels, and the
// run-time band controls of the echo EQ's middle slots 1..3.
//
// Everything but the window lives in its EffectLogic (pages/EffectLogic.h):
// the page binds its sliders and labels, forwards the IWave operations that
// the Effect page overrides to the logic, and turns scroll notifications into
// the logic's formatter-then-message. The main window reaches the frame
// builders, formatters and the rest through Logic().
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

    // --- handlers -------------------------------------------------------------
    // A moved slider of the table: its label, then its message to the main
    // window; then the page base's handling.
    void OnHScroll(int code, int pos, plat::TrackBar* bar) override;
    // The page base's colours; the grey-background value labels also get
    // the text background (DC, DC, DC).
    void OnCtlColor(plat::CtlColor& cc, plat::Control& ctl) override;

protected:
    void DoDataExchange() override;

private:
    std::array<Slider, kEffectControlCount> m_sliders;
    std::array<DoubleLabel, kEffectControlCount> m_labels;
    EffectLogic m_logic;
};
