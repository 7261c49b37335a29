// Page and graph placement of the main window.
#include <gtest/gtest.h>

#include <vector>

#include "app/MainLayout.h"

namespace {

using plat::Rect;

TEST(MainLayout, PagesSpanTheGraphAndEndBelowTheirBandGrid) {
    const Rect graph{9, 346, 1253, 636};
    const std::vector<int> bottoms = {200, 250, 250, 180, 220, 220, 300};
    const PageRects rects = LayoutPages(graph, 50, 28, bottoms);
    for (std::size_t i = 0; i < bottoms.size(); ++i) {
        EXPECT_EQ(rects[i], (Rect{9, 78, 1253, 78 + bottoms[i] + 15})) << i;
    }
    // The set-up page keeps the common rectangle.
    EXPECT_EQ(rects[7], (Rect{9, 78, 1253, 346}));
}

TEST(MainLayout, WideningKeepsCornerAndHeight) {
    const Rect page{9, 78, 1253, 293};
    EXPECT_EQ(WidenedPage(page, 120), (Rect{9, 78, 1373, 293}));
    EXPECT_EQ(WidenedPage(page, 0), page);
    EXPECT_EQ(WidenedPage(page, -200), (Rect{9, 78, 1053, 293}));
}

TEST(MainLayout, GraphHangsUnderThePage) {
    EXPECT_EQ(GraphUnder(Rect{9, 346, 1253, 636}, Rect{9, 78, 1253, 293}), (Rect{9, 293, 1253, 636}));
}

}  // namespace
