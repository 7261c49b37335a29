// LanguageSwitch: the interface language of the whole window: the language
// commands, the language's menu (app/LanguageMenus.h), and the relabelling of the main window's
// own controls, the tab strip and every page.
//
// A module of the main window's core (app/ShellModule.h).
#pragma once

#include "app/ShellModule.h"
#include "platform/AtomicFile.h"

class LanguageSwitch final : public ShellModule {
public:
    explicit LanguageSwitch(MainShell& shell);

    // Switches to `lang` (any value outside 0..4 counts as 0), in order: the
    // language's menu; the current page hidden; combo 1433 refilled with the
    // 16 effect groups and group 1 selected; captions of 1434, 1435, 1616,
    // 1618; each tab's text and its page's IWave::SetLanguage (with the
    // low-pass captions of MainL, MainR and Bass); the current page shown
    // again; the master captions and 1364; the set-up page's language; the
    // indicator picture of `lang`; m_nLanguage; "Language" written to the
    // settings file; the indicator refresh armed (200 ms).
    // `atStart`: the language read from the settings file at start-up; the
    // key is then written only when the file holds another value, and a
    // failed write is not reported (its reason is only traced).
    void SetLanguage(int lang, bool atStart = false);

    // Tells the user, in the interface language, that the settings file
    // could not be written (`result` not ok), or could not even be read (it
    // is there but unreadable, or no regular file): one warning box per run
    // of failed writes, so a read-only folder does not raise a box at every
    // switch; a successful write arms the warning again. Every failure's
    // reason goes to the trace (TraceWriteResult), boxed or not. Callers
    // pass the result of one whole save (every key written for one change).
    void ReportSettingsWrite(const plat::FileWriteResult& result);

private:
    // "Language" = `lang` in the settings file (see SetLanguage).
    void StoreLanguage(int lang, bool atStart);

    bool m_bWriteFailShown = false;
};
