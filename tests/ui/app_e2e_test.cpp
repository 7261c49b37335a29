// End to end: the program's main window against the device simulator.
#include "ui/MainWindowE2E.h"

#include <algorithm>
#include <filesystem>

#include "app/PresetTransfer.h"
#include "link/Connection.h"
#include "res/ControlIds.h"

namespace {

using StartUp = MainWindowE2E;

TEST_F(StartUp, TheConnectRunsTwoSecondsAfterStartAndEndsOk) {
    ASSERT_TRUE(WaitConnected());
    // Nothing reached the device before the connect's own first poll, two
    // seconds after start (its first poll follows 7 ticks after the port opened).
    EXPECT_GE(FirstFrameAfterStart(), 2000);
    EXPECT_EQ(Shell().m_bConnected, 1);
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

// What a read-back leaves on every page, the master sliders and the
// limits, as the export writes it.
struct ReadBackView {
    std::string exportText;
    VolLimits limits;
    std::optional<int> group;
};

// The connect requests of item 0x0070 (the first of a read-back) that the
// device received.
long FirstItemRequests(const std::vector<sim::Frame>& frames) {
    return std::count_if(frames.begin(), frames.end(), [](const sim::Frame& f) {
        return f.size() >= 5 && f[2] == 0xF5 && f[3] == 0x70 && f[4] == 0;
    });
}

TEST_F(StartUp, AConnectFromTheMenuBeforeTheAutomaticOneReadsTheDeviceOnce) {
    const auto view = [this] {
        return ReadBackView{Shell().Presets().BuildExportText(), Shell().m_nVolLimit,
                            Shell().Controls().ComboSel(IDC_MAIN_EFFECT_GROUP)};
    };
    // The user picks Connect 0.3 s after start: the dialog runs modally
    // inside the menu command, past the time of the automatic connect.
    ASSERT_TRUE(RunUntil([&] { return SinceStart() >= 300; }));
    ASSERT_TRUE(Window().TriggerMenuCommand(ID_MENU_CONNECT));
    EXPECT_EQ(Shell().Replies().m_nConnects, 1);
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
    EXPECT_FALSE(Shell().IsTimerArmed(IDT_AUTO_CONNECT));
    EXPECT_EQ(FirstItemRequests(Received()), 1);
    const ReadBackView early = view();

    // What a clean connect shows: a new window, started without settings,
    // left to its automatic connect.
    window.reset();
    std::filesystem::remove(configPath);
    device.ClearReceived();
    OpenWindow();
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(FirstItemRequests(Received()), 1);
    const ReadBackView clean = view();
    EXPECT_EQ(early.exportText, clean.exportText);
    EXPECT_EQ(early.limits, clean.limits);
    EXPECT_EQ(early.group, clean.group);
}

}  // namespace
