/*
 * Checks the response graph's painting and input by counting coloured pixels rather than comparing
 * exact images. The paint tests count green pixels (curve, point numbers) and yellow ones
 * (information lines) in regions of offscreen renders. The mouse tests send real Qt events to a
 * graph inside a window and read what its owner receives. Each fixture installs a
 * ManualEventService before touching the graph and removes it in TearDown. Band data is written in
 * place through GetBandData, then Render or an event makes the graph use it.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "controls/EqLimits.h"
#include "controls/GraphWave.h"
#include "platform/EventService.h"

namespace {

// Green must beat both red and blue by more than 0x60, so grey grid lines and white text, whose
// channels are equal, never count as green.
bool IsGreen(QRgb c) { return qGreen(c) - qRed(c) > 0x60 && qGreen(c) - qBlue(c) > 0x60; }
bool IsYellow(QRgb c) { return qRed(c) > 0xC0 && qGreen(c) > 0xC0 && qBlue(c) < 0x60; }

// Clips r to the image first, so regions such as b1.top - 80 near the top edge are counted only
// where they overlap the image.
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
    // Writes one slot in place as a switched-on peak with Q 1; the slot is not checked against the
    // band count, which lets tests fill slots that have no point.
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
    // A 3 px strip around the 0 dB row allows for antialiasing; the check below allows up to four
    // plot columns without green.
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
    // SelBandRect records the box of the selected band as it was last drawn.
    EXPECT_EQ(graph.Model().SelBandRect(), b1);
    const QRect box1(b1.left, b1.top, 24, 24);
    EXPECT_GT(CountIn(img, box1, IsGreen), 10) << "number and ticks";
    // Band 1 sits at 0 dB, which is not a cut, so its lines go below the box.
    EXPECT_GT(CountIn(img, QRect(b1.left, b1.bottom, 60, 80), IsYellow), 20) << "0 dB: lines below";
    EXPECT_EQ(CountIn(img, QRect(b1.left, b1.top - 80, 60, 80), IsYellow), 0);

    graph.SelectBand(2);
    img = graph.Render();
    const GraphRect b2 = graph.Model().BandBox(2);
    // Band 2 is a -6 dB cut, so its lines go above the box.
    EXPECT_GT(CountIn(img, QRect(b2.left, b2.top - 80, 60, 80), IsYellow), 20) << "a cut: lines above";
    EXPECT_EQ(CountIn(img, img.rect(), IsYellow),
              CountIn(img, QRect(b2.left, b2.top - 80, 60, 80), IsYellow))
        << "only the selected band has information lines";

    // Slot 0 and a slot above the band count have no point: no information
    // lines, and the last drawn box stays recorded.
    SetBand(11, 5000, 3.0f);
    // Slot 11 is past the band count of 10, so it has no point even though it is filled and on.
    for (int slot : {0, 11}) {
        graph.SelectBand(slot);
        img = graph.Render();
        EXPECT_EQ(CountIn(img, img.rect(), IsYellow), 0) << slot;
        EXPECT_EQ(graph.Model().SelBandRect(), b2) << slot;
    }
}

// Only near-white pixels count here; the grey grid and labels never reach 0xF0 in every channel.
TEST_F(GraphPaint, BypassWritesAcrossTheGraph) {
    graph.SetEqBypass(true);
    const QImage img = graph.Render();
    const int white = CountIn(img, QRect(400, 100, 450, 90),
                              [](QRgb c) { return qRed(c) > 0xF0 && qGreen(c) > 0xF0 && qBlue(c) > 0xF0; });
    EXPECT_GT(white, 500);
}

// Every third slot gets a negative frequency, gains alternate between +1e30 and -1e30, Q is 0 or
// -2, and type cycles through 0..6. The selected slot has a NaN gain and the band count is 1000.
// Each size must still produce an image of exactly that size.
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

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "controls/GraphMessages.h"

namespace {

// Records every message it receives as (msg, wparam, lparam) and answers 1.
struct Owner : plat::MessageTarget {
    std::vector<std::tuple<unsigned, plat::WParam, plat::LParam>> got;
    plat::LResult OnMessage(unsigned msg, plat::WParam w, plat::LParam l) override {
        got.emplace_back(msg, w, l);
        return 1;
    }
};

class GraphMouse : public ::testing::Test {
protected:
    plat::ManualEventService events;
    QWidget window;
    CGraphWave* graph = nullptr;
    QLineEdit* edit = nullptr;
    Owner owner;

    void SetUp() override {
        plat::SetEvents(&events);
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        graph = new CGraphWave(&window);
        graph->setFixedSize(1250, 290);
        layout->addWidget(edit);
        layout->addWidget(graph);
        graph->SetOwner(&owner);
        GraphBandData& b = *graph->GetBandData();
        for (int i = 1; i <= 4; ++i) {
            const auto k = static_cast<std::size_t>(i);
            b.freq[k] = 100 * i * i;
            b.q[k] = 1.0f;
            b.type[k] = EQ_TYPE_PEAK;
            b.on[k] = 1;
        }
        graph->SetBandCount(4);
        window.show();
        graph->Render();  // measures the margin
    }
    void TearDown() override {
        window.hide();
        plat::SetEvents(nullptr);
    }
    // Band boxes are 24 px wide, so left + 12 is the point's centre; a 0 dB band's point lies on
    // the zero row.
    QPoint PointOf(int band) {
        const GraphRect box = graph->Model().BandBox(band);
        return {box.left + 12, graph->Model().Geometry().ZeroY()};
    }
    // The button that changed is always the left one; buttons gives the held state, so release and
    // plain moves pass NoButton.
    void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(pos), graph->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(graph, &e);
    }
    void Wheel(int delta) {
        const QPointF pos(600, 100);
        QWheelEvent e(pos, graph->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(graph, &e);
    }
    void Key(QWidget* to, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }
};

TEST_F(GraphMouse, PressDragReleaseThroughRealEvents) {
    const QPoint start = PointOf(2);  // 400 Hz, 0 dB
    Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    ASSERT_EQ(owner.got.size(), 1u);
    // The press sends exactly one message, and the high 16 bits of its wparam are expected to be
    // 0x102.
    EXPECT_EQ(std::get<1>(owner.got[0]) >> 16, 0x102u);
    EXPECT_EQ(graph->Model().SelBand(), 2);
    EXPECT_EQ(graph->GetBandData()->freq[2], 400);

    Mouse(QEvent::MouseMove, start + QPoint(60, -29), Qt::LeftButton);
    ASSERT_EQ(owner.got.size(), 2u);
    EXPECT_EQ(std::get<0>(owner.got[1]), WM_GRAPHWAVE_BANDCHANGE);
    // The lparam carries gain in tenths of a dB, so 40 means 4.0 dB.
    EXPECT_EQ(std::get<2>(owner.got[1]), 40) << "29 px up on a 290 px graph is +4.0 dB";
    EXPECT_GT(graph->GetBandData()->freq[2], 400);

    Mouse(QEvent::MouseButtonRelease, start + QPoint(60, -29), Qt::NoButton);
    Mouse(QEvent::MouseMove, start, Qt::NoButton);
    EXPECT_EQ(owner.got.size(), 2u) << "released: moves do nothing";

    // The second click of a double-click starts no drag of its own.
    Mouse(QEvent::MouseButtonDblClick, start + QPoint(60, -29), Qt::LeftButton);
    Mouse(QEvent::MouseMove, start, Qt::LeftButton);
    EXPECT_EQ(owner.got.size(), 2u);
}

TEST_F(GraphMouse, WheelChangesQOfTheSelectedBand) {
    Mouse(QEvent::MouseButtonPress, PointOf(3), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, PointOf(3), Qt::NoButton);
    owner.got.clear();
    // One notch (120) raises Q from 1.0 to 1.1, sent as 11 with band 3 in wparam. A zero delta
    // sends nothing, hence exactly one message.
    Wheel(120);
    Wheel(0);
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0], std::make_tuple(WM_GRAPHWAVE_QCHANGE, plat::WParam{3}, plat::LParam{11}));
    EXPECT_EQ(graph->GetBandData()->q[3], 1.1f);
}

TEST_F(GraphMouse, KeysStayInTheGraphWhileABandIsSelected) {
    // The window is activated and pending events are processed so that setFocus can actually give
    // the graph focus.
    window.activateWindow();
    QApplication::processEvents();
    graph->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), graph);
    graph->SelectBand(1);
    Key(graph, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), graph) << "Tab does not move the focus";
    EXPECT_TRUE(owner.got.empty());
    // Up raises the selected band's gain by 0.1 dB, reported as lparam 1.
    Key(graph, Qt::Key_Up);
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(std::get<2>(owner.got[0]), 1);
    EXPECT_EQ(graph->GetBandData()->gain[1], 0.1f);

    // Accepting ShortcutOverride keeps Tab from being taken as a shortcut while a band is
    // selected.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(graph, &shortcut);
    EXPECT_TRUE(shortcut.isAccepted());

    QKeyEvent menu(QEvent::ShortcutOverride, Qt::Key_F, Qt::AltModifier);
    // Cleared first, so an accepted result can only come from the graph.
    menu.ignore();
    QApplication::sendEvent(graph, &menu);
    EXPECT_FALSE(menu.isAccepted()) << "Alt keys still reach the menus";

    graph->ClearSelection();
    QKeyEvent free(QEvent::ShortcutOverride, Qt::Key_Tab, Qt::NoModifier);
    free.ignore();
    QApplication::sendEvent(graph, &free);
    EXPECT_FALSE(free.isAccepted()) << "no selection: keys are not the graph's";
    Key(graph, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit) << "without a selection Tab moves on";
}

}  // namespace
