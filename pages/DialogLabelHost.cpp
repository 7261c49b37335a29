/*
 * Maps LabelHost's control-by-id calls onto a plat::Dialog. Each method looks the control up by id
 * on every call and asks for the exact control class it needs. When the lookup fails, because the
 * id is absent or the control has another class, getters return std::nullopt (or false) and
 * setters return with no effect. Values are passed straight to the control's own methods, with no
 * range or ordering checks here.
 */
#include "pages/DialogLabelHost.h"

#include "controls/DoubleLabel.h"
#include "platform/Dialog.h"

// Any TrackBar counts as a slider; nullopt lets a caller such as EffectLogic::Pos fall back to its
// table default.
std::optional<int> DialogLabelHost::SliderPos(int id) const {
    if (const auto* bar = m_dialog.GetDlgItemAs<plat::TrackBar>(id)) return bar->GetPos();
    return std::nullopt;
}

void DialogLabelHost::SetSliderPos(int id, int pos) {
    if (auto* bar = m_dialog.GetDlgItemAs<plat::TrackBar>(id)) bar->SetPos(pos);
}

// Min and max are returned as the control holds them, with no check that min <= max, so a caller
// that clamps has to guard an inverted pair itself.
std::optional<std::pair<int, int>> DialogLabelHost::SliderRange(int id) const {
    if (const auto* bar = m_dialog.GetDlgItemAs<plat::TrackBar>(id))
        return std::pair{bar->GetRangeMin(), bar->GetRangeMax()};
    return std::nullopt;
}

void DialogLabelHost::SetSliderRange(int id, int lo, int hi) {
    if (auto* bar = m_dialog.GetDlgItemAs<plat::TrackBar>(id)) bar->SetRange(lo, hi, true);
}

std::optional<int> DialogLabelHost::ComboSel(int id) const {
    if (const auto* combo = m_dialog.GetDlgItemAs<plat::ComboBox>(id)) return combo->GetCurSel();
    return std::nullopt;
}

void DialogLabelHost::SetComboSel(int id, int sel) {
    if (auto* combo = m_dialog.GetDlgItemAs<plat::ComboBox>(id)) combo->SetCurSel(sel);
}

// Any nonzero check state counts as checked, not only the value 1.
std::optional<bool> DialogLabelHost::IsChecked(int id) const {
    if (const auto* box = m_dialog.GetDlgItemAs<plat::CheckBox>(id)) return box->GetCheck() != 0;
    return std::nullopt;
}

void DialogLabelHost::SetChecked(int id, bool checked) {
    if (auto* box = m_dialog.GetDlgItemAs<plat::CheckBox>(id)) box->SetCheck(checked ? 1 : 0);
}

// Text is read from a control of any class, so only a missing id gives nullopt.
std::optional<std::string> DialogLabelHost::ControlText(int id) const {
    if (const plat::Control* ctl = m_dialog.GetDlgItem(id)) return ctl->GetWindowText();
    return std::nullopt;
}

void DialogLabelHost::EnableControl(int id, bool enable) {
    if (plat::Control* ctl = m_dialog.GetDlgItem(id)) ctl->EnableWindow(enable);
}

void DialogLabelHost::ShowControl(int id, bool show) {
    if (plat::Control* ctl = m_dialog.GetDlgItem(id)) ctl->ShowWindow(show);
}

void DialogLabelHost::SetButtonBitmap(int id, int bitmapId) {
    if (auto* button = m_dialog.GetDlgItemAs<plat::BitmapButton>(id)) button->SetBitmap(bitmapId);
}

void DialogLabelHost::SetButtonFaceColor(int id, std::uint32_t colorref) {
    if (auto* button = m_dialog.GetDlgItemAs<plat::Button>(id)) button->SetFaceColor(colorref);
}

void DialogLabelHost::SetSliderTicFreq(int id, int freq) {
    if (auto* bar = m_dialog.GetDlgItemAs<plat::TrackBar>(id)) bar->SetTicFreq(freq);
}

// True only when the id names a DoubleLabel; another control with the same id answers false.
bool DialogLabelHost::HasValueLabel(int id) const {
    return m_dialog.GetDlgItemAs<DoubleLabel>(id) != nullptr;
}

// The caption goes to the label's left part and SetLabelValue writes its right part, so the two
// can be updated separately.
void DialogLabelHost::SetLabelCaption(int id, std::string_view caption) {
    if (auto* label = m_dialog.GetDlgItemAs<DoubleLabel>(id)) label->SetLeftText(caption);
}

void DialogLabelHost::SetLabelValue(int id, std::string_view value) {
    if (auto* label = m_dialog.GetDlgItemAs<DoubleLabel>(id)) label->SetRightText(value);
}

void DialogLabelHost::SetControlText(int id, std::string_view text) {
    if (plat::Control* ctl = m_dialog.GetDlgItem(id)) ctl->SetWindowText(text);
}

void DialogLabelHost::RefillCombo(int id, std::span<const std::string_view> items) {
    auto* combo = m_dialog.GetDlgItemAs<plat::ComboBox>(id);
    // No combo (or a control of another class) leaves everything as it was.
    if (!combo) return;
    // The selected index is kept, not its text, so a refill with the items in another order keeps
    // the same position selected.
    const int sel = combo->GetCurSel();
    combo->ResetContent();
    for (std::string_view item : items) combo->AddString(item);
    combo->SetCurSel(sel);  // -1 or an index past the list leaves none selected
}
