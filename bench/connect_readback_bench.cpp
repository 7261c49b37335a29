// Wall time of a complete connect read-back against the device simulator,
// on the program's own timer service, next to the tick schedule's minimum
// (MinReadBackTicks x 50 ms). Counter "ratio" = wall time / minimum.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <cstdlib>

#include "link/ConnectMachine.h"
#include "link/PageSetUp.h"
#include "link/SetUpConnectLink.h"
#include "link/TraceOut.h"
#include "platform/PortMap.h"
#include "platform/QtEventService.h"
#include "tools/sim/CountingOwner.h"
#include "tools/sim/DeviceSimulator.h"
#include "tools/sim/ItemReplies.h"

namespace {

// Stands in for the connect dialog: status text and progress are dropped, and when the machine
// ends the dialog the result is kept and the loop the benchmark waits in is quit, which ends the
// timed part of the iteration.
class LoopView : public IConnectView {
public:
    explicit LoopView(QEventLoop& loop) : m_loop(loop) {}
    void SetStatusText(const std::string&) override {}
    void SetProgress(int) override {}
    void EndDialog(int result) override {
        m_nResult = result;
        m_loop.quit();
    }
    int m_nResult = 0;

private:
    QEventLoop& m_loop;
};

void BM_ConnectReadBack(benchmark::State& state) {
    int argc = 1;
    char name[] = "connect_readback_bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    plat::QtEventService events;
    plat::SetEvents(&events);
    ScopedTraceCapture quiet;  // the link's trace lines stay out of the report

    sim::DeviceSimulator device;
    const auto replies = AnswerItemReads(device);
    if (!device.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    ::setenv(plat::kComPortsEnv, device.SlavePath().c_str(), 1);
    PageSetUp setUp;
    setUp.OnInitDialog();

    // The schedule's floor in seconds: MinReadBackTicks(0) ticks of kConnectTickMs each, so at 50
    // ms a tick, 20 ticks would give 1.0 s.
    const double minimum = MinReadBackTicks(0) * kConnectTickMs / 1000.0;
    double worst = 0, total = 0;
    int ticks = 0, runs = 0;
    for (auto _ : state) {
        // Each read-back starts with the port closed, the first and every later one alike.
        setUp.m_uart.Close();
        QEventLoop loop;
        SetUpConnectLink link(setUp.m_uart, setUp);
        CountingOwner owner;
        LoopView view(loop);
        // Link, owner, view and machine are built new for each iteration, so no result or tick
        // count carries over from the one before.
        ConnectMachine machine(link, owner, view);
        const auto t0 = std::chrono::steady_clock::now();
        machine.Begin();
        // Blocks until EndDialog quits the loop; there is no timeout here, so a read-back that
        // never ends its dialog stops the run.
        loop.exec();
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(secs);
        if (view.m_nResult != plat::IDOK) state.SkipWithError("read-back failed");
        worst = std::max(worst, secs / minimum);
        total += secs;
        // Only the last iteration's tick count is reported.
        ticks = machine.TickCount();
        ++runs;
    }
    // Mean wall time over the minimum; with no completed run the ratio is 0 rather than a division
    // by zero.
    state.counters["ratio"] = runs ? total / runs / minimum : 0;
    state.counters["worst_ratio"] = worst;
    state.counters["ticks"] = ticks;
    state.counters["min_ticks"] = MinReadBackTicks(0);
    setUp.m_uart.Close();
    ::unsetenv(plat::kComPortsEnv);
}
BENCHMARK(BM_ConnectReadBack)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
