// WakeEvent: a wait that ends on a signal or on a descriptor with bytes,
// and never loses a signal given before it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/WakeEvent.h"

namespace {

using Woken = plat::WakeEvent::Woken;
using namespace std::chrono_literals;

// A pipe whose read end plays the port.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    void Put() const { ASSERT_EQ(::write(fd[1], "x", 1), 1); }
    // The writing end goes away: the reading end is hung up.
    void HangUp() {
        ::close(fd[1]);
        fd[1] = -1;
    }
};

struct Case {
    std::string name;
    bool signalBefore;  // Signal() before the first Wait
    bool bytes;         // the descriptor has a byte waiting
    bool noDescriptor;  // Wait(-1): the event alone
    Woken first;        // the first Wait's answer
    bool hungUp = false;  // the writer has gone (a device unplugged)
};

// Every case ends with a second Wait that must not report the signal
// again: with bytes it answers Ready, on a hung-up descriptor HungUp;
// otherwise a signal from another thread
// ends it, proving it blocked.
TEST(WakeEvent, SignalsAndDescriptors) {
    const Case cases[] = {
        {"signal before the wait", true, false, false, Woken::Signalled},
        {"bytes waiting", false, true, false, Woken::Ready},
        {"both: the signal first", true, true, false, Woken::Signalled},
        {"signal, no descriptor", true, false, true, Woken::Signalled},
        {"hung up", false, false, false, Woken::HungUp, true},
        {"hung up with a byte left", false, true, false, Woken::HungUp, true},
        {"hung up, the signal first", true, false, false, Woken::Signalled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::WakeEvent wake;
        Pipe pipe;
        if (c.bytes) pipe.Put();
        if (c.hungUp) pipe.HangUp();
        if (c.signalBefore) wake.Signal();
        const int fd = c.noDescriptor ? -1 : pipe.fd[0];
        EXPECT_EQ(wake.Wait(fd, 2), c.first);
        if (c.hungUp) {
            // A hang-up stays: every wait reports it at once.
            EXPECT_EQ(wake.Wait(fd, 2), Woken::HungUp);
            continue;
        }
        if (c.bytes) {
            EXPECT_EQ(wake.Wait(fd, 2), Woken::Ready);
            continue;
        }
        auto waiting = std::async(std::launch::async, [&] { return wake.Wait(fd, 2); });
        // Time-out only: the wait must still be blocked, then the signal ends it.
        EXPECT_EQ(waiting.wait_for(20ms), std::future_status::timeout);
        wake.Signal();
        ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
        EXPECT_EQ(waiting.get(), Woken::Signalled);
    }
}

}  // namespace
