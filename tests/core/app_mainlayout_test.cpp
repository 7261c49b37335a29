// Page and graph placement of the main window.
#include <gtest/gtest.h>

#include <string>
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

TEST(MainLayout, UsageCaptionsGrowLeftwardToFitTheirTexts) {
    const UsageRow row = {Rect{915, 665, 1029, 681}, Rect{1040, 665, 1075, 681}, Rect{1089, 665, 1202, 681},
                          Rect{1211, 665, 1246, 681}};
    struct Case {
        int dsp, memory, minLeft;
        UsageRow fitted;
    };
    const Case cases[] = {
        // Both fit: the template's row.
        {114, 113, 200, row},
        // The memory caption needs 23 more: it grows, the DSP pair moves left.
        {100, 136, 200,
         {Rect{892, 665, 1006, 681}, Rect{1017, 665, 1052, 681}, Rect{1066, 665, 1202, 681}, row[3]}},
        // Both too narrow.
        {160, 180, 200,
         {Rect{802, 665, 962, 681}, Rect{973, 665, 1008, 681}, Rect{1022, 665, 1202, 681}, row[3]}},
        // The DSP caption stops at the left bound.
        {900, 113, 500, {Rect{500, 665, 1029, 681}, row[1], row[2], row[3]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dsp) + "/" + std::to_string(c.memory));
        EXPECT_EQ(FitUsageRow(row, c.dsp, c.memory, c.minLeft), c.fitted);
    }
}

}  // namespace
