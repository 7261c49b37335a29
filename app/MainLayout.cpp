#include "app/MainLayout.h"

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
