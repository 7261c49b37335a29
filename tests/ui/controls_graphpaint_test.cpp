// What the response graph paints, checked on offscreen renders of a fixed
// graph (1250 x 290: row 14.5, +12 dB at y 14, 0 dB at y 101, -24 dB at
// y 275 and 276): grid colours and positions, the axis and information
// texts (compared with the same texts drawn on their own), and the curve
// cut at the -24 dB line. Colours and positions are written out here, not
// taken from the painter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "controls/EqLimits.h"
#include "controls/GraphWave.h"
#include "platform/EventService.h"
#include "platform/Fonts.h"

namespace {

constexpr int kW = 1250, kH = 290;
constexpr int kTop = 14;       // +12 dB: trunc(row)
constexpr int kMinus24 = 275;  // -24 dB: trunc(18 x 14.5 + 14), 2 px
constexpr QRgb kBack = 0xFF141414, kVLine = 0xFF404040, kHLine = 0xFF323232,
               kFrameLine = 0xFF808080, kLabel = 0xFFA0A0A0, kInfo = 0xFFFFFF14;

std::string Hex(QRgb c) { return QString::number(c & 0xFFFFFF, 16).toStdString(); }

class GraphPaintPixels : public ::testing::Test {
protected:
    plat::ManualEventService events;
    CGraphWave graph;
    void SetUp() override {
        plat::SetEvents(&events);
        graph.resize(kW, kH);
        graph.SetBandCount(4);
        graph.Render();  // measures the margin
    }
    void TearDown() override { plat::SetEvents(nullptr); }

    int Margin() const { return graph.Model().MarginX(); }
    // Screen x of a frequency: margin + trunc(w/3 x log10(hz / 20)).
    int X(double hz) const {
        const double w = kW - Margin();
        return Margin() + static_cast<int>(w / 3.0 * std::log10(hz / 20.0));
    }
    void SetBand(int slot, int hz, float gain, float q = 1.0f) {
        GraphBandData& b = *graph.GetBandData();
        const auto k = static_cast<std::size_t>(slot);
        b.freq[k] = hz;
        b.gain[k] = gain;
        b.q[k] = q;
        b.type[k] = EQ_TYPE_PEAK;
        b.on[k] = 1;
    }
    // `img` with the texts drawn over it as the graph draws them: transparent
    // background, left or right aligned at the top of their box.
    struct Text {
        QRect box;
        int flags;
        QString text;
    };
    static QImage WithTexts(QImage img, const QFont& font, QRgb color, const std::vector<Text>& texts) {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(QColor::fromRgb(color));
        for (const Text& t : texts) p.drawText(t.box, t.flags, t.text);
        return img;
    }
    static bool SameIn(const QImage& a, const QImage& b, const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    }
};

TEST_F(GraphPaintPixels, GridColoursAndPositions) {
    const QImage img = graph.Render();  // no band on: a flat curve on y 101
    ASSERT_GT(Margin(), 0);
    const int x20 = X(20), x20k = X(20000), x1k = X(1000);
    ASSERT_EQ(x20, Margin());
    const int between = (X(1000) + X(2000)) / 2;  // on no vertical line
    for (int x : {x20, between, x20k - 1}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Hex(img.pixel(x, kTop)), Hex(kFrameLine)) << "+12 dB";
        EXPECT_EQ(Hex(img.pixel(x, kMinus24)), Hex(kFrameLine)) << "-24 dB";
        EXPECT_EQ(Hex(img.pixel(x, kMinus24 + 1)), Hex(kFrameLine)) << "-24 dB, 2 px";
    }
    EXPECT_EQ(Hex(img.pixel(between, kTop + 1)), Hex(kBack));
    EXPECT_EQ(Hex(img.pixel(between, kMinus24 - 1)), Hex(kBack));
    EXPECT_EQ(Hex(img.pixel(between, kMinus24 + 2)), Hex(kBack));
    // The 2 dB rows between: trunc(i x 14.5 + 14).
    for (int y : {28, 43, 57, 130, 260, 289}) EXPECT_EQ(Hex(img.pixel(between, y)), Hex(kHLine)) << y;
    EXPECT_EQ(Hex(img.pixel(x20 - 1, 28)), Hex(kBack)) << "rows start at 20 Hz";
    ASSERT_EQ(x20k, kW) << "20 kHz lies just right of the image";
    EXPECT_EQ(Hex(img.pixel(x20k - 1, 28)), Hex(kHLine)) << "rows end at 20 kHz";
    // Vertical lines from +12 dB down to the -24 dB line.
    for (double hz : {20.0, 30.0, 100.0, 1000.0, 9000.0, 10000.0}) {
        EXPECT_EQ(Hex(img.pixel(X(hz), 20)), Hex(kVLine)) << hz;
        EXPECT_EQ(Hex(img.pixel(X(hz), 270)), Hex(kVLine)) << hz;
    }
    EXPECT_EQ(Hex(img.pixel(x1k, kTop - 1)), Hex(kBack));
    EXPECT_EQ(Hex(img.pixel(x1k + 1, 20)), Hex(kBack));
}

TEST_F(GraphPaintPixels, AxisLabelTexts) {
    const QImage img = graph.Render();
    const QFont font = plat::MakeFont("Consolas", 8.1);
    const QFontMetrics fm(font);
    QImage blank(img.size(), QImage::Format_RGB32);
    blank.fill(QColor::fromRgb(kBack));

    // Frequency labels: a 40 x 40 box at the frequency's x, its top one
    // text height above the bottom.
    std::vector<Text> freq;
    for (auto [hz, text] : {std::pair{20, "20Hz"}, {50, "50Hz"}, {100, "100Hz"}, {200, "200Hz"},
                            {500, "500Hz"}, {1000, "1kHz"}, {2000, "2kHz"}, {5000, "5kHz"},
                            {10000, "10kHz"}, {20000, "20kHz"}}) {
        freq.push_back({QRect(X(hz), kH - fm.height(), 40, 40), Qt::AlignLeft | Qt::AlignTop, text});
    }
    const QImage wantFreq = WithTexts(blank, font, kLabel, freq);
    // Below the -24 dB line and above the last grid row at 289.
    const QRect strip(0, kMinus24 + 2, kW, kH - 1 - (kMinus24 + 2));
    EXPECT_TRUE(SameIn(img, wantFreq, strip));
    EXPECT_FALSE(SameIn(blank, wantFreq, strip)) << "the labels show";

    // dB labels 12, 10, ... -24 right-aligned 5 px left of the plot, label k
    // from (k + 1) x 14 - 3, 23 px high.
    std::vector<Text> db;
    const int width = fm.horizontalAdvance(QStringLiteral("-12dB"));
    for (int k = 0; k < 19; ++k) {
        db.push_back({QRect(Margin() - 5 - width, (k + 1) * 14 - 3, width, 23),
                      Qt::AlignRight | Qt::AlignTop, QString::number(12 - 2 * k) + "dB"});
    }
    const QImage wantDb = WithTexts(blank, font, kLabel, db);
    const QRect margin(0, 0, Margin(), kMinus24);
    EXPECT_TRUE(SameIn(img, wantDb, margin));
    EXPECT_FALSE(SameIn(blank, wantDb, margin)) << "the labels show";
}

TEST_F(GraphPaintPixels, InformationLinesOfTheSelectedBand) {
    SetBand(1, 1000, 3.0f, 1.41f);
    graph.ClearSelection();
    const QImage plain = graph.Render();
    graph.SelectBand(1);
    const QImage selected = graph.Render();

    // Box of +3 dB at 1000 Hz: top trunc(101.5 - 21 - 12) = 68. A boost has
    // its lines below the point, Q nearest: base = top + trunc(27 / 2), then
    // one 12.1 pt line height per line.
    const int left = X(1000) - 12, top = 68;
    ASSERT_EQ(graph.Model().BandBox(1), (GraphRect{left, top, left + 24, top + 24}));
    const int h = QFontMetrics(plat::MakeFont("Consolas", 12.1)).height();
    const int base = top + 13;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    const QImage want = WithTexts(plain, plat::MakeFont("Consolas", 8.1), kInfo,
                                  {{QRect(left, base + h, 1000, 200), flags, "Q:1.4"},
                                   {QRect(left, base + 2 * h, 1000, 200), flags, "3.0dB"},
                                   {QRect(left, base + 3 * h, 1000, 200), flags, "1000Hz"}});
    const QRect lines(left, top + 24 + 4, 120, 4 * h);  // below the ring at its widest
    EXPECT_TRUE(SameIn(selected, want, lines));
    EXPECT_FALSE(SameIn(plain, want, lines)) << "the lines show";
}

TEST_F(GraphPaintPixels, CurveIsCutAtTheMinus24DbLine) {
    const QImage flat = graph.Render();
    // Two slots past the band count (summed, not drawn as points) cut
    // 48 dB at 1 kHz: far below the -24 dB line.
    SetBand(20, 1000, -24.0f, 0.7f);
    SetBand(21, 1000, -24.0f, 0.7f);
    const QImage cut = graph.Render();
    const QRect below(0, kMinus24 + 1, kW, kH - kMinus24 - 1);
    EXPECT_TRUE(SameIn(cut, flat, below)) << "nothing of the curve below the line";
    EXPECT_FALSE(SameIn(cut, flat, QRect(0, 200, kW, kMinus24 - 200)))
        << "the curve runs down to the line";
}

}  // namespace
