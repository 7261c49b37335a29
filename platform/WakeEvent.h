// WakeEvent: lets one thread wake another that blocks waiting for bytes on
// a descriptor, so that the waiting thread needs no polling interval.
//
// Linux: an eventfd, waited on with poll() together with the descriptor.
// Signal may come from any thread; the raised state stays until a Wait
// reports it, so a signal given before the Wait is not lost.
#pragma once

namespace plat {

class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    // Raises the event. Any thread; never blocks.
    void Signal();

    enum class Woken {
        Signalled,  // the event was raised (and is lowered again)
        Ready,      // `fd` has bytes to read
        HungUp,     // `fd` was hung up or reports an error (bytes may still wait)
        TimedOut,   // only without an event (below)
    };
    // Blocks until the event is raised or `fd` (when >= 0) is ready; a
    // raised event is reported first. Without an event (the system refused
    // one), it waits at most `fallbackMs` milliseconds instead of for good,
    // so a caller that loops still sees its stop flag.
    Woken Wait(int fd, int fallbackMs);

private:
    int m_fd = -1;
};

}  // namespace plat
