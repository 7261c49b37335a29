// PageMainOut and PageMainOut2: the windows of the main left (tab 4,
// template 132, channel 9) and main right (tab 5, template 218, channel 10)
// output pages. One class body; PageMainOut2 only picks the other row of
// the twins' table (OutPageSpecOf, OutSliders).
//
// Adds to PageOut the band groups of six with PREV and NEXT, and moves its
// own control panel next to the band grid when it opens: PREV's left edge
// stands MainOutLogic::kPanelGap pixels right of m_nEqAreaRight, every
// control of the panel keeping its size and vertical position.
#pragma once

#include "pages/MainOutLogic.h"
#include "pages/PageOut.h"

class PageMainOut : public PageOut {
public:
    PageMainOut() : PageMainOut(OutPage::MainL) {}

    MainOutLogic& Logic() { return m_logic; }

    // The logic's band groups (MainOutLogic::SetBandGroup / UpdatePrevNext).
    void SetBandGroup(int group) { m_logic.SetBandGroup(group); }
    void UpdatePrevNext() { m_logic.UpdatePrevNext(); }

    bool OnInitDialog() override;
    // PREV and NEXT; then PageOut's handling.
    bool OnCommand(int id, int code) override;

protected:
    // OutPage::MainL or OutPage::MainR.
    explicit PageMainOut(OutPage page);
    OutLogic& Out() override { return m_logic; }

private:
    MainOutLogic m_logic;
};

class PageMainOut2 : public PageMainOut {
public:
    PageMainOut2() : PageMainOut(OutPage::MainR) {}
};
