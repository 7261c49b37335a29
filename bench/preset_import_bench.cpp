// Import to wire: a preset import's send-all, from the Import command to the
// last of its frames at the device, through the real main window (offscreen)
// on the program's own timer service, the set-up page's sender thread and
// the device simulator on a pseudo-terminal. Each iteration imports the same
// file, exported from the window before the first one.
//
// The wall time is set against the least time the link's pacing allows for
// the frames the device received (status polls included): each frame takes
// one sender pass of kSenderPause plus kWritePause per kWritePiece-byte
// piece, the last frame counted up to its last piece; the frames of the
// send-all's timers cannot join the queue before the timers' delay
// (kSendAllOutputTimerMs). Counters: wall_ms, pacing_ms and their ratio
// (median of the iterations), frames per import.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "app/PageWait.h"
#include "app/PresetTransfer.h"
#include "app/SendAll.h"
#include "app/Zelvo_KRM_P8Dlg.h"
#include "link/PageSetUp.h"
#include "link/TraceOut.h"
#include "link/Uart.h"
#include "platform/PortMap.h"
#include "platform/QtEventService.h"
#include "res/ControlIds.h"
#include "tools/sim/DeviceSimulator.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Arrival {
    Clock::time_point at;
    std::size_t size;
    BYTE command;
};

// One frame's share of the pacing: its pieces and the pass.
double PassMs(std::size_t size) {
    const std::size_t pieces = (size + kWritePiece - 1) / kWritePiece;
    return Ms(kWritePause).count() * static_cast<double>(pieces) + Ms(kSenderPause).count();
}

// The least time from the command to the last frame's last piece.
double PacingMs(const std::vector<Arrival>& frames) {
    double all = 0, timed = 0;
    for (const Arrival& a : frames) {
        all += PassMs(a.size);
        // Output volumes and routes come from the send-all's timers.
        if (a.command == CMD_VOLUME || a.command == CMD_ROUTING) timed += PassMs(a.size);
    }
    const double trailing = Ms(kWritePause + kSenderPause).count();
    return std::max(all, kSendAllOutputTimerMs + timed) - trailing;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_ImportSendAll(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "preset_import_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    plat::QtEventService events;
    plat::SetEvents(&events);
    ScopedTraceCapture quiet;

    sim::DeviceSimulator device;
    std::mutex lock;
    std::vector<Arrival> arrivals;  // guarded by lock
    device.SetFrameObserver([&](const sim::Frame& f) {
        if (f.size() <= FRAME_OFS_CMD) return;
        std::lock_guard hold(lock);
        arrivals.push_back({Clock::now(), f.size(), f[FRAME_OFS_CMD]});
    });
    if (!device.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    ::setenv(plat::kComPortsEnv, device.SlavePath().c_str(), 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "presetbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = pattern + "/show.ind";
    {
        CZelvo_KRM_P8Dlg dlg(CZelvo_KRM_P8Dlg::Options{false, pattern + "/config.ini"});
        dlg.Create();
        dlg.show();
        dlg.Shell().KillTimer(IDT_AUTO_CONNECT);
        dlg.SetUpPage().m_uart.Open("COM1");
        dlg.SetUpPage().m_uart.Start();
        dlg.Shell().SetConnectIndicator(1);  // changes go only to a device shown connected
        dlg.Shell().Presets().ExportTo(path);
        // Every import's file dialog is answered with the show at once.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            dialog->selectFile(QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, public in QDialog
        });
        answer.start(1);
        Spin(50);

        std::vector<double> wall, pacing, ratio;
        std::size_t frames = 0;
        for (auto _ : state) {
            {
                std::lock_guard hold(lock);
                arrivals.clear();
            }
            const Clock::time_point start = Clock::now();
            dlg.TriggerMenuCommand(ID_FILE_IMPORT);
            // Done once the device has heard nothing for half a second after
            // the timers' frames.
            std::size_t seen = 0;
            Clock::time_point quietSince = Clock::now();
            while (Clock::now() - quietSince < std::chrono::milliseconds(500) ||
                   Clock::now() - start < std::chrono::milliseconds(kSendAllOutputTimerMs * 2)) {
                Spin(20);
                std::lock_guard hold(lock);
                if (arrivals.size() != seen) {
                    seen = arrivals.size();
                    quietSince = Clock::now();
                }
            }
            std::vector<Arrival> got;
            {
                std::lock_guard hold(lock);
                got = arrivals;
            }
            if (got.empty()) {
                state.SkipWithError("no frame reached the device");
                break;
            }
            const double ms = Ms(got.back().at - start).count();
            state.SetIterationTime(ms / 1000.0);
            wall.push_back(ms);
            pacing.push_back(PacingMs(got));
            ratio.push_back(ms / pacing.back());
            frames = got.size();
        }
        if (!wall.empty()) {
            state.counters["wall_ms"] = Median(wall);
            state.counters["pacing_ms"] = Median(pacing);
            state.counters["ratio"] = Median(ratio);
            state.counters["worst_ratio"] = *std::max_element(ratio.begin(), ratio.end());
            state.counters["frames"] = static_cast<double>(frames);
        }
        // The wait dialogs the imports opened end with the window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<PageWait*>(w)) delete w;
        dlg.SetUpPage().m_uart.Close();
    }
    device.Stop();
    ::unsetenv(plat::kComPortsEnv);
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_ImportSendAll)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
