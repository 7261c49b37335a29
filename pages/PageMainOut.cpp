/*
 * Main output page window: builds its MainOutLogic over the page's host and itself, moves the
 * panel beside the band grid once the base dialog has opened, and tries PREV/NEXT before PageOut's
 * commands.
 */
#include "pages/PageMainOut.h"

#include "pages/BandGridShift.h"
#include "pages/PrevNextCommand.h"
#include "res/ControlIds.h"

PageMainOut::PageMainOut(OutPage page) : PageOut(page), m_logic(Host(), *this, page) {}

bool PageMainOut::OnInitDialog() {
    PageOut::OnInitDialog();
    ShiftBesideBandGrid(*this, m_nEqAreaRight, m_logic.PanelIds(), MainOutLogic::kPanelGap);
    return true;
}

bool PageMainOut::OnCommand(int id, int code) {
    return OnPrevNextCommand(m_logic, id, code) || PageOut::OnCommand(id, code);
}
