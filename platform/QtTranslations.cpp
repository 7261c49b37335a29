/*
 * Replaces Qt's installed qtbase translation with the one for a program language id. The id is
 * looked up in a fixed id-to-locale table, and the translation is loaded from Qt's translations
 * folder.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <array>

namespace plat {
namespace {

struct LanguageLocale {
    int langId;
    const char* locale;
};
constexpr std::array kLocales = {
    LanguageLocale{0x0804, "zh_CN"}, LanguageLocale{0x0409, "en_US"}, LanguageLocale{0x041E, "th_TH"},
    LanguageLocale{0x042A, "vi_VN"}, LanguageLocale{0x0421, "id_ID"},
};

// Owned by the application object, so it never outlives it.
QPointer<QTranslator> g_qtTranslator;

}  // namespace

bool UseQtTranslations(int langId) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // The old translator is removed even when the new one then fails, which leaves Qt's texts
    // untranslated.
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator.data();
    }
    const char* locale = nullptr;
    for (const LanguageLocale& l : kLocales)
        if (l.langId == langId) locale = l.locale;
    if (!locale) return false;
    // Parented to the application object, which deletes it; the QPointer then reads null.
    auto* translator = new QTranslator(app);
    if (!translator->load(QLocale(QString::fromLatin1(locale)), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_qtTranslator = translator;
    return true;
}

}  // namespace plat
