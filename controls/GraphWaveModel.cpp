/*
 * Holds the graph's state outside any window. Selecting a band arms a one-shot pulse timer; each
 * expiry moves the ring one size step and repaints only the selected box. Repaint requests go to
 * the view and are dropped while none is set.
 */
#include "controls/GraphWaveModel.h"

#include <algorithm>

#include "controls/GraphMessages.h"

// All of this object's timers are cancelled, so none can fire on a destroyed model.
GraphWaveModel::~GraphWaveModel() { plat::Events().KillAllTimers(this); }

int GraphWaveModel::LastPointSlot() const {
    // A count of 40 gives 32, and a negative count gives 0, so no point is drawn.
    return std::clamp(m_nBandCount, 0, GRAPH_BAND_SLOTS - 1);
}

void GraphWaveModel::SelectBand(int slot) {
    if (!IsSlot(slot)) {
        ClearSelection();
        InvalidateAll();
        return;
    }
    m_nSelBand = slot;
    ArmPulse();
    InvalidateAll();
}

void GraphWaveModel::ClearSelection() {
    m_nSelBand = -1;
    KillPulse();
}

void GraphWaveModel::SetBandType(int index, int type) { SelectAndStore(m_bands.type, index, type); }

void GraphWaveModel::SetBandFreq(int index, int hz) { SelectAndStore(m_bands.freq, index, hz); }

// The band is selected and the pulse armed before the value is stored, then everything is
// repainted.
void GraphWaveModel::SelectAndStore(std::array<std::int32_t, GRAPH_BAND_SLOTS>& field, int index,
                                    std::int32_t value) {
    if (!IsSlot(index)) return;
    m_nSelBand = index;
    ArmPulse();
    field[static_cast<std::size_t>(index)] = value;
    InvalidateAll();
}

void GraphWaveModel::Redraw() { InvalidateAll(); }

void GraphWaveModel::SetClientSize(int width, int height) {
    // The geometry is rebuilt only when the size actually changes.
    if (width == m_nWidth && height == m_nHeight) return;
    m_nWidth = width;
    m_nHeight = height;
    m_geometry = GraphGeometry(m_nWidth, m_nHeight, m_nMarginX);
}

void GraphWaveModel::SetMarginX(int margin) {
    // Zero and negative margins are ignored, and the first positive margin is kept.
    if (m_nMarginX != 0 || margin <= 0) return;
    m_nMarginX = margin;
    m_geometry = GraphGeometry(m_nWidth, m_nHeight, m_nMarginX);
}

bool GraphWaveModel::IsPointDrawn(int slot) const {
    return m_geometry.HasPlot() && slot >= 1 && slot <= LastPointSlot() &&
           m_bands.on[static_cast<std::size_t>(slot)] != 0;
}

GraphRect GraphWaveModel::BandBox(int slot) const {
    if (!IsSlot(slot)) return {};
    const auto k = static_cast<std::size_t>(slot);
    return m_geometry.BandBox(m_bands.freq[k], m_bands.gain[k]);
}

void GraphWaveModel::OnTimer(plat::TimerId id) {
    if (id != IDT_BAND_PULSE) return;
    // From 0 the pulse grows 1, 2, 3, 4, then shrinks 3, 2, 1, 0 and grows again.
    if (m_bPulseGrow) {
        ++m_nPulse;
        if (m_nPulse >= 4) m_bPulseGrow = false;
    } else {
        // Repeated presses restart the pulse shrinking; it never goes below -1.
        m_nPulse = std::max(m_nPulse - 1, -1);
        if (m_nPulse <= 0) m_bPulseGrow = true;
    }
    // The timer is not re-armed here, so the ring moves only one step per ArmPulse call.
    KillPulse();
    InvalidateRect(m_rcSelBand.Inflated(4));
}

void GraphWaveModel::ArmPulse() {
    plat::Events().SetTimer(this, IDT_BAND_PULSE, BAND_PULSE_MS, false);
}

void GraphWaveModel::KillPulse() { plat::Events().KillTimer(this, IDT_BAND_PULSE); }

void GraphWaveModel::InvalidateAll() {
    if (m_pView) m_pView->InvalidateAll();
}

void GraphWaveModel::InvalidateRect(const GraphRect& rect) {
    if (m_pView) m_pView->InvalidateRect(rect);
}
