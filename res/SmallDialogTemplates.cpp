// Templates of the small dialogs: About box, connect, wait and volume limits.
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace {

using plat::BS_DEFPUSHBUTTON;
using plat::IDC_STATIC;
using plat::IDCANCEL;
using plat::IDOK;
using plat::SS_RIGHT;
using plat::WS_TABSTOP;
using res::CtlKind;
using res::CtlTemplate;
using res::DialogTemplate;

// The icon entry's last field, 128, is its image resource id. OK is the default push button, so
// Enter closes the box.
constexpr CtlTemplate kAbout[] = {
    {IDC_STATIC, CtlKind::Icon, 14, 14, 20, 20, "", 0, true, 128},
    {IDC_STATIC, CtlKind::Static, 42, 14, 114, 8, "1.0.0.1"},
    {IDOK, CtlKind::Button, 113, 41, 50, 14, "确定", BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// A status static over a progress bar that spans 7 to 258 of the dialog's 265 units.
constexpr CtlTemplate kConnect[] = {
    {IDC_CONNECT_STATUS, CtlKind::Static, 7, 7, 122, 9, "COM1"},
    {IDC_CONNECT_PROGRESS, CtlKind::ProgressBar, 7, 21, 251, 14, ""},
};

// The progress bar is listed before its caption, though it sits below it (y 18 against 7).
constexpr CtlTemplate kWait[] = {
    {IDC_WAIT_PROGRESS, CtlKind::ProgressBar, 7, 18, 250, 14, ""},
    {IDC_STATIC, CtlKind::Static, 95, 7, 44, 8, "Please Wait"},
};

// One row per limit (res/ControlIds.h): caption static, horizontal slider,
// value static.
constexpr int kRowY[kVolLimitCount] = {16, 35, 54, 73, 92, 111, 132, 153};
// `row` must be below kVolLimitCount. The 12-unit slider starts two units above the row's 8-unit
// text, so row 6 puts it at y 130.
constexpr CtlTemplate VolSlider(int row) {
    return {kVolLimitRowIds[row].slider, CtlKind::TrackBar, 108, kRowY[row] - 2, 113, 12, "",
            plat::TBS_NOTICKS | WS_TABSTOP};
}
// Right-aligned caption ending at x 105, just left of the slider at 108.
constexpr CtlTemplate VolCaption(int row, const char* text) {
    return {kVolLimitRowIds[row].caption, CtlKind::Static, 16, kRowY[row], 89, 8, text, SS_RIGHT};
}
// Value static right of the slider, which ends at 108+113=221.
constexpr CtlTemplate VolValue(int row) {
    return {kVolLimitRowIds[row].value, CtlKind::Static, 243, kRowY[row], 28, 8, "0"};
}

// Each of the eight limits is a row of caption, slider and value. OK and Cancel sit below the last
// row at y 153.
constexpr CtlTemplate kVolLimit[] = {
    VolCaption(0, "音乐起始音量:"),   VolSlider(0), VolValue(0),
    VolCaption(1, "音乐最大音量:"),   VolSlider(1), VolValue(1),
    VolCaption(2, "话筒起始音量:"),   VolSlider(2), VolValue(2),
    VolCaption(3, "话筒最大音量:"),   VolSlider(3), VolValue(3),
    VolCaption(4, "效果起始音量:"),   VolSlider(4), VolValue(4),
    VolCaption(5, "效果最大音量:"),   VolSlider(5), VolValue(5),
    VolCaption(6, "直达音起始音量:"), VolSlider(6), VolValue(6),
    VolCaption(7, "直达音最大音量:"), VolSlider(7), VolValue(7),
    {IDOK, CtlKind::Button, 69, 180, 50, 14, "确定", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, CtlKind::Button, 159, 179, 50, 14, "取消", WS_TABSTOP},
};

// Only About and the limits dialog have a caption. The connect dialog has just a border, and the
// wait dialog has no style bits.
const bool kRegistered[] = {
    res::RegisterDialogTemplate({res::IDD_ABOUTBOX, 170, 62, "About", "MS Shell Dlg", 9,
                                 plat::DS_CAPTION | plat::DS_SYSMENU, kAbout}),
    res::RegisterDialogTemplate(
        {res::IDD_UART_CONNECT, 265, 42, "", "MS Shell Dlg", 8, plat::WS_BORDER, kConnect}),
    res::RegisterDialogTemplate({res::IDD_PAGE_WAIT, 264, 39, "", "MS Shell Dlg", 8, 0, kWait}),
    res::RegisterDialogTemplate({res::IDD_VOL_LIMIT, 278, 213, "音量限制", "MS Shell Dlg", 8,
                                 plat::DS_CAPTION | plat::DS_SYSMENU, kVolLimit}),
};

}  // namespace
