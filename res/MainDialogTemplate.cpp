// Template of the main window: master sliders across the top, the effect
// group, Save and Load, the connection indicator, the tab strip over the
// pages, the response graph, EQ RESET and EQ PASS, and the usage statics.
// The texts of the captions and buttons are replaced at start by the
// language switch.
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace {

using plat::CBS_DROPDOWNLIST;
using plat::SS_CENTER;
using plat::SS_RIGHT;
using plat::TBS_NOTICKS;
using plat::WS_DISABLED;
using plat::WS_TABSTOP;
using res::CtlKind;
using res::CtlTemplate;

// Trackbar style shared by all five master sliders: no tick marks, and reachable with Tab.
constexpr plat::Style kSlider = TBS_NOTICKS | WS_TABSTOP;

// Each entry gives id, kind, x, y, width and height in dialog units, then the initial text and
// style. Each master level is a row of three: a right-aligned caption, a slider and a centered
// value static. For music the caption ends at 4+36=40, the slider covers 43..93 and the value sits
// at 96. The combo's height of 109 includes its dropped-down list. The indicator is disabled, so
// it shows state but takes no clicks. The tab strip spans y 25..167, the owner-drawn graph
// 173..318, and the EQ buttons and usage statics share the bottom row.
constexpr CtlTemplate kMain[] = {
    {IDC_MAIN_MUSIC_LEVEL_CAPTION, CtlKind::Static, 4, 9, 36, 8, "音乐", SS_RIGHT},
    {IDC_MAIN_MUSIC_LEVEL, CtlKind::TrackBar, 43, 9, 50, 8, "", kSlider},
    {IDC_MAIN_MUSIC_LEVEL_VALUE, CtlKind::Static, 96, 8, 9, 8, "0", SS_CENTER},
    {IDC_MAIN_MIC1_LEVEL_CAPTION, CtlKind::Static, 113, 9, 36, 8, "麦克风1", SS_RIGHT},
    {IDC_MAIN_MIC1_LEVEL, CtlKind::TrackBar, 152, 9, 50, 8, "", kSlider},
    {IDC_MAIN_MIC1_LEVEL_VALUE, CtlKind::Static, 205, 8, 9, 8, "0", SS_CENTER},
    {IDC_MAIN_MIC2_LEVEL_CAPTION, CtlKind::Static, 218, 9, 36, 8, "麦克风2", SS_RIGHT},
    {IDC_MAIN_MIC2_LEVEL, CtlKind::TrackBar, 257, 9, 50, 8, "", kSlider},
    {IDC_MAIN_MIC2_LEVEL_VALUE, CtlKind::Static, 311, 8, 9, 8, "0", SS_CENTER},
    {IDC_MAIN_EFFECT_LEVEL_CAPTION, CtlKind::Static, 321, 9, 36, 8, "效果", SS_RIGHT},
    {IDC_MAIN_EFFECT_LEVEL, CtlKind::TrackBar, 361, 9, 50, 8, "", kSlider},
    {IDC_MAIN_EFFECT_LEVEL_VALUE, CtlKind::Static, 414, 8, 9, 8, "0", SS_CENTER},
    {IDC_MAIN_DIRECT_LEVEL_CAPTION, CtlKind::Static, 429, 9, 37, 8, "直达音", SS_RIGHT},
    {IDC_MAIN_DIRECT_LEVEL, CtlKind::TrackBar, 466, 9, 50, 8, "", kSlider},
    {IDC_MAIN_DIRECT_LEVEL_VALUE, CtlKind::Static, 519, 8, 9, 8, "0", SS_CENTER},
    {IDC_MAIN_EFFECT_GROUP, CtlKind::ComboBox, 546, 8, 50, 109, "", CBS_DROPDOWNLIST | WS_TABSTOP},
    {IDC_MAIN_SAVE, CtlKind::Button, 599, 8, 31, 12, "Button1", WS_TABSTOP},
    {IDC_MAIN_LOAD, CtlKind::Button, 633, 8, 31, 12, "Button2", WS_TABSTOP},
    {IDC_MAIN_INDICATOR, CtlKind::BitmapButton, 667, 8, 31, 14, "", WS_DISABLED},
    {IDC_MAIN_TAB, CtlKind::TabCtrl, 6, 25, 709, 142, "",
     plat::TCS_FIXEDWIDTH | plat::TCS_MULTILINE | WS_TABSTOP},
    {IDC_MAIN_GRAPH, CtlKind::OwnerDrawButton, 5, 173, 711, 145, ""},
    {IDC_MAIN_EQ_RESET, CtlKind::Button, 5, 320, 49, 12, "EQ 重置", WS_TABSTOP},
    {IDC_MAIN_EQ_PASS, CtlKind::Button, 57, 320, 33, 12, "EQ PASS", WS_TABSTOP},
    {IDC_MAIN_DSP_USAGE_CAPTION, CtlKind::Static, 523, 322, 65, 8, "DSP占用率:", SS_RIGHT},
    {IDC_MAIN_DSP_USAGE, CtlKind::Static, 594, 322, 20, 8, "0%"},
    {IDC_MAIN_MEMORY_USAGE_CAPTION, CtlKind::Static, 622, 322, 65, 8, "内存占用率:", SS_RIGHT},
    {IDC_MAIN_MEMORY_USAGE, CtlKind::Static, 692, 322, 20, 8, "0%"},
};

// Registers the template while this file's namespace-scope variables are initialized; the bool
// only gives the call a place to run. The 726 by 335 window uses a 10-point font and has a
// caption, a system menu and a minimize box, but no maximize or resize style.
const bool kRegistered = res::RegisterDialogTemplate(
    {res::IDD_MAIN, 726, 335, "QZ7140 karaoke 1.71", "MS Shell Dlg", 10,
     plat::DS_CAPTION | plat::DS_SYSMENU | plat::DS_MINIMIZEBOX, kMain});

}  // namespace
