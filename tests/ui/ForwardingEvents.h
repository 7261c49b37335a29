// An event service for end-to-end tests that passes every call on to `base`
// (the program's own Qt service) and lets a derived service choose the
// period of each timer it arms: some of the program's clocks run faster
// while everything else keeps its time. The program is not changed: install
// it with plat::SetEvents before the window is built, and keep it alive as
// long as the window.
//
// GUI thread, like the service it wraps (PostMessage from any thread).
#pragma once

#include <cstdint>

#include "platform/EventService.h"

class ForwardingEvents : public plat::EventService {
public:
    explicit ForwardingEvents(plat::EventService& base) : m_base(base) {}

    void SetTimer(plat::TimerTarget* target, plat::TimerId id, unsigned ms, bool repeat) override {
        m_base.SetTimer(target, id, Period(target, id, ms), repeat);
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

protected:
    // The period timer `id` of `target` runs with when the program asks for
    // `ms`; called once for every SetTimer. The default keeps `ms`.
    virtual unsigned Period(plat::TimerTarget* /*target*/, plat::TimerId /*id*/, unsigned ms) { return ms; }

private:
    plat::EventService& m_base;
};
