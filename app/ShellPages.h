// ShellPages: the seven channel pages as the main window's core reaches
// them, by tab index (0 Music, 1 Mic, 2 Mic2, 3 Effect, 4 MainL, 5 MainR,
// 6 Bass: the rows of pages/PageKind.h). Qt-free.
//
// The window implements it over its page objects; tests/core/FakeShell.h
// over the real page logic classes and plain maps. Every call belongs to
// the GUI thread. A tab outside 0..6 has no page: the accessors answer
// nullptr and the view operations do nothing.
//
// Reaching a page:
//   IWave* wave = pages.Wave(tab);             // band data, frames, presets...
//   PageLogic* logic = pages.Logic(tab);       // controls by id, band model
//   auto* mic = pages.LogicAs<MicLogic>(1);    // a page's own operations
// The typed form answers nullptr when the page's logic is not of that class.
#pragma once

#include "pages/IWave.h"
#include "pages/PageKind.h"
#include "pages/PageLogic.h"

class ShellPages {
public:
    virtual ~ShellPages() = default;

    // The page of tab `tab` as IWave, and its logic half (its controls by
    // id through Logic()->Host(), its band model through Logic()->Bands()).
    virtual IWave* Wave(int tab) = 0;
    virtual PageLogic* Logic(int tab) = 0;

    template <class T>
    T* LogicAs(int tab) {
        return dynamic_cast<T*>(Logic(tab));
    }

    // --- what only the window can do with a page ---------------------------
    // Shows or hides the whole page.
    virtual void ShowPage(int tab, bool show) = 0;
    virtual bool IsPageShown(int tab) const = 0;
    // Hides every run-time band control of the page (the tab is left).
    virtual void HideBandControls(int tab) = 0;
    // The page's band-group setter (MusicLogic, MicLogic: InputPageLogic;
    // MainOutLogic): clamps `group` to the page's range (0..1 on Music, Mic
    // and Mic2, 0..5 on MainL and MainR), stores it as the page's
    // m_nBandGroup, updates PREV and NEXT, and shows the group. A page
    // without band groups (HasBandGroups, pages/PageKind.h): nothing happens.
    void SetBandGroup(int tab, int group);
};
