// PageWait: the wait dialog shown while the device works after a group
// load, a factory reset or a preset transfer. A progress bar (1440) fills
// in 100 steps of 100 ms, the static beside it counting "1%" .. "100%";
// at the 101st tick the dialog ends itself with IDOK. Enter and Escape do
// nothing, so it cannot be cancelled.
//
// Run it modally (DoModal) or, where the caller must go on working, with
// Start: the same dialog, shown without blocking, which deletes itself when
// it ends. Either way give it the window it waits over as owner: it is then
// transient for that window, and a window manager keeps it above it. GUI
// thread only.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"

inline constexpr plat::TimerId IDT_WAIT_PROGRESS = 105;
inline constexpr unsigned kWaitStepMs = 100;
inline constexpr int kWaitSteps = 100;

class PageWait : public plat::Dialog {
public:
    PageWait();

    // Shows a new wait dialog owned by `owner` without blocking; it deletes
    // itself when it has ended (or with its owner). A dialog that cannot be
    // created is not shown.
    static void Start(QWidget* owner);

    // The text of the counting static ("" before the first step).
    std::string StepText() const;
    int Position() const { return m_progress.GetPos(); }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnTimer(plat::TimerId id) override;
    bool PreTranslateMessage(const plat::Msg& msg) override;
    // Closing the window does not end it either.
    void OnCancel() override;

private:
    plat::Static* StepStatic() const;

    plat::ProgressBar m_progress;
    bool m_bSelfDelete = false;
};
