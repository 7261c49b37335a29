// PageMic and PageMic2: the two mic pages (tabs 1 and 2, templates 129 and
// 216) on the window layer, one class body over MicLogic (pages/MicLogic.h);
// PageMic2 only picks the second microphone. Besides what every input page
// does (pages/PageInput.h) they report the feedback-suppression combo and
// send a band frame of slot 0 twice. The main window reaches the page's own
// operations (frames, mode list, band group) through Logic().
#pragma once

#include "pages/MicLogic.h"
#include "pages/PageInput.h"

class PageMic : public PageInput<MicLogic> {
public:
    PageMic() : PageMic(PageKind::Mic) {}

    int ApplyRxFrequency(EqBandCmd* frame) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

protected:
    explicit PageMic(PageKind kind);
    void DoDataExchange() override;
};

class PageMic2 : public PageMic {
public:
    PageMic2() : PageMic(PageKind::Mic2) {}
};
