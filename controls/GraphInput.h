// Mouse, wheel and key input of the response graph, apart from any window:
// the window feeds it client coordinates, wheel deltas and keys; it changes
// the GraphWaveModel and reports each change to the model's owner with
// WM_GRAPHWAVE_BANDCHANGE or WM_GRAPHWAVE_QCHANGE (GraphMessages.h), sent
// synchronously through plat::Events().
//
// Contract:
//   * Press: tests the hit boxes of bands 1..count in ascending order (the
//     lower slot wins where points overlap; a plot narrower than its margin
//     hits nothing). A hit on a band whose `on` is set selects it, reports
//     the pointer's frequency and gain with the press flag, starts a drag and
//     the pulse. The band's own values are not changed by the press: its
//     owner does not apply the press message, so the point stays where the
//     page and the device have it. Any other press clears the selection.
//   * Move while dragging: the pointer's frequency (20..20000 Hz) and gain
//     (-24..+12 dB) are reported, then stored into the band, when they differ
//     from the last values reported; a move outside the client area ends the
//     drag. Release ends it too.
//   * Wheel while slot 1..32 is selected: each 120 units of delta in one
//     direction is one step of Q by +-0.1; a step leaving 0.4..128 is
//     refused silently; a delta of 0 does nothing.
//   * Keys while a band is selected are all taken by the graph (none moves
//     the focus). The arrow keys nudge gain by 0.1 dB (up, down) or frequency
//     by 1 Hz (left, right), clamped, report and store, for bands
//     1..count only; other keys and other selections change nothing.
#pragma once

#include "controls/GraphWaveModel.h"

enum class GraphKey { Left, Right, Up, Down, Other };

class GraphInput {
public:
    explicit GraphInput(GraphWaveModel& model) : m_model(model) {}

    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp();
    void OnMouseWheel(int delta);
    // True when the key is taken by the graph.
    bool OnKeyDown(GraphKey key);

    // Pointer position to values, clamped to the graph's ranges.
    int MouseToFreq(int x) const;
    float MouseToGain(int y) const;
    // Band slot whose hit box holds (x, y), tested 1..count; -1 for none.
    int HitTest(int x, int y) const;

private:
    void ReportBand(int band, int hz, float gain, bool press);
    // One Q step of the selected band; false when refused or nothing is selected.
    bool StepQ(int direction);

    GraphWaveModel& m_model;
    int m_lastFreq = 0;       // last values reported during the current drag
    float m_lastGain = 0.0f;
    int m_wheelRest = 0;      // wheel delta not yet turned into a step
};
