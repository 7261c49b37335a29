/*
 * Runs the self-ending progress dialog. OnInitDialog starts a 100 ms timer, each tick advances the
 * bar and the percentage static, and the tick after the bar is full ends the dialog with IDOK.
 * Start is the non-blocking path, whose dialog deletes itself.
 */
#include "app/PageWait.h"

#include <chrono>
#include <string>
#include <thread>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace {

// The pause after each step, on the GUI thread.
constexpr std::chrono::milliseconds kStepPause{5};

}  // namespace

PageWait::PageWait() : Dialog(res::IDD_PAGE_WAIT) {}

void PageWait::Start(QWidget* owner) {
    auto* wait = new PageWait;
    wait->m_bSelfDelete = true;
    // A dialog that fails to create is deleted here, since nothing else holds it.
    if (!wait->Create(owner)) {
        delete wait;
        return;
    }
    wait->show();
}

void PageWait::DoDataExchange() { BindControl(IDC_WAIT_PROGRESS, m_progress); }

bool PageWait::OnInitDialog() {
    Dialog::OnInitDialog();
    m_progress.SetRange(0, kWaitSteps);
    m_progress.SetPos(0);
    SetTimer(IDT_WAIT_PROGRESS, kWaitStepMs);
    return true;
}

plat::Static* PageWait::StepStatic() const {
    // The template's one static has no id of its own.
    for (plat::Control* ctl : Controls())
        if (auto* text = dynamic_cast<plat::Static*>(ctl)) return text;
    return nullptr;
}

std::string PageWait::StepText() const {
    const plat::Static* text = StepStatic();
    return text ? text->GetWindowText() : std::string();
}

void PageWait::OnTimer(plat::TimerId id) {
    if (id != IDT_WAIT_PROGRESS) return;
    const int pos = m_progress.GetPos();
    if (pos < kWaitSteps) {
        // Tick k (k = 1..100) finds pos k-1, shows "k%" and sets pos k; the 101st tick finds pos
        // 100 and ends the dialog.
        if (plat::Static* text = StepStatic()) text->SetWindowText(std::to_string(pos + 1) + "%");
        m_progress.SetPos(pos + 1);
        // Blocks the GUI thread for 5 ms on every tick.
        std::this_thread::sleep_for(kStepPause);
        return;
    }
    KillTimer(IDT_WAIT_PROGRESS);
    EndDialog(plat::IDOK);
    // deleteLater defers the deletion to the event loop, so the object outlives this handler.
    if (m_bSelfDelete) deleteLater();
}

void PageWait::OnCancel() {}

bool PageWait::PreTranslateMessage(const plat::Msg& msg) {
    if (msg.message == plat::WM_KEYDOWN && (msg.wParam == plat::VK_RETURN || msg.wParam == plat::VK_ESCAPE))
        return true;
    return Dialog::PreTranslateMessage(msg);
}
