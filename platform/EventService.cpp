#include "platform/EventService.h"

#include <algorithm>
#include <atomic>

namespace plat {

namespace {
std::atomic<EventService*> g_events{nullptr};
}

EventService& Events() {
    EventService* service = g_events.load();
    if (!service) {
        // A process that never installed a service (a small tool, a test that
        // does not care) gets a manual one: timers simply never fire.
        static ManualEventService fallback;
        EventService* expected = nullptr;
        g_events.compare_exchange_strong(expected, &fallback);
        service = g_events.load();
    }
    return *service;
}

void SetEvents(EventService* service) { g_events.store(service); }

ManualEventService::ManualEventService() = default;
ManualEventService::~ManualEventService() {
    EventService* self = this;
    g_events.compare_exchange_strong(self, nullptr);
}

void ManualEventService::SetTimer(TimerTarget* target, TimerId id, unsigned ms, bool repeat) {
    KillTimer(target, id);
    // Like window timers, a period below 1 ms counts as 1 ms: a handler that
    // re-arms a 0 ms timer must not keep Advance at one instant forever.
    m_timers.push_back({target, id, ms, repeat, m_now + std::max(1u, ms), m_seq++});
}

void ManualEventService::KillTimer(TimerTarget* target, TimerId id) {
    std::erase_if(m_timers, [&](const Timer& t) { return t.target == target && t.id == id; });
}

void ManualEventService::KillAllTimers(TimerTarget* target) {
    std::erase_if(m_timers, [&](const Timer& t) { return t.target == target; });
}

bool ManualEventService::IsTimerArmed(const TimerTarget* target, TimerId id) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.target == target && t.id == id; });
}

std::size_t ManualEventService::PendingTimers() const { return m_timers.size(); }

void ManualEventService::PostMessage(MessageTarget* target, unsigned msg, WParam wParam,
                                     LParam lParam) {
    std::lock_guard lock(m_postLock);
    m_posted.push_back({target, msg, wParam, lParam});
}

void ManualEventService::ForgetTarget(MessageTarget* target) {
    std::lock_guard lock(m_postLock);
    std::erase_if(m_posted, [&](const Posted& p) { return p.target == target; });
}

void ManualEventService::DeliverPosted() {
    for (;;) {
        Posted next;
        {
            std::lock_guard lock(m_postLock);
            if (m_posted.empty()) return;
            next = m_posted.front();
            m_posted.erase(m_posted.begin());
        }
        if (next.target) next.target->OnMessage(next.msg, next.wParam, next.lParam);
    }
}

void ManualEventService::Advance(std::uint64_t ms) {
    const std::uint64_t end = m_now + ms;
    DeliverPosted();
    for (;;) {
        auto it = std::min_element(m_timers.begin(), m_timers.end(),
                                   [](const Timer& a, const Timer& b) {
                                       return a.due != b.due ? a.due < b.due : a.seq < b.seq;
                                   });
        if (it == m_timers.end() || it->due > end) break;
        m_now = it->due;
        Timer fired = *it;
        if (fired.repeat) {
            // A zero period would fire forever at one instant; treat it as 1 ms.
            it->due = m_now + std::max(1u, fired.period);
        } else {
            m_timers.erase(it);
        }
        fired.target->OnTimer(fired.id);
        DeliverPosted();
    }
    m_now = end;
}

}  // namespace plat
