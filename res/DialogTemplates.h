// Dialog templates as data, looked up by template id.
//
// A template gives the dialog's size in dialog units, caption, font and
// style, and its controls in creation order: id, kind, rectangle in dialog
// units, initial text, style bits (platform/WinDefs.h), visibility and, for
// icons and bitmap buttons, the picture id. The window layer
// (platform/Dialog.h) builds a dialog from it; nothing here knows about
// windows. Qt-free.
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

#include <cstdint>
#include <span>

#include "platform/WinDefs.h"

namespace res {

enum class CtlKind : std::uint8_t {
    Static,           // text
    Icon,             // picture `image`
    GroupBox,         // frame with optional caption
    Button,           // push button (BS_DEFPUSHBUTTON: the default one)
    CheckBox,
    RadioButton,
    BitmapButton,     // push button showing picture `image`
    OwnerDrawButton,  // a button its owner paints (bound to a custom control)
    Edit,             // single-line text entry
    RichEdit,         // multi-line read-only log text
    ComboBox,         // drop-down list
    TrackBar,         // slider (horizontal unless TBS_VERT)
    ProgressBar,
    TabCtrl,
};

struct CtlTemplate {
    int id = plat::IDC_STATIC;
    CtlKind kind = CtlKind::Static;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    const char* text = "";  // UTF-8; never null in a table
    plat::Style style = 0;
    bool visible = true;
    int image = 0;  // picture id of Icon and BitmapButton; 0 for none
};

struct DialogTemplate {
    int id = 0;
    int cx = 0;  // client size in dialog units
    int cy = 0;
    const char* caption = "";
    const char* fontFace = "MS Shell Dlg";
    int fontPoints = 8;
    plat::Style style = 0;  // DS_* / WS_* bits
    std::span<const CtlTemplate> controls;
};

// Adds `tmpl` (whose tables must live for the whole program) under its id.
// Returns false, and keeps the first one, when the id is already taken.
bool RegisterDialogTemplate(const DialogTemplate& tmpl);

// The template registered under `id`, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

// The control of `tmpl` with `id` (the first one), or nullptr. IDC_STATIC
// controls are never found by id.
const CtlTemplate* FindControl(const DialogTemplate& tmpl, int id);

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
