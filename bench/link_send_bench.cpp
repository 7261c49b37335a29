// Throughput of the outgoing path: PageSetUp::AddCmd -> queue -> sender
// thread -> Uart::Send -> the other end of a pseudo-terminal, for a burst of
// 100 mixed parameter frames (5 to 23 bytes) plus the automatic polls.
//
// Reported next to it: the pacing minimum (6 ms per sender pass plus 3 ms
// per 15-byte piece) and the 115200-baud line limit (11,520 bytes/s), which
// a pseudo-terminal does not impose.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "link/PageSetUp.h"
#include "link/TraceOut.h"
#include "tests/core/PtyPair.h"

namespace {

using Bytes = std::vector<BYTE>;

constexpr int kBurst = 100;
constexpr double kLineBytesPerSecond = 115200.0 / 10.0;  // 8N1: 10 bits a byte

std::vector<Bytes> MakeBurst() {
    static constexpr BYTE kLengths[] = {5, 6, 8, 9, 10, 11, 15, 16, 19, 20, 23};
    std::vector<Bytes> burst;
    for (int i = 0; i < kBurst; ++i) {
        const BYTE len = kLengths[i % std::size(kLengths)];
        Bytes f(len, 0);
        f[0] = FRAME_HEAD;
        f[1] = len;
        f[2] = FRAME_WRITE;
        // Distinct frames: a 5-byte frame has no payload, so its command
        // byte tells them apart.
        f[3] = len > 5 ? CMD_VOLUME : BYTE(i);
        if (len > 5) f[4] = BYTE(i);
        SealFrame(f.data());
        burst.push_back(std::move(f));
    }
    return burst;
}

void BM_AddCmdToPty(benchmark::State& state) {
    PtyPair pty;
    if (!pty.Ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    pty.MapAsCom1();
    ScopedTraceCapture quiet;  // keep the [send] lines off the report
    g_nCmdSincePoll = 0;
    PageSetUp page;
    if (page.m_uart.Open("COM1") != 1) {
        state.SkipWithError("cannot open COM1");
        return;
    }
    page.OnInitDialog();

    double frames = 0, bytes = 0, paceMs = 0, elapsed = 0;
    for (auto _ : state) {
        const auto burst = MakeBurst();
        const int countBefore = g_nCmdSincePoll.load();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& f : burst) page.AddCmd(std::span<const BYTE>(f));
        // Every third frame is followed by an automatic poll.
        const std::size_t polls = std::size_t(countBefore + kBurst) / kFramesPerPoll;
        std::size_t wire = 0;
        double burstPace = 0;
        for (const auto& f : burst) {
            wire += f.size();
            burstPace += 6.0 + 3.0 * double((f.size() + kWritePiece - 1) / kWritePiece);
        }
        wire += polls * SYS_POLL_FRAME.size();
        burstPace += double(polls) * (6.0 + 3.0);
        const auto got = pty.Receive(wire, std::chrono::seconds(30));
        const auto end = std::chrono::steady_clock::now();
        if (got.size() != wire) {
            std::fprintf(stderr, "expected %zu bytes, got %zu\n", wire, got.size());
            state.SkipWithError("bytes lost");
            return;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        elapsed += seconds;
        frames += double(kBurst + polls);
        bytes += double(wire);
        paceMs += burstPace;
    }
    if (elapsed <= 0) return;
    state.counters["frames_per_s"] = frames / elapsed;
    state.counters["bytes_per_s"] = bytes / elapsed;
    state.counters["pace_min_frames_per_s"] = frames / (paceMs / 1000.0);
    state.counters["pace_min_bytes_per_s"] = bytes / (paceMs / 1000.0);
    state.counters["line_limit_bytes_per_s"] = kLineBytesPerSecond;
}
BENCHMARK(BM_AddCmdToPty)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
