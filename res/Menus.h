// Menu resources of the main window, looked up by id with
// plat::FindMenuTemplate.
//
// IDR_MENU_LANGUAGE + lang (153..157) is the menu of interface language
// lang (0 zh .. 4 id); the main window's core registers them from its
// language texts (app/LanguageMenus.h). IDR_MENU_COMMANDS holds every
// command of the window with English captions, for a window without the
// language menus.
#pragma once

#include "platform/DialogTemplate.h"

namespace res {

inline constexpr int IDR_MENU_COMMANDS = 152;
inline constexpr int IDR_MENU_LANGUAGE = 153;

}  // namespace res
