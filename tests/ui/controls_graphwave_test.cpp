#include <gtest/gtest.h>

#include <QImage>

#include "controls/GraphWave.h"
#include "platform/EventService.h"

namespace {

bool IsGreen(QRgb c) { return qGreen(c) - qRed(c) > 0x60 && qGreen(c) - qBlue(c) > 0x60; }
bool IsYellow(QRgb c) { return qRed(c) > 0xC0 && qGreen(c) > 0xC0 && qBlue(c) < 0x60; }

int CountIn(const QImage& img, const QRect& r, bool (*pred)(QRgb)) {
    int n = 0;
    const QRect area = r.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

class GraphPaint : public ::testing::Test {
protected:
    plat::ManualEventService events;
    CGraphWave graph;
    void SetUp() override {
        plat::SetEvents(&events);
        graph.resize(1250, 290);
        graph.SetBandCount(10);
    }
    void TearDown() override { plat::SetEvents(nullptr); }
    void SetBand(int slot, int hz, float gain) {
        GraphBandData& b = *graph.GetBandData();
        const auto k = static_cast<std::size_t>(slot);
        b.freq[k] = hz;
        b.gain[k] = gain;
        b.q[k] = 1.0f;
        b.type[k] = EQ_TYPE_PEAK;
        b.on[k] = 1;
    }
    int Margin() const { return graph.Model().MarginX(); }
};

TEST_F(GraphPaint, NothingOnDrawsAFlatLineAndNoPoints) {
    const QImage img = graph.Render();
    ASSERT_GT(Margin(), 0);
    const int zeroY = graph.Model().Geometry().ZeroY();
    const QRect plot(Margin(), 0, 1250 - Margin(), 290);
    const int onLine = CountIn(img, QRect(plot.left(), zeroY - 1, plot.width(), 3), IsGreen);
    EXPECT_GT(onLine, plot.width() - 4) << "the line spans the plot";
    EXPECT_EQ(CountIn(img, plot, IsGreen), onLine) << "nothing green off the 0 dB row";
}

TEST_F(GraphPaint, SelectedPointShowsNumberAndInformationBelowOrAbove) {
    SetBand(1, 1000, 0.0f);
    SetBand(2, 200, -6.0f);
    graph.SelectBand(1);
    QImage img = graph.Render();
    const GraphRect b1 = graph.Model().BandBox(1);
    EXPECT_EQ(graph.Model().SelBandRect(), b1);
    const QRect box1(b1.left, b1.top, 24, 24);
    EXPECT_GT(CountIn(img, box1, IsGreen), 10) << "number and ticks";
    EXPECT_GT(CountIn(img, QRect(b1.left, b1.bottom, 60, 80), IsYellow), 20) << "0 dB: lines below";
    EXPECT_EQ(CountIn(img, QRect(b1.left, b1.top - 80, 60, 80), IsYellow), 0);

    graph.SelectBand(2);
    img = graph.Render();
    const GraphRect b2 = graph.Model().BandBox(2);
    EXPECT_GT(CountIn(img, QRect(b2.left, b2.top - 80, 60, 80), IsYellow), 20) << "a cut: lines above";
    EXPECT_EQ(CountIn(img, img.rect(), IsYellow),
              CountIn(img, QRect(b2.left, b2.top - 80, 60, 80), IsYellow))
        << "only the selected band has information lines";

    graph.SelectBand(0);  // slot 0 has no point: no information lines
    img = graph.Render();
    EXPECT_EQ(CountIn(img, img.rect(), IsYellow), 0);
}

TEST_F(GraphPaint, BypassWritesAcrossTheGraph) {
    graph.SetEqBypass(true);
    const QImage img = graph.Render();
    const int white = CountIn(img, QRect(400, 100, 450, 90),
                              [](QRgb c) { return qRed(c) > 0xF0 && qGreen(c) > 0xF0 && qBlue(c) > 0xF0; });
    EXPECT_GT(white, 500);
}

TEST_F(GraphPaint, OddSizesAndHostileBandsPaintSafely) {
    GraphBandData& b = *graph.GetBandData();
    for (int i = 0; i < GRAPH_BAND_SLOTS; ++i) {
        SetBand(i, (i % 3 == 0) ? -5 : 1000 * i, i % 2 ? 1e30f : -1e30f);
        b.q[static_cast<std::size_t>(i)] = i % 4 ? 0.0f : -2.0f;
        b.type[static_cast<std::size_t>(i)] = i % 7;
    }
    b.gain[4] = std::numeric_limits<float>::quiet_NaN();
    graph.SetBandCount(1000);
    graph.SelectBand(4);
    for (QSize size : {QSize(30, 290), QSize(1, 1), QSize(2600, 40), QSize(1250, 290)}) {
        graph.resize(size);
        const QImage img = graph.Render();
        EXPECT_EQ(img.size(), size);
    }
    graph.resize(30, 290);
    const QImage narrow = graph.Render();
    EXPECT_EQ(CountIn(narrow, narrow.rect(), IsYellow), 0);
}

}  // namespace
