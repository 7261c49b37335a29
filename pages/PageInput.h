// PageInput<L>: the window half that the Music page and the two mic pages
// share, over their logic L (MusicLogic, MicLogic: an InputPageLogic). It
// binds the sliders of the logic's table and their value labels, forwards
// the page operations of IWave to the logic, starts the logic's controls and
// moves the page's own controls beside the band grid when the dialog
// starts, and handles PREV and NEXT. The derived page adds its own controls
// and notifications.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "controls/DoubleLabel.h"
#include "controls/Slider.h"
#include "pages/BandGridShift.h"
#include "pages/PrevNextCommand.h"
#include "pages/Page.h"

template <class L>
class PageInput : public Page {
public:
    L& Logic() { return m_logic; }

    // --- IWave -----------------------------------------------------------------
    void ResetBandDefaults(int full) override { m_logic.ResetBandDefaults(full); }
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override {
        return m_logic.BuildBandCmd(out, band);
    }
    void SetLanguage(int lang) override {
        m_logic.SetLanguage(lang);  // the page's own captions first
        Page::SetLanguage(lang);
    }
    std::string GetPresetEqText() override { return m_logic.GetPresetEqText(); }
    void LoadPresetEq(std::vector<std::string>& lines) override { m_logic.LoadPresetEq(lines); }

    // --- dialog -------------------------------------------------------------------
    bool OnInitDialog() override {
        Page::OnInitDialog();  // band controls, then the reset
        m_logic.InitControls();
        ShiftBesideBandGrid(*this, m_nEqAreaRight, L::ShiftedControls());
        return true;
    }
    bool OnCommand(int id, int code) override {
        return OnPrevNextCommand(m_logic, id, code) || Page::OnCommand(id, code);
    }
    const SliderRow* FindSliderRow(int id) override { return m_logic.FindSlider(id); }

protected:
    // `args` follow the host and band model to the logic's constructor.
    template <class... Args>
    PageInput(int nBands, int nIDTemplate, Args&&... args)
        : Page(nBands, nIDTemplate), m_logic(Host(), *this, std::forward<Args>(args)...) {}

    // Binds a Slider to every slider of the logic's table and of `extra`
    // (slider, label pairs), and a DoubleLabel to each one's value label.
    void BindSliders(std::span<const std::pair<int, int>> extra) {
        for (const SliderRow& s : m_logic.Sliders()) BindSlider(s.id, s.label);
        for (auto [slider, label] : extra) BindSlider(slider, label);
    }
    // Binds a DoubleLabel to value label `id` that has no slider of its own.
    void BindLabel(int id) {
        m_labels.push_back(std::make_unique<DoubleLabel>());
        BindControl(id, *m_labels.back());
    }
    // The bound slider of `id`, or nullptr.
    Slider* BoundSlider(int id) { return GetDlgItemAs<Slider>(id); }

private:
    void BindSlider(int slider, int label) {
        m_sliders.push_back(std::make_unique<Slider>());
        BindControl(slider, *m_sliders.back());
        BindLabel(label);
    }

    std::vector<std::unique_ptr<Slider>> m_sliders;
    std::vector<std::unique_ptr<DoubleLabel>> m_labels;
    L m_logic;
};
