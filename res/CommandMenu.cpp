// The main window's command menu with English captions (IDR_MENU_COMMANDS).
#include "res/ControlIds.h"
#include "res/Menus.h"

namespace {

using plat::MenuItem;
using plat::MenuPopup;

// Each entry pairs a caption, whose &-marked letter is its menu mnemonic, with the command id the
// menu sends when the entry is chosen.
constexpr MenuItem kFile[] = {
    {"Import(&O)", ID_FILE_IMPORT}, {"Export(&S)", ID_FILE_EXPORT}, {},
    {"Connect(&C)", ID_MENU_CONNECT}, {}, {"Exit(E)", ID_MENU_EXIT},
};
// Listed in the program's language order (zh, en, th, vi, id), the same order as ID_LANG_* and the
// TextRow columns.
constexpr MenuItem kLanguage[] = {
    {"Chinese(&C)", ID_LANG_CHINESE}, {"English(&E)", ID_LANG_ENGLISH}, {"Thai(&T)", ID_LANG_THAI},
    {"Vietnamese(&V)", ID_LANG_VIETNAMESE}, {"Indonesian(&I)", ID_LANG_INDONESIAN},
};
constexpr MenuItem kOperation[] = {
    {"Reset Factory(&R)", ID_MENU_RESET_FACTORY},
    {"DSP Update(&U)", ID_MENU_DSP_UPDATE},
    {"Volume Limit(&L)", ID_MENU_VOLUME_LIMIT},
};
constexpr MenuPopup kPopups[] = {
    {"File(&F)", kFile}, {"Language(&L)", kLanguage}, {"Operation(&O)", kOperation}};

// The namespace-scope initializer registers the menu during static initialization; the bool is
// never read.
const bool kRegistered = plat::RegisterMenuTemplate({res::IDR_MENU_COMMANDS, kPopups});

}  // namespace
