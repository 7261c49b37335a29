#include "pages/MainOutLogic.h"

#include <algorithm>

#include "pages/ProcessingFrames.h"
#include "res/BitmapIds.h"
#include "res/ControlIds.h"

MainOutLogic::MainOutLogic(LabelHost& host, BandModel& bands, OutPage page)
    : OutLogic(host, bands, page) {}

BYTE* MainOutLogic::BuildEnergyCmd(BYTE* out) { return ::BuildEnergyCmd(Host(), out, Channel()); }

void MainOutLogic::SetBandGroup(int group) {
    m_nBandGroup = std::clamp(group, 0, kLastBandGroup);
    UpdatePrevNext();
    Host().ShowBandGroup(m_nBandGroup);
}

void MainOutLogic::UpdatePrevNext() {
    LabelHost& host = Host();
    const bool prev = m_nBandGroup > 0;
    const bool next = m_nBandGroup < kLastBandGroup;
    host.SetButtonBitmap(IDC_PAGE_PREV, prev ? IDB_PREV : IDB_PREV_DISABLED);
    host.EnableControl(IDC_PAGE_PREV, prev);
    host.SetButtonBitmap(IDC_PAGE_NEXT, next ? IDB_NEXT : IDB_NEXT_DISABLED);
    host.EnableControl(IDC_PAGE_NEXT, next);
}

void MainOutLogic::OnBnClickedPrev() { SetBandGroup(m_nBandGroup - 1); }

void MainOutLogic::OnBnClickedNext() { SetBandGroup(m_nBandGroup + 1); }

void MainOutLogic::InitPage() {
    OutLogic::InitPage();
    SetBandGroup(0);
}
