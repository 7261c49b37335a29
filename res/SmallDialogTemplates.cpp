// Templates of the small dialogs: About box, connect, wait and volume limits.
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

constexpr CtlTemplate kAbout[] = {
    {IDC_STATIC, CtlKind::Icon, 14, 14, 20, 20, "", 0, true, 128},
    {IDC_STATIC, CtlKind::Static, 42, 14, 114, 8, "1.0.0.1"},
    {IDOK, CtlKind::Button, 113, 41, 50, 14, "确定", BS_DEFPUSHBUTTON | WS_TABSTOP},
};

constexpr CtlTemplate kConnect[] = {
    {1006, CtlKind::Static, 7, 7, 122, 9, "COM1"},
    {1437, CtlKind::ProgressBar, 7, 21, 251, 14, ""},
};

constexpr CtlTemplate kWait[] = {
    {1440, CtlKind::ProgressBar, 7, 18, 250, 14, ""},
    {IDC_STATIC, CtlKind::Static, 95, 7, 44, 8, "Please Wait"},
};

// One row per limit: caption static, horizontal slider, value static.
constexpr int kRowY[8] = {16, 35, 54, 73, 92, 111, 132, 153};
constexpr CtlTemplate VolSlider(int row, int slider) {
    return {slider, CtlKind::TrackBar, 108, kRowY[row] - 2, 113, 12, "", plat::TBS_NOTICKS | WS_TABSTOP};
}
constexpr CtlTemplate VolCaption(int row, int caption, const char* text) {
    return {caption, CtlKind::Static, 16, kRowY[row], 89, 8, text, SS_RIGHT};
}
constexpr CtlTemplate VolValue(int row, int value) {
    return {value, CtlKind::Static, 243, kRowY[row], 28, 8, "0"};
}

constexpr CtlTemplate kVolLimit[] = {
    VolCaption(0, 1453, "音乐起始音量:"), VolSlider(0, 1001), VolValue(0, 1459),
    VolCaption(1, 1456, "音乐最大音量:"), VolSlider(1, 1004), VolValue(1, 1462),
    VolCaption(2, 1458, "话筒起始音量:"), VolSlider(2, 1003), VolValue(2, 1460),
    VolCaption(3, 1454, "话筒最大音量:"), VolSlider(3, 1002), VolValue(3, 1461),
    VolCaption(4, 1455, "效果起始音量:"), VolSlider(4, 1005), VolValue(4, 1463),
    VolCaption(5, 1457, "效果最大音量:"), VolSlider(5, 1006), VolValue(5, 1464),
    VolCaption(6, 1468, "直达音起始音量:"), VolSlider(6, 1469), VolValue(6, 1470),
    VolCaption(7, 1471, "直达音最大音量:"), VolSlider(7, 1472), VolValue(7, 1473),
    {IDOK, CtlKind::Button, 69, 180, 50, 14, "确定", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, CtlKind::Button, 159, 179, 50, 14, "取消", WS_TABSTOP},
};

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
