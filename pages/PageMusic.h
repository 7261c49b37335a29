// PageMusic: the Music page (tab 0, template 130) on the window layer, over
// MusicLogic (pages/MusicLogic.h). Besides what every input page does
// (pages/PageInput.h) it handles the input radios and the slope combo and
// draws the input group's caption in blue. The main window reaches the
// page's own operations (frames, input, band group) through Logic().
#pragma once

#include "pages/MusicLogic.h"
#include "pages/PageInput.h"

class PageMusic : public PageInput<MusicLogic> {
public:
    PageMusic();

    bool OnCommand(int id, int code) override;
    // The base colours, and the input group box's caption in blue.
    void OnCtlColor(plat::CtlColor& cc, plat::Control& ctl) override;

protected:
    void DoDataExchange() override;
};
