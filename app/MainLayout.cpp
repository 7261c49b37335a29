/*
 * Lays out the main window's page and graph rectangles from the template's graph rectangle and tab
 * strip. LayoutPages builds the page rectangles, WidenedPage and GraphUnder adjust one page and
 * the graph, and FitRowToTexts shifts a row of controls so that each text fits.
 */
#include "app/MainLayout.h"

#include <algorithm>

PageRects LayoutPages(const plat::Rect& graph, int tabTop, int tabItemHeight,
                      std::span<const int> eqAreaBottoms) {
    // The common rectangle's bottom is the graph's top. Each page starts there, and only pages
    // with an entry in eqAreaBottoms are cut shorter or longer.
    const plat::Rect common{graph.left, tabTop + tabItemHeight, graph.right, graph.top};
    PageRects rects;
    rects.fill(common);
    // The loop stops at the shorter of the two lengths, so a span longer than the eight pages is
    // ignored. The bottom is page-relative, e.g. top 40, grid bottom 300 gives a page bottom of
    // 355.
    for (std::size_t i = 0; i < eqAreaBottoms.size() && i < rects.size(); ++i)
        rects[i].bottom = common.top + eqAreaBottoms[i] + kPageBottomMargin;
    return rects;
}

plat::Rect WidenedPage(const plat::Rect& page, int delta) {
    return plat::Rect::FromXYWH(page.left, page.top, page.Width() + delta, page.Height());
}

plat::Rect GraphUnder(const plat::Rect& graph, const plat::Rect& page) {
    return {graph.left, page.bottom, graph.right, graph.bottom};
}

std::vector<plat::Rect> FitRowToTexts(std::vector<plat::Rect> row, std::span<const int> need, int gap,
                                      int minLeft) {
    // Works right to left so that each push can move the controls to its left in turn. Control 0
    // has no left neighbour, so the loop breaks before computing an overlap for it.
    for (std::size_t i = row.size(); i-- > 0;) {
        if (i < need.size()) row[i].left = std::min(row[i].left, row[i].right - need[i]);
        if (i == 0) break;
        // Example: gap 5, left neighbour right at 60, this control now left at 50. The overlap is
        // 60 - 45 = 15, so the neighbour moves 15 left with its width kept.
        const int overlap = row[i - 1].right - (row[i].left - gap);
        if (overlap > 0) {
            row[i - 1].left -= overlap;
            row[i - 1].right -= overlap;
        }
    }
    // Clamping left to the right edge keeps the width from going negative when even the right edge
    // lies left of minLeft.
    if (!row.empty() && row[0].left < minLeft) row[0].left = std::min(minLeft, row[0].right);
    return row;
}
