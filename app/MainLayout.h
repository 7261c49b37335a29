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
#include <vector>

#include "pages/PageKind.h"
#include "platform/Geometry.h"

// Pages of the layout: the seven tabbed pages and the set-up page (index 7).
inline constexpr int kLayoutPages = kPageCount + 1;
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

// One row of controls (left to right) fitted to the texts of the interface
// language: control i grows to the left until it is `need[i]` wide (a
// narrower need keeps it); a control that then comes closer than `gap` to
// its left neighbour pushes the neighbour left by the difference, and so on
// down the row, so the row's right end stays. The leftmost control never
// starts left of `minLeft` (it is narrowed instead). `need` shorter than the
// row leaves the rest as it is.
std::vector<plat::Rect> FitRowToTexts(std::vector<plat::Rect> row, std::span<const int> need, int gap,
                                      int minLeft);
