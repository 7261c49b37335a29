// From the user's hand to the device: the real main window offscreen on a
// manual clock, its set-up page writing to the device simulator on a
// pseudo-terminal. A page slider dragged with mouse events for a second
// reaches the device as one frame with the last value; EQ RESET and a
// master slider reach it in the order the window queued them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <thread>

#include "app/Zelvo_KRM_P8Dlg.h"
#include "link/FrameLayouts.h"
#include "platform/PortMap.h"
#include "res/ControlIds.h"
#include "tools/sim/DeviceSimulator.h"
#include "ui/QueueMarker.h"

namespace {

using namespace std::chrono_literals;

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
        QApplication::processEvents();
        dlg->Shell().KillTimer(IDT_AUTO_CONNECT);  // the link is opened by hand
        ASSERT_EQ(dlg->SetUpPage().m_uart.Open("COM1"), 1);
        dlg->SetUpPage().m_uart.Start();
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
    // Frames the device got from everything queued so far, once a marker
    // queued behind them has arrived (tests/ui/QueueMarker.h). Markers are
    // not returned.
    std::vector<sim::Frame> Settled() {
        const auto marker = QueueMarker(++markers);
        dlg->SetUpPage().AddCmd(std::span<const BYTE>(marker));
        const sim::Frame want(marker.begin(), marker.end());
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            const std::vector<sim::Frame> got = device.Received();
            const auto at = std::find(got.begin(), got.end(), want);
            if (at != got.end()) {
                std::vector<sim::Frame> before;
                for (auto f = got.begin(); f != at; ++f)
                    if (!IsQueueMarker(*f)) before.push_back(*f);
                return before;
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

}  // namespace
