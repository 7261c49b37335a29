// Response graph: the summed curve of 33 active bands over a 1200-pixel plot,
// and one full off-screen repaint of a 1250 x 290 graph.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "controls/EqLimits.h"
#include "controls/GraphCurve.h"
#include "controls/GraphWave.h"

namespace {

// Every slot is on, with frequencies 600 Hz apart from 25 Hz, gains cycling from -7.0 to +8.0 dB
// in 2.5 dB steps, Q from 0.7 to 1.1 and types 1 to 5.
void FillBands(GraphBandData& b) {
    for (int i = 0; i < GRAPH_BAND_SLOTS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        b.freq[k] = 25 + i * 600;
        b.gain[k] = static_cast<float>((i % 7) - 3) * 2.5f + 0.5f;
        b.q[k] = 0.7f + 0.1f * static_cast<float>(i % 5);
        b.type[k] = 1 + i % 5;
        b.on[k] = 1;
    }
    // Slot 32 would otherwise sit at 19225 Hz, slot 0 at 25 Hz.
    b.freq[0] = 40;      // a high-pass that is computed
    b.freq[32] = 16000;  // a low-pass that is computed
    b.type[0] = EQ_TYPE_HIGH_PASS;
    b.type[32] = EQ_TYPE_LOW_PASS;
}

void BM_SummedCurve33Bands(benchmark::State& state) {
    GraphBandData bands{};
    FillBands(bands);
    const int margin = 50;
    const GraphGeometry g(1200 + margin, 290, margin);
    GraphCurve curve;
    for (auto _ : state) {
        auto points = curve.Compute(bands, g);
        // Keeps the computed points from being optimised away, so each pass is measured.
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_SummedCurve33Bands)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint1250x290(benchmark::State& state) {
    CGraphWave graph;
    graph.resize(1250, 290);
    FillBands(*graph.GetBandData());
    graph.SetBandCount(31);
    graph.SelectBand(7);
    for (auto _ : state) {
        QImage img = graph.Render();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_FullRepaint1250x290)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless the caller picked a platform, so the repaint runs without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of argv; the benchmark library parses
    // what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
