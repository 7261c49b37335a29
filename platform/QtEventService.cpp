/*
 * Runs timers and posted messages on the Qt event loop. Each armed timer is a QTimer kept in
 * m_timers under its (target, id) pair, and a one-shot timer leaves the map before its handler
 * runs. PostMessage queues the call to the target. ForgetTarget stamps the target with a
 * generation number so that messages posted before the stamp are dropped.
 */
#include "platform/QtEventService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <algorithm>
#include <climits>

namespace plat {

namespace {
// Started on its first call, which the constructor makes, so NowMs counts from the first service
// built or from an earlier call.
const QElapsedTimer& Clock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}
}  // namespace

QtEventService::QtEventService(QObject* parent) : QObject(parent) { Clock(); }

QtEventService::~QtEventService() {
    EventService* self = this;
    // Unregisters only when this object is the one Events() returns, so another registered service
    // stays in place.
    if (&Events() == self) SetEvents(nullptr);
}

void QtEventService::SetTimer(TimerTarget* target, TimerId id, unsigned ms, bool repeat) {
    // operator[] makes an empty slot on the first arm; arming the same key again restarts the same
    // QTimer with the new interval and mode.
    auto& slot = m_timers[{target, id}];
    if (!slot) {
        slot = std::make_unique<QTimer>();
        slot->setTimerType(Qt::PreciseTimer);
        QObject::connect(slot.get(), &QTimer::timeout, this, [this, target, id] {
            auto it = m_timers.find({target, id});
            if (it == m_timers.end()) return;
            if (!it->second->isSingleShot()) {
                target->OnTimer(id);
                return;
            }
            // One-shot: gone before the handler runs, so the handler may re-arm it.
            it->second.release()->deleteLater();
            m_timers.erase(it);
            target->OnTimer(id);
        });
    }
    slot->setSingleShot(!repeat);
    // The event loop takes at most INT_MAX ms (about 24 days); a longer
    // interval waits that long instead of never starting.
    slot->start(static_cast<int>(std::min<unsigned>(ms, INT_MAX)));
}

void QtEventService::KillTimer(TimerTarget* target, TimerId id) {
    auto it = m_timers.find({target, id});
    if (it == m_timers.end()) return;
    it->second->stop();
    // Handed to deleteLater rather than destroyed here, since this may run from within the timer's
    // own timeout signal.
    it->second.release()->deleteLater();
    m_timers.erase(it);
}

void QtEventService::KillAllTimers(TimerTarget* target) {
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->first.first == target) {
            it->second->stop();
            it->second.release()->deleteLater();
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

bool QtEventService::IsTimerArmed(const TimerTarget* target, TimerId id) const {
    return m_timers.count({target, id}) != 0;
}

std::uint64_t QtEventService::NowMs() const {
    return static_cast<std::uint64_t>(Clock().elapsed());
}

void QtEventService::PostMessage(MessageTarget* target, unsigned msg, WParam wParam,
                                 LParam lParam) {
    std::uint64_t generation;
    {
        std::lock_guard lock(m_forgetLock);
        generation = m_generation;
    }
    QMetaObject::invokeMethod(
        this,
        [this, target, msg, wParam, lParam, generation] {
            {
                std::lock_guard lock(m_forgetLock);
                auto it = m_forgotten.find(target);
                // Example: ForgetTarget stores generation 3 and raises the counter to 4; a message
                // posted before that carried 3 or less and is dropped, while one posted after
                // carries 4 and is delivered.
                if (it != m_forgotten.end() && it->second >= generation) return;
            }
            if (target) target->OnMessage(msg, wParam, lParam);
        },
        Qt::QueuedConnection);
}

void QtEventService::ForgetTarget(MessageTarget* target) {
    std::lock_guard lock(m_forgetLock);
    m_forgotten[target] = m_generation++;
}

}  // namespace plat
