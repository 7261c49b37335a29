// An event service for end-to-end tests that runs the connect read-back and
// the automatic connect on a fast clock, for tests that are not about their
// timing.
//
// It passes every call on to `base`, except:
//   * the automatic connect (MainShell, IDT_AUTO_CONNECT) is held, shown as
//     armed, until the test calls ReleaseAutoConnect (MainWindowE2E's
//     WaitConnects does); it then fires after `autoConnectMs` instead of the
//     rest of its 2000 ms. A test that never waits for a connect therefore
//     works on a window that has not connected yet, as in its first two
//     seconds, however slowly the machine runs;
//   * the connect's tick (ConnectMachine, IDT_CONNECT) runs every `tickMs`
//     instead of every 50 ms, with one condition: a tick that looks for the
//     device's answer (the await state, and the handshake once a poll has
//     gone out) is held back until `frameReady` reports a frame, or until
//     `replyBound` has passed since the tick fell due. An answer that a
//     loaded machine delays therefore still meets its tick, and a device
//     that really says nothing still produces silent ticks, only later.
// The state machine still runs every step and counts every tick; only the
// clock under it changes. The program is not changed: install the service
// with plat::SetEvents before the window is built, and keep it alive as
// long as the window.
//
// GUI thread, like the service it wraps; `frameReady` is called there.
#pragma once

#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "app/MainShell.h"
#include "link/ConnectMachine.h"
#include "ui/ForwardingEvents.h"

class FastConnectEvents : public ForwardingEvents {
public:
    FastConnectEvents(plat::EventService& base, std::function<bool()> frameReady, unsigned tickMs = 2,
                      std::chrono::milliseconds replyBound = std::chrono::seconds(2), unsigned autoConnectMs = 20)
        : ForwardingEvents(base),
          m_base(base),
          m_frameReady(std::move(frameReady)),
          m_tickMs(tickMs),
          m_replyBound(replyBound),
          m_autoConnectMs(autoConnectMs) {}
    ~FastConnectEvents() override {
        for (auto& [machine, gate] : m_gates) m_base.KillAllTimers(gate.get());
    }

    // Arms the automatic connect that the window asked for, to fire after
    // `autoConnectMs`; nothing when none is held.
    void ReleaseAutoConnect() {
        if (!m_heldAuto) return;
        plat::TimerTarget* shell = std::exchange(m_heldAuto, nullptr);
        m_base.SetTimer(shell, IDT_AUTO_CONNECT, m_autoConnectMs, m_heldRepeat);
    }

    void SetTimer(plat::TimerTarget* target, plat::TimerId id, unsigned ms, bool repeat) override {
        if (auto* machine = Connect(target, id)) {
            m_base.SetTimer(Gate(machine), id, m_tickMs, repeat);
            return;
        }
        if (id == IDT_AUTO_CONNECT && dynamic_cast<MainShell*>(target)) {
            m_base.KillTimer(target, id);
            m_heldAuto = target;
            m_heldRepeat = repeat;
            return;
        }
        ForwardingEvents::SetTimer(target, id, ms, repeat);
    }
    void KillTimer(plat::TimerTarget* target, plat::TimerId id) override {
        if (auto it = m_gates.find(target); it != m_gates.end()) m_base.KillTimer(it->second.get(), id);
        if (target == m_heldAuto && id == IDT_AUTO_CONNECT) m_heldAuto = nullptr;
        ForwardingEvents::KillTimer(target, id);
    }
    void KillAllTimers(plat::TimerTarget* target) override {
        if (auto it = m_gates.find(target); it != m_gates.end()) m_base.KillAllTimers(it->second.get());
        if (target == m_heldAuto) m_heldAuto = nullptr;
        ForwardingEvents::KillAllTimers(target);
    }
    bool IsTimerArmed(const plat::TimerTarget* target, plat::TimerId id) const override {
        if (target == m_heldAuto && id == IDT_AUTO_CONNECT) return true;
        for (const auto& [machine, gate] : m_gates)
            if (machine == target && m_base.IsTimerArmed(gate.get(), id)) return true;
        return ForwardingEvents::IsTimerArmed(target, id);
    }

private:
    // Stands between the fast timer and the machine: passes a tick on at
    // once, or holds a tick that looks for an answer until one waits.
    class TickGate final : public plat::TimerTarget {
    public:
        TickGate(FastConnectEvents& owner, ConnectMachine* machine) : m_owner(owner), m_machine(machine) {}
        // A new machine at the address of one that went away.
        void Retarget(ConnectMachine* machine) {
            m_machine = machine;
            m_holding = false;
        }
        void OnTimer(plat::TimerId id) override {
            if (LooksForAnswer() && !m_owner.m_frameReady()) {
                if (!m_holding) {
                    m_holding = true;
                    m_held.start();
                }
                if (m_held.elapsed() < m_owner.m_replyBound.count()) return;
            }
            m_holding = false;
            m_machine->OnTimer(id);
        }

    private:
        bool LooksForAnswer() const {
            if (m_machine->m_nDelay > 0) return false;
            return m_machine->m_nStep == ConnectMachine::StepAwait ||
                   (m_machine->m_nStep == ConnectMachine::StepHandshake && m_machine->m_nRetry > 0);
        }

        FastConnectEvents& m_owner;
        ConnectMachine* m_machine;
        bool m_holding = false;
        QElapsedTimer m_held;
    };

    static ConnectMachine* Connect(plat::TimerTarget* target, plat::TimerId id) {
        return id == IDT_CONNECT ? dynamic_cast<ConnectMachine*>(target) : nullptr;
    }
    // One gate per machine address, pointed at the machine that arms the
    // timer; a machine kills its timer before it goes away, so a gate never
    // ticks a machine that is gone.
    TickGate* Gate(ConnectMachine* machine) {
        auto& gate = m_gates[machine];
        if (!gate) gate = std::make_unique<TickGate>(*this, machine);
        gate->Retarget(machine);
        return gate.get();
    }

    plat::EventService& m_base;
    std::function<bool()> m_frameReady;
    unsigned m_tickMs;
    std::chrono::milliseconds m_replyBound;
    unsigned m_autoConnectMs;
    std::map<const plat::TimerTarget*, std::unique_ptr<TickGate>> m_gates;
    plat::TimerTarget* m_heldAuto = nullptr;  // the shell whose automatic connect waits
    bool m_heldRepeat = false;
};
