// Band mathematics with any inputs: NaN, infinities, denormals and huge
// values for frequency, gain and Q, any type, sample rate and point count,
// and grids and plots up to tens of thousands of points wide.
//
//   * coefficients are always finite; a flat band's points are exactly 0.0;
//   * CalcBiquadResponse writes entries 0..min(N, 2000)-1, all finite, and
//     nothing past them; types outside 1..5, a 0 dB peak or shelf, a
//     high-pass below 20.01 Hz and a low-pass above 19999.9 Hz are flat;
//   * the grid evaluation gives bit for bit the points of CalcBiquadResponse
//     (whichever instruction set it runs on);
//   * a peak within the page ranges (20..20000 Hz, -24..+12 dB, Q 0.4..128)
//     never leaves the band 0 dB .. its gain (shelves of a high Q overshoot
//     by design), up to the rounding of the single-precision steps (0.01 dB),
//     narrow bands at the lowest frequencies included;
//   * the summed curve of 33 bands over a plot of any width is finite,
//     one point per pixel column.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "FuzzCheck.h"
#include "controls/BandMath.h"
#include "controls/EqLimits.h"
#include "controls/GraphCurve.h"

namespace {

constexpr float kSentinel = 1234.5f;

float AnyFloat(FuzzedDataProvider& in, float lo, float hi) {
    static constexpr float kSpecial[] = {
        0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), 20.0f, 20.01f,
        19999.9f, 20000.0f, 24000.0f, 48000.0f, 1e-30f, 1e30f};
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: return kSpecial[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSpecial) - 1)];
    case 1: return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
    default: return in.ConsumeFloatingPointInRange(lo, hi);
    }
}

void CheckCoef(const BiquadCoef& c) {
    for (const double v : c) FUZZ_CHECK(std::isfinite(v), "coefficients are finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    BiquadParams p;
    p.freq = AnyFloat(in, kEqFreqMin, kEqFreqMax);
    p.gainDb = AnyFloat(in, kEqGainMin, kEqGainMax);
    p.q = AnyFloat(in, kEqQMin, kEqQMax);
    p.type = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, 6) : in.ConsumeIntegral<std::int32_t>();
    p.sampleRate = in.ConsumeBool() ? GRAPH_SAMPLE_RATE : in.ConsumeIntegral<std::int32_t>();
    const int n = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-2, 2100) : in.ConsumeIntegral<int>();

    // One band, the reference routine.
    p.dB.fill(kSentinel);
    FUZZ_CHECK(CalcBiquadResponse(p, n) == 0, "returns 0");
    CheckCoef(p.coef);
    const int count = std::clamp(n, 0, BIQUAD_MAX_POINTS);
    const auto points = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < points; ++i) FUZZ_CHECK(std::isfinite(p.dB[i]), "points are finite");
    for (std::size_t i = points; i < p.dB.size(); ++i) FUZZ_CHECK(p.dB[i] == kSentinel, "nothing past N");
    const bool flatType = p.type < EQ_TYPE_PEAK || p.type > EQ_TYPE_LOW_PASS ||
                          (p.type <= EQ_TYPE_HIGH_SHELF && p.gainDb == 0.0f) ||
                          (p.type == EQ_TYPE_HIGH_PASS && double(p.freq) < 20.01) ||
                          (p.type == EQ_TYPE_LOW_PASS && double(p.freq) > 19999.9);
    if (flatType) FUZZ_CHECK(IsFlatResponse(p.coef), "a flat band has flat coefficients");
    if (IsFlatResponse(p.coef))
        for (std::size_t i = 0; i < points; ++i) FUZZ_CHECK(p.dB[i] == 0.0f, "a flat band is 0.0 dB");

    // The same band on a grid of the same size: identical points.
    const BiquadCoef coef = BiquadCoefficients(p.freq, p.gainDb, p.q, p.type, p.sampleRate);
    CheckCoef(coef);
    ResponseGrid grid;
    grid.Build(count, p.sampleRate);
    std::vector<float> out(points, kSentinel);
    const bool shaped = EvaluateOnGrid(coef, grid, out);
    for (std::size_t i = 0; i < points; ++i) {
        FUZZ_CHECK(std::bit_cast<std::uint32_t>(out[i]) == std::bit_cast<std::uint32_t>(p.dB[i]),
                   "the grid gives the reference points bit for bit");
    }
    FUZZ_CHECK(shaped || std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }),
               "a band that is not shaped is 0.0 dB");

    // Within the page ranges a peak stays between 0 dB and its gain.
    const bool pageBand = p.type == EQ_TYPE_PEAK &&
                          p.sampleRate == GRAPH_SAMPLE_RATE && p.freq >= kEqFreqMin && p.freq <= kEqFreqMax &&
                          p.gainDb >= kEqGainMin && p.gainDb <= kEqGainMax && p.q >= kEqQMin && p.q <= kEqQMax;
    if (pageBand) {
        const float lo = std::min(0.0f, p.gainDb) - 0.01f, hi = std::max(0.0f, p.gainDb) + 0.01f;
        for (std::size_t i = 0; i < points; ++i) {
            if (!(p.dB[i] >= lo && p.dB[i] <= hi))
                std::fprintf(stderr, "type %d freq %.9g gain %.9g q %.9g n %d: point %zu %.9g dB\n", p.type,
                             double(p.freq), double(p.gainDb), double(p.q), n, i, double(p.dB[i]));
            FUZZ_CHECK(p.dB[i] >= lo && p.dB[i] <= hi, "a page band stays between 0 dB and its gain");
        }
    }

    // 33 bands of any values, summed over a plot of any width.
    GraphBandData bands{};
    for (std::size_t s = 0; s < GRAPH_BAND_SLOTS && in.remaining_bytes() > 0; ++s) {
        bands.freq[s] = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, 30000) : in.ConsumeIntegral<std::int32_t>();
        bands.gain[s] = AnyFloat(in, kEqGainMin, kEqGainMax);
        bands.q[s] = AnyFloat(in, kEqQMin, kEqQMax);
        bands.type[s] = in.ConsumeIntegralInRange<int>(-1, 6);
        bands.on[s] = in.ConsumeBool();
    }
    const int width = in.ConsumeIntegralInRange<int>(0, 7) != 0 ? in.ConsumeIntegralInRange<int>(-10, 1300)
                                                                : in.ConsumeIntegralInRange<int>(0, 40000);
    const int height = in.ConsumeIntegralInRange<int>(0, 5000);
    const int margin = in.ConsumeIntegralInRange<int>(0, 100);
    GraphCurve curve;
    const std::span<const CurvePoint> drawn = curve.Compute(bands, GraphGeometry(width, height, margin));
    FUZZ_CHECK(drawn.size() == static_cast<std::size_t>(std::max(width - margin, 0)), "one point per column");
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        FUZZ_CHECK(drawn[i].x == static_cast<float>(i) && std::isfinite(drawn[i].y), "curve points finite");
        FUZZ_CHECK(std::isfinite(curve.SumDb()[i]), "summed dB finite");
    }
    return 0;
}
