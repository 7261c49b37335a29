// CGraphWave: the EQ response graph under the channel pages.
//
// A window over a GraphWaveModel: it paints the model through an off-screen
// image copied in one piece (nothing is erased first, so a drag does not
// flicker) and passes the owner's calls on to the model. The owner (the main
// window) fills the band block, sets the band count, the bypass flag and the
// selection, and receives the graph's messages (GraphMessages.h) through
// SetOwner. Mouse, wheel and keys go to GraphInput; a click gives the graph
// the keyboard focus, and while a band is selected every key but the system
// keys (Alt, F10) stays in it.
#pragma once

#include <QImage>
#include <QWidget>

#include "controls/GraphInput.h"
#include "controls/GraphPainter.h"
#include "controls/GraphWaveModel.h"

class CGraphWave : public QWidget, public GraphView {
    Q_OBJECT
public:
    explicit CGraphWave(QWidget* parent = nullptr);
    ~CGraphWave() override;

    GraphWaveModel& Model() { return m_model; }
    const GraphWaveModel& Model() const { return m_model; }

    // Owner-facing operations (see GraphWaveModel).
    GraphBandData* GetBandData() { return m_model.GetBandData(); }
    void SetOwner(plat::MessageTarget* owner) { m_model.SetOwner(owner); }
    void SetBandCount(int count);
    void SetEqBypass(bool bypass);
    void SelectBand(int slot) { m_model.SelectBand(slot); }
    void ClearSelection() { m_model.ClearSelection(); }
    void SetBandType(int index, int type) { m_model.SetBandType(index, type); }
    void SetBandFreq(int index, int hz) { m_model.SetBandFreq(index, hz); }
    void Redraw() { update(); }

    // Geometry at the current size (after the margin has been measured).
    int FreqToX(int hz);
    int XToFreq(int x);
    int GainToPixels(double dB);
    float YToGain(int y);

    // Draws the graph as a repaint would and returns the image.
    QImage Render();

    void InvalidateAll() override;
    void InvalidateRect(const GraphRect& rect) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Gives the model the current size and, once, the margin: the width of
    // "-24dB " in the window's font.
    void SyncGeometry();

    GraphWaveModel m_model;
    GraphInput m_input{m_model};
    GraphPainter m_painter;
    QImage m_image;
};
