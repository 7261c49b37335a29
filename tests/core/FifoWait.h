// For tests of paths that name a FIFO: runs a call that must not block on
// the FIFO, and gets it back if it does.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

// Runs `call` on a thread of its own and waits for it to finish; true when
// it did. The bound is only a time-out for a call that blocks on the FIFO
// at `fifo`: the FIFO is then opened and closed for writing and for
// reading, which ends a read or an open blocked on it, and the answer is
// false.
inline bool FinishesWithoutBlockingOn(const std::string& fifo, const std::function<void()>& call) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread runner([&] {
        call();
        done.set_value();
    });
    const bool inTime = finished.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    while (finished.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        for (const int mode : {O_WRONLY, O_RDONLY})
            if (const int fd = ::open(fifo.c_str(), mode | O_NONBLOCK | O_CLOEXEC); fd >= 0) ::close(fd);
    }
    runner.join();
    return inTime;
}
