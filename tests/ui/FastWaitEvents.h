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

#include "app/PageWait.h"
#include "ui/ForwardingEvents.h"

class FastWaitEvents final : public ForwardingEvents {
public:
    explicit FastWaitEvents(plat::EventService& base, unsigned stepMs = 2)
        : ForwardingEvents(base), m_stepMs(stepMs) {}

    // Wait dialogs that started counting so far.
    int WaitsStarted() const { return m_waits; }

protected:
    unsigned Period(plat::TimerTarget* target, plat::TimerId id, unsigned ms) override {
        if (id != IDT_WAIT_PROGRESS || !dynamic_cast<PageWait*>(target)) return ms;
        ++m_waits;
        return m_stepMs;
    }

private:
    unsigned m_stepMs;
    int m_waits = 0;
};
