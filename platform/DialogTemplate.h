// Dialog templates: the data a dialog is built from, and the registry that
// finds them by template id.
//
// A template gives the dialog's size in dialog units, caption, font and
// style, and its controls in creation order: id, kind, rectangle in dialog
// units, initial text, style bits (platform/WinDefs.h), visibility and, for
// icons and bitmap buttons, the picture id. The window layer
// (platform/Dialog.h) builds a dialog from it; nothing here knows about
// windows. Qt-free. The templates themselves are data in res/
// (res/DialogTemplates.h), which registers them before main().
#pragma once

#include <cstdint>
#include <span>

#include "platform/WinDefs.h"

namespace plat {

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
    int id = IDC_STATIC;
    CtlKind kind = CtlKind::Static;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    const char* text = "";  // UTF-8; never null in a table
    Style style = 0;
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
    Style style = 0;  // DS_* / WS_* bits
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

// ---- Menus --------------------------------------------------------------------
// A menu bar of popups, each a list of command items. In a text "&" marks
// the access key. An item with id 0 is a separator.
struct MenuItem {
    const char* text = "";  // UTF-8
    int id = 0;             // command id sent to the window's OnCommand
    bool checked = false;
};

struct MenuPopup {
    const char* text = "";
    std::span<const MenuItem> items;
};

struct MenuTemplate {
    int id = 0;
    std::span<const MenuPopup> popups;
};

// Adds `menu` (whose tables must live for the whole program) under its id;
// false, keeping the first one, when the id is taken.
bool RegisterMenuTemplate(const MenuTemplate& menu);

// The menu registered under `id`, or nullptr.
const MenuTemplate* FindMenuTemplate(int id);

}  // namespace plat
