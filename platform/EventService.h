// Timers with ids and private messages: the one place where the program's
// windows and state machines get their clock.
//
// Semantics follow the window-timer model the program is written against:
//   * A timer is identified by (target, id). SetTimer on an id that is already
//     armed replaces it: the new period counts from now (last change wins).
//   * A repeating timer fires every `ms` until killed. A one-shot timer fires
//     once and is then gone. Killing an unknown timer is harmless.
//   * SendMessage calls the target synchronously and returns its answer.
//     PostMessage queues the call; it is delivered later on the thread that
//     runs the service, in posting order. PostMessage may be called from any
//     thread; everything else belongs to the thread that runs the service.
//
// Two implementations share this interface: the Qt one (kui, the program)
// and ManualEventService (tests), whose clock moves only when told to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

using TimerId = std::uintptr_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

class TimerTarget {
public:
    virtual ~TimerTarget() = default;
    virtual void OnTimer(TimerId id) = 0;
};

class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual LResult OnMessage(unsigned msg, WParam wParam, LParam lParam) = 0;
};

class EventService {
public:
    virtual ~EventService() = default;

    // Arms timer `id` of `target` (replacing an armed one with the same id).
    virtual void SetTimer(TimerTarget* target, TimerId id, unsigned ms, bool repeat = true) = 0;
    virtual void KillTimer(TimerTarget* target, TimerId id) = 0;
    // Kills every timer of `target`; a target calls it before it goes away.
    virtual void KillAllTimers(TimerTarget* target) = 0;
    virtual bool IsTimerArmed(const TimerTarget* target, TimerId id) const = 0;

    // Milliseconds on this service's clock (monotonic; origin unspecified).
    virtual std::uint64_t NowMs() const = 0;

    LResult SendMessage(MessageTarget* target, unsigned msg, WParam wParam, LParam lParam) {
        return target ? target->OnMessage(msg, wParam, lParam) : 0;
    }
    // Queues the message; thread-safe.
    virtual void PostMessage(MessageTarget* target, unsigned msg, WParam wParam,
                             LParam lParam) = 0;
    // Drops posted messages not yet delivered to `target`.
    virtual void ForgetTarget(MessageTarget* target) = 0;
};

// The service the running program (or a test) installed. Never null once
// SetEvents has been called; tests install a ManualEventService.
EventService& Events();
void SetEvents(EventService* service);

// Test clock: nothing happens until Advance or DeliverPosted is called.
class ManualEventService final : public EventService {
public:
    ManualEventService();
    ~ManualEventService() override;

    void SetTimer(TimerTarget* target, TimerId id, unsigned ms, bool repeat = true) override;
    void KillTimer(TimerTarget* target, TimerId id) override;
    void KillAllTimers(TimerTarget* target) override;
    bool IsTimerArmed(const TimerTarget* target, TimerId id) const override;
    std::uint64_t NowMs() const override { return m_now; }
    void PostMessage(MessageTarget* target, unsigned msg, WParam wParam, LParam lParam) override;
    void ForgetTarget(MessageTarget* target) override;

    // Moves the clock forward by `ms`, delivering posted messages first and
    // then firing every timer that falls due, in due-time order and, for
    // equal due times, in arming order. A handler may arm or kill timers; a
    // timer armed during Advance fires within it when it falls due in time.
    void Advance(std::uint64_t ms);
    // Delivers the messages posted so far (and any they post in turn).
    void DeliverPosted();
    std::size_t PendingTimers() const;

private:
    struct Timer {
        TimerTarget* target;
        TimerId id;
        unsigned period;
        bool repeat;
        std::uint64_t due;
        std::uint64_t seq;  // arming order, breaks ties between equal due times
    };
    struct Posted {
        MessageTarget* target;
        unsigned msg;
        WParam wParam;
        LParam lParam;
    };
    std::vector<Timer> m_timers;
    std::uint64_t m_now = 0;
    std::uint64_t m_seq = 0;
    mutable std::mutex m_postLock;
    std::vector<Posted> m_posted;
};

}  // namespace plat
