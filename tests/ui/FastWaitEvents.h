// An event service for end-to-end tests that keeps the wait dialog short.
//
// It passes every call on to `base` (the program's own Qt service), except
// that a wait dialog's progress timer (PageWait, IDT_WAIT_PROGRESS) ticks
// every `stepMs` instead of every 100 ms. The dialog still counts its 100
// steps, pauses after each and ends itself; only the clock under it runs
// faster. The program is not changed: install it with plat::SetEvents
// before the window is built, and keep it alive as long as the window.
//
// GUI thread, like the service it wraps (PostMessage from any thread).
#pragma once

#include <cstdint>

#include "app/PageWait.h"
#include "platform/EventService.h"

class FastWaitEvents final : public plat::EventService {
public:
    explicit FastWaitEvents(plat::EventService& base, unsigned stepMs = 2)
        : m_base(base), m_stepMs(stepMs) {}

    // Wait dialogs that started counting so far.
    int WaitsStarted() const { return m_waits; }

    void SetTimer(plat::TimerTarget* target, plat::TimerId id, unsigned ms, bool repeat) override {
        if (id == IDT_WAIT_PROGRESS && dynamic_cast<PageWait*>(target)) {
            ++m_waits;
            ms = m_stepMs;
        }
        m_base.SetTimer(target, id, ms, repeat);
    }
    void KillTimer(plat::TimerTarget* target, plat::TimerId id) override { m_base.KillTimer(target, id); }
    void KillAllTimers(plat::TimerTarget* target) override { m_base.KillAllTimers(target); }
    bool IsTimerArmed(const plat::TimerTarget* target, plat::TimerId id) const override {
        return m_base.IsTimerArmed(target, id);
    }
    std::uint64_t NowMs() const override { return m_base.NowMs(); }
    void PostMessage(plat::MessageTarget* target, unsigned msg, plat::WParam wParam,
                     plat::LParam lParam) override {
        m_base.PostMessage(target, msg, wParam, lParam);
    }
    void ForgetTarget(plat::MessageTarget* target) override { m_base.ForgetTarget(target); }

private:
    plat::EventService& m_base;
    unsigned m_stepMs;
    int m_waits = 0;
};
