// Where the main window puts its pages and its response graph, as pure
// functions over rectangles in client pixels. Qt-free.
//
// Every page rectangle starts as the common rectangle: the graph's left and
// right edges, from the tab strip's top plus the height of tab item 0 down
// to the graph's top. Each tabbed page then ends 15 pixels below the bottom
// of its band-control grid. The graph hangs under the shown page: its top is
// that page's bottom, its other edges stay where the template put them.
#pragma once

#include <array>
#include <span>

#include "platform/Geometry.h"

// Pages of the layout: the seven tabbed pages and the set-up page (index 7).
inline constexpr int kLayoutPages = 8;
// Space between a page's band-control grid and its bottom edge.
inline constexpr int kPageBottomMargin = 15;

using PageRects = std::array<plat::Rect, kLayoutPages>;

// The page rectangles: `eqAreaBottoms` holds each tabbed page's
// GetEqAreaBottom (page coordinates) in tab order; pages past its end (the
// set-up page) keep the common rectangle.
PageRects LayoutPages(const plat::Rect& graph, int tabTop, int tabItemHeight,
                      std::span<const int> eqAreaBottoms);

// `page` widened by `delta` pixels (the client width's change since the
// start-up), top-left corner and height kept.
plat::Rect WidenedPage(const plat::Rect& page, int delta);

// The graph moved under `page`: top = the page's bottom, other edges kept.
plat::Rect GraphUnder(const plat::Rect& graph, const plat::Rect& page);

// The usage row at the bottom right: DSP caption, DSP value, memory caption,
// memory value (statics 1616, 1617, 1618, 1619), left to right.
using UsageRow = std::array<plat::Rect, 4>;

// The usage row with each caption wide enough for its text (`dspTextWidth`,
// `memoryTextWidth` in pixels), computed from the template's row `row`: a
// caption too narrow grows leftward, keeping its right edge, and pushes
// what lies left of it the same distance left; the memory value stays put.
// The DSP caption's left edge stops at `minLeft` (its text is cut there).
// Captions that fit leave the template's row unchanged.
UsageRow FitUsageRow(const UsageRow& row, int dspTextWidth, int memoryTextWidth, int minLeft);
