// PageLabelHost: a Page's controls and band model behind the LabelHost
// interface of the value formatters, the slider dispatch and the language
// labels. The controls are reached by id (DialogLabelHost); the band grid,
// the filter slots and the owner message through the page.
#pragma once

#include "pages/DialogLabelHost.h"

class Page;

class PageLabelHost final : public DialogLabelHost {
public:
    explicit PageLabelHost(Page& page);

    void SetGridCaption(int row, std::string_view text) override;
    int HighPassFreq() const override;
    void StoreHighPassSlot(int freqHz, int type) override;
    void StoreLowPassSlot(int freqHz, int type) override;
    void StoreFilterFreq(FilterSlot slot, int freqHz) override;
    std::string_view HighPassCaption(int lang) const override;
    void SendToParent(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void ShowBandGroup(int group) override;
    void ShowBandHalf(int half) override;
    void ShowPresetBand(int band, const PresetBandView& view, int type) override;

private:
    Page& m_page;
};
