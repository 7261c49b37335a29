// VolumeLimits: the volume-limit command (32899): the limit dialog, the
// limits frame, the master slider ranges and the limits kept in
// ".\config.ini".
//
// Each of the four level groups (music, microphones, effect, direct sound)
// has a start and a maximum position on the master sliders' 0..64 scale
// (m_nVolLimit, order VolLimitIndex). The maxima bound the master sliders at
// once; the starts place them at the next program start.
//
// A module of the main window's core (app/ShellModule.h); the dialog's
// logic (VolLimitDialogLogic) is here too, so the window's CVolLimit only
// binds its controls.
#pragma once

#include <string_view>

#include "app/ShellModule.h"
#include "app/StartConfig.h"
#include "link/DeviceFrame.h"

class LabelHost;

// Fills `out` (LEN_SYS_VOLUME_LIMITS bytes) with the SYS_VOLUME_LIMITS
// frame: A5 0D F9 2C, for each limit in index order its device level (the
// limit x 2.5, truncated toward zero; limits clamped into 0..64 first, so
// each level is 0..160), checksum. Returns `out`.
BYTE* BuildVolumeLimitsCmd(BYTE* out, const VolLimits& limits);

// The volume-limit dialog without its window: eight sliders 0..64 with
// their "%d" value statics and captions (kVolLimitRowIds), OK and Cancel.
// A start slider never stands above its maximum: moving either one past the
// other drags the other along.
class VolLimitDialogLogic {
public:
    // `controls` are the dialog's controls by id; `limits` the values shown
    // at start (clamped into 0..64, each start at most its maximum).
    VolLimitDialogLogic(LabelHost& controls, int lang, const VolLimits& limits);

    // In limit index order: slider range 0..64, position the limit, value
    // static "%d" of it, caption in the language; then the OK and Cancel
    // texts. The window's caption is Title().
    void InitControls();
    std::string_view Title() const;

    // Slider `sliderId` moved to `pos`: its value static and limit; then a
    // start above its maximum moves the maximum up to it, a maximum below
    // its start moves the start down to it. Other ids do nothing.
    void OnHScroll(int sliderId, int pos);

    // The values the dialog shows now.
    const VolLimits& Limits() const { return m_nVolLimit; }

private:
    void SetLimit(int index, int pos);

    LabelHost& m_controls;
    int m_nLanguage;
    VolLimits m_nVolLimit;
};

// The caption column of the limit dialog made wide enough for captions of
// `widest` pixels (the template's column, `left` and `width`, fits the
// English captions only): the column first grows to the left, down to
// `minLeft`; what still lacks is `shift`, by which every other control moves
// right and the dialog widens. A column wide enough stays as it is.
struct CaptionColumnFit {
    int left;
    int width;
    int shift;
};
CaptionColumnFit FitCaptionColumn(int left, int width, int widest, int minLeft);

class VolumeLimits final : public ShellModule {
public:
    explicit VolumeLimits(MainShell& shell);

    // Command 32899: the dialog over the interface language and a copy of
    // m_nVolLimit; on OK ApplyLimits with its values, on Cancel nothing.
    void OnVolumeLimit();

    // New limits (clamped as ClampVolLimits does): m_nVolLimit; the limits
    // frame queued; each master slider above its new maximum set to it with
    // its value label, and then sent by one IDT_MASTER_VOLUME timer carrying
    // the mask of the lowered sliders (150 ms); every master range 0 .. its
    // maximum; the eight keys written to the settings file (a failed write
    // is reported through LanguageSwitch::ReportSettingsWrite).
    void ApplyLimits(const VolLimits& limits);
};
