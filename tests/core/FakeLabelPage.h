// A channel page made of plain maps, for the label, dispatch, language and
// page table tests: only the controls added to it exist. Every write and
// message is also appended to `log`, so tests can check the order of effects.
// A slider with a range (WithRange or SetSliderRange) clamps its position to
// it, as the real trackbar does; one without a range takes any position
// (its range is the whole int range).
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pages/BandModel.h"
#include "pages/LabelHost.h"
#include "pages/PresetEq.h"
#include "platform/EventService.h"

struct FakeLabelPage : LabelHost {
    struct Label {
        std::string caption, value;
    };
    struct Combo {
        std::vector<std::string> items;
        int sel = -1;
    };
    struct Message {
        unsigned msg;
        std::uintptr_t w;
        std::intptr_t l;
    };

    std::map<int, int> sliders;
    std::map<int, std::pair<int, int>> ranges;  // of sliders that have one
    std::map<int, bool> checks;                 // check boxes and radio buttons
    std::map<int, bool> enabled;                // every control: absent means enabled
    std::map<int, bool> shown;                  // every control: absent means shown
    std::map<int, int> bitmaps;                 // picture id per bitmap button
    std::map<int, std::uint32_t> faces;         // face colour per push button
    std::map<int, int> tics;                    // tick frequency per slider
    std::optional<int> bandGroup, bandHalf;     // last band group / half shown
    struct PresetBand {
        int band;
        std::string gain, freq, q;
        int slider, type;
    };
    std::vector<PresetBand> presetBands;        // band controls shown after a preset load
    std::map<int, Label> labels;
    std::map<int, std::string> controls;  // window texts of other controls
    std::map<int, Combo> combos;
    std::array<std::string, 4> grid;
    std::array<std::string, 5> hpCaption{"HP0", "HP1", "HP2", "HP3", "HP4"};
    int freq0 = 20, type0 = 0, lastFreq = 20000, lastType = 0;
    std::map<FilterSlot, int> filterFreqs;  // StoreFilterFreq
    std::vector<Message> sent;
    // When set, every message is also sent on to it, as to the main window.
    plat::MessageTarget* parent = nullptr;
    std::vector<std::string> log;

    FakeLabelPage& Slider(int id, int pos) { sliders[id] = pos; return *this; }
    FakeLabelPage& WithRange(int id, int lo, int hi) {
        ranges[id] = {lo, std::max(lo, hi)};
        sliders[id] = std::clamp(sliders[id], lo, std::max(lo, hi));
        return *this;
    }
    FakeLabelPage& Check(int id, bool checked) { checks[id] = checked; return *this; }
    FakeLabelPage& WithLabel(int id) { labels[id]; return *this; }
    FakeLabelPage& Control(int id) { controls[id]; return *this; }
    FakeLabelPage& WithCombo(int id, std::vector<std::string> items, int sel) {
        combos[id] = {std::move(items), sel};
        return *this;
    }

    std::optional<int> SliderPos(int id) const override {
        auto it = sliders.find(id);
        return it == sliders.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void SetSliderPos(int id, int pos) override {
        if (auto it = sliders.find(id); it != sliders.end()) {
            if (auto r = ranges.find(id); r != ranges.end())
                pos = std::clamp(pos, r->second.first, r->second.second);
            it->second = pos;
            log.push_back("pos " + std::to_string(id) + "=" + std::to_string(pos));
        }
    }
    std::optional<std::pair<int, int>> SliderRange(int id) const override {
        if (!sliders.count(id)) return std::nullopt;
        auto r = ranges.find(id);
        // A slider that was never given a range takes any position.
        return r == ranges.end() ? std::pair{std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()}
                                 : r->second;
    }
    void SetSliderRange(int id, int lo, int hi) override {
        if (!sliders.count(id)) return;
        WithRange(id, lo, hi);
        log.push_back("range " + std::to_string(id) + "=" + std::to_string(lo) + ".." +
                      std::to_string(ranges[id].second));
    }
    std::optional<int> ComboSel(int id) const override {
        auto it = combos.find(id);
        return it == combos.end() ? std::nullopt : std::optional<int>(it->second.sel);
    }
    void SetComboSel(int id, int sel) override {
        auto it = combos.find(id);
        if (it == combos.end()) return;
        it->second.sel = (sel >= 0 && sel < static_cast<int>(it->second.items.size())) ? sel : -1;
        log.push_back("sel " + std::to_string(id) + "=" + std::to_string(it->second.sel));
    }
    std::optional<bool> IsChecked(int id) const override {
        auto it = checks.find(id);
        return it == checks.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    void SetChecked(int id, bool checked) override {
        if (auto it = checks.find(id); it != checks.end()) it->second = checked;
    }
    std::optional<std::string> ControlText(int id) const override {
        if (auto it = controls.find(id); it != controls.end()) return it->second;
        if (auto it = combos.find(id); it != combos.end()) {
            const int sel = it->second.sel;
            return sel >= 0 ? it->second.items[static_cast<std::size_t>(sel)] : std::string();
        }
        return std::nullopt;
    }
    void EnableControl(int id, bool enable) override {
        if (Has(id)) enabled[id] = enable;
    }
    // True when the page has control `id` of any kind.
    bool Has(int id) const {
        return sliders.count(id) || labels.count(id) || controls.count(id) || combos.count(id) ||
               checks.count(id);
    }
    bool IsEnabled(int id) const {
        auto it = enabled.find(id);
        return it == enabled.end() || it->second;
    }
    void ShowControl(int id, bool show) override {
        if (Has(id)) shown[id] = show;
    }
    bool IsShown(int id) const {
        auto it = shown.find(id);
        return it == shown.end() || it->second;
    }
    void SetButtonBitmap(int id, int bitmapId) override {
        if (Has(id)) bitmaps[id] = bitmapId;
    }
    void SetButtonFaceColor(int id, std::uint32_t colorref) override {
        if (Has(id)) faces[id] = colorref;
    }
    bool HasValueLabel(int id) const override { return labels.count(id) != 0; }
    void SetLabelCaption(int id, std::string_view caption) override {
        if (auto it = labels.find(id); it != labels.end()) it->second.caption = caption;
    }
    void SetLabelValue(int id, std::string_view value) override {
        if (auto it = labels.find(id); it != labels.end()) {
            it->second.value = value;
            log.push_back("value " + std::to_string(id) + "=" + std::string(value));
        }
    }
    void SetControlText(int id, std::string_view text) override {
        if (auto it = controls.find(id); it != controls.end()) it->second = text;
        else if (auto lt = labels.find(id); lt != labels.end()) lt->second.caption = "text:" + std::string(text);
    }
    void RefillCombo(int id, std::span<const std::string_view> items) override {
        auto it = combos.find(id);
        if (it == combos.end()) return;
        const int sel = it->second.sel;
        it->second.items.assign(items.begin(), items.end());
        it->second.sel = sel < static_cast<int>(items.size()) ? sel : -1;
    }
    void SetGridCaption(int row, std::string_view text) override {
        grid.at(static_cast<std::size_t>(row)) = text;
    }
    int HighPassFreq() const override { return freq0; }
    void StoreHighPassSlot(int f, int t) override { freq0 = f; type0 = t; }
    void StoreLowPassSlot(int f, int t) override { lastFreq = f; lastType = t; }
    void StoreFilterFreq(FilterSlot slot, int f) override { filterFreqs[slot] = f; }
    std::string_view HighPassCaption(int lang) const override {
        return hpCaption.at(static_cast<std::size_t>(lang));
    }
    void SendToParent(unsigned msg, std::uintptr_t w, std::intptr_t l) override {
        sent.push_back({msg, w, l});
        log.push_back("send " + std::to_string(msg));
        if (parent) parent->OnMessage(msg, w, l);
    }
    void SetSliderTicFreq(int id, int freq) override {
        if (sliders.count(id)) tics[id] = freq;
    }
    void ShowBandGroup(int group) override {
        bandGroup = group;
        log.push_back("group " + std::to_string(group));
    }
    void ShowBandHalf(int half) override {
        bandHalf = half;
        log.push_back("half " + std::to_string(half));
    }
    void ShowPresetBand(int band, const PresetBandView& view, int type) override {
        presetBands.push_back({band, view.gainText, view.freqText, view.qText, view.sliderPos, type});
    }
};
