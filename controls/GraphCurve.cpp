/*
 * Turns the summed band responses into pixel points, and those points into a spline that can be
 * drawn. Compute keeps a ResponseGrid, rebuilt only when the plot width or sample rate changes,
 * plus work vectors sized to that width. CardinalSegments builds Bezier segments from the points,
 * FlattenSegments samples them starting from the first point, and CurveRows bounds the rows a
 * point set touches.
 */
#include "controls/GraphCurve.h"

#include <algorithm>
#include <cmath>

#include "controls/GraphGeometry.h"

void CardinalSegments(std::span<const CurvePoint> points, float tension,
                      std::vector<CurveSegment>& out) {
    out.clear();
    const std::size_t n = points.size();
    if (n < 2) return;
    out.reserve(n - 1);
    // With tension 1, k is 1/6, so the handle at P1 is P1 + (P2 - P0)/6: one third of the
    // Catmull-Rom tangent (P2 - P0)/2.
    const float k = tension / 6.0f;  // tangent / 3 as a Bezier handle
    // Clamping the index makes the first and last points their own missing neighbours, so the end
    // tangents use one-sided differences.
    auto at = [&](std::size_t i, int d) {
        const auto j = static_cast<std::ptrdiff_t>(i) + d;
        return points[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
            j, 0, static_cast<std::ptrdiff_t>(n - 1)))];
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const CurvePoint p0 = at(i, -1), p1 = at(i, 0), p2 = at(i, 1), p3 = at(i, 2);
        out.push_back({{p1.x + k * (p2.x - p0.x), p1.y + k * (p2.y - p0.y)},
                       {p2.x - k * (p3.x - p1.x), p2.y - k * (p3.y - p1.y)},
                       p2});
    }
}

void FlattenSegments(CurvePoint start, std::span<const CurveSegment> segments,
                     std::vector<CurvePoint>& out) {
    out.clear();
    out.reserve(segments.size() + 1);
    out.push_back(start);
    CurvePoint from = start;
    for (const CurveSegment& s : segments) {
        // The vertical spread of the control points bounds that of the segment, because a Bezier
        // curve stays inside their hull.
        const float extent = std::max({from.y, s.c1.y, s.c2.y, s.to.y}) -
                             std::min({from.y, s.c1.y, s.c2.y, s.to.y});
        // An extent of 5 px gives trunc(2.5) + 1 = 3 steps, sampling t = 1/3 and 2/3 before the
        // end point. A flat segment gives one step, which adds only its end.
        const int steps = std::clamp(TruncToInt(extent / 2.0f) + 1, 1, 16);
        for (int k = 1; k < steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const float u = 1.0f - t;
            const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            out.push_back({b0 * from.x + b1 * s.c1.x + b2 * s.c2.x + b3 * s.to.x,
                           b0 * from.y + b1 * s.c1.y + b2 * s.c2.y + b3 * s.to.y});
        }
        out.push_back(s.to);
        from = s.to;
    }
}

RowSpan CurveRows(std::span<const CurvePoint> points, int pad, int height) {
    if (points.empty() || height <= 0) return {};
    float lo = points.front().y, hi = points.front().y;
    for (const CurvePoint& p : points) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    // Points with y from 10.3 to 20.7 and pad 2 give rows 8 to 24; the extra 1 makes bottom
    // exclusive. The max keeps the span from inverting when both ends clamp.
    const int top = std::clamp(TruncToInt(std::floor(lo)) - pad, 0, height);
    const int bottom = std::clamp(TruncToInt(std::ceil(hi)) + pad + 1, 0, height);
    return {top, std::max(top, bottom)};
}

std::span<const CurvePoint> GraphCurve::Compute(const GraphBandData& bands,
                                                const GraphGeometry& geometry) {
    const int w = std::max(geometry.PlotWidth(), 0);
    const auto n = static_cast<std::size_t>(w);
    if (m_grid.points != w || m_grid.sampleRate != GRAPH_SAMPLE_RATE) {
        m_grid.Build(w, GRAPH_SAMPLE_RATE);
    }
    m_sum.resize(n);
    m_scratch.resize(n);
    m_points.resize(n);
    SumBandResponses(bands, m_grid, m_sum, m_scratch);
    for (std::size_t i = 0; i < n; ++i) {
        m_points[i] = {static_cast<float>(i), geometry.CurveY(m_sum[i])};
    }
    return m_points;
}
