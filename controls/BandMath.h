// Band response mathematics: one EQ band as a second-order (biquad) filter
// and its magnitude response on the graph's logarithmic frequency grid.
//
// Grid of N points: point i (1..N) lies at f_i = 20 * 1000^(i/N) Hz, so the
// first point is just above 20 Hz and point N is 20 kHz. Entry i-1 of an
// output holds point i.
//
// Precision: intermediate values are doubles computed from the float inputs.
// A point's squared magnitude is evaluated from the coefficients as
// quadratics in phi = sin^2(w/2) (w = 2 pi f / sampleRate), which keeps every
// point within 1e-4 dB of the exact response of the same coefficients over
// the page ranges (20 Hz..20 kHz, Q 0.4..128, -24..+12 dB), narrow bands at
// the lowest frequencies included; its linear magnitude is rounded to float
// before its logarithm, and the logarithm is rounded to float and multiplied
// by 20 in float.
//
// A band is flat (exactly 0.0 dB at every point, coefficients b0 = b1 = b2 =
// a1 = a2 = 1) when its type is none or unknown, a high-pass lies below
// 20.01 Hz, a low-pass above 19999.9 Hz, or its inputs cannot describe a
// filter: a frequency, Q or sample rate that is not positive and finite, or a
// gain that is not finite. A band whose response would not be finite at some
// grid point is flat as well. No output ever holds NaN or infinity.
//
// Nothing here allocates except ResponseGrid::Build; nothing keeps state.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "controls/GraphBandData.h"

// Points a BiquadParams record holds.
inline constexpr int BIQUAD_MAX_POINTS = 2000;
// Sample rate the graph evaluates its bands at.
inline constexpr int GRAPH_SAMPLE_RATE = 48000;

using BiquadCoef = std::array<double, 5>;  // b0, b1, b2, a1, a2, divided by a0

struct BiquadParams {
    float freq = 0.0f;       // in: centre or corner frequency, Hz
    float gainDb = 0.0f;     // in: gain, dB (peak and shelves)
    float q = 0.0f;          // in: quality factor
    std::int32_t type = 0;   // in: EqFilterType
    std::int32_t sampleRate = GRAPH_SAMPLE_RATE;  // in: Hz
    BiquadCoef coef{};       // out
    std::array<float, BIQUAD_MAX_POINTS> dB{};    // out: entry i-1 is grid point i
};

// Fills p.coef and p.dB[0 .. N-1] for the grid of N points. N above
// BIQUAD_MAX_POINTS is taken as BIQUAD_MAX_POINTS (the record holds no
// more); N below 1 writes the coefficients and no point. Returns 0.
int CalcBiquadResponse(BiquadParams& p, int n);

// Normalised coefficients of one band (all 1 for a flat band, see above).
BiquadCoef BiquadCoefficients(float freq, float gainDb, float q, std::int32_t type,
                              std::int32_t sampleRate);

// True when the coefficients describe the identity response (b0 = 1,
// b1 = a1, b2 = a2), whose every point is exactly 0.0 dB.
bool IsFlatResponse(const BiquadCoef& coef);

// Response in dB at `hz`, computed as a grid point is (for checks at any
// frequency, e.g. a band's own centre).
float BiquadMagnitudeDb(const BiquadCoef& coef, double hz, std::int32_t sampleRate);

// log10 of a float, accurate to about one double rounding (so that rounding
// it to float gives the float nearest the true logarithm); x <= 0, infinity
// and NaN give what std::log10 gives.
double Log10OfFloat(float x);

// The frequency of grid point i (1..n) of an n-point grid.
double GridFrequency(int i, int n);

// phi = sin^2(w/2) of every point of an n-point grid, computed once so that
// many bands can be evaluated on it. Any n >= 0; no upper limit.
struct ResponseGrid {
    int points = 0;
    std::int32_t sampleRate = 0;
    std::vector<double> phi;

    void Build(int n, std::int32_t rate);
};

// Writes the band's response at every grid point into out (out.size() must
// equal grid.points). A band that is flat, or whose response is not finite
// somewhere, writes 0.0 everywhere. Returns false for such a band.
bool EvaluateOnGrid(const BiquadCoef& coef, const ResponseGrid& grid, std::span<float> out);

// The graph's curve: for every slot whose `on` is set and whose frequency is
// nonzero, the band's response at sample rate GRAPH_SAMPLE_RATE is added point
// by point into `sum` in float, slots in ascending order. `sum` has
// grid.points entries and is cleared first; `scratch` is work space of the
// same size.
void SumBandResponses(const GraphBandData& bands, const ResponseGrid& grid,
                      std::span<float> sum, std::span<float> scratch);
