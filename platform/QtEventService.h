// The program's event service: timers and posted messages on the Qt event
// loop of the GUI thread (see EventService.h for the contract).
#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <utility>

#include "platform/EventService.h"

namespace plat {

class QtEventService final : public QObject, public EventService {
    Q_OBJECT
public:
    explicit QtEventService(QObject* parent = nullptr);
    ~QtEventService() override;

    void SetTimer(TimerTarget* target, TimerId id, unsigned ms, bool repeat = true) override;
    void KillTimer(TimerTarget* target, TimerId id) override;
    void KillAllTimers(TimerTarget* target) override;
    bool IsTimerArmed(const TimerTarget* target, TimerId id) const override;
    std::uint64_t NowMs() const override;
    void PostMessage(MessageTarget* target, unsigned msg, WParam wParam, LParam lParam) override;
    void ForgetTarget(MessageTarget* target) override;

private:
    using Key = std::pair<const TimerTarget*, TimerId>;
    std::map<Key, std::unique_ptr<QTimer>> m_timers;
    std::mutex m_forgetLock;
    std::uint64_t m_generation = 0;                      // guarded by m_forgetLock
    std::map<MessageTarget*, std::uint64_t> m_forgotten;  // target -> generation it was forgotten at
};

}  // namespace plat
