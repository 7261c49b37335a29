// PageOut: the window half shared by the three output pages, main left
// (PageMainOut), main right (PageMainOut2) and bass (PageBassOut).
//
// Everything but the window lives in the page's logic (pages/OutLogic.h and
// its subclasses): the page binds its sliders and value labels, forwards the
// IWave operations that the output pages override to the logic, and turns
// the mute button, the filter combos and Enter in the frequency entries into
// the logic's handlers. Slider movements go through the page base's slider
// dispatch (Page::OnHScroll). The main window reaches the frame builders and
// the rest through Logic().
#pragma once

#include <array>
#include <string>
#include <vector>

#include "controls/DoubleLabel.h"
#include "controls/Slider.h"
#include "pages/OutControls.h"
#include "pages/OutLogic.h"
#include "pages/Page.h"

class PageOut : public Page {
public:
    // --- IWave operations of the output pages (the logic's) -----------------
    void ResetBandDefaults(int full) override;
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override;
    void SetLanguage(int lang) override;
    std::string GetPresetEqText() override;
    // The section reader's result is the logic's (OutLogic::LoadPresetEq).
    void LoadPresetEq(std::vector<std::string>& lines) override;

    // --- dialog -----------------------------------------------------------------
    // The page base's, then the logic's InitPage (mute off, band group 0).
    bool OnInitDialog() override;
    // Enter in the frequency entries 1603 / 1611 applies the typed value
    // first; then the page base's key handling.
    bool PreTranslateMessage(const plat::Msg& msg) override;
    // The page's own mute button, the four filter combos; then the page
    // base's message map. The other twin's mute button does nothing.
    bool OnCommand(int id, int code) override;
    const SliderRow* FindSliderRow(int id) override { return Out().FindSlider(id); }

protected:
    // `page` decides the slot count and template (its PageKind row); the
    // band model gets the page's EQ name and default frequencies.
    explicit PageOut(OutPage page);
    // The page's logic; valid once the derived page is constructed.
    virtual OutLogic& Out() = 0;
    void DoDataExchange() override;

private:
    static constexpr std::size_t kMaxSliders = 19;
    OutPage m_page;
    std::array<Slider, kMaxSliders> m_sliders;
    std::array<DoubleLabel, kMaxSliders> m_labels;
};
