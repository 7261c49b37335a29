#include "app/MainLayout.h"

#include <algorithm>

PageRects LayoutPages(const plat::Rect& graph, int tabTop, int tabItemHeight,
                      std::span<const int> eqAreaBottoms) {
    const plat::Rect common{graph.left, tabTop + tabItemHeight, graph.right, graph.top};
    PageRects rects;
    rects.fill(common);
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

UsageRow FitUsageRow(const UsageRow& row, int dspTextWidth, int memoryTextWidth, int minLeft) {
    UsageRow fitted = row;
    const auto shift = [](plat::Rect& r, int by) {
        r.left -= by;
        r.right -= by;
    };
    const int memoryGrow = std::max(0, memoryTextWidth - row[2].Width());
    fitted[2].left -= memoryGrow;
    shift(fitted[1], memoryGrow);
    shift(fitted[0], memoryGrow);
    const int dspGrow = std::max(0, dspTextWidth - fitted[0].Width());
    fitted[0].left -= dspGrow;
    if (fitted[0].left < minLeft) fitted[0].left = std::min(minLeft, fitted[0].right);
    return fitted;
}
