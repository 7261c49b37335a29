// The connect dialog as a window: template 189 on its own background, run
// modally and ended by the state machine or by Escape (Enter does nothing).
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/ConnectScripted.h"
#include "link/UartConnect.h"
#include "res/ControlIds.h"
#include "tools/sim/CountingOwner.h"

namespace {

class ConnectDialog : public ::testing::Test {
protected:
    plat::ManualEventService events;
    ScriptedLink link;
    CountingOwner owner;
    UartConnect dlg{link, owner};

    void SetUp() override { plat::SetEvents(&events); }

    // Runs the dialog modally; inside its loop `during` runs first, then the
    // clock ticks until the dialog has ended (at most `limit` ticks).
    int RunModal(const std::function<void()>& during = {}, int limit = 1000) {
        QTimer::singleShot(0, &dlg, [&] {
            if (during) during();
            for (int n = 0; dlg.isVisible() && n < limit; ++n) events.Advance(kConnectTickMs);
        });
        return dlg.DoModal();
    }
    int ProgressPos() const { return dlg.GetDlgItemAs<plat::ProgressBar>(IDC_CONNECT_PROGRESS)->GetPos(); }
};

TEST_F(ConnectDialog, StateMachineEndsTheModalLoop) {
    link.m_ports = {{"COM1", true}};
    link.m_onCmd = [this](const std::vector<BYTE>& f) { link.AnswerItem(f); };
    int midway = -1;
    EXPECT_EQ(RunModal([&] {
                  for (int n = 0; n < 150; ++n) events.Advance(kConnectTickMs);
                  midway = ProgressPos();
              }),
              plat::IDOK);
    EXPECT_GT(midway, 0);
    EXPECT_EQ(ProgressPos(), 99);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CONNECT_STATUS), "退出");
    EXPECT_EQ(dlg.Machine().m_readtype, 181);
    EXPECT_FALSE(events.IsTimerArmed(&dlg.Machine(), IDT_CONNECT));
}

TEST_F(ConnectDialog, NoDeviceEndsCancelled) {
    EXPECT_EQ(RunModal(), plat::IDCANCEL);
    EXPECT_EQ(dlg.Machine().TickCount(), 31);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CONNECT_STATUS), "退出");
    EXPECT_EQ(ProgressPos(), 0);
}

TEST_F(ConnectDialog, TemplateAndBackground) {
    link.m_ports = {{"COM1", true}};
    QImage shot;
    RunModal([&] {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CONNECT_STATUS), "COM1");
        events.Advance(kConnectTickMs);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CONNECT_STATUS), "Open COM1");
        shot = dlg.grab().toImage();
        dlg.EndDialog(plat::IDCANCEL);
    });
    EXPECT_EQ(dlg.GetTemplateId(), 189);
    EXPECT_EQ(dlg.GetBackgroundColor(), plat::RGB(249, 230, 200));
    const plat::Rect size = dlg.MapDialogRect(plat::Rect::FromXYWH(0, 0, 265, 42));
    EXPECT_EQ(shot.width(), size.Width());
    EXPECT_EQ(shot.height(), size.Height());
    // Inside the border, left of the progress bar: the dialog's own colour.
    EXPECT_EQ(shot.pixelColor(3, shot.height() / 2), QColor(249, 230, 200));
    ASSERT_NE(dlg.GetDlgItemAs<plat::Static>(IDC_CONNECT_STATUS), nullptr);
    ASSERT_NE(dlg.GetDlgItemAs<plat::ProgressBar>(IDC_CONNECT_PROGRESS), nullptr);
}

// The dialog has no buttons: Enter (either key) in the middle of the read
// changes nothing and the read goes on. Escape and closing the window are
// the user's cancel: the read stops with the window, and the indicator that
// the handshake turned on shows not connected again.
TEST_F(ConnectDialog, EnterDoesNothingAndEscapeCancelsAndTheReadStops) {
    const struct {
        const char* how;
        std::function<void(UartConnect&)> cancel;
    } ways[] = {
        {"Escape", [](UartConnect& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"closing the window", [](UartConnect& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ScriptedLink link2;
        link2.m_ports = {{"COM1", true}};
        link2.m_onCmd = [&](const std::vector<BYTE>& f) { link2.AnswerItem(f); };
        CountingOwner owner2;
        UartConnect dlg2{link2, owner2};
        int readAtEnter = -1;
        bool openAfterEnter = false;
        std::size_t requestsAtEnter = 0;
        QTimer::singleShot(0, &dlg2, [&] {
            for (int n = 0; n < 60; ++n) events.Advance(kConnectTickMs);
            readAtEnter = dlg2.Machine().m_readtype;
            requestsAtEnter = link2.RequestedItems().size();
            QTest::keyClick(&dlg2, Qt::Key_Return);
            QTest::keyClick(&dlg2, Qt::Key_Enter);
            openAfterEnter = dlg2.isVisible();
            for (int n = 0; n < 10; ++n) events.Advance(kConnectTickMs);
            way.cancel(dlg2);
        });
        EXPECT_EQ(dlg2.DoModal(), plat::IDCANCEL);
        EXPECT_GT(readAtEnter, 0) << "Enter came in the middle of the read";
        EXPECT_LT(readAtEnter, kReadBackReplies);
        EXPECT_TRUE(openAfterEnter);
        EXPECT_GT(link2.RequestedItems().size(), requestsAtEnter) << "the read went on after Enter";
        const std::size_t sent = link2.m_sent.size();
        events.Advance(10 * kConnectTickMs);
        EXPECT_EQ(link2.m_sent.size(), sent) << "no request after the dialog ended";
        EXPECT_FALSE(events.IsTimerArmed(&dlg2.Machine(), IDT_CONNECT));
        EXPECT_EQ(owner2.m_indicator, (std::vector<int>{1, 0}));
        EXPECT_EQ(owner2.m_bConnected, 0);
        EXPECT_EQ(g_bConnected.load(), 0);
    }
}

}  // namespace
