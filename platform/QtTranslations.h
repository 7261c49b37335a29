// Qt's own texts in the interface language: the file dialogs, the questions
// they ask, and the standard buttons and menus of Qt's widgets.
//
// Qt's translations come from the system (Debian: qt6-translations-l10n).
// Here they exist for Chinese only of the program's five languages; for
// English, Thai, Vietnamese and Indonesian Qt's texts stay English.
#pragma once

namespace plat {

// Installs Qt's translation for the language of `langId` (the language ids
// of MessageBox.h), in place of the one installed before. Answers true when
// a translation was found and installed; false (Qt's texts English) for
// English, for a language without a translation here, for an unknown id or
// without an application object. GUI thread.
bool UseQtTranslations(int langId);

}  // namespace plat
