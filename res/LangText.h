// The five interface languages and the text row type every layer from the
// device link up uses to show a text in the user's language. Pure data;
// Qt-free.
//
// A TextRow holds one text in the five languages, in the language order of
// the program: 0 Chinese, 1 English, 2 Thai, 3 Vietnamese, 4 Indonesian. All
// texts are UTF-8. Code that shows a text picks the row and calls
// Text(row, lang). Each row is declared once, in the texts module of the
// layer that shows it (link/LinkTexts.h, pages/PageTexts.h, ...).
//
// Lang() is the single guard on a language index: any value outside 0..4
// becomes 0 (Chinese), so no table is ever indexed out of range.
#pragma once

#include <array>
#include <cstdint>

namespace texts {

inline constexpr int kLanguageCount = 5;

// The language index that tables may be indexed with: `lang` when it is
// 0..4, else 0.
constexpr int Lang(int lang) { return (lang >= 0 && lang < kLanguageCount) ? lang : 0; }

struct TextRow {
    std::array<const char*, kLanguageCount> t;
};

// The row's text for `lang` (clamped with Lang); never null.
constexpr const char* Text(const TextRow& row, int lang) { return row.t[Lang(lang)]; }

// The language id (LANGID) of each language, indexed like the rows: message
// boxes and menus are shown in it.
inline constexpr std::array<std::uint16_t, kLanguageCount> kLanguageIds = {
    0x0804, 0x0409, 0x041E, 0x042A, 0x0421};

// The language id of `lang` (clamped with Lang): what every message box of
// the program is given, so its buttons speak the interface language.
constexpr unsigned LanguageId(int lang) { return kLanguageIds[static_cast<std::size_t>(Lang(lang))]; }

}  // namespace texts
