#include "pages/PageLabelHost.h"

#include "controls/DoubleLabel.h"
#include "pages/Page.h"
#include "pages/PageTexts.h"

std::optional<int> PageLabelHost::SliderPos(int id) const {
    if (const auto* bar = m_page.GetDlgItemAs<plat::TrackBar>(id)) return bar->GetPos();
    return std::nullopt;
}

void PageLabelHost::SetSliderPos(int id, int pos) {
    if (auto* bar = m_page.GetDlgItemAs<plat::TrackBar>(id)) bar->SetPos(pos);
}

std::optional<std::pair<int, int>> PageLabelHost::SliderRange(int id) const {
    if (const auto* bar = m_page.GetDlgItemAs<plat::TrackBar>(id))
        return std::pair{bar->GetRangeMin(), bar->GetRangeMax()};
    return std::nullopt;
}

void PageLabelHost::SetSliderRange(int id, int lo, int hi) {
    if (auto* bar = m_page.GetDlgItemAs<plat::TrackBar>(id)) bar->SetRange(lo, hi, true);
}

std::optional<int> PageLabelHost::ComboSel(int id) const {
    if (const auto* combo = m_page.GetDlgItemAs<plat::ComboBox>(id)) return combo->GetCurSel();
    return std::nullopt;
}

void PageLabelHost::SetComboSel(int id, int sel) {
    if (auto* combo = m_page.GetDlgItemAs<plat::ComboBox>(id)) combo->SetCurSel(sel);
}

std::optional<bool> PageLabelHost::IsChecked(int id) const {
    if (const auto* box = m_page.GetDlgItemAs<plat::CheckBox>(id)) return box->GetCheck() != 0;
    return std::nullopt;
}

void PageLabelHost::SetChecked(int id, bool checked) {
    if (auto* box = m_page.GetDlgItemAs<plat::CheckBox>(id)) box->SetCheck(checked ? 1 : 0);
}

std::optional<std::string> PageLabelHost::ControlText(int id) const {
    if (const plat::Control* ctl = m_page.GetDlgItem(id)) return ctl->GetWindowText();
    return std::nullopt;
}

void PageLabelHost::EnableControl(int id, bool enable) {
    if (plat::Control* ctl = m_page.GetDlgItem(id)) ctl->EnableWindow(enable);
}

bool PageLabelHost::HasValueLabel(int id) const {
    return m_page.GetDlgItemAs<DoubleLabel>(id) != nullptr;
}

void PageLabelHost::SetLabelCaption(int id, std::string_view caption) {
    if (auto* label = m_page.GetDlgItemAs<DoubleLabel>(id)) label->SetLeftText(caption);
}

void PageLabelHost::SetLabelValue(int id, std::string_view value) {
    if (auto* label = m_page.GetDlgItemAs<DoubleLabel>(id)) label->SetRightText(value);
}

void PageLabelHost::SetControlText(int id, std::string_view text) {
    if (plat::Control* ctl = m_page.GetDlgItem(id)) ctl->SetWindowText(text);
}

void PageLabelHost::RefillCombo(int id, std::span<const std::string_view> items) {
    auto* combo = m_page.GetDlgItemAs<plat::ComboBox>(id);
    if (!combo) return;
    const int sel = combo->GetCurSel();
    combo->ResetContent();
    for (std::string_view item : items) combo->AddString(item);
    combo->SetCurSel(sel);  // -1 or an index past the list leaves none selected
}

void PageLabelHost::SetGridCaption(int row, std::string_view text) {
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

std::string_view PageLabelHost::HighPassCaption(int lang) const {
    const char* caption = m_page.m_pszFilterCaptions[static_cast<std::size_t>(texts::Lang(lang))];
    return caption ? caption : "";
}

void PageLabelHost::SendToParent(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    plat::Events().SendMessage(m_page.GetParentDialog(), msg, wParam, lParam);
}
