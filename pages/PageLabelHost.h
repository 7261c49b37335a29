// PageLabelHost: a Page's controls and band model behind the LabelHost
// interface of the value formatters, the slider dispatch and the language
// labels. It finds controls by id on every call, so it sees controls that
// the page binds or creates later, and answers "none" for a control the page
// lacks or that has another type (a value label must be a DoubleLabel, a
// slider a TrackBar, a combo a ComboBox, a checked control a CheckBox or
// RadioButton).
#pragma once

#include "pages/LabelHost.h"

class Page;

class PageLabelHost final : public LabelHost {
public:
    explicit PageLabelHost(Page& page) : m_page(page) {}

    std::optional<int> SliderPos(int id) const override;
    void SetSliderPos(int id, int pos) override;
    std::optional<std::pair<int, int>> SliderRange(int id) const override;
    void SetSliderRange(int id, int lo, int hi) override;
    std::optional<int> ComboSel(int id) const override;
    void SetComboSel(int id, int sel) override;
    std::optional<bool> IsChecked(int id) const override;
    void SetChecked(int id, bool checked) override;
    std::optional<std::string> ControlText(int id) const override;
    void EnableControl(int id, bool enable) override;
    bool HasValueLabel(int id) const override;
    void SetLabelCaption(int id, std::string_view caption) override;
    void SetLabelValue(int id, std::string_view value) override;
    void SetControlText(int id, std::string_view text) override;
    void RefillCombo(int id, std::span<const std::string_view> items) override;
    void SetGridCaption(int row, std::string_view text) override;
    int HighPassFreq() const override;
    void StoreHighPassSlot(int freqHz, int type) override;
    void StoreLowPassSlot(int freqHz, int type) override;
    std::string_view HighPassCaption(int lang) const override;
    void SendToParent(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    Page& m_page;
};
