/*
 * Exercises the band math behind the graph. BiquadCoefficients turns a band's frequency, gain, Q
 * and type into five coefficients, and BiquadMagnitudeDb reads their level at one frequency.
 * CalcBiquadResponse fills a record's dB array over a logarithmic grid from just above 20 Hz to 20
 * kHz. ResponseGrid with EvaluateOnGrid repeats that grid from a cache and must give identical
 * bits, and SumBandResponses adds the bands that are on into one curve. Degenerate bands must read
 * exactly 0 dB, every computed point must agree with a wide-precision evaluation, and GraphCurve
 * must draw narrow low bands at their true depth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/BandMath.h"
#include "controls/EqLimits.h"
#include "controls/GraphCurve.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Builds a band record at the graph's sample rate; the dB array and coefficients keep whatever
// BiquadParams starts with until CalcBiquadResponse runs.
BiquadParams Band(float freq, float gain, float q, int type) {
    BiquadParams p;
    p.freq = freq;
    p.gainDb = gain;
    p.q = q;
    p.type = type;
    p.sampleRate = GRAPH_SAMPLE_RATE;
    return p;
}

struct FlatCase {
    const char* name;
    float freq, gain, q;
    int type;
};

// Bands that must read exactly 0.0 dB at every grid point.
const FlatCase kFlat[] = {
    {"type none, any values", 1000.0f, 12.0f, 3.0f, EQ_TYPE_NONE},
    {"high-pass at 20 Hz", 20.0f, 0.0f, 0.7f, EQ_TYPE_HIGH_PASS},
    {"low-pass at 20000 Hz", 20000.0f, 0.0f, 0.7f, EQ_TYPE_LOW_PASS},
    {"low-pass at float 19999.9", 19999.9f, 0.0f, 0.7f, EQ_TYPE_LOW_PASS},
    {"peak at 0 dB", 1000.0f, 0.0f, 1.0f, EQ_TYPE_PEAK},
    {"low shelf at 0 dB", 120.0f, 0.0f, 0.7f, EQ_TYPE_LOW_SHELF},
    {"high shelf at 0 dB", 8000.0f, 0.0f, 2.0f, EQ_TYPE_HIGH_SHELF},
    {"unknown type", 1000.0f, 6.0f, 1.0f, 9},
    {"Q zero", 1000.0f, 6.0f, 0.0f, EQ_TYPE_PEAK},
    {"Q negative", 1000.0f, 6.0f, -1.0f, EQ_TYPE_HIGH_PASS},
    {"frequency zero", 0.0f, 6.0f, 1.0f, EQ_TYPE_PEAK},
    {"frequency negative", -50.0f, 6.0f, 1.0f, EQ_TYPE_LOW_SHELF},
    {"gain NaN", 1000.0f, kNaN, 1.0f, EQ_TYPE_PEAK},
    {"Q infinite", 1000.0f, 6.0f, kInf, EQ_TYPE_PEAK},
    {"frequency NaN", kNaN, 6.0f, 1.0f, EQ_TYPE_LOW_PASS},
};

// Each case runs at 1, 7, 1200 and BIQUAD_MAX_POINTS points, so both the single-point grid and the
// full record are covered, and the return value must be 0 every time.
TEST(BandMath, FlatBandsReadExactlyZeroEverywhere) {
    for (const FlatCase& c : kFlat) {
        for (int n : {1, 7, 1200, BIQUAD_MAX_POINTS}) {
            BiquadParams p = Band(c.freq, c.gain, c.q, c.type);
            // Prefilling with 99 makes any point the routine skipped, instead of writing 0, fail
            // the exact comparison.
            p.dB.fill(99.0f);
            EXPECT_EQ(CalcBiquadResponse(p, n), 0);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(p.dB[static_cast<std::size_t>(i)], 0.0f) << c.name << " n=" << n << " i=" << i;
            }
            EXPECT_TRUE(IsFlatResponse(p.coef)) << c.name;
        }
    }
}

// The first four cases are flat by type or because they sit on a pass limit, and their
// coefficients must all be exactly 1; the other flat cases are only required to pass
// IsFlatResponse.
TEST(BandMath, BandsWhoseSixValuesStayAtOneHaveUnitCoefficients) {
    for (const FlatCase& c : {kFlat[0], kFlat[1], kFlat[2], kFlat[3]}) {
        BiquadParams p = Band(c.freq, c.gain, c.q, c.type);
        CalcBiquadResponse(p, 10);
        EXPECT_EQ(p.coef, (BiquadCoef{1, 1, 1, 1, 1})) << c.name;
    }
}

// 21 Hz and 19999 Hz lie 1 Hz inside the limits that kFlat shows as flat, so these must produce
// real filters. dB[0] is the first grid point just above 20 Hz, and dB[99] is 20 kHz itself.
TEST(BandMath, PassFiltersJustInsideTheLimitsAreComputed) {
    BiquadParams hp = Band(21.0f, 0.0f, 0.7f, EQ_TYPE_HIGH_PASS);
    CalcBiquadResponse(hp, 100);
    EXPECT_FALSE(IsFlatResponse(hp.coef));
    EXPECT_LT(hp.dB[0], -0.5f) << "a 21 Hz high-pass cuts just above 20 Hz";

    BiquadParams lp = Band(19999.0f, 0.0f, 0.7f, EQ_TYPE_LOW_PASS);
    CalcBiquadResponse(lp, 100);
    EXPECT_FALSE(IsFlatResponse(lp.coef));
    EXPECT_NE(lp.dB[99], 0.0f);
}

struct CentreCase {
    const char* name;
    float freq, gain, q;
    int type;
    double expectDb;
};

// At its own frequency a peak reads its full gain and a shelf half its gain. A pass filter reads
// 20 log10 Q, so Q 2 gives about +6.02 dB and Q 0.5 about -6.02 dB.
TEST(BandMath, ResponseAtTheCentreFrequency) {
    const CentreCase cases[] = {
        {"peak +12", 1000.0f, 12.0f, 1.4f, EQ_TYPE_PEAK, 12.0},
        {"peak -7.5", 250.0f, -7.5f, 4.0f, EQ_TYPE_PEAK, -7.5},
        {"low shelf reads half", 150.0f, 6.0f, 0.7f, EQ_TYPE_LOW_SHELF, 3.0},
        {"high shelf reads half", 6000.0f, -8.0f, 1.0f, EQ_TYPE_HIGH_SHELF, -4.0},
        {"high-pass reads 20 log Q", 100.0f, 0.0f, 2.0f, EQ_TYPE_HIGH_PASS, 20.0 * std::log10(2.0)},
        {"low-pass reads 20 log Q", 5000.0f, 0.0f, 0.5f, EQ_TYPE_LOW_PASS, 20.0 * std::log10(0.5)},
    };
    for (const CentreCase& c : cases) {
        const BiquadCoef coef = BiquadCoefficients(c.freq, c.gain, c.q, c.type, GRAPH_SAMPLE_RATE);
        EXPECT_NEAR(BiquadMagnitudeDb(coef, c.freq, GRAPH_SAMPLE_RATE), c.expectDb, 2e-4) << c.name;
    }
}

// GridFrequency(i, n) is 20 Hz times 1000^(i/n). So i = n gives 20 kHz, and i = 600 of 1200 gives
// 20 * sqrt(1000), about 632.5 Hz. Point i is stored at dB[i - 1], so the grid never uses i = 0,
// which would be 20 Hz itself.
TEST(BandMath, GridRunsFromJustAbove20HzTo20kHz) {
    EXPECT_NEAR(GridFrequency(1200, 1200), 20000.0, 1e-9);
    EXPECT_GT(GridFrequency(1, 1200), 20.0);
    EXPECT_NEAR(GridFrequency(600, 1200), 20.0 * std::sqrt(1000.0), 1e-9);

    // One point: 20 kHz.
    BiquadParams p = Band(10000.0f, 6.0f, 1.0f, EQ_TYPE_PEAK);
    CalcBiquadResponse(p, 1);
    // With n = 1 the only point is i = 1 of 1, which is 20 kHz, so dB[0] must equal a direct
    // evaluation there bit for bit.
    EXPECT_EQ(p.dB[0], BiquadMagnitudeDb(p.coef, 20000.0, GRAPH_SAMPLE_RATE));

    // The grid point nearest 1 kHz of a +12 dB peak at 1 kHz reads close to +12.
    BiquadParams peak = Band(1000.0f, 12.0f, 1.0f, EQ_TYPE_PEAK);
    CalcBiquadResponse(peak, 1200);
    // Solving 20 * 1000^(i/1200) = 1000 gives i = 1200 * log10(50) / 3, about 679.6. That rounds
    // to 680, which is stored at index 679.
    const int nearest = static_cast<int>(std::lround(1200 * std::log10(1000.0 / 20.0) / 3.0));
    EXPECT_NEAR(peak.dB[static_cast<std::size_t>(nearest - 1)], 12.0f, 0.01f);
}

// A count of zero or below writes no point but still computes the coefficients, so dB[0] keeps its
// 99.
TEST(BandMath, PointCountOutsideTheRecordIsBounded) {
    for (int n : {0, -5}) {
        BiquadParams p = Band(1000.0f, 6.0f, 1.0f, EQ_TYPE_PEAK);
        p.dB.fill(99.0f);
        EXPECT_EQ(CalcBiquadResponse(p, n), 0);
        EXPECT_EQ(p.dB[0], 99.0f) << "no point written for n=" << n;
        EXPECT_FALSE(IsFlatResponse(p.coef)) << "coefficients are still filled";
    }
    // More points than the record holds: the record is filled as a grid of
    // BIQUAD_MAX_POINTS and nothing beyond it is touched.
    BiquadParams wide = Band(1000.0f, 6.0f, 1.0f, EQ_TYPE_PEAK);
    BiquadParams exact = wide;
    CalcBiquadResponse(wide, 5000);
    CalcBiquadResponse(exact, BIQUAD_MAX_POINTS);
    // Equal arrays show that the count is clamped before the grid spacing is chosen; a true
    // 5000-point grid would sample other frequencies in the first BIQUAD_MAX_POINTS slots.
    EXPECT_EQ(wide.dB, exact.dB);
}

// The cached grid is built for the same 1201 points and sample rate as the record. Every value
// must match exactly, including the very narrow 24 Hz, Q 64 cut.
TEST(BandMath, CachedGridGivesTheSameBitsAsTheRecord) {
    ResponseGrid grid;
    grid.Build(1201, GRAPH_SAMPLE_RATE);
    std::vector<float> out(1201);
    const BiquadParams bands[] = {
        Band(63.0f, 9.5f, 0.8f, EQ_TYPE_PEAK),      Band(180.0f, -6.0f, 0.7f, EQ_TYPE_LOW_SHELF),
        Band(7000.0f, 4.0f, 1.2f, EQ_TYPE_HIGH_SHELF), Band(45.0f, 0.0f, 0.5f, EQ_TYPE_HIGH_PASS),
        Band(12000.0f, 0.0f, 3.0f, EQ_TYPE_LOW_PASS), Band(24.0f, -24.0f, 64.0f, EQ_TYPE_PEAK),
    };
    for (BiquadParams p : bands) {
        CalcBiquadResponse(p, 1201);
        EXPECT_TRUE(EvaluateOnGrid(p.coef, grid, out));
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], p.dB[i]) << "type " << p.type;
    }
}

TEST(BandMath, ResonanceOnTheGridNeverYieldsNonFiniteValues) {
    // Q so high that the poles sit on the unit circle at a grid frequency.
    for (int type : {EQ_TYPE_PEAK, EQ_TYPE_HIGH_PASS, EQ_TYPE_LOW_PASS, EQ_TYPE_LOW_SHELF}) {
        for (int n : {3, 6, 30}) {
            // GridFrequency(n / 3, n) is 200 Hz for each of 3, 6 and 30 points, since 20 *
            // 1000^(1/3) = 200. With Q 1e30 the centre therefore falls exactly on a grid point in
            // every case.
            BiquadParams p = Band(static_cast<float>(GridFrequency(n / 3, n)), 6.0f, 1e30f, type);
            CalcBiquadResponse(p, n);
            for (int i = 0; i < n; ++i) ASSERT_TRUE(std::isfinite(p.dB[static_cast<std::size_t>(i)]));
        }
    }
}

TEST(BandMath, SumAddsTheActiveBandsWithAFrequency) {
    GraphBandData bands{};
    auto set = [&](int slot, int hz, float gain, int type, int on) {
        const auto k = static_cast<std::size_t>(slot);
        bands.freq[k] = hz;
        bands.gain[k] = gain;
        bands.q[k] = 1.0f;
        bands.type[k] = type;
        bands.on[k] = on;
    };
    set(0, 20, 0.0f, EQ_TYPE_HIGH_PASS, 1);   // flat
    set(1, 100, 6.0f, EQ_TYPE_PEAK, 1);
    set(2, 2000, -4.0f, EQ_TYPE_PEAK, 1);
    set(3, 500, 9.0f, EQ_TYPE_PEAK, 0);       // off: not summed
    set(4, 0, 9.0f, EQ_TYPE_PEAK, 1);         // no frequency: not summed
    set(32, 20000, 0.0f, EQ_TYPE_LOW_PASS, 1);  // flat; beyond any band count

    ResponseGrid grid;
    grid.Build(400, GRAPH_SAMPLE_RATE);
    // sum starts at 5.0 so a routine that adds onto its input, instead of overwriting it, shows
    // up. scratch is the per-band buffer handed in by the caller.
    std::vector<float> sum(400, 5.0f), scratch(400);
    SumBandResponses(bands, grid, sum, scratch);

    BiquadParams a = Band(100.0f, 6.0f, 1.0f, EQ_TYPE_PEAK);
    BiquadParams b = Band(2000.0f, -4.0f, 1.0f, EQ_TYPE_PEAK);
    CalcBiquadResponse(a, 400);
    CalcBiquadResponse(b, 400);
    // The expected value adds in slot order starting from 0.0f, because float addition order can
    // change the last bit. The flat slots 0 and 32 add exactly 0, and slots 3 and 4 are skipped.
    for (std::size_t i = 0; i < 400; ++i) ASSERT_EQ(sum[i], (0.0f + a.dB[i]) + b.dB[i]) << i;

    GraphBandData off{};
    // With every band off, the sum must be reset to 0 rather than keep the previous curve.
    SumBandResponses(off, grid, sum, scratch);
    for (float v : sum) ASSERT_EQ(v, 0.0f);
}

#if defined(__SIZEOF_FLOAT128__)
using Wide = __float128;   // 113-bit significand
#else
using Wide = long double;  // the widest type at hand
#endif

// cos x by its series in Wide precision (|x| up to about 5.3 here).
Wide WideCos(double x) {
    // Taylor series of cos: each term is the previous one times -x^2 / ((2k - 1)(2k)). At |x| near
    // 5.3, 50 terms leave a negligible remainder.
    const Wide x2 = Wide(x) * Wide(x);
    Wide term = 1, sum = 1;
    for (int k = 1; k <= 50; ++k) {
        term = -term * x2 / Wide((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

// The band's response in dB at grid point i of n, from the same
// coefficients and angle as the routine, with |H|^2 summed in Wide
// precision as cos w and cos 2w terms.
double WideDb(const BiquadCoef& c, int i, int n) {
    // w is 2 pi times the grid frequency over the sample rate, still computed in double, so only
    // the summation is widened.
    const double w = 6.283185307179586 * GridFrequency(i, n) / GRAPH_SAMPLE_RATE;
    const Wide cw = WideCos(w), c2w = WideCos(2.0 * w);
    const Wide b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    // With a0 = 1, |b0 + b1 e^-jw + b2 e^-2jw|^2 expands to the three squares plus 2(b0 b1 + b1
    // b2) cos w plus 2 b0 b2 cos 2w. The denominator expands the same way with 1, a1 and a2.
    const Wide num = b0 * b0 + b1 * b1 + b2 * b2 + 2 * (b0 * b1 + b1 * b2) * cw + 2 * b0 * b2 * c2w;
    const Wide den = 1 + a1 * a1 + a2 * a2 + 2 * (a1 + a1 * a2) * cw + 2 * a2 * c2w;
    // 10 log10 of this power ratio equals 20 log10 of the magnitude.
    return 10.0 * std::log10(static_cast<double>(num / den));
}

// 5 frequencies times 3 Q values times 8 bands make 120 bands. The high-passes sit 1 Hz higher, so
// the 20 Hz corner becomes a computed 21 Hz filter rather than a flat one. The low-pass at 19999
// Hz stays inside its limit.
TEST(BandMath, EveryPointWithinATenThousandthOfADecibelOfAWideEvaluation) {
    // The corners of the page ranges, narrow bands low in the spectrum among them.
    constexpr int kColumns = 1206;
    std::vector<BiquadParams> bands;
    for (float hz : {20.0f, 24.0f, 100.0f, 1000.0f, 19999.0f}) {
        for (float q : {kEqQMin, 64.0f, kEqQMax}) {
            for (int type : {EQ_TYPE_PEAK, EQ_TYPE_LOW_SHELF, EQ_TYPE_HIGH_SHELF}) {
                for (float gain : {float(kEqGainMin), float(kEqGainMax)}) bands.push_back(Band(hz, gain, q, type));
            }
            bands.push_back(Band(hz + 1.0f, 0.0f, q, EQ_TYPE_HIGH_PASS));
            bands.push_back(Band(hz, 0.0f, q, EQ_TYPE_LOW_PASS));
        }
    }
    for (BiquadParams p : bands) {
        CalcBiquadResponse(p, kColumns);
        // A flat band here would only compare zeros, so none may be flat.
        ASSERT_FALSE(IsFlatResponse(p.coef)) << p.freq << " Hz type " << p.type;
        for (int i = 1; i <= kColumns; ++i) {
            ASSERT_NEAR(p.dB[static_cast<std::size_t>(i - 1)], WideDb(p.coef, i, kColumns), 1e-4)
                << p.freq << " Hz " << p.gainDb << " dB Q " << p.q << " type " << p.type << " point " << i;
        }
    }
}

struct NarrowCase {
    const char* name;
    int hz;
    float gain, q;
    int columns;
    double extremeDb;  // deepest or highest point of the curve
};

TEST(BandMath, NarrowBandsLowInTheSpectrumAreDrawnAtTheirDepth) {
    // Settings that were drawn flat or with a false spike.
    const NarrowCase cases[] = {
        {"cut drawn flat", 24, -24.0f, 64.0f, 1206, -23.0570},
        {"cut drawn as a -19.6 dB spike", 22, -12.0f, 117.2f, 1206, -9.3905},
        {"boost drawn flat at 1200 columns", 23, 10.5f, 121.9f, 1200, 8.8931},
        {"boost drawn flat at 1212 columns", 25, 12.0f, 126.4f, 1212, 11.2961},
    };
    // The width of columns + 44 gives exactly c.columns points. The expected row truncates 7.25
    // times the extreme toward zero: -23.0570 dB gives 7.25 * -23.057 = -167.2, truncated to -167,
    // which is row 101 + 167 = 268.
    constexpr int kMargin = 44, kHeight = 290;  // 7.25 px per dB, 0 dB at y = 101
    for (const NarrowCase& c : cases) {
        GraphBandData bands{};
        bands.freq[1] = c.hz;
        bands.gain[1] = c.gain;
        bands.q[1] = c.q;
        bands.type[1] = EQ_TYPE_PEAK;
        bands.on[1] = 1;
        GraphCurve curve;
        const GraphGeometry geometry(c.columns + kMargin, kHeight, kMargin);
        const std::span<const CurvePoint> points = curve.Compute(bands, geometry);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.columns)) << c.name;
        const std::span<const float> db = curve.SumDb();
        const auto extreme = c.gain < 0 ? std::min_element(db.begin(), db.end())
                                        : std::max_element(db.begin(), db.end());
        EXPECT_NEAR(*extreme, c.extremeDb, 0.01) << c.name;
        // SumDb and points both hold one entry per column, so the extreme's index in SumDb is also
        // its column in points.
        const auto column = static_cast<std::size_t>(extreme - db.begin());
        EXPECT_EQ(points[column].y, static_cast<float>(101 - static_cast<int>(7.25 * c.extremeDb))) << c.name;
    }
}

}  // namespace

namespace {

TEST(BandMath, FastLogarithmRoundsLikeTheLibrary) {
    // Every float it is given rounds to the same float as std::log10 would.
    std::uint32_t seed = 12345;
    // A 32-bit linear congruential step with wrapping unsigned arithmetic gives reproducible
    // inputs.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    int mismatches = 0;
    for (int i = 0; i < 2000000; ++i) {
        // Magnitudes the graph meets: 1e-6 .. 1e6, dense around 1.
        const float x = i % 2 ? std::ldexp(1.0f + static_cast<float>(next() >> 9) * 0x1p-23f,
                                           static_cast<int>(next() % 40) - 20)
                              : 1.0f + (static_cast<float>(next() >> 8) * 0x1p-24f - 0.5f) * 1e-3f;
        mismatches += static_cast<float>(Log10OfFloat(x)) != static_cast<float>(std::log10(static_cast<double>(x)));
    }
    EXPECT_EQ(mismatches, 0);
    // 1 maps to exactly 0, 0 to minus infinity, and a negative input to NaN. The subnormal 1e-40f
    // must give exactly the library's double result.
    EXPECT_EQ(Log10OfFloat(1.0f), 0.0);
    EXPECT_EQ(Log10OfFloat(0.0f), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Log10OfFloat(-1.0f)));
    EXPECT_EQ(Log10OfFloat(1e-40f), std::log10(static_cast<double>(1e-40f)));
}

}  // namespace
