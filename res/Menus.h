// Menu resources of the main window, looked up by id with
// plat::FindMenuTemplate.
//
// IDR_MENU_LANGUAGE + lang (153..157) is the menu of interface language
// lang (0 zh .. 4 id). Until a language's menu is registered the main window
// shows IDR_MENU_COMMANDS: every command of the window with English
// captions.
#pragma once

#include "platform/DialogTemplate.h"

namespace res {

inline constexpr int IDR_MENU_COMMANDS = 152;
inline constexpr int IDR_MENU_LANGUAGE = 153;

}  // namespace res
