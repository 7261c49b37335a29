// The main window's core on the fixture: start-up, the automatic connect,
// the tab switch, the language switch, and the routing of messages, timers
// and commands to the shell's modules.
#include <gtest/gtest.h>

#include "app/LinkSupervisor.h"
#include "app/LanguageSwitch.h"
#include "app/ReplyDispatcher.h"
#include "controls/Messages.h"
#include "core/FakeShell.h"
#include "link/Connection.h"
#include "pages/MainOutLogic.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "res/ControlIds.h"

namespace {

// After Start the window shows the language 0 texts, five master sliders at 0 on 0..64, and the
// Music page's graph under tab 0.
TEST(AppShell, StartUpShowsTheMusicPageWithItsGraphAndArmsTheConnect) {
    FakeShell f;
    f.Start();
    EXPECT_EQ(f.view.tabTexts[0], "音乐");
    EXPECT_EQ(f.view.tabTexts[6], "超低音输出");
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_SAVE), "保存");
    // Master sliders: 0..64 at 0, labels "0".
    for (const int id : {IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC2_LEVEL,
                         IDC_MAIN_EFFECT_LEVEL, IDC_MAIN_DIRECT_LEVEL}) {
        EXPECT_EQ(f.controls.SliderRange(id), (std::pair{0, 64})) << id;
        EXPECT_EQ(f.controls.SliderPos(id), 0) << id;
    }
    // The graph shows the Music page: 9 slots, 7 points, placed under it.
    EXPECT_EQ(f.graph.BandCount(), 7);
    EXPECT_EQ(f.view.graphUnder, std::vector<int>{0});
    EXPECT_EQ(f.Page(0).host.bandHalf, 0);
    EXPECT_EQ(f.pages.LogicAs<MusicLogic>(0)->m_nBandGroup, 0);
    EXPECT_EQ(f.shell.m_nInitMark, kInitDone);
    EXPECT_EQ(f.controls.bitmaps[IDC_MAIN_INDICATOR], 194);
    EXPECT_EQ(f.shell.m_nLanguage, 0);
    EXPECT_NE(f.ConfigText().find("Language=0"), std::string::npos);
}

TEST(AppShell, StartUpTakesTheLimitsAndLanguageOfTheSettings) {
    FakeShell f;
    StartConfig config;
    // The pairs are start and end for music, mic, effect and direct: music 10..40, mic 5..30,
    // effect 0..64, direct 64..64. Both mic sliders use the one mic pair, so MIC1 gets range 0..30
    // and MIC2 position 5.
    config.volLimit = {10, 40, 5, 30, 0, 64, 64, 64};
    config.language = 1;
    f.Start(config);
    EXPECT_EQ(f.controls.SliderRange(IDC_MAIN_MUSIC_LEVEL), (std::pair{0, 40}));
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_MUSIC_LEVEL), 10);
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_MUSIC_LEVEL_VALUE), "10");
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_MIC2_LEVEL), 5);
    EXPECT_EQ(f.controls.SliderRange(IDC_MAIN_MIC1_LEVEL), (std::pair{0, 30}));
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_DIRECT_LEVEL), 64);
    EXPECT_EQ(f.view.tabTexts[4], "MainL");
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_MUSIC_LEVEL_CAPTION), "Music:");
}

TEST(AppShell, TheConnectRunsTwoSecondsAfterStartAndStartsTheKeepAlive) {
    FakeShell f;
    f.Start();
    // The connect fires at exactly 2000 ms. Posted events are delivered before the count is read.
    f.Advance(1999);  // two seconds, written out so that another delay fails
    EXPECT_EQ(f.view.connects, 0);
    f.Advance(1);
    f.events.DeliverPosted();
    EXPECT_EQ(f.view.connects, 1);
    EXPECT_EQ(f.shell.Replies().m_nLastConnectResult, plat::IDOK);
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    // The link countdown starts at 4, and the keep-alive timer is armed only after an IDOK
    // connect.
    EXPECT_EQ(f.shell.Link().m_nLinkCountdown, 4);
    EXPECT_EQ(f.setUp.m_uart.m_bKrm.load(), 0);
    // One-shot: no second connect.
    f.Advance(10 * kAutoConnectMs);
    EXPECT_EQ(f.view.connects, 1);
}

TEST(AppShell, ACancelledConnectStartsNoKeepAlive) {
    FakeShell f;
    // The connect returns IDCANCEL, so no keep-alive is armed, while the countdown is still 4.
    f.view.connectResult = plat::IDCANCEL;
    f.Start();
    f.shell.OnCommand(ID_MENU_CONNECT);
    EXPECT_EQ(f.view.connects, 1);
    EXPECT_FALSE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(f.shell.Link().m_nLinkCountdown, 4);
}

TEST(AppShell, TabSwitchShowsOnePageAndLoadsItsGraph) {
    FakeShell f;
    f.Start();
    f.graph.SelectBand(3);
    // Clearing bandHalf shows that the tab switch sets it to 0 again.
    f.Page(1).host.bandHalf.reset();
    f.SelectTab(1);  // Music -> Mic
    for (int tab = 0; tab < kPageCount; ++tab) EXPECT_EQ(f.pages.IsPageShown(tab), tab == 1) << tab;
    EXPECT_EQ(f.Page(0).log.back(), "hide bands");
    EXPECT_EQ(f.Page(1).host.bandHalf, 0);
    // The graph takes the Mic page's count, and the band selected on the old graph is dropped
    // (-1).
    EXPECT_EQ(f.graph.BandCount(), 12);  // 14 slots
    EXPECT_EQ(f.view.graphUnder.back(), 1);
    EXPECT_EQ(f.graph.SelBand(), -1);
    EXPECT_EQ(f.shell.m_nPrevTab, 1);

    // Mic -> Effect -> Mic: the Effect page has no groups; the Mic page shows
    // its first half again.
    f.pages.SetBandGroup(1, 1);
    EXPECT_EQ(f.Page(1).host.bandHalf, 1);
    // The page being left hides its bands, and the Effect graph has 3 points.
    f.SelectTab(3);
    EXPECT_EQ(f.Page(1).log.back(), "hide bands");
    EXPECT_EQ(f.graph.BandCount(), 3);
    f.SelectTab(1);
    EXPECT_EQ(f.Page(1).host.bandHalf, 0);
    EXPECT_EQ(f.pages.LogicAs<MicLogic>(1)->m_nBandGroup, 0);
    // The main outputs show groups of six.
    f.SelectTab(4);
    EXPECT_EQ(f.Page(4).host.bandGroup, 0);
    // The main outputs' 31 bands in groups of six make groups 0 to 5, so a request for 9 ends at
    // 5.
    f.pages.SetBandGroup(4, 9);
    EXPECT_EQ(f.pages.LogicAs<MainOutLogic>(4)->m_nBandGroup, 5);
    // Start's language 0 call is the Effect page's only entry; tab switches add nothing to it.
    EXPECT_EQ(f.Page(3).log, std::vector<std::string>{"language 0"})
        << "no band groups to show or hide on the Effect page";
}

TEST(AppShell, TabSwitchCarriesThePagesBypassToTheGraph) {
    FakeShell f;
    f.Start();
    // The bypass flag travels with the page. Main right's flags are unset, so switching to tab 5
    // turns it off again.
    f.Page(4).bands.SetBypassFlags(true);
    f.SelectTab(4);
    EXPECT_TRUE(f.graph.EqBypass());
    EXPECT_EQ(f.graph.BandCount(), 31);
    f.SelectTab(5);
    EXPECT_FALSE(f.graph.EqBypass());
    // A selection outside the pages changes nothing.
    f.view.tab = 9;
    f.shell.OnTcnSelchangeTab();
    EXPECT_EQ(f.shell.m_nPrevTab, 5);
}

TEST(AppShell, LanguageSwitchRelabelsTheWindowAndStoresTheChoice) {
    FakeShell f;
    f.Start();
    // The language switch refills the effect group combo with 16 names and sets the selection back
    // to 0, whatever it was.
    f.controls.SetComboSel(IDC_MAIN_EFFECT_GROUP, 5);
    f.shell.Languages().SetLanguage(1);
    EXPECT_EQ(f.view.menus.back(), 1);
    EXPECT_EQ(f.view.tabTexts[5], "MainR");
    const auto& combo = f.controls.combos[IDC_MAIN_EFFECT_GROUP];
    ASSERT_EQ(combo.items.size(), 16u);
    EXPECT_EQ(combo.items.front(), "Effect1");
    EXPECT_EQ(combo.items.back(), "Effect16");
    EXPECT_EQ(combo.sel, 0);
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_DSP_USAGE_CAPTION), "DSP Usage Rate:");
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_EQ_RESET), "EQ RESET");
    EXPECT_EQ(f.Page(6).log.back(), "language 1");
    EXPECT_EQ(f.setUp.Language(), 1);
    EXPECT_EQ(f.controls.bitmaps[IDC_MAIN_INDICATOR], 204);
    EXPECT_NE(f.ConfigText().find("Language=1"), std::string::npos);
    // 200 ms later the indicator is set again for the current state.
    f.shell.Link().m_bConnected = 1;
    f.Advance(200);
    EXPECT_EQ(f.controls.bitmaps[IDC_MAIN_INDICATOR], 205);
    EXPECT_EQ(g_bConnected.load(), 1);
    f.shell.SetConnectIndicator(0);
    EXPECT_EQ(g_bConnected.load(), 0);
}

TEST(AppShell, RoutesMessagesTimersCommandsAndScrolls) {
    FakeShell f;
    std::vector<std::string> seen;
    // Handlers are keyed by message, timer id, command id and scroll control. Unknown keys fall
    // through: OnMessage gives 0, and OnCommand gives false.
    f.shell.HandleMessage(0x4F0, [&](plat::WParam w, plat::LParam l) {
        seen.push_back("msg " + std::to_string(w) + "," + std::to_string(l));
        return plat::LResult{7};
    });
    f.shell.HandleTimer(0x4F1, [&](plat::TimerId id) { seen.push_back("timer " + std::to_string(id >> 16)); });
    f.shell.HandleTimer(IDT_KEEP_ALIVE, [&](plat::TimerId) { seen.push_back("alive"); });
    f.shell.HandleCommand(4242, [&] { seen.push_back("command"); });
    f.shell.HandleScroll(IDC_MAIN_MUSIC_LEVEL, [&](int pos) { seen.push_back("scroll " + std::to_string(pos)); });

    // A page's message reaches the shell as the main window's.
    f.Page(2).host.SendToParent(0x4F0, 3, -5);
    EXPECT_EQ(f.shell.OnMessage(0x4FF, 0, 0), 0) << "no handler";
    // Timers: one-shot ones are killed after their handler, the keep-alive is not.
    f.shell.SetTimer(0x20000 | 0x4F1, 200, true);
    f.shell.SetTimer(IDT_KEEP_ALIVE, 1000, true);
    f.Advance(1000);
    EXPECT_TRUE(f.shell.OnCommand(4242));
    EXPECT_FALSE(f.shell.OnCommand(4243));
    f.shell.OnHScroll(IDC_MAIN_MUSIC_LEVEL, 12);
    // MIC1_LEVEL has no scroll handler, so only "scroll 12" is recorded.
    f.shell.OnHScroll(IDC_MAIN_MIC1_LEVEL, 13);
    EXPECT_EQ(seen, (std::vector<std::string>{"msg 3,-5", "timer 2", "alive", "command", "scroll 12"}));
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_FALSE(f.shell.IsTimerArmed(0x20000 | 0x4F1));
}

TEST(AppShell, ExitEndsTheWindowAsOk) {
    FakeShell f;
    EXPECT_TRUE(f.shell.OnCommand(ID_MENU_EXIT));
    EXPECT_EQ(f.view.endResult, plat::IDOK);
}

TEST(AppShell, QueueRecordsWhatIsHandedOverAndTheSetUpPageKeepsWhatIsSent) {
    FakeShell f;
    f.shell.SetConnectIndicator(1);  // the set-up page takes changes for a live device only
    const BYTE volume[] = {0xA5, 0x0B, 0xF1, 0x0F, 0x06, 0x01, 0x00, 0x00, 0x06, 0x00, 0x00};
    f.shell.Queue().AddCmd(volume);
    f.shell.Queue().Pause(5);
    f.shell.Queue().AddCmd(volume);  // the first still waits: the queue keeps one
    // Both frames reach the fake's frame list, while Queued() holds only the one that still waits.
    EXPECT_EQ(f.queue.frames.size(), 2u);
    EXPECT_EQ(f.queue.log[1], "pause 5");
    EXPECT_EQ(f.queue.log[0], "frame a5 0b f1 0f 06 01 00 00 06 00 00");
    EXPECT_EQ(f.queue.Queued().size(), 1u);
}

TEST(AppShell, RefreshGraphFromPageKeepsTheBandCount) {
    FakeShell f;
    f.Start();
    // 31 slots are set before the refresh, and the refresh must keep them even though the Music
    // page has 7 points.
    f.graph.SetBandCount(31);
    f.Page(0).bands.m_fGain[2] = 6.0f;
    f.Page(0).bands.SetBypassFlags(true);
    const int repaints = f.graphView.repaints;
    f.shell.RefreshGraphFromPage();
    EXPECT_EQ(f.graph.BandCount(), 31);
    EXPECT_FLOAT_EQ(f.graph.Bands().gain[2], 6.0f);
    EXPECT_TRUE(f.graph.EqBypass());
    EXPECT_GT(f.graphView.repaints, repaints);
    // With no tab items the refresh returns early, so the graph keeps the gain of 6 and not the
    // page's new 3.
    f.view.tabCount = 0;  // no tab items: nothing happens
    f.Page(0).bands.m_fGain[2] = 3.0f;
    f.shell.RefreshGraphFromPage();
    EXPECT_FLOAT_EQ(f.graph.Bands().gain[2], 6.0f);
}

}  // namespace
