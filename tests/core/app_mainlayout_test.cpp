// Page and graph placement of the main window.
#include <gtest/gtest.h>

#include <vector>

#include "app/MainLayout.h"

namespace {

using plat::Rect;

// Every page keeps the graph's left and right edges and a top of 78. Its bottom sits 15 below its
// band-grid bottom, so page 0 ends at 78 + 200 + 15 = 293.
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

// Only the right edge moves, by the signed amount: 1253 + 120 = 1373 and 1253 - 200 = 1053.
TEST(MainLayout, WideningKeepsCornerAndHeight) {
    const Rect page{9, 78, 1253, 293};
    EXPECT_EQ(WidenedPage(page, 120), (Rect{9, 78, 1373, 293}));
    EXPECT_EQ(WidenedPage(page, 0), page);
    EXPECT_EQ(WidenedPage(page, -200), (Rect{9, 78, 1053, 293}));
}

TEST(MainLayout, GraphHangsUnderThePage) {
    // The graph keeps its own left, right and bottom and takes the page's bottom, 293, as its top.
    EXPECT_EQ(GraphUnder(Rect{9, 346, 1253, 636}, Rect{9, 78, 1253, 293}), (Rect{9, 293, 1253, 636}));
}

TEST(MainLayout, RowFittedToTextsGrowsLeftAndPushesItsNeighbours) {
    using plat::Rect;
    const std::vector<Rect> row = {{100, 0, 150, 10}, {160, 0, 200, 10}, {210, 0, 260, 10}};
    struct Case {
        const char* name;
        std::vector<int> need;
        int minLeft;
        std::vector<Rect> fitted;
    };
    // With a gap of 2, a need of 56 moves the third box's left from 210 to 204, which still clears
    // 200. A need of 60 puts it at 200, so the second box slides to 158..198 and keeps its width
    // of 40. In the later cases the widths ripple further left until minLeft clamps the first box
    // at 90.
    const Case cases[] = {
        {"every text fits", {50, 40, 20}, 0, row},
        {"grows into the gap", {50, 40, 56}, 0, {{100, 0, 150, 10}, {160, 0, 200, 10}, {204, 0, 260, 10}}},
        {"pushes one neighbour", {50, 40, 60}, 0, {{100, 0, 150, 10}, {158, 0, 198, 10}, {200, 0, 260, 10}}},
        {"pushes down the row", {50, 60, 80}, 0, {{66, 0, 116, 10}, {118, 0, 178, 10}, {180, 0, 260, 10}}},
        {"the first stops at minLeft", {80, 40, 20}, 90, {{90, 0, 150, 10}, {160, 0, 200, 10}, {210, 0, 260, 10}}},
        {"needs missing for the rest", {}, 0, row},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> fitted = FitRowToTexts(row, c.need, 2, c.minLeft);
        ASSERT_EQ(fitted.size(), c.fitted.size()) << c.name;
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            EXPECT_EQ(fitted[i].left, c.fitted[i].left) << c.name << " " << i;
            EXPECT_EQ(fitted[i].right, c.fitted[i].right) << c.name << " " << i;
            EXPECT_EQ(fitted[i].top, c.fitted[i].top) << c.name << " " << i;
        }
    }
}

}  // namespace
