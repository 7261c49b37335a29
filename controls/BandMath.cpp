#include "controls/BandMath.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "controls/EqLimits.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn10 = 2.302585092994046;
constexpr BiquadCoef kFlat{1.0, 1.0, 1.0, 1.0, 1.0};

bool PositiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

// |H|^2 at a point as quadratics in phi = sin^2(w/2), from the identities
// cos w = 1 - 2 phi and cos 2w = 1 - 8 phi + 8 phi^2:
//   |b0 + b1 z^-1 + b2 z^-2|^2 = (b0 + b1 + b2)^2
//                                - 4 (b0 b1 + 4 b0 b2 + b1 b2) phi + 16 b0 b2 phi^2
// and the same with 1, a1, a2 for the denominator. Written with cos w and
// cos 2w, the sums are of terms of a few units and cancel to 1e-16 beside a
// narrow band low in the spectrum, where double rounding moves a point by
// decibels; here the small sums (b0 + b1 + b2, 1 + a1 + a2, ...) are formed
// from the coefficients once, exactly or nearly so, and phi carries the
// frequency with full relative accuracy: the narrowest band at 20 Hz keeps
// |H|^2 to about 1e-5 relative (5e-5 dB).
struct PhiForm {
    double num0, num1, num2;  // numerator = num0 + phi (num1 + phi num2)
    double den0, den1, den2;  // likewise
};

PhiForm MakePhiForm(const BiquadCoef& c) {
    const double b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    const double bSum = b0 + b1 + b2;
    const double aSum = 1.0 + a1 + a2;
    return {bSum * bSum, -4.0 * (b0 * b1 + 4.0 * b0 * b2 + b1 * b2), 16.0 * (b0 * b2),
            aSum * aSum, -4.0 * (a1 + 4.0 * a2 + a1 * a2), 16.0 * a2};
}

// Linear magnitude of one point, rounded to float.
[[gnu::always_inline]] inline float PointMagnitude(const PhiForm& f, double phi) {
    const double num = f.num0 + phi * (f.num1 + phi * f.num2);
    const double den = f.den0 + phi * (f.den1 + phi * f.den2);
    return static_cast<float>(std::sqrt(num / den));
}

inline double PointW(double hz, std::int32_t sampleRate) { return kTwoPi * hz / sampleRate; }

// sin^2(w/2) of the angle w.
inline double PointPhi(double w) {
    const double s = std::sin(0.5 * w);
    return s * s;
}

void FillZero(std::span<float> out) { std::fill(out.begin(), out.end(), 0.0f); }

}  // namespace

namespace {

// Normal positive floats: exponent field 1..254, sign clear.
[[gnu::always_inline]] inline bool IsNormalPositive(float x) {
    return std::bit_cast<std::uint32_t>(x) - 0x00800000u < 0x7F000000u;
}

// log10 of a normal positive float, to double accuracy, without branches or
// tables so that a loop of it vectorises. x = 2^e * m with m in [0.75, 1.5);
// ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.2, summed to s^23
// (truncation below 1e-17). m - 1 and m + 1 are exact, so values near 1 keep
// full relative accuracy.
[[gnu::always_inline]] inline double Log10Normal(float x) {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t mant = bits & 0x7FFFFFu;
    const std::uint32_t high = mant >> 22;  // 1 when the mantissa is >= 1.5
    const int e = static_cast<int>((bits >> 23) & 0xFFu) - 127 + static_cast<int>(high);
    const double halve = 1.0 - 0.5 * static_cast<double>(static_cast<std::int32_t>(high));
    const double m = (1.0 + static_cast<double>(static_cast<std::int32_t>(mant)) * 0x1p-23) * halve;
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 2.0 / 23;
    p = p * s2 + 2.0 / 21;
    p = p * s2 + 2.0 / 19;
    p = p * s2 + 2.0 / 17;
    p = p * s2 + 2.0 / 15;
    p = p * s2 + 2.0 / 13;
    p = p * s2 + 2.0 / 11;
    p = p * s2 + 2.0 / 9;
    p = p * s2 + 2.0 / 7;
    p = p * s2 + 2.0 / 5;
    p = p * s2 + 2.0 / 3;
    p = p * s2 + 2.0;
    constexpr double kInvLn10 = 0.43429448190325182765;
    constexpr double kLog10Of2 = 0.30102999566398119521;
    return e * kLog10Of2 + (p * s) * kInvLn10;
}

inline double Log10Fast(float x) {
    return IsNormalPositive(x) ? Log10Normal(x) : std::log10(static_cast<double>(x));
}

inline float MagnitudeToDb(float mag) { return 20.0f * static_cast<float>(Log10Fast(mag)); }

inline float PointDb(const PhiForm& f, double phi) { return MagnitudeToDb(PointMagnitude(f, phi)); }

}  // namespace

double Log10OfFloat(float x) { return Log10Fast(x); }

double GridFrequency(int i, int n) {
    const double s = 20.0 * n / (20.0 * std::log10(20000.0) - 20.0 * std::log10(20.0));
    return std::pow(10.0, std::log10(20.0) + i / s);
}

BiquadCoef BiquadCoefficients(float freq, float gainDb, float q, std::int32_t type,
                              std::int32_t sampleRate) {
    const double f = freq;
    if (!PositiveFinite(f) || !PositiveFinite(q) || sampleRate <= 0 || !std::isfinite(gainDb)) {
        return kFlat;
    }
    const double w0 = f * kTwoPi / sampleRate;
    const double a = std::exp(static_cast<double>(gainDb) / 40.0 * kLn10);
    const double sn = std::sin(w0);
    const double cs = std::cos(w0);
    const double alpha = sn / (static_cast<double>(q) + static_cast<double>(q));

    double b0 = 1, b1 = 1, b2 = 1, a0 = 1, a1 = 1, a2 = 1;
    switch (type) {
    case EQ_TYPE_PEAK:
        b0 = 1.0 + alpha * a;
        b1 = -2.0 * cs;
        b2 = 1.0 - alpha * a;
        a0 = 1.0 + alpha / a;
        a1 = -2.0 * cs;
        a2 = 1.0 - alpha / a;
        break;
    case EQ_TYPE_LOW_SHELF: {
        const double shelf = 2.0 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1.0) - (a - 1.0) * cs + shelf);
        b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * cs);
        b2 = a * ((a + 1.0) - (a - 1.0) * cs - shelf);
        a0 = (a + 1.0) + (a - 1.0) * cs + shelf;
        a1 = -2.0 * ((a - 1.0) + (a + 1.0) * cs);
        a2 = (a + 1.0) + (a - 1.0) * cs - shelf;
        break;
    }
    case EQ_TYPE_HIGH_SHELF: {
        const double shelf = 2.0 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1.0) + (a - 1.0) * cs + shelf);
        b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cs);
        b2 = a * ((a + 1.0) + (a - 1.0) * cs - shelf);
        a0 = (a + 1.0) - (a - 1.0) * cs + shelf;
        a1 = 2.0 * ((a - 1.0) - (a + 1.0) * cs);
        a2 = (a + 1.0) - (a - 1.0) * cs - shelf;
        break;
    }
    case EQ_TYPE_HIGH_PASS:
        if (f >= 20.01) {
            b0 = (1.0 + cs) / 2.0;
            b1 = -(1.0 + cs);
            b2 = (1.0 + cs) / 2.0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cs;
            a2 = 1.0 - alpha;
        }
        break;
    case EQ_TYPE_LOW_PASS:
        if (f <= 19999.9) {
            b0 = (1.0 - cs) / 2.0;
            b1 = 1.0 - cs;
            b2 = (1.0 - cs) / 2.0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cs;
            a2 = 1.0 - alpha;
        }
        break;
    default:
        break;
    }
    const BiquadCoef coef{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
    for (double v : coef) {
        if (!std::isfinite(v)) return kFlat;
    }
    return coef;
}

bool IsFlatResponse(const BiquadCoef& c) { return c[0] == 1.0 && c[1] == c[3] && c[2] == c[4]; }

float BiquadMagnitudeDb(const BiquadCoef& coef, double hz, std::int32_t sampleRate) {
    if (IsFlatResponse(coef) || sampleRate <= 0) return 0.0f;
    const float v = PointDb(MakePhiForm(coef), PointPhi(PointW(hz, sampleRate)));
    return std::isfinite(v) ? v : 0.0f;
}

int CalcBiquadResponse(BiquadParams& p, int n) {
    p.coef = BiquadCoefficients(p.freq, p.gainDb, p.q, p.type, p.sampleRate);
    const int count = std::min(n, BIQUAD_MAX_POINTS);
    if (count < 1) return 0;
    const std::span<float> out(p.dB.data(), static_cast<std::size_t>(count));
    if (IsFlatResponse(p.coef)) {
        FillZero(out);
        return 0;
    }
    const PhiForm form = MakePhiForm(p.coef);
    for (int i = 1; i <= count; ++i) {
        const float v = PointDb(form, PointPhi(PointW(GridFrequency(i, count), p.sampleRate)));
        if (!std::isfinite(v)) {
            p.coef = kFlat;
            FillZero(out);
            return 0;
        }
        out[static_cast<std::size_t>(i - 1)] = v;
    }
    return 0;
}

void ResponseGrid::Build(int n, std::int32_t rate) {
    points = std::max(n, 0);
    sampleRate = rate;
    phi.resize(static_cast<std::size_t>(points));
    for (int i = 1; i <= points; ++i) {
        phi[static_cast<std::size_t>(i - 1)] = rate > 0 ? PointPhi(PointW(GridFrequency(i, points), rate)) : 0.0;
    }
}

namespace {

// The band loop proper. Inlined into each of the two variants below, so each
// is compiled for its own instruction set.
[[gnu::always_inline]] inline bool EvaluateOnGridBody(const BiquadCoef& coef,
                                                      const ResponseGrid& grid,
                                                      std::span<float> out) {
    const std::size_t n = std::min(out.size(), grid.phi.size());
    if (IsFlatResponse(coef) || grid.sampleRate <= 0) {
        FillZero(out);
        return false;
    }
    // Plain arithmetic passes the compiler can vectorise. A magnitude of
    // zero, infinity or NaN makes the band flat; a subnormal one (a notch
    // deeper than -750 dB) takes the library logarithm.
    const PhiForm form = MakePhiForm(coef);
    for (std::size_t i = 0; i < n; ++i) out[i] = PointMagnitude(form, grid.phi[i]);
    std::uint32_t special = 0;
    for (std::size_t i = 0; i < n; ++i) special |= static_cast<std::uint32_t>(!IsNormalPositive(out[i]));
    bool finite = true;
    if (special == 0) {
        for (std::size_t i = 0; i < n; ++i) out[i] = 20.0f * static_cast<float>(Log10Normal(out[i]));
    } else {
        for (std::size_t i = 0; i < n && finite; ++i) {
            out[i] = MagnitudeToDb(out[i]);
            finite = std::isfinite(out[i]);
        }
    }
    if (!finite || n < out.size()) {
        FillZero(out);
        return false;
    }
    return true;
}

using EvaluateFn = bool (*)(const BiquadCoef&, const ResponseGrid&, std::span<float>);

bool EvaluateOnGridBaseline(const BiquadCoef& coef, const ResponseGrid& grid, std::span<float> out) {
    return EvaluateOnGridBody(coef, grid, out);
}

// The same IEEE operations in wider registers: results identical to the
// baseline's. Chosen at the first call when the processor has AVX2.
#if defined(__x86_64__)
[[gnu::target("avx2")]] bool EvaluateOnGridAvx2(const BiquadCoef& coef, const ResponseGrid& grid,
                                                std::span<float> out) {
    return EvaluateOnGridBody(coef, grid, out);
}
#endif

EvaluateFn PickEvaluateOnGrid() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return &EvaluateOnGridAvx2;
#endif
    return &EvaluateOnGridBaseline;
}

}  // namespace

bool EvaluateOnGrid(const BiquadCoef& coef, const ResponseGrid& grid, std::span<float> out) {
    static const EvaluateFn evaluate = PickEvaluateOnGrid();
    return evaluate(coef, grid, out);
}

void SumBandResponses(const GraphBandData& bands, const ResponseGrid& grid,
                      std::span<float> sum, std::span<float> scratch) {
    FillZero(sum);
    const std::size_t n = std::min({sum.size(), scratch.size()});
    const std::span<float> work = scratch.first(n);
    for (int slot = 0; slot < GRAPH_BAND_SLOTS; ++slot) {
        const auto k = static_cast<std::size_t>(slot);
        if (bands.on[k] == 0 || bands.freq[k] == 0) continue;
        const BiquadCoef coef = BiquadCoefficients(static_cast<float>(bands.freq[k]),
                                                   bands.gain[k], bands.q[k], bands.type[k],
                                                   grid.sampleRate);
        if (!EvaluateOnGrid(coef, grid, work)) continue;  // flat: adds 0.0 everywhere
        for (std::size_t i = 0; i < n; ++i) sum[i] += work[i];
    }
}
