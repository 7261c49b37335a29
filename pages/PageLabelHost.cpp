/*
 * Adapts a Page to the LabelHost interface. Each override either writes straight into the page's
 * band arrays, grid captions and filter-caption table, or forwards to a page method or to the
 * platform event sender with the page's parent dialog. The host holds only a reference to the
 * page, so it must not outlive the page; the page's label routines build one on the stack for each
 * call.
 */
#include "pages/PageLabelHost.h"

#include "pages/Page.h"
#include "pages/PageTexts.h"

PageLabelHost::PageLabelHost(Page& page) : DialogLabelHost(page), m_page(page) {}

void PageLabelHost::SetGridCaption(int row, std::string_view text) {
    // Rows outside the page's caption array, and empty caption slots, are skipped. This lets the
    // language routine ask every page for rows 0..3.
    if (row < 0 || row >= static_cast<int>(m_page.m_arrCaptions.size())) return;
    if (auto& caption = m_page.m_arrCaptions[static_cast<std::size_t>(row)]) caption->SetWindowText(text);
}

int PageLabelHost::HighPassFreq() const { return m_page.m_nFreq[0]; }

void PageLabelHost::StoreHighPassSlot(int freqHz, int type) {
    m_page.m_nFreq[0] = freqHz;
    m_page.m_nType[0] = type;
}

void PageLabelHost::StoreLowPassSlot(int freqHz, int type) {
    // m_nBands is held to 2..33 by the band model.
    const auto last = static_cast<std::size_t>(m_page.m_nBands - 1);
    m_page.m_nFreq[last] = freqHz;
    m_page.m_nType[last] = type;
}

void PageLabelHost::StoreFilterFreq(FilterSlot slot, int freqHz) {
    m_page.StoreFilterFreq(slot, freqHz);
}

std::string_view PageLabelHost::HighPassCaption(int lang) const {
    const char* caption = m_page.m_pszFilterCaptions[static_cast<std::size_t>(texts::Lang(lang))];
    // A null entry for the language yields an empty view instead of a null pointer.
    return caption ? caption : "";
}

void PageLabelHost::SendToParent(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    plat::Events().SendMessage(m_page.GetParentDialog(), msg, wParam, lParam);
}

void PageLabelHost::ShowBandGroup(int group) { m_page.ShowBandGroup(group); }

void PageLabelHost::ShowBandHalf(int half) { m_page.ShowBandHalf(half); }

void PageLabelHost::ShowPresetBand(int band, const PresetBandView& view, int type) {
    m_page.ShowPresetBand(band, view, type);
}
