// The main window's own texts in the five interface languages (rows of
// res/LangText.h): tab captions, button and static captions, master slider
// captions, the effect-group names, the menus of the five languages, the
// volume-limit dialog and the shell's message boxes. Declared once here; the
// language switch, the menus, the dialogs and the boxes show them. Pure
// data; Qt-free.
#pragma once

#include <array>

#include "pages/PageKind.h"
#include "platform/SerialPort.h"
#include "res/LangText.h"

namespace texts {

// Tab strip 1000, tabs 0..6 (Music, Mic, Mic2, Effect, MainL, MainR, Bass).
extern const std::array<TextRow, kPageCount> kTabCaptions;

extern const TextRow kSaveCaption;         // button 1434
extern const TextRow kLoadCaption;         // button 1435
extern const TextRow kDspUsageCaption;     // static 1616
extern const TextRow kMemoryUsageCaption;  // static 1618
extern const TextRow kEqResetCaption;      // button 1364

// Captions of the master sliders: statics 1365 (mic 1), 1525 (mic 2), 1366
// (effect), 1367 (music), 1467 (direct), in this order.
struct MasterCaption {
    int id;
    TextRow row;
};
extern const std::array<MasterCaption, 5> kMasterCaptions;

// The About entry of the system menu (the same in every language).
inline constexpr const char* kAboutMenuText = "关于 QZ7140(&A)...";

// Message box text when the firmware loader cannot be started.
extern const TextRow kLoaderStartFailed;

// Effect group k (1..16) of combo 1433 is this prefix followed by k.
extern const TextRow kEffectGroupPrefix;

// --- menus (app/LanguageMenus.h) ------------------------------------------------
// A menu item: command `id` with its caption; id 0 is a separator.
struct MenuTextRow {
    int id;
    TextRow row;
};
// The three popups File, Language and Operation, with their items in order.
extern const std::array<TextRow, 3> kMenuPopupCaptions;
extern const std::array<MenuTextRow, 6> kFileMenuItems;
extern const std::array<MenuTextRow, 5> kLanguageMenuItems;  // language order
extern const std::array<MenuTextRow, 3> kOperationMenuItems;

// --- volume-limit dialog (template 212) ----------------------------------------------
extern const TextRow kVolLimitTitle;
// Caption static of each limit, by limit index (VolLimitIndex).
extern const std::array<TextRow, 8> kVolLimitCaptions;
extern const TextRow kOkCaption;      // button IDOK
extern const TextRow kCancelCaption;  // button IDCANCEL

// Message box when ".\config.ini" could not be written: the settings last
// only until the program ends.
extern const TextRow kSettingsNotSaved;
// The same when the settings file cannot even be read.
extern const TextRow kSettingsNotRead;

// --- a port refused at a connect from the menu (app/ReplyDispatcher.h) --------------
// The message's first line: %1 the port's name ("COM3"), %2 its device path,
// %3 the reason (the reason's `why`, or the system's error text).
extern const TextRow kPortRefusedLead;
// The reason of a refusal and what the user can do about it. An empty
// `why` (any other failure) leaves the system's own error text in its
// place.
struct PortRefusedRow {
    plat::PortOpenResult reason;
    TextRow why;
    TextRow advice;
};
extern const std::array<PortRefusedRow, 4> kPortRefusedRows;
// What to do about a permission where the device's group may read and
// write it (PortRefusal::group): %1 that group. Otherwise the
// NoPermission row's advice stands: the administrator must give access.
extern const TextRow kPortJoinGroupAdvice;

}  // namespace texts
