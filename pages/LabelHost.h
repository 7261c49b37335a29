// LabelHost: a channel page as the value-label formatters, the slider
// dispatch, the language labels, the page control tables, the frame
// builders and the preset section readers see it.
//
// The page (Page in the window layer) implements it over its real controls;
// tests implement it over plain maps. Every control is named by its dialog
// control id. A page that lacks a control answers "none" (nullopt / false)
// for it, and every setter on a missing control does nothing, so the callers
// can act "only where the page has the control" without knowing the page.
//
// All texts are UTF-8. Nothing here sends a device frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

struct PresetBandView;  // pages/PresetEq.h
enum class FilterSlot : unsigned char;  // pages/BandModel.h

class LabelHost {
public:
    virtual ~LabelHost() = default;

    // Position of trackbar `id`, or nullopt when the page has no such slider.
    virtual std::optional<int> SliderPos(int id) const = 0;
    // Moves trackbar `id` to `pos` (clamped to its range by the control),
    // redrawn, without a scroll notification.
    virtual void SetSliderPos(int id, int pos) = 0;
    // Range of trackbar `id` (lowest, highest position), or nullopt.
    virtual std::optional<std::pair<int, int>> SliderRange(int id) const = 0;
    // Sets the range of trackbar `id` to lo..hi (hi below lo counts as lo),
    // redrawn; the position is clamped into the new range, without a scroll
    // notification.
    virtual void SetSliderRange(int id, int lo, int hi) = 0;

    // Selected index of combo box `id` (-1 when none is selected), or
    // nullopt when the page has no such combo box.
    virtual std::optional<int> ComboSel(int id) const = 0;
    // Selects index `sel` of combo box `id`; -1 or an index past the list
    // selects none. The page is not notified.
    virtual void SetComboSel(int id, int sel) = 0;

    // Whether check box or radio button `id` is checked, or nullopt.
    virtual std::optional<bool> IsChecked(int id) const = 0;
    // Checks or unchecks check box or radio button `id`; the page is not
    // notified and other radio buttons are left as they are.
    virtual void SetChecked(int id, bool checked) = 0;

    // Window text of control `id` of any kind (a combo box: its selected
    // item), or nullopt when the page has no such control.
    virtual std::optional<std::string> ControlText(int id) const = 0;
    // Enables or disables control `id` of any kind.
    virtual void EnableControl(int id, bool enable) = 0;
    // Shows or hides control `id` of any kind.
    virtual void ShowControl(int id, bool show) = 0;
    // Shows picture `bitmapId` (res/BitmapIds.h, res/Bitmaps.h) on bitmap button `id`.
    virtual void SetButtonBitmap(int id, int bitmapId) = 0;
    // Face colour of push button `id` (a COLORREF: blue in the high byte).
    virtual void SetButtonFaceColor(int id, std::uint32_t colorref) = 0;

    // True when the page has a two-part value label of id `id`.
    virtual bool HasValueLabel(int id) const = 0;
    // Left (caption) and right (value) text of value label `id`.
    virtual void SetLabelCaption(int id, std::string_view caption) = 0;
    virtual void SetLabelValue(int id, std::string_view value) = 0;

    // Window text of control `id` of any kind (static, edit, button, value
    // label).
    virtual void SetControlText(int id, std::string_view text) = 0;

    // Empties combo box `id`, adds `items` in order and selects again the
    // index it had before (none stays none). The page is not notified.
    virtual void RefillCombo(int id, std::span<const std::string_view> items) = 0;

    // Row caption `row` (0 gain, 1 type, 2 frequency, 3 Q) of the band grid;
    // nothing while the grid does not exist.
    virtual void SetGridCaption(int row, std::string_view text) = 0;

    // Band model: frequency and type (EqFilterType) of slot 0, the high-pass
    // slot, and of the page's last slot (m_nBands - 1), the low-pass slot.
    virtual int HighPassFreq() const = 0;
    virtual void StoreHighPassSlot(int freqHz, int type) = 0;
    virtual void StoreLowPassSlot(int freqHz, int type) = 0;
    // Band model: `freqHz` as the frequency of filter slot `slot`; its type
    // and every other field stay as they are.
    virtual void StoreFilterFreq(FilterSlot slot, int freqHz) = 0;
    // The page's own high-pass caption in language `lang` (0..4), empty on
    // pages without one.
    virtual std::string_view HighPassCaption(int lang) const = 0;

    // Sends private message `msg` synchronously to the page's owner (the main
    // window); returns when the owner has handled it.
    virtual void SendToParent(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;

    // A tick mark every `freq` positions on trackbar `id`, redrawn.
    virtual void SetSliderTicFreq(int id, int freq) = 0;

    // Run-time band grid (nothing while it does not exist): the row captions
    // and group `group` (bands 6g+1 .. 6g+6 that exist, g = 0..5), or half
    // `half` (bands 1..6 for 0, bands 7 on for 1).
    virtual void ShowBandGroup(int group) = 0;
    virtual void ShowBandHalf(int half) = 0;
    // Middle band `band` after a preset load: its gain, frequency and Q edits
    // show the view's texts, its gain slider the view's position, its type
    // buttons `type` (which the page also stores as the band's type).
    // Nothing for a slot without band controls.
    virtual void ShowPresetBand(int band, const PresetBandView& view, int type) = 0;
};
