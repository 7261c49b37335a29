/*
 * Builds one menu per interface language from the shared text tables and registers each with the
 * platform under LanguageMenuId(lang). Each language's popups point into that language's own item
 * arrays, so the arrays must stay in place for as long as the registry uses them.
 */
#include "app/LanguageMenus.h"

#include <cstddef>

#include "app/ShellTexts.h"
#include "platform/DialogTemplate.h"
#include "res/Menus.h"

namespace {

using plat::MenuItem;
using plat::MenuPopup;

// One language's menu tables; they must live as long as the registry.
struct LanguageMenu {
    std::array<MenuItem, texts::kFileMenuItems.size()> file;
    std::array<MenuItem, texts::kLanguageMenuItems.size()> language;
    std::array<MenuItem, texts::kOperationMenuItems.size()> operation;
    std::array<MenuPopup, texts::kMenuPopupCaptions.size()> popups;
};

template <std::size_t N>
void FillItems(std::array<MenuItem, N>& out, const std::array<texts::MenuTextRow, N>& rows, int lang) {
    for (std::size_t i = 0; i < N; ++i) {
        const texts::MenuTextRow& row = rows[i];
        // An item is checked only if its non-zero id equals the command of the language being
        // filled, so only one language entry per menu is ticked.
        out[i] = {texts::Text(row.row, lang), row.id,
                  row.id != 0 && row.id == kLanguageCommands[static_cast<std::size_t>(lang)]};
    }
}

// Fills `menus` in place: each popup's span points into its own menu.
void FillMenus(std::array<LanguageMenu, texts::kLanguageCount>& menus) {
    for (int lang = 0; lang < texts::kLanguageCount; ++lang) {
        LanguageMenu& m = menus[static_cast<std::size_t>(lang)];
        FillItems(m.file, texts::kFileMenuItems, lang);
        FillItems(m.language, texts::kLanguageMenuItems, lang);
        FillItems(m.operation, texts::kOperationMenuItems, lang);
        // Each popup refers to this menu's own arrays, so `m` must not move after this point.
        m.popups = {{{texts::Text(texts::kMenuPopupCaptions[0], lang), m.file},
                     {texts::Text(texts::kMenuPopupCaptions[1], lang), m.language},
                     {texts::Text(texts::kMenuPopupCaptions[2], lang), m.operation}}};
    }
}

}  // namespace

// Out-of-range values are clamped by texts::Lang first, so the id always falls within the
// registered range.
int LanguageMenuId(int lang) { return res::IDR_MENU_LANGUAGE + texts::Lang(lang); }

void RegisterLanguageMenus() {
    // Built and registered once, on first use (thread-safe static).
    static const bool registered = [] {
        // Static storage keeps the arrays that the popups point into alive for as long as the
        // registry holds them.
        static std::array<LanguageMenu, texts::kLanguageCount> menus{};
        FillMenus(menus);
        for (int lang = 0; lang < texts::kLanguageCount; ++lang)
            plat::RegisterMenuTemplate({LanguageMenuId(lang), menus[static_cast<std::size_t>(lang)].popups});
        return true;
    }();
    (void)registered;
}
