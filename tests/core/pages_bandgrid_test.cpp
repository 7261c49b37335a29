// Band-control grid: rectangles from measured extents, and which bands a
// view shows.
#include <gtest/gtest.h>

#include "pages/BandGrid.h"

namespace {

BandGridMetrics Metrics() {
    BandGridMetrics m;
    m.captions = {GridSize{40, 14}, GridSize{38, 14}, GridSize{36, 14}, GridSize{30, 15}};
    m.number = GridSize{42, 16};
    return m;
}

TEST(BandGrid, LayoutFollowsTheMeasuredExtents) {
    const BandGridLayout g = LayoutBandGrid(Metrics(), 31);
    ASSERT_EQ(g.bands.size(), 31u);
    // Row captions: own width, own height + 20, tops from the Q caption's cy.
    EXPECT_EQ(g.rowCaptions[0], (GridRect{0, 15, 40, 49}));
    EXPECT_EQ(g.rowCaptions[1], (GridRect{0, 15 + 130 - 6, 38, 15 + 124 + 34}));
    EXPECT_EQ(g.rowCaptions[2].top, 2 * 15 + 140);
    EXPECT_EQ(g.rowCaptions[3].top, 3 * 15 + 150);
    EXPECT_EQ(g.eqAreaBottom, 4 * 15 + 170);

    // Column 1 (band 2) starts one column pitch (wN + 2 + bw) right of band 1.
    const BandColumnRects& b1 = g.bands[0];
    EXPECT_EQ(b1.gainEdit, (GridRect{30, 15, 30 + 13 + 42, 33}));
    EXPECT_EQ(g.bands[1].gainEdit.left, 30 + 42 + 2 + 13);
    EXPECT_EQ(b1.typeButtons[2].bottom, b1.gainEdit.bottom + 130);
    EXPECT_EQ(b1.typeButtons[0].top, b1.gainEdit.bottom + 3 * (42 - 13));
    EXPECT_EQ(b1.slider, (GridRect{43, 33, 85, 163}));
    EXPECT_EQ(b1.freqEdit, (GridRect{30, 170, 85, 186}));
    EXPECT_EQ(b1.qDown, (GridRect{30, 193, 40, 213}));
    EXPECT_EQ(b1.qEdit, (GridRect{40, 193, 62, 213}));
    EXPECT_EQ(b1.qUp, (GridRect{62, 193, 72, 213}));
    EXPECT_EQ(b1.caption, (GridRect{62 - 10 - 13, 220, 67, 236}));

    // Bands 1, 7, 13 ... share a column; the area ends at band 6's edit.
    EXPECT_EQ(g.bands[6].gainEdit, b1.gainEdit);
    EXPECT_EQ(g.bands[12].caption, b1.caption);
    EXPECT_EQ(g.bands[30].qUp, g.bands[0].qUp);
    EXPECT_EQ(g.eqAreaRight, g.bands[5].gainEdit.right);

    // Fewer bands than a group: the area ends at the last band.
    const BandGridLayout fx = LayoutBandGrid(Metrics(), 3);
    EXPECT_EQ(fx.eqAreaRight, fx.bands[2].gainEdit.right);
    EXPECT_TRUE(LayoutBandGrid(Metrics(), 0).bands.empty());
    EXPECT_EQ(LayoutBandGrid(Metrics(), 99).bands.size(), 31u);
}

TEST(BandGrid, ViewsShowOneGroup) {
    auto shown = [](BandView v, int arg, int count) {
        std::vector<int> bands;
        for (int i = 0; i < count; ++i) {
            if (IsBandShown(v, arg, i)) bands.push_back(i + 1);
        }
        return bands;
    };
    EXPECT_EQ(shown(BandView::Group, 5, 31), std::vector<int>{31});
    EXPECT_EQ(shown(BandView::Group, 1, 31), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(shown(BandView::Half, 1, 7), std::vector<int>{7});
    EXPECT_EQ(shown(BandView::Half, 1, 12), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(shown(BandView::Half, 0, 12), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(shown(BandView::Default, 0, 31).size(), 16u);
    EXPECT_TRUE(shown(BandView::Hidden, 0, 31).empty());
    EXPECT_TRUE(shown(BandView::Group, 2147483647, 31).empty());
    EXPECT_TRUE(shown(BandView::Group, -1, 31).empty());
}

}  // namespace
