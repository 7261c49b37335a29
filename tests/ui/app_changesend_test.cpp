// From the user's hand to the device: the real main window offscreen on a
// manual clock, its set-up page writing to the device simulator on a
// pseudo-terminal. A page slider dragged with mouse events for a second
// reaches the device as one frame with the last value; EQ RESET and a
// master slider reach it in the order the window queued them. Every page
// can be reached by the mouse: each tab is picked by a click handed to the
// top-level window at a window position (Qt finds the widget there, as for
// the window system's input); every input control of the page shown is then
// the widget at its own centre, clear of the tab strip and the menu bar, and
// a drag of one of its sliders, given the same way, reaches the device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <thread>

#include "app/Zelvo_KRM_P8Dlg.h"
#include "link/FrameLayouts.h"
#include "pages/BandControlIds.h"
#include "pages/EqBandFrame.h"
#include "pages/PageKind.h"
#include "platform/PortMap.h"
#include "platform/TrackBarGeometry.h"
#include "res/ControlIds.h"
#include "tools/sim/DeviceSimulator.h"
#include "ui/QueueMarker.h"

namespace {

using namespace std::chrono_literals;

bool TakesInput(plat::CtlKind kind) {
    switch (kind) {
        case plat::CtlKind::Button:
        case plat::CtlKind::CheckBox:
        case plat::CtlKind::RadioButton:
        case plat::CtlKind::BitmapButton:
        case plat::CtlKind::OwnerDrawButton:
        case plat::CtlKind::Edit:
        case plat::CtlKind::ComboBox:
        case plat::CtlKind::TrackBar:
            return true;
        default:
            return false;
    }
}

class ChangeSendTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetEvents(&events);
        ASSERT_TRUE(device.Start());
        ::setenv(plat::kComPortsEnv, device.SlavePath().c_str(), 1);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "changesend-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dlg = std::make_unique<CZelvo_KRM_P8Dlg>(
            CZelvo_KRM_P8Dlg::Options{false, (dir / "config.ini").string()});
        ASSERT_TRUE(dlg->Create());
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        dlg->Shell().KillTimer(IDT_AUTO_CONNECT);  // the link is opened by hand
        ASSERT_EQ(dlg->SetUpPage().m_uart.Open("COM1"), 1);
        dlg->SetUpPage().m_uart.Start();
        dlg->Shell().SetConnectIndicator(1);  // changes go only to a device shown connected
    }
    void TearDown() override {
        dlg.reset();
        device.Stop();
        ::unsetenv(plat::kComPortsEnv);
        std::filesystem::remove_all(dir);
    }

    void Mouse(QWidget* to, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(pos), to->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }
    void SelectTab(int tab) {
        dlg->TabStrip().SetCurSel(tab);
        dlg->OnNotify(IDC_MAIN_TAB, plat::TCN_SELCHANGE);
    }
    // `w`'s point `at` in the top-level window's coordinates.
    QPoint InWindow(const QWidget* w, QPoint at) const { return w->mapTo(dlg.get(), at); }
    QRect InWindow(const QWidget* w) const { return {InWindow(w, QPoint(0, 0)), w->size()}; }
    // The widget a click at window point `p` goes to.
    QWidget* WidgetAt(QPoint p) const { return dlg->childAt(p); }

    // Mouse input as the window system hands it over: to the window, at a
    // window position; Qt finds the widget there.
    void Press(QPoint p) { QTest::mousePress(dlg->windowHandle(), Qt::LeftButton, {}, p); }
    void Move(QPoint p) { QTest::mouseMove(dlg->windowHandle(), p); }
    void Release(QPoint p) { QTest::mouseRelease(dlg->windowHandle(), Qt::LeftButton, {}, p); }
    void ClickTab(int tab) {
        plat::Rect item;
        ASSERT_TRUE(dlg->TabStrip().GetItemRect(tab, item));
        const QPoint p = InWindow(&dlg->TabStrip(), QPoint((item.left + item.right) / 2,
                                                          (item.top + item.bottom) / 2));
        QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
        events.Advance(0);
    }
    // The tab strip's row of tabs, in window coordinates.
    QRect TabRow() const {
        QRect row;
        for (int tab = 0; tab < kPageCount; ++tab) {
            plat::Rect item;
            dlg->TabStrip().GetItemRect(tab, item);
            row |= QRect(InWindow(&dlg->TabStrip(), QPoint(item.left, item.top)),
                         QSize(item.Width(), item.Height()));
        }
        return row;
    }

    // Frames the device got from everything queued since the last call, once
    // a marker queued behind them has arrived (tests/ui/QueueMarker.h).
    // Markers are not returned.
    std::vector<sim::Frame> Settled() {
        const auto marker = QueueMarker(++markers);
        dlg->SetUpPage().AddCmd(std::span<const BYTE>(marker));
        const sim::Frame want(marker.begin(), marker.end());
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            const std::vector<sim::Frame> got = device.Received();
            const auto at = std::find(got.begin(), got.end(), want);
            if (at != got.end()) {
                std::vector<sim::Frame> since;
                for (auto f = got.begin() + static_cast<std::ptrdiff_t>(seen); f != at; ++f)
                    if (!IsQueueMarker(*f)) since.push_back(*f);
                seen = static_cast<std::size_t>(at - got.begin()) + 1;
                return since;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the marker never reached the device";
                return got;
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    plat::ManualEventService events;
    sim::DeviceSimulator device;
    std::filesystem::path dir;
    std::unique_ptr<CZelvo_KRM_P8Dlg> dlg;
    int markers = 0;
    std::size_t seen = 0;  // frames Settled() has handed out, markers included
};

TEST_F(ChangeSendTest, ASecondOfDraggingAPageSliderSendsOneFrameWithTheLastValue) {
    SelectTab(1);  // Mic
    auto* bar = dlg->PageAt(1)->GetDlgItemAs<plat::TrackBar>(IDC_DRC_THRESHOLD);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetPos(), 0);
    const plat::Rect thumb = bar->GetThumbRect();
    const QPoint grab((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);

    // Press on the thumb, drag it left for one second (a move every 20 ms),
    // release.
    Mouse(bar, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    const int steps = 50;
    for (int i = 1; i <= steps; ++i) {
        Mouse(bar, QEvent::MouseMove, grab - QPoint(grab.x() * i / steps, 0), Qt::LeftButton);
        events.Advance(20);
    }
    Mouse(bar, QEvent::MouseButtonRelease, QPoint(0, grab.y()), Qt::NoButton);
    const int last = bar->GetPos();
    ASSERT_LT(last, -40) << "the drag moved the slider";
    EXPECT_TRUE(device.Received().empty());

    events.Advance(199);
    EXPECT_TRUE(Settled().empty()) << "nothing before the 200 ms";
    events.Advance(1);
    const std::vector<sim::Frame> got = Settled();
    ASSERT_EQ(got.size(), 1u);
    const sim::Frame& f = got[0];
    EXPECT_EQ(f[FRAME_OFS_CMD], CMD_DRC);
    EXPECT_EQ(f[FRAME_OFS_CHANNEL], CH_MIC1);
    EXPECT_EQ(FrameWord(f, drc_frame::kThreshold), -10 * last);
    EXPECT_EQ(device.BadFrames(), 0u);
}

TEST_F(ChangeSendTest, EqResetAndAMasterSliderReachTheDeviceInQueueOrder) {
    SelectTab(0);  // Music: every band on channels 6 and 7
    dlg->OnCommand(IDC_MAIN_EQ_RESET, plat::BN_CLICKED);
    auto* music = dlg->GetDlgItemAs<plat::TrackBar>(IDC_MAIN_MUSIC_LEVEL);
    music->SetPos(1);
    dlg->OnHScroll(plat::TB_THUMBTRACK, 1, music);
    events.Advance(150);
    // 7 bands x 2, two automatic status polls after every third frame, then
    // the music level on 6 and 7 (and the poll after it).
    const std::vector<sim::Frame> got = Settled();
    std::vector<sim::Frame> sent;
    for (const sim::Frame& f : got)
        if (f[FRAME_OFS_KIND] == FRAME_WRITE) sent.push_back(f);
    ASSERT_EQ(sent.size(), 16u);
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(sent[i][FRAME_OFS_CMD], CMD_EQ_BAND);
        EXPECT_EQ(sent[i][eq_band_frame::kBand], i / 2 + 1);
        EXPECT_EQ(sent[i][FRAME_OFS_CHANNEL], i % 2 ? CH_MUSIC2 : CH_MUSIC);
    }
    EXPECT_EQ(sent[14],
              (sim::Frame{0xA5, 0x0B, 0xF1, 0x0F, 0x06, 0x01, 0x00, 0x00, 0x06, 0x00, 0x18}));
    EXPECT_EQ(sent[15],
              (sim::Frame{0xA5, 0x0B, 0xF1, 0x0F, 0x07, 0x01, 0x00, 0x00, 0x06, 0x00, 0x19}));
}

TEST_F(ChangeSendTest, EveryControlOfEveryPageIsTheWidgetUnderItsCentre) {
    const QRect tabs = TabRow();
    ASSERT_FALSE(tabs.isEmpty());
    const auto* bar = dlg->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QRect menu = InWindow(bar);
    QWidget* graph = dlg->GetDlgItem(IDC_MAIN_GRAPH)->Widget();

    for (int tab = 0; tab < kPageCount; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        ClickTab(tab);
        ASSERT_EQ(dlg->TabStrip().GetCurSel(), tab) << "the click on the tab picked it";
        Page* page = dlg->PageAt(tab);
        ASSERT_TRUE(page->isVisible());

        std::vector<std::pair<int, QWidget*>> controls{{IDC_MAIN_GRAPH, graph}};
        for (plat::Control* ctl : page->Controls())
            if (TakesInput(ctl->Kind()) && ctl->Widget()->isVisible())
                controls.emplace_back(ctl->GetDlgCtrlID(), ctl->Widget());
        ASSERT_GT(controls.size(), 5u);
        for (const auto& [id, w] : controls) {
            const QRect at = InWindow(w);
            const std::string name = "control " + std::to_string(id);
            QWidget* hit = WidgetAt(at.center());
            EXPECT_TRUE(hit == w || w->isAncestorOf(hit))
                << name << " at " << at.center().x() << "," << at.center().y()
                << " is covered by " << (hit ? hit->metaObject()->className() : "nothing");
            EXPECT_FALSE(at.intersects(tabs)) << name << " lies under the tab strip";
            EXPECT_FALSE(at.intersects(menu)) << name << " lies under the menu bar";
        }
    }
}

TEST_F(ChangeSendTest, ASliderDraggedOnEveryPageSendsItsFrame) {
    // Band 1's gain slider of each page; the Effect page sends its bands as
    // effect EQ frames on its own channel.
    struct Row {
        int tab;
        BYTE command;
        BYTE channel;
        std::size_t gain;  // the gain word's offset
    };
    std::vector<Row> rows;
    for (const PageKindRow& kind : kPageKinds) {
        if (kind.kind == PageKind::Effect)
            rows.push_back({kind.tab, CMD_EFFECT_EQ, CH_EFFECT, effect_eq_frame::kGain});
        else
            rows.push_back({kind.tab, CMD_EQ_BAND, kind.bandCmdChannel, eq_band_frame::kGain});
    }

    for (const Row& row : rows) {
        SCOPED_TRACE("tab " + std::to_string(row.tab));
        ClickTab(row.tab);
        auto* slider = dlg->PageAt(row.tab)->GetDlgItemAs<plat::TrackBar>(BandSliderId(1));
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(slider->isVisible());
        ASSERT_TRUE(Settled().empty());

        // Grab the thumb and pull it a third of the way to one end.
        const plat::Rect thumb = slider->GetThumbRect();
        const QPoint grab((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        const int before = slider->GetPos();
        const int target = before + (slider->GetRangeMax() - before) / 3;
        const plat::TrackBarState state{slider->GetClientRect(), slider->IsVertical(),
                                        slider->GetRangeMin(), slider->GetRangeMax(), target};
        QPoint to = grab;
        if (slider->IsVertical()) to.setY(plat::TrackBarCoordOfPos(state, target));
        else to.setX(plat::TrackBarCoordOfPos(state, target));
        Press(InWindow(slider, grab));
        for (int i = 1; i <= 4; ++i) Move(InWindow(slider, grab + (to - grab) * i / 4));
        Release(InWindow(slider, to));
        QApplication::processEvents();
        ASSERT_NE(slider->GetPos(), before) << "the drag moved the slider";

        events.Advance(200);  // the change's timer
        const std::vector<sim::Frame> got = Settled();
        const auto sent = std::find_if(got.begin(), got.end(), [&](const sim::Frame& f) {
            return f.size() > row.gain + 1 && f[FRAME_OFS_KIND] == FRAME_WRITE &&
                   f[FRAME_OFS_CMD] == row.command && f[FRAME_OFS_CHANNEL] == row.channel;
        });
        ASSERT_NE(sent, got.end()) << got.size() << " frames, none the band's";
        EXPECT_NE(FrameWord(*sent, row.gain), EqGainWord(0.0f)) << "the frame carries the new gain";
    }
}

}  // namespace
