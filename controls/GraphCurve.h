// The response graph's curve as points and spline segments, ready to draw.
//
// Point i (0 .. w-1) of a plot w pixels wide shows grid point i+1 of the
// band mathematics: x = i, y = zeroY - GainToPixels(sum of the bands' dB),
// both relative to the plot's top-left corner (x from the margin, y from the
// client top). A plot of width <= 0 has no points.
//
// GraphCurve keeps its grid and work arrays between calls, so a repaint at an
// unchanged width computes only the bands' responses.
#pragma once

#include <span>
#include <vector>

#include "controls/BandMath.h"
#include "controls/GraphBandData.h"
#include "controls/GraphGeometry.h"

struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One cubic Bezier segment from the previous segment's end (or the first
// point) through c1, c2 to `to`.
struct CurveSegment {
    CurvePoint c1;
    CurvePoint c2;
    CurvePoint to;
};

// Cardinal spline through `points` as cubic segments: the tangent at point k
// is tension * (P[k+1] - P[k-1]) / 2, the end points standing in for their
// missing neighbours; tension 1 is the Catmull-Rom curve, 0 straight lines.
// Gives points.size() - 1 segments (none for fewer than two points).
void CardinalSegments(std::span<const CurvePoint> points, float tension,
                      std::vector<CurveSegment>& out);

// The spline as a polyline close enough to draw: each segment is sampled at
// evenly spaced parameters, one step per 2 px of its vertical extent (1 to
// 16 steps), so a flat stretch costs one point per column. Writes the first
// point and then each segment's samples, its end point last.
void FlattenSegments(CurvePoint start, std::span<const CurveSegment> segments,
                     std::vector<CurvePoint>& out);

// Rows [top, bottom) that the curve's points touch, widened by `pad` and
// limited to [0, height); empty (top == bottom) for no points.
struct RowSpan {
    int top = 0;
    int bottom = 0;
};
RowSpan CurveRows(std::span<const CurvePoint> points, int pad, int height);

class GraphCurve {
public:
    // Sums the bands (see SumBandResponses) over the plot width of `geometry`
    // and returns the curve's points. The returned span stays valid until the
    // next call.
    std::span<const CurvePoint> Compute(const GraphBandData& bands, const GraphGeometry& geometry);
    // Summed dB of the last Compute, one entry per point.
    std::span<const float> SumDb() const { return m_sum; }

private:
    ResponseGrid m_grid;
    std::vector<float> m_sum;
    std::vector<float> m_scratch;
    std::vector<CurvePoint> m_points;
};
