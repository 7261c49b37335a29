// DialogLabelHost: the control-by-id half of LabelHost over any dialog of
// the window layer. It finds controls by id on every call, so it sees
// controls bound or created later, and answers "none" for a control the
// dialog lacks or that has another type (a value label must be a
// DoubleLabel, a slider a TrackBar, a combo a ComboBox, a checked control a
// CheckBox or RadioButton, a picture a BitmapButton).
//
// The band-model half (grid captions, filter slots, the owner message) is
// left to the subclass: PageLabelHost for a channel page, the main window's
// host for its own controls.
#pragma once

#include "pages/LabelHost.h"

namespace plat {
class Dialog;
}

class DialogLabelHost : public LabelHost {
public:
    explicit DialogLabelHost(plat::Dialog& dialog) : m_dialog(dialog) {}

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
    void ShowControl(int id, bool show) override;
    void SetButtonBitmap(int id, int bitmapId) override;
    void SetButtonFaceColor(int id, std::uint32_t colorref) override;
    void SetSliderTicFreq(int id, int freq) override;
    bool HasValueLabel(int id) const override;
    void SetLabelCaption(int id, std::string_view caption) override;
    void SetLabelValue(int id, std::string_view value) override;
    void SetControlText(int id, std::string_view text) override;
    void RefillCombo(int id, std::span<const std::string_view> items) override;

protected:
    plat::Dialog& m_dialog;
};

// The controls of a dialog that has no band model and no owner to report to
// (the main window): the band-model half does nothing and answers nothing.
class ControlsOnlyHost final : public DialogLabelHost {
public:
    using DialogLabelHost::DialogLabelHost;
    void SetGridCaption(int, std::string_view) override {}
    int HighPassFreq() const override { return 0; }
    void StoreHighPassSlot(int, int) override {}
    void StoreLowPassSlot(int, int) override {}
    void StoreFilterFreq(FilterSlot, int) override {}
    std::string_view HighPassCaption(int) const override { return {}; }
    void SendToParent(unsigned, std::uintptr_t, std::intptr_t) override {}
    void ShowBandGroup(int) override {}
    void ShowBandHalf(int) override {}
    void ShowPresetBand(int, const PresetBandView&, int) override {}
};
