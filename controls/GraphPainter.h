// Draws the response graph of a GraphWaveModel into an image: grid and
// labels, the summed curve (anti-aliased, combined by exclusive-or so the grid
// shows through unchanged where the curve is not), the band points with the
// selected band's ring and information lines, and the bypass text.
//
// All positions come from the model's GraphGeometry and GraphCurve; this
// class only draws them. What does not change between repaints is drawn once
// and kept: the grid per size and margin, each ring shape, each band number
// and the bypass text.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <map>
#include <tuple>
#include <vector>

#include "controls/GraphCurve.h"
#include "controls/GraphWaveModel.h"

class QPainter;

class GraphPainter {
public:
    GraphPainter();

    // Draws everything into `image`, which must have the model's client size
    // and QImage::Format_RGB32; records the selected point's box in the model.
    void Paint(QImage& image, GraphWaveModel& model);

private:
    void DrawGrid(QImage& image, const GraphGeometry& g);
    void DrawCurve(QImage& image, const GraphWaveModel& model);
    void DrawBandPoints(QImage& image, GraphWaveModel& model);
    const QImage& RingSprite(int width, int height, int outerPen, bool selected);
    const QImage& NumberSprite(int band);
    const QImage& BypassSprite();

    QFont m_fontText;    // labels and information lines
    QFont m_fontNumber;  // band numbers
    QFont m_fontBypass;  // "EQ PASS"
    int m_labelTextHeight = 0;  // height of "A" in m_fontText
    int m_dbLabelWidth = 0;     // width of "-12dB" in m_fontText
    int m_numberHeight = 0;     // text height in m_fontNumber

    QImage m_grid;
    std::tuple<int, int, int> m_gridKey{-1, -1, -1};  // width, height, margin
    std::map<std::tuple<int, int, int, bool>, QImage> m_rings;
    std::map<int, QImage> m_numbers;
    QImage m_bypass;

    GraphCurve m_curve;
    std::vector<CurveSegment> m_segments;
    std::vector<CurvePoint> m_polyline;
    std::vector<QPointF> m_qpoints;
    QImage m_curveLayer;
    QImage m_pointLayer;
};
