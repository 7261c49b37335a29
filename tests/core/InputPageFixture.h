// An input page (Music, Mic, Mic2) made of plain maps over a band model:
// every control of the page's table exists, and the band-model calls of
// LabelHost reach the model itself, as on the real page. InputPageFake, the
// plain maps over a band model, serves the Effect page as well.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/FakeLabelPage.h"
#include "pages/BandModel.h"
#include "pages/InputPageLogic.h"
#include "res/ControlIds.h"
#include "res/LangText.h"

struct InputPageFake : FakeLabelPage {
    explicit InputPageFake(BandModel& model) : bands(model) {}
    BandModel& bands;

    int HighPassFreq() const override { return bands.m_nFreq[0]; }
    void StoreHighPassSlot(int f, int t) override {
        bands.m_nFreq[0] = f;
        bands.m_nType[0] = t;
    }
    void StoreLowPassSlot(int f, int t) override {
        const auto last = static_cast<std::size_t>(bands.m_nBands - 1);
        bands.m_nFreq[last] = f;
        bands.m_nType[last] = t;
    }
    void StoreFilterFreq(FilterSlot slot, int f) override { bands.StoreFilterFreq(slot, f); }
    std::string_view HighPassCaption(int lang) const override {
        return bands.m_pszFilterCaptions[static_cast<std::size_t>(texts::Lang(lang))];
    }

    // The controls every input page has; sliders without a range until a
    // reset gives them one.
    void AddInputControls(std::span<const SliderRow> table) {
        for (const SliderRow& s : table) Slider(s.id, 0).WithLabel(s.label);
        Slider(IDC_INPUT_HP, 0).WithLabel(IDC_INPUT_HP_LABEL);
        Control(IDC_PAGE_PREV).Control(IDC_PAGE_NEXT);
    }
};

// The logic of one page over its own fake controls and band model.
template <class Logic>
struct InputPage {
    template <class... Args>
    explicit InputPage(int nBands, Args&&... args)
        : model(nBands), host(model), logic(host, model, std::forward<Args>(args)...) {}
    BandModel model;
    InputPageFake host;
    Logic logic;

    // What the lines of a preset section look like once the file is read:
    // its non-empty lines.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        for (char c : text) {
            if (c == '\n') {
                if (!line.empty()) lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
};
