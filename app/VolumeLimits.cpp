/*
 * Builds the device frame that carries the eight volume limits, holds the limit dialog's logic
 * apart from any window, and runs the command that opens that dialog and applies its result. The
 * command copies the shell's limits and hands the copy to the view's dialog. On OK, ApplyLimits
 * clamps the limits, stores them, queues the frame, lowers and re-ranges the master sliders and
 * writes the settings file. The dialog logic keeps its own copy of the limits: InitControls fills
 * every row once, and OnHScroll then keeps each slider, its value static and its paired limit in
 * step through LabelHost.
 */
#include "app/VolumeLimits.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "app/FrameQueue.h"
#include "app/LanguageSwitch.h"
#include "app/MainShell.h"
#include "app/MasterVolumeTables.h"
#include "app/MasterVolumes.h"
#include "app/ShellTexts.h"
#include "app/ShellView.h"
#include "link/FrameLayouts.h"
#include "pages/LabelHost.h"
#include "platform/WinDefs.h"
#include "res/ControlIds.h"

namespace {

// Turns an int index into a std::array subscript, with no range check; callers keep it within
// 0..kVolLimitCount-1.
constexpr std::size_t Idx(int i) { return static_cast<std::size_t>(i); }

// Limit index of dialog slider `sliderId`, or nullopt.
std::optional<int> LimitOfSlider(int sliderId) {
    // Linear search over the eight row ids; the first row whose slider id matches wins.
    for (int i = 0; i < kVolLimitCount; ++i)
        if (kVolLimitRowIds[i].slider == sliderId) return i;
    // Any other trackbar id ends here, so OnHScroll ignores it.
    return std::nullopt;
}

}  // namespace

BYTE* BuildVolumeLimitsCmd(BYTE* out, const VolLimits& limits) {
    namespace l = volume_limits_frame;
    InitSysFrame(out, LEN_SYS_VOLUME_LIMITS, SYS_VOLUME_LIMITS);
    for (std::size_t i = 0; i < l::kCount; ++i) {
        // Clamping first keeps every byte within 0..160, e.g. a limit of 64 gives 64*5/2 = 160,
        // and a limit of 7 gives 35/2 = 17 after integer truncation.
        const int pos = std::clamp(limits[i], 0, kVolLimitMax);
        out[l::kFirst + i] = static_cast<BYTE>(pos * 5 / 2);  // x 2.5, truncated
    }
    // Called last, after every level byte is written.
    SealFrame(out);
    return out;
}

// --- the dialog ---------------------------------------------------------------------------

VolLimitDialogLogic::VolLimitDialogLogic(LabelHost& controls, int lang, const VolLimits& limits)
    : m_controls(controls), m_nLanguage(texts::Lang(lang)), m_nVolLimit(ClampVolLimits(limits)) {}

// For each row, the range is set before the position so the position is not limited by whatever
// range the slider had before.
void VolLimitDialogLogic::InitControls() {
    for (int i = 0; i < kVolLimitCount; ++i) {
        const VolLimitRowIds& row = kVolLimitRowIds[i];
        m_controls.SetSliderRange(row.slider, 0, kVolLimitMax);
        m_controls.SetSliderPos(row.slider, m_nVolLimit[Idx(i)]);
        m_controls.SetControlText(row.value, std::to_string(m_nVolLimit[Idx(i)]));
        m_controls.SetControlText(row.caption, texts::Text(texts::kVolLimitCaptions[Idx(i)], m_nLanguage));
    }
    m_controls.SetControlText(plat::IDOK, texts::Text(texts::kOkCaption, m_nLanguage));
    m_controls.SetControlText(plat::IDCANCEL, texts::Text(texts::kCancelCaption, m_nLanguage));
}

std::string_view VolLimitDialogLogic::Title() const { return texts::Text(texts::kVolLimitTitle, m_nLanguage); }

// Updates the stored limit, the slider and its value static together; no clamping here, so callers
// pass a valid index and a position already in 0..kVolLimitMax.
void VolLimitDialogLogic::SetLimit(int index, int pos) {
    const VolLimitRowIds& row = kVolLimitRowIds[index];
    m_nVolLimit[Idx(index)] = pos;
    m_controls.SetSliderPos(row.slider, pos);
    m_controls.SetControlText(row.value, std::to_string(pos));
}

void VolLimitDialogLogic::OnHScroll(int sliderId, int pos) {
    const std::optional<int> index = LimitOfSlider(sliderId);
    if (!index) return;
    // Clamped because the position comes straight from the control notification.
    pos = std::clamp(pos, 0, kVolLimitMax);
    SetLimit(*index, pos);
    // Limits come in pairs: the start at an even index, its maximum next.
    const bool start = *index % 2 == 0;
    const int other = start ? *index + 1 : *index - 1;
    // For example, moving start index 2 to 40 while maximum 3 is 30 sets limit 3 to 40, and moving
    // maximum 3 to 10 while start 2 is 20 sets limit 2 to 10. Equal values leave the partner
    // alone.
    if (start ? pos > m_nVolLimit[Idx(other)] : pos < m_nVolLimit[Idx(other)]) SetLimit(other, pos);
}

// Example: left 20, width 100, widest 130, minLeft 5 gives lacking 30 and intoMargin clamp(15, 0,
// 30) = 15, so the result is {5, 130, 15}. If widest <= width, lacking is 0 and nothing changes;
// if left is already below minLeft, the clamp gives 0, so the whole lack becomes shift.
CaptionColumnFit FitCaptionColumn(int left, int width, int widest, int minLeft) {
    const int lacking = std::max(0, widest - width);
    const int intoMargin = std::clamp(left - minLeft, 0, lacking);
    return {left - intoMargin, width + lacking, lacking - intoMargin};
}

// --- the command ---------------------------------------------------------------------------

VolumeLimits::VolumeLimits(MainShell& shell) : ShellModule(shell) {
    // The lambda holds this, so the handler stays valid only as long as this module lives.
    m_shell.HandleCommand(ID_MENU_VOLUME_LIMIT, [this] { OnVolumeLimit(); });
}

void VolumeLimits::OnVolumeLimit() {
    // The dialog works on a copy, so Cancel leaves the shell's limits untouched.
    VolLimits limits = m_shell.m_nVolLimit;
    if (!m_shell.View().RunVolumeLimitDialog(m_shell.m_nLanguage, limits)) return;
    ApplyLimits(limits);
}

void VolumeLimits::ApplyLimits(const VolLimits& newLimits) {
    // Clamped again because ApplyLimits is public and may be called with values that never passed
    // through the dialog.
    const VolLimits limits = ClampVolLimits(newLimits);
    m_shell.m_nVolLimit = limits;

    // A zero-filled buffer of exactly the frame's length, which BuildVolumeLimitsCmd fills in
    // place.
    std::array<BYTE, LEN_SYS_VOLUME_LIMITS> frame{};
    m_shell.Queue().AddCmd(BuildVolumeLimitsCmd(frame.data(), limits));

    LabelHost& controls = m_shell.Controls();
    unsigned mask = 0;
    for (int i = 0; i < kMasterVolumeCount; ++i) {
        const int slider = MasterVolumeSliderIds[Idx(i)];
        // MasterVolumeEndLimit maps master index i to the index of the limit that is its maximum.
        const int end = limits[Idx(MasterVolumeEndLimit[Idx(i)])];
        const std::optional<int> pos = controls.SliderPos(slider);
        // Masters whose slider cannot be read are skipped, as are those already at or below their
        // new maximum.
        if (!pos || *pos <= end) continue;
        controls.SetSliderPos(slider, end);
        controls.SetControlText(MasterVolumeValueIds[Idx(i)], std::to_string(end));
        // Bit i stands for master i, so the mask holds at most 32 masters.
        mask |= 1u << i;
    }
    // The loop above has already lowered and relabelled every slider above its new maximum, so
    // each new range holds its slider's current position.
    for (int i = 0; i < kMasterVolumeCount; ++i)
        controls.SetSliderRange(MasterVolumeSliderIds[Idx(i)], 0, limits[Idx(MasterVolumeEndLimit[Idx(i)])]);
    // One timer covers all lowered sliders, and it is armed only if at least one slider moved.
    if (mask != 0) m_shell.Masters().ArmTimer(mask);
    // The write result is always passed on; ReportSettingsWrite decides what a failure shows.
    m_shell.Languages().ReportSettingsWrite(WriteVolLimits(limits, m_shell.m_strConfigPath));
}
