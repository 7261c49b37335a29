/*
 * Turns window input into edits of the GraphWaveModel and messages to its owner. Each message is
 * sent synchronously before the matching value is stored, so the owner's handler still sees the
 * band's previous values in the model. m_lastFreq and m_lastGain, set on press and updated on each
 * report, keep a drag from repeating an unchanged position. m_wheelRest carries leftover wheel
 * delta between calls.
 */
#include "controls/GraphInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/EqLimits.h"
#include "controls/GraphMessages.h"

namespace {

constexpr int kWheelStep = 120;

int ClampFreq(int hz) { return std::clamp(hz, kEqFreqMin, kEqFreqMax); }

// NaN (a damaged band) counts as 0 dB.
float ClampGain(float dB) {
    return std::isnan(dB) ? 0.0f
                          : std::clamp(dB, static_cast<float>(kEqGainMin), static_cast<float>(kEqGainMax));
}

}  // namespace

int GraphInput::MouseToFreq(int x) const {
    const GraphGeometry& g = m_model.Geometry();
    // Wide, so that a pointer far outside the graph cannot overflow.
    const long long plotX = static_cast<long long>(x) - g.MarginX();
    // The offset is clamped into int range before XToFreq, and its result is then held to
    // 20..20000 Hz.
    return ClampFreq(g.XToFreq(static_cast<int>(std::clamp<long long>(plotX, INT32_MIN, INT32_MAX))));
}

float GraphInput::MouseToGain(int y) const { return ClampGain(m_model.Geometry().YToGain(y)); }

int GraphInput::HitTest(int x, int y) const {
    const GraphBandData& b = m_model.Bands();
    // Slot 0 is never tested, and the first slot whose box holds the point wins.
    for (int i = 1; i <= m_model.LastPointSlot(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (m_model.Geometry().HitBox(b.freq[k], b.gain[k]).Contains(x, y)) return i;
    }
    return -1;
}

void GraphInput::OnLButtonDown(int x, int y) {
    GraphWaveModel& m = m_model;
    if (m.LastPointSlot() < 1) return;
    const int band = HitTest(x, y);
    if (band != 1) {
        // Every band tested before the hit (all of them on a miss) was a miss.
        m.m_nSelBand = -1;
        m.KillPulse();
        m.m_bPulseGrow = false;
        m.InvalidateRect(m.m_rcSelBand);
    }
    if (band < 0 || m.m_bands.on[static_cast<std::size_t>(band)] == 0) return;

    m.m_nSelBand = band;
    // The press position becomes the last reported value, so a following move that lands on the
    // same frequency and gain sends nothing.
    m_lastFreq = MouseToFreq(x);
    m_lastGain = MouseToGain(y);
    m.InvalidateAll();
    ReportBand(band, m_lastFreq, m_lastGain, true);
    if (m.m_nSelBand != band) return;  // the owner changed the selection meanwhile
    // The drag and pulse start only after the report, and only if the selection survived it.
    m.m_bDragging = true;
    m.m_bPulseGrow = false;
    m.ArmPulse();
}

void GraphInput::OnMouseMove(int x, int y) {
    GraphWaveModel& m = m_model;
    const GraphGeometry& g = m.Geometry();
    // Outside the client area the drag ends, and nothing is reported or stored.
    if (x < 0 || y < 0 || x >= g.Width() || y >= g.Height()) {
        m.m_bDragging = false;
        return;
    }
    const int band = m.m_nSelBand;
    // The slot check keeps the index inside the band arrays.
    if (!m.m_bDragging || band < 1 || band >= GRAPH_BAND_SLOTS) return;
    const int hz = MouseToFreq(x);
    const float gain = MouseToGain(y);
    if (hz == m_lastFreq && gain == m_lastGain) return;
    // The report goes out before the store, so the owner's handler still reads the band's old
    // frequency and gain from the model.
    ReportBand(band, hz, gain, false);
    m_lastFreq = hz;
    m_lastGain = gain;
    m.m_bands.freq[static_cast<std::size_t>(band)] = hz;
    m.m_bands.gain[static_cast<std::size_t>(band)] = gain;
    m.InvalidateAll();
}

void GraphInput::OnLButtonUp() { m_model.m_bDragging = false; }

void GraphInput::OnMouseWheel(int delta) {
    if (delta == 0) return;
    // With 60 left over from upward turns, a delta of -120 drops the 60 and makes exactly one step
    // down.
    if ((delta > 0) != (m_wheelRest > 0)) m_wheelRest = 0;  // turned back: start afresh
    // Summed wide: a delta near the int limit must not wrap into a turn the
    // other way.
    long long rest = static_cast<long long>(m_wheelRest) + delta;
    // From a rest of 0, a delta of 300 makes two steps and keeps 60 for the next call.
    while (rest >= kWheelStep || rest <= -kWheelStep) {
        const int direction = rest > 0 ? 1 : -1;
        rest -= direction * kWheelStep;
        // A refused step refuses every further one in the same direction.
        if (!StepQ(direction)) {
            rest = 0;
            break;
        }
    }
    m_wheelRest = static_cast<int>(rest);
}

bool GraphInput::StepQ(int direction) {
    GraphWaveModel& m = m_model;
    const int band = m.m_nSelBand;
    if (band < 1 || band >= GRAPH_BAND_SLOTS) return false;
    float& q = m.m_bands.q[static_cast<std::size_t>(band)];
    const float next = direction > 0 ? q + 0.1f : q - 0.1f;
    if (!(next >= kEqQMin && next <= kEqQMax)) return false;  // NaN fails too
    q = next;
    m.InvalidateAll();
    plat::Events().SendMessage(m.Owner(), WM_GRAPHWAVE_QCHANGE, static_cast<plat::WParam>(band),
                               TenthsOf(next));
    return true;
}

bool GraphInput::OnKeyDown(GraphKey key) {
    GraphWaveModel& m = m_model;
    const int band = m.m_nSelBand;
    // Any selection, slot 0 included, takes every key; the key passes on only when nothing is
    // selected or the slot is out of range.
    if (band < 0 || band >= GRAPH_BAND_SLOTS) return false;
    if (key == GraphKey::Other || band < 1 || band > m.LastPointSlot()) return true;

    const auto k = static_cast<std::size_t>(band);
    int hz = m.m_bands.freq[k];
    float gain = m.m_bands.gain[k];
    switch (key) {
    case GraphKey::Up: gain += 0.1f; break;
    case GraphKey::Down: gain -= 0.1f; break;
    // The guards keep the 1 Hz nudge from overflowing before the clamp.
    case GraphKey::Left: hz = hz > INT32_MIN ? hz - 1 : hz; break;
    case GraphKey::Right: hz = hz < INT32_MAX ? hz + 1 : hz; break;
    case GraphKey::Other: break;
    }
    // At 20 Hz, Left gives 19, which is clamped back to 20. Nothing compares old and new values,
    // so such a key still reports.
    hz = ClampFreq(hz);
    gain = ClampGain(gain);
    ReportBand(band, hz, gain, false);
    m.m_bands.freq[k] = hz;
    m.m_bands.gain[k] = gain;
    m.InvalidateAll();
    return true;
}

// The band, frequency and press flag travel packed in the first parameter, and the gain passes
// through TenthsOf into the second.
void GraphInput::ReportBand(int band, int hz, float gain, bool press) {
    plat::Events().SendMessage(m_model.Owner(), WM_GRAPHWAVE_BANDCHANGE,
                               PackBandChange(band, hz, press), TenthsOf(gain));
}
