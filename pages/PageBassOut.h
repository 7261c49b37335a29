// PageBassOut: the window of the bass output page (tab 6, template 135,
// channel 11): PageOut over a BassOutLogic. Its five user bands are all
// shown; it has no band groups and moves none of its controls.
#pragma once

#include "pages/BassOutLogic.h"
#include "pages/PageOut.h"

class PageBassOut : public PageOut {
public:
    PageBassOut();

    BassOutLogic& Logic() { return m_logic; }

protected:
    OutLogic& Out() override { return m_logic; }

private:
    BassOutLogic m_logic;
};
