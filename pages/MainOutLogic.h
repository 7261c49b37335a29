// MainOutLogic: the Qt-free half of the main output pages, the twins main
// left (PageMainOut, PageKind::MainL) and main right (PageMainOut2, MainR):
// one class body, the twins' differences in their OutPageSpec rows and the
// slider tables. Adds to OutLogic the hidden energy slider with
// its frame and the band groups of six with PREV and NEXT.
#pragma once

#include <span>

#include "pages/OutLogic.h"

class MainOutLogic : public OutLogic {
public:
    // `page` is OutPage::MainL or OutPage::MainR.
    MainOutLogic(LabelHost& host, BandModel& bands, OutPage page);

    // CMD_ENERGY on the page's channel from the energy slider 1495.
    BYTE* BuildEnergyCmd(BYTE* out);

    // Highest band group: group g shows user bands 6g+1 .. 6g+6 that exist
    // (group 5 shows band 31 alone).
    static constexpr int kLastBandGroup = 5;

    // Stores `group` held to 0..5, updates PREV and NEXT and shows the group
    // on the band grid.
    void SetBandGroup(int group);
    // PREV and NEXT from m_nBandGroup: PREV disabled (picture 221) at group
    // 0, else enabled (222); NEXT disabled (219) at group 5, else enabled
    // (220).
    void UpdatePrevNext();
    // PREV: one group back, not below 0; NEXT: one on, not above 5.
    void OnBnClickedPrev();
    void OnBnClickedNext();

    // Mute off, then band group 0 with PREV and NEXT.
    void InitPage() override;

    int m_nBandGroup = 0;

    // The page's own control panel, which OnInitDialog moves sideways as one
    // block, PREV first: PREV and NEXT, phase, the page's volume group with its channel
    // caption and mute button, the routes, delay, energy, compressor and the
    // filter blocks (the other twin's volume group stays where it is).
    std::span<const int> PanelIds() const;
    // Gap in pixels between the band grid's right edge (m_nEqAreaRight) and
    // PREV's left edge after the move (pages/BandGridShift.h).
    static constexpr int kPanelGap = 15;
};
