// Change to wire: from the last move of a page slider to the last byte of
// its frame at the device, through the real main window (offscreen) on the
// program's own timer service, the set-up page's sender thread and the
// device simulator on a pseudo-terminal. Each iteration is a burst of five
// key steps 20 ms apart on a Mic page slider; the time runs from the last
// step. The deferred send waits 200 ms by design; the counters give the
// median and the worst of the iterations and the part above the 200 ms.
//   arg 0: noise-gate hold 1501 (CMD_NOISE_GATE, 15 bytes: one write piece)
//   arg 1: compressor threshold 1083 (CMD_DRC, 16 bytes: two write pieces)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/ChangeTable.h"
#include "app/Zelvo_KRM_P8Dlg.h"
#include "link/TraceOut.h"
#include "platform/PortMap.h"
#include "platform/QtEventService.h"
#include "res/ControlIds.h"
#include "tools/sim/DeviceSimulator.h"

namespace {

using Clock = std::chrono::steady_clock;

void Key(QWidget* to, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

// Runs the event loop for `ms` on the real clock.
void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_ChangeToWire(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "change_to_wire_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    plat::QtEventService events;
    plat::SetEvents(&events);
    ScopedTraceCapture quiet;

    const BYTE command = state.range(0) == 0 ? CMD_NOISE_GATE : CMD_DRC;
    const int sliderId = state.range(0) == 0 ? IDC_GATE_HOLD : IDC_DRC_THRESHOLD;

    sim::DeviceSimulator device;
    std::atomic<Clock::rep> arrived{0};
    std::atomic<QEventLoop*> wake{nullptr};
    device.SetFrameObserver([&](const sim::Frame& f) {
        if (f.size() > FRAME_OFS_CMD && f[FRAME_OFS_CMD] == command) {
            arrived.store(Clock::now().time_since_epoch().count());
            if (QEventLoop* loop = wake.load())
                QMetaObject::invokeMethod(loop, "quit", Qt::QueuedConnection);
        }
    });
    if (!device.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    ::setenv(plat::kComPortsEnv, device.SlavePath().c_str(), 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "wirebench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        CZelvo_KRM_P8Dlg dlg(CZelvo_KRM_P8Dlg::Options{false, pattern + "/config.ini"});
        dlg.Create();
        dlg.show();
        dlg.Shell().KillTimer(IDT_AUTO_CONNECT);
        dlg.SetUpPage().m_uart.Open("COM1");
        dlg.SetUpPage().m_uart.Start();
        dlg.Shell().SetConnectIndicator(1);  // changes go only to a device shown connected
        dlg.TabStrip().SetCurSel(1);
        dlg.OnNotify(IDC_MAIN_TAB, plat::TCN_SELCHANGE);
        QWidget* bar = dlg.PageAt(1)->GetDlgItem(sliderId)->Widget();
        bar->setFocus();
        Spin(50);

        std::vector<double> ms;
        int direction = 1;
        for (auto _ : state) {
            arrived.store(0);
            const int key = direction > 0 ? Qt::Key_Right : Qt::Key_Left;
            direction = -direction;
            for (int step = 0; step < 4; ++step) {
                Key(bar, key);
                Spin(20);
            }
            Key(bar, key);
            const Clock::time_point last = Clock::now();
            QEventLoop loop;
            wake.store(&loop);
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);  // a lost frame ends the wait
            if (arrived.load() == 0) loop.exec();
            wake.store(nullptr);
            if (arrived.load() == 0) {
                state.SkipWithError("no frame reached the device");
                break;
            }
            const Clock::time_point at{Clock::duration{arrived.load()}};
            const double secs = std::chrono::duration<double>(at - last).count();
            state.SetIterationTime(secs);
            ms.push_back(secs * 1000.0);
            Spin(30);  // the status poll after every third frame goes out
        }
        if (!ms.empty()) {
            std::sort(ms.begin(), ms.end());
            const double median =
                ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
            state.counters["median_ms"] = median;
            state.counters["worst_ms"] = ms.back();
            state.counters["median_over_delay_ms"] = median - kChangeDelayMs;
        }
        dlg.SetUpPage().m_uart.Close();
    }
    device.Stop();
    ::unsetenv(plat::kComPortsEnv);
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_ChangeToWire)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
