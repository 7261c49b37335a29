// Page language labels, slider value labels, slider dispatch and label
// colours of the page base. The logic is in the Qt-free modules
// (pages/PageLanguage.h, pages/SliderLabels.h, pages/SliderDispatch.h);
// this file hands them the page's controls.
#include "controls/DoubleLabel.h"
#include "pages/Page.h"
#include "pages/PageLabelHost.h"
#include "pages/PageLanguage.h"
#include "pages/PageTexts.h"
#include "pages/SliderDispatch.h"
#include "pages/SliderLabels.h"

void Page::SetLanguage(int lang) {
    m_nLanguage = texts::Lang(lang);
    PageLabelHost host(*this);
    ApplyPageLanguage(host, m_nLanguage);
}

void Page::RefreshLpFilterLabels() {
    PageLabelHost host(*this);
    RefreshLowPassLabels(host, m_nLanguage, LpRefresh::Labels);
}

void Page::RefreshLpFilterCaptions() {
    PageLabelHost host(*this);
    RefreshLowPassLabels(host, m_nLanguage, LpRefresh::Captions);
}

void Page::RefreshLpFilterAndDelayLabels() {
    PageLabelHost host(*this);
    RefreshLowPassLabels(host, m_nLanguage, LpRefresh::CaptionsAndDelay);
}

void Page::OnHScroll(int code, int pos, plat::TrackBar* bar) {
    if (bar) {
        PageLabelHost host(*this);
        DispatchPageSlider(host, m_nLanguage, FindSliderRow(bar->GetDlgCtrlID()));
    }
    plat::Dialog::OnHScroll(code, pos, bar);
}

const SliderRow* Page::FindSliderRow(int /*id*/) { return nullptr; }

void Page::OnCtlColor(plat::CtlColor& cc, plat::Control& ctl) {
    plat::Dialog::OnCtlColor(cc, ctl);
    if (HasGreyBackground(ctl.GetDlgCtrlID())) cc.SetBkColor(kValueLabelBackground);
}
