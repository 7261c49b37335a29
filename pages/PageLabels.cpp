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

void Page::RunLabelFormatter(Formatter f) {
    PageLabelHost host(*this);
    RunFormatter(host, m_nLanguage, f);
}

void Page::UpdateHpFreqLabel() { RunLabelFormatter(Formatter::HpFreq); }
void Page::UpdateLimitLevelLabel() { RunLabelFormatter(Formatter::LimitLevel); }
void Page::UpdateAttackTimeLabel() { RunLabelFormatter(Formatter::AttackTime); }
void Page::UpdateReleaseTimeLabel() { RunLabelFormatter(Formatter::ReleaseTime); }
void Page::UpdateRatioLabel() { RunLabelFormatter(Formatter::Ratio); }
void Page::UpdateSoftKneeLabel() { RunLabelFormatter(Formatter::SoftKnee); }
void Page::UpdateGateStartLevelLabel() { RunLabelFormatter(Formatter::GateStartLevel); }
void Page::UpdateDelayLabel() { RunLabelFormatter(Formatter::Delay); }
void Page::UpdateBassDelayLabel() { RunLabelFormatter(Formatter::BassDelay); }
void Page::UpdateLeftVolumeLabel() { RunLabelFormatter(Formatter::LeftVolume); }
void Page::UpdateRightVolumeLabel() { RunLabelFormatter(Formatter::RightVolume); }
void Page::UpdateLeftDelayLabel() { RunLabelFormatter(Formatter::LeftDelay); }
void Page::UpdateRightDelayLabel() { RunLabelFormatter(Formatter::RightDelay); }
void Page::UpdateLpFreqLabel() { RunLabelFormatter(Formatter::LpFreq); }
void Page::UpdateLpFreqCaptions() { RunLabelFormatter(Formatter::LpFreqCaptions); }
void Page::UpdateHpFilterLabel() { RunLabelFormatter(Formatter::HpFilter); }
void Page::UpdateLpFilterLabel() { RunLabelFormatter(Formatter::LpFilter); }
void Page::UpdatePhaseLabel() { RunLabelFormatter(Formatter::Phase); }
void Page::UpdateEnergyLabel() { RunLabelFormatter(Formatter::Energy); }
void Page::UpdateGateHoldLabel() { RunLabelFormatter(Formatter::GateHold); }
void Page::UpdateGateAttackLabel() { RunLabelFormatter(Formatter::GateAttack); }
void Page::UpdateGateReleaseLabel() { RunLabelFormatter(Formatter::GateRelease); }
void Page::UpdateStartGateLabel() { RunLabelFormatter(Formatter::StartGate); }
void Page::UpdateEndGateLabel() { RunLabelFormatter(Formatter::EndGate); }

void Page::UpdateVolumeLabel(int row) {
    PageLabelHost host(*this);
    RunVolumeFormatter(host, m_nLanguage, row);
}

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
