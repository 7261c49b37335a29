// Dialog templates as data, looked up by template id.
//
// The template types and the registry are the platform's
// (platform/DialogTemplate.h); res holds the tables and names them here as
// res::CtlTemplate and so on.
//
// Adding templates: write one file in res/ per template (or group), add it
// to the kres sources in res/CMakeLists.txt, and register its table once:
//
//   namespace {
//   constexpr res::CtlTemplate kControls[] = {
//       {1006, res::CtlKind::Static, 7, 7, 122, 9, "COM1"},
//       ...
//   };
//   const bool kRegistered = res::RegisterDialogTemplate(
//       {189, 265, 42, "", "MS Shell Dlg", 8, plat::WS_BORDER, kControls});
//   }  // namespace
//
// kres is linked whole into every program, so a file's registration always
// runs before main(). A second registration of the same id is refused.
#pragma once

#include "platform/DialogTemplate.h"

namespace res {

using plat::CtlKind;
using plat::CtlTemplate;
using plat::DialogTemplate;
using plat::FindControl;
using plat::FindDialogTemplate;
using plat::RegisterDialogTemplate;

// Template ids of the small dialogs registered in res/.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_UART_CONNECT = 189;
inline constexpr int IDD_PAGE_WAIT = 197;
inline constexpr int IDD_VOL_LIMIT = 212;

// Template ids of the main window and of the pages it creates, in tab order
// (the set-up page has no tab).
inline constexpr int IDD_MAIN = 102;
inline constexpr int IDD_PAGE_MUSIC = 130;
inline constexpr int IDD_PAGE_MIC = 129;
inline constexpr int IDD_PAGE_MIC2 = 216;
inline constexpr int IDD_PAGE_EFFECT = 131;
inline constexpr int IDD_PAGE_MAINOUT = 132;
inline constexpr int IDD_PAGE_MAINOUT2 = 218;
inline constexpr int IDD_PAGE_BASSOUT = 135;
inline constexpr int IDD_PAGE_SETUP = 136;

}  // namespace res
