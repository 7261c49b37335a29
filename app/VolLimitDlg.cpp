#include "app/VolLimitDlg.h"

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

CVolLimit::CVolLimit(int lang, const VolLimits& limits)
    : Dialog(res::IDD_VOL_LIMIT), m_nLanguage(lang), m_nVolLimit(limits) {}

void CVolLimit::DoDataExchange() {
    for (std::size_t i = 0; i < m_sldLimit.size(); ++i) {
        BindControl(kVolLimitRowIds[i].slider, m_sldLimit[i]);
        BindControl(kVolLimitRowIds[i].value, m_stcValue[i]);
        BindControl(kVolLimitRowIds[i].caption, m_stcCaption[i]);
    }
}

bool CVolLimit::OnInitDialog() {
    Dialog::OnInitDialog();
    m_logic.emplace(m_controls, m_nLanguage, m_nVolLimit);
    m_logic->InitControls();
    m_nVolLimit = m_logic->Limits();
    SetWindowText(m_logic->Title());
    return true;
}

void CVolLimit::OnHScroll(int code, int pos, plat::TrackBar* bar) {
    if (bar && m_logic) {
        m_logic->OnHScroll(bar->GetDlgCtrlID(), bar->GetPos());
        m_nVolLimit = m_logic->Limits();
    }
    Dialog::OnHScroll(code, pos, bar);
}
