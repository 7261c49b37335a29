// ShellView: what the main window's core asks of the window itself: the tab
// strip, the placing of the response graph, and the modal dialogs, boxes
// and menus that only the window layer can show. Qt-free; GUI thread.
//
// The window (CZelvo_KRM_P8Dlg) implements it; tests/core/FakeShell.h
// records the calls and answers from fields the test sets. A modal call
// returns when its dialog has closed; the main window's timers and messages
// keep running meanwhile.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

class ShellView {
public:
    virtual ~ShellView() = default;

    // --- tab strip 1000 ---------------------------------------------------------
    // Selected tab (0..6), or -1 when the strip has no items.
    virtual int TabCurSel() const = 0;
    virtual int TabCount() const = 0;
    virtual void SetTabText(int tab, std::string_view text) = 0;

    // --- response graph 1090 ------------------------------------------------------
    // Shows the graph and moves it so that its top edge is the bottom edge of
    // the page rectangle of tab `tab` (m_rcPages); its left, right and
    // bottom edges stay.
    virtual void PlaceGraphUnder(int tab) = 0;

    // --- dialogs (modal) -------------------------------------------------------------
    // Every dialog and message box below is owned by the main window: its
    // window is transient for the main window's, so a window manager keeps
    // it above the main window.
    // The connect dialog over the set-up page's link, with the core as its
    // owner; IDOK when the read-back completed, else IDCANCEL.
    virtual int RunConnectDialog() = 0;
    // The wait dialog: a progress bar that fills in 100 steps of 100 ms and
    // then closes itself; the keys do nothing.
    virtual void RunWaitDialog() = 0;
    // The same wait dialog shown without blocking the caller (the caller
    // goes on working on the GUI thread while it counts).
    virtual void StartWaitDialog() = 0;
    // A message box (plat::MessageBoxEx): type MB_*, buttons in the language
    // of `langId`; answers IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(std::string_view text, std::string_view caption, unsigned type,
                           int langId) = 0;
    // The preset file dialog ("IND Files (*.ind)"): the chosen path, or
    // nullopt when cancelled. `save` asks for a file to write.
    virtual std::optional<std::string> AskPresetFile(bool save) = 0;
    // The volume-limit dialog in language `lang` over `limits` (the eight
    // m_nVolLimit values); true, with `limits` changed, on OK.
    virtual bool RunVolumeLimitDialog(int lang, std::array<int, 8>& limits) = 0;
    // A modal dialog of the program other than the main window itself is
    // open (a connect or wait dialog, a box, the file or volume-limit
    // dialog, the About box).
    virtual bool IsModalDialogOpen() const = 0;

    // --- window -------------------------------------------------------------------------
    // Puts the menu of language `lang` (0..4) on the main window.
    virtual void SetLanguageMenu(int lang) = 0;
    // The standard dialogs (file dialogs and their questions) speak
    // language `lang` (0..4) where the system has their texts. Nothing by
    // default.
    virtual void SetStandardDialogLanguage(int /*lang*/) {}
    // Ends the main window's modal run with `result` (IDOK, IDCANCEL).
    virtual void EndMainWindow(int result) = 0;
    // The main window's own texts are all set in a new language: the window
    // may fit its controls to them. Nothing by default.
    virtual void FitLanguageTexts() {}
};
