// End to end: the program's main window against the device simulator.
#include "ui/MainWindowE2E.h"

#include "app/LinkSupervisor.h"
#include "link/Connection.h"
#include "res/ControlIds.h"

namespace {

using StartUp = MainWindowE2E;

TEST_F(StartUp, TheConnectRunsTwoSecondsAfterStartAndEndsOk) {
    ASSERT_TRUE(WaitConnected());
    // Nothing reached the device before the connect's own first poll, two
    // seconds after start (its first poll follows 7 ticks after the port opened).
    EXPECT_GE(FirstFrameAfterStart(), 2000);
    EXPECT_EQ(Shell().Link().m_bConnected, 1);
    EXPECT_EQ(g_bConnected.load(), 1);
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(Window().SetUpPage().m_uart.m_bKrm.load(), 0) << "back in text mode";
    // The device was asked for every item, the first one being 0x0070 of list 0.
    const auto frames = Received();
    ASSERT_FALSE(frames.empty());
    bool askedFirstItem = false;
    for (const sim::Frame& f : frames)
        askedFirstItem = askedFirstItem || (f.size() >= 5 && f[2] == 0xF5 && f[3] == 0x70 && f[4] == 0);
    EXPECT_TRUE(askedFirstItem);
    EXPECT_GT(items->RepliesSent(), 170);
}

TEST_F(StartUp, TheMouseMovesAMasterSliderAndTheConnectCommandRunsAgain) {
    ASSERT_TRUE(WaitConnected());
    auto* music = dynamic_cast<plat::TrackBar*>(MainControl(IDC_MAIN_MUSIC_LEVEL));
    DragSlider(music, 32);
    EXPECT_EQ(music->GetPos(), 32);
    // The connect from the menu reads the device again.
    device.ClearReceived();
    ASSERT_TRUE(Window().TriggerMenuCommand(ID_MENU_CONNECT));
    ASSERT_TRUE(WaitConnects(2));
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
    EXPECT_TRUE(WaitForFrame([](const sim::Frame& f) { return f.size() >= 5 && f[2] == 0xF5; }));
}

}  // namespace
