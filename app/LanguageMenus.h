// The menus of the five interface languages: menu IDR_MENU_LANGUAGE + lang
// (res/Menus.h, 153..157) holds every command of the main window, captioned
// in language lang, with the item of lang itself checked. Qt-free.
#pragma once

#include <array>

#include "res/ControlIds.h"
#include "res/LangText.h"

// The language commands, in language order (0 zh .. 4 id).
inline constexpr std::array<int, texts::kLanguageCount> kLanguageCommands = {
    ID_LANG_CHINESE, ID_LANG_ENGLISH, ID_LANG_THAI, ID_LANG_VIETNAMESE, ID_LANG_INDONESIAN};

// The menu id of language `lang` (clamped with texts::Lang).
int LanguageMenuId(int lang);

// Registers the five language menus with the platform's menu registry
// (plat::RegisterMenuTemplate). Safe to call more than once and from any
// number of windows; the first call registers, later calls do nothing.
void RegisterLanguageMenus();
