// karaoke_sim: the device simulator as a program.
//
//   karaoke_sim [--link PATH] [--verbose]
//
// Opens a pseudo-terminal, prints its slave path on the first line of
// standard output, optionally makes PATH a symbolic link to it, and answers
// the tool until SIGINT or SIGTERM; then it stops and removes the link.
// --verbose prints every frame received, one line of hex bytes each.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "tools/sim/DeviceSimulator.h"
#include "tools/sim/ItemReplies.h"

namespace {

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--link PATH] [--verbose]\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string link;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--link") == 0 && i + 1 < argc) {
            link = argv[++i];
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            return Usage(argv[0]);
        }
    }

    // Block the stop signals in every thread; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::DeviceSimulator device;
    std::function<void(const sim::Frame&)> printFrame;
    if (verbose) {
        printFrame = [](const sim::Frame& frame) {
            std::string line = "[sim recv]";
            char hex[4];
            for (const auto b : frame) {
                std::snprintf(hex, sizeof hex, " %02x", b);
                line += hex;
            }
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
    }
    // The device answers the item reads of a connect and keeps what is written.
    const auto items = AnswerItemReads(device, printFrame);
    if (!device.Start(link)) {
        std::fprintf(stderr, "karaoke_sim: cannot open a pseudo-terminal%s%s\n",
                     link.empty() ? "" : " or create the link ", link.c_str());
        return 1;
    }
    std::printf("%s\n", device.SlavePath().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    device.Stop();
    return 0;
}
