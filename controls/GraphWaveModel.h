// State of the response graph, apart from any window: the band block, the
// selection and its pulse, the bypass flag, the band count and the size the
// graph is drawn at. The window (CGraphWave) paints from it and feeds it
// input (GraphInput); the owner (the main window) fills it.
//
// Contract with the owner:
//   * GetBandData() gives the block for a page to fill; after writing to it,
//     or to single entries, the owner calls Redraw().
//   * SetBandCount(n): bands 1..n are drawn as points and can be clicked; the
//     owner passes the page's band count minus 2. Only slots 1..32 ever are.
//   * SelectBand(i) selects slot i, arms the pulse and repaints; a slot
//     outside 0..32 clears the selection instead. ClearSelection() clears it
//     and stops the pulse.
//   * SetBandType / SetBandFreq (index, value): for index 0..32 select the
//     band, arm the pulse, store the value and repaint; otherwise nothing.
//
// The pulse timer IDT_BAND_PULSE (47 ms, one-shot) is armed on this object
// through plat::Events(); each expiry is one step of the selected ring's
// size, m_nPulse, which stays within -1..4, and repaints the ring.
#pragma once

#include "controls/GraphBandData.h"
#include "controls/GraphGeometry.h"
#include "platform/EventService.h"

// Where the model asks for repaints; the window implements it.
class GraphView {
public:
    virtual ~GraphView() = default;
    virtual void InvalidateAll() = 0;
    virtual void InvalidateRect(const GraphRect& rect) = 0;
};

class GraphInput;

class GraphWaveModel final : public plat::TimerTarget {
public:
    GraphWaveModel() = default;
    ~GraphWaveModel() override;
    GraphWaveModel(const GraphWaveModel&) = delete;
    GraphWaveModel& operator=(const GraphWaveModel&) = delete;

    void SetView(GraphView* view) { m_pView = view; }
    void SetOwner(plat::MessageTarget* owner) { m_pOwner = owner; }
    plat::MessageTarget* Owner() const { return m_pOwner; }

    GraphBandData* GetBandData() { return &m_bands; }
    const GraphBandData& Bands() const { return m_bands; }

    void SetBandCount(int count) { m_nBandCount = count; }
    int BandCount() const { return m_nBandCount; }
    // Highest slot drawn as a point: m_nBandCount limited to 0..32.
    int LastPointSlot() const;

    void SetEqBypass(bool bypass) { m_bEqBypass = bypass; }
    bool EqBypass() const { return m_bEqBypass; }

    // Selected slot 0..32, or -1.
    int SelBand() const { return m_nSelBand; }
    void SelectBand(int slot);
    void ClearSelection();

    void SetBandType(int index, int type);
    void SetBandFreq(int index, int hz);
    void Redraw();

    // Size of the client area and the dB label margin. The margin keeps the
    // first nonzero value it is given.
    void SetClientSize(int width, int height);
    void SetMarginX(int margin);
    int MarginX() const { return m_nMarginX; }
    const GraphGeometry& Geometry() const { return m_geometry; }

    // Points drawn, in ascending slot order: slots 1..LastPointSlot() with
    // `on` set, while the plot has a width (a graph narrower than its margin
    // shows no point).
    bool IsPointDrawn(int slot) const;
    GraphRect BandBox(int slot) const;

    int Pulse() const { return m_nPulse; }
    bool IsDragging() const { return m_bDragging; }
    // The selected point's box as last drawn (all 0 before).
    GraphRect SelBandRect() const { return m_rcSelBand; }
    void SetSelBandRect(const GraphRect& rect) { m_rcSelBand = rect; }

    void OnTimer(plat::TimerId id) override;

private:
    friend class GraphInput;

    void SelectAndStore(std::array<std::int32_t, GRAPH_BAND_SLOTS>& field, int index,
                        std::int32_t value);
    void ArmPulse();
    void KillPulse();
    void InvalidateAll();
    void InvalidateRect(const GraphRect& rect);
    static bool IsSlot(int index) { return index >= 0 && index < GRAPH_BAND_SLOTS; }

    GraphBandData m_bands{};
    int m_nSelBand = -1;
    int m_nBandCount = GRAPH_BAND_SLOTS;
    bool m_bDragging = false;
    GraphRect m_rcSelBand{};
    bool m_bPulseGrow = false;
    int m_nPulse = 0;
    bool m_bEqBypass = false;
    int m_nMarginX = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    GraphGeometry m_geometry;
    GraphView* m_pView = nullptr;
    plat::MessageTarget* m_pOwner = nullptr;
};
