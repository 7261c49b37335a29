// Effect-group save and load, the factory reset and the page reset after
// them, on the shell fixture and the manual clock.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LinkSupervisor.h"
#include "app/EffectGroups.h"
#include "app/FrameQueue.h"
#include "app/SendAll.h"
#include "controls/Messages.h"
#include "core/FakeShell.h"
#include "pages/InputPageLogic.h"
#include "pages/MainOutLogic.h"
#include "pages/MusicLogic.h"
#include "pages/OutLogic.h"
#include "res/ControlIds.h"

namespace {

using Bytes = std::vector<BYTE>;

// Each frame is head, length, kind, command, group, then the low byte of the sum of bytes 1 to
// L-2: for save group 3, 0x06 + 0xF9 + 0x05 + 0x03 = 0x107, so the last byte is 0x07. Groups 1 to
// 16 are accepted; 0, 17, -1 and 259 are refused, the last one even though its low byte would be
// 3.
TEST(EffectGroupFrames, CarryTheGroupAndTheirChecksum) {
    struct Case {
        BYTE* (*build)(BYTE*, int);
        int group;
        Bytes expected;  // empty: refused
    };
    const Case cases[] = {
        {BuildSaveGroupCmd, 3, {0xA5, 0x06, 0xF9, 0x05, 0x03, 0x07}},
        {BuildSaveGroupCmd, 1, {0xA5, 0x06, 0xF9, 0x05, 0x01, 0x05}},
        {BuildLoadGroupCmd, 16, {0xA5, 0x06, 0xF9, 0x06, 0x10, 0x15}},
        {BuildLoadGroupCmd, 2, {0xA5, 0x06, 0xF9, 0x06, 0x02, 0x07}},
        {BuildSaveGroupCmd, 0, {}},
        {BuildSaveGroupCmd, 17, {}},
        {BuildLoadGroupCmd, -1, {}},
        {BuildLoadGroupCmd, 256 + 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The eight bytes are prefilled with 0xEE so any write on a refused group, or past the
        // six-byte frame, shows up as a changed byte.
        Bytes out(8, 0xEE);
        BYTE* built = c.build(out.data(), c.group);
        if (c.expected.empty()) {
            EXPECT_EQ(built, nullptr);
            EXPECT_EQ(out, Bytes(8, 0xEE)) << "a refused group leaves the buffer";
            continue;
        }
        ASSERT_EQ(built, out.data());
        EXPECT_EQ(Bytes(out.begin(), out.begin() + 6), c.expected);
        EXPECT_EQ(out[6], 0xEE) << "nothing written past the frame";
    }
    // The reset frame is five bytes long (0x05 + 0xF9 + 0x07 = 0x105, checksum 0x05), so the sixth
    // byte must keep its 0xEE.
    Bytes reset(6, 0xEE);
    ASSERT_EQ(BuildFactoryResetCmd(reset.data()), reset.data());
    EXPECT_EQ(reset, (Bytes{0xA5, 0x05, 0xF9, 0x07, 0x05, 0xEE}));
}

TEST(EffectGroupFrames, QuestionsNameTheGroup) {
    // The group number follows the word with no space and in decimal, 16 included.
    EXPECT_EQ(SaveGroupQuestion(3), "Save Effect to Group3?");
    EXPECT_EQ(SaveGroupQuestion(16), "Save Effect to Group16?");
    EXPECT_EQ(LoadGroupQuestion(1), "Load Effect to Group1?");
    EXPECT_EQ(LoadGroupQuestion(16), "Load Effect to Group16?");
}

// What a page shows and would send: every control the page has, its preset
// section and the frames a send-all builds from it.
struct PageState {
    std::map<int, int> sliders;
    std::map<int, bool> checks, enabled, shown;
    std::map<int, std::pair<std::vector<std::string>, int>> combos;
    std::map<int, std::pair<std::string, std::string>> labels;
    std::map<int, std::string> controls;
    std::map<int, std::uint32_t> faces;
    std::map<int, int> bitmaps;
    std::string preset;
    // A defaulted comparison compares every member, so a snapshot equals another only when all
    // controls, the preset text and nothing else match.
    bool operator==(const PageState&) const = default;
};

// Copies each frame by the length in its own length byte; Pause does nothing, so the delays a
// send-all asks for do not change what is collected.
class CollectQueue final : public FrameQueue {
public:
    std::vector<Bytes> frames;
    void AddCmd(const BYTE* frame) override { frames.emplace_back(frame, frame + frame[FRAME_OFS_LEN]); }
    void Pause(unsigned) override {}
};

struct ShellState {
    std::vector<PageState> pages;
    std::vector<Bytes> sendAll;
    bool operator==(const ShellState&) const = default;
};

// Combos are stored as items plus selection and labels as caption plus value, so the comparison
// sees both parts of each.
ShellState Snapshot(FakeShell& f) {
    ShellState s;
    for (int tab = 0; tab < kPageCount; ++tab) {
        const FakeLabelPage& h = f.Page(tab).host;
        PageState p{h.sliders, h.checks, h.enabled, h.shown, {}, {}, h.controls, h.faces, h.bitmaps,
                    f.Page(tab).GetPresetEqText()};
        for (const auto& [id, combo] : h.combos) p.combos[id] = {combo.items, combo.sel};
        for (const auto& [id, label] : h.labels) p.labels[id] = {label.caption, label.value};
        s.pages.push_back(std::move(p));
    }
    CollectQueue queue;
    // The timer callback does nothing, so only the frames the send-all queues at once are
    // collected, not those its timers would send later.
    SendAllParameters(f.pages, queue, [](plat::TimerId, unsigned) {});
    s.sendAll = std::move(queue.frames);
    return s;
}

// Moves every control and band of every page away from its default, as a
// read-back of a device in another state would: sliders to an end of
// their range, combos to their last item, check boxes toggled, the middle
// bands raised, mutes on, band groups 1.
void ChangeEveryPage(FakeShell& f) {
    for (int tab = 0; tab < kPageCount; ++tab) {
        FakePage& page = f.Page(tab);
        FakeLabelPage& h = page.host;
        for (auto& [id, pos] : h.sliders) {
            // The mic pages' hidden gate level sliders: nothing sets them.
            if (id == IDC_GATE_START_LEVEL || id == IDC_GATE_RELEASE_LEVEL) continue;
            const auto range = h.SliderRange(id);
            // A slider already at its maximum goes to its minimum and any other goes to its
            // maximum, so each slider with a non-empty range moves, whatever its start.
            h.SetSliderPos(id, pos == range->second ? range->first : range->second);
        }
        for (auto& [id, combo] : h.combos)
            if (!combo.items.empty()) combo.sel = static_cast<int>(combo.items.size()) - 1;
        for (auto& [id, checked] : h.checks) checked = !checked;
        // Only bands 1 to m_nBands-2 change: the first and last slots stand for the filters, not
        // for bell bands.
        for (int b = 1; b <= page.bands.m_nBands - 2; ++b) {
            page.bands.m_fGain[static_cast<std::size_t>(b)] = 7.5f;
            page.bands.m_nFreq[static_cast<std::size_t>(b)] = 1234;
            page.bands.m_fQ[static_cast<std::size_t>(b)] = 4.0f;
            page.bands.m_nType[static_cast<std::size_t>(b)] = EQ_TYPE_HIGH_SHELF;
        }
        // Only output pages have a mute; the input pages' logic fails the cast and is skipped.
        if (auto* out = dynamic_cast<OutLogic*>(page.logic.get())) out->SetMute(1);
        f.pages.SetBandGroup(tab, 1);
    }
    if (auto* music = dynamic_cast<MusicLogic*>(f.Page(0).logic.get())) music->m_nMusicInput = 3;
}

class EffectGroupsTest : public ::testing::Test {
protected:
    // Marks the link connected and runs the keep-alive as after a successful connect, then clears
    // the queue and boxes so each test sees only what its own command does.
    EffectGroupsTest() {
        f.Start();
        f.Advance(5000);  // the start-up timers out of the way (the connect answered OK)
        f.shell.Link().m_bConnected = 1;
        f.shell.Link().StartKeepAlive();
        f.queue.Clear();
        f.view.boxes.clear();
    }
    void SelectGroup(int sel) { f.controls.SetComboSel(IDC_MAIN_EFFECT_GROUP, sel); }
    int GroupSel() const { return *f.controls.ComboSel(IDC_MAIN_EFFECT_GROUP); }

    FakeShell f;
};

TEST_F(EffectGroupsTest, SaveQueuesTheGroupOnOkOnly) {
    // The combo's index is one below the group number, so index 2 sends group 3 (payload 0x03).
    SelectGroup(2);  // group 3
    f.view.boxAnswer = plat::IDCANCEL;
    ASSERT_TRUE(f.shell.OnCommand(IDC_MAIN_SAVE));
    ASSERT_EQ(f.view.boxes.size(), 1u);
    EXPECT_EQ(f.view.boxes[0].text, "Save Effect to Group3?");
    EXPECT_EQ(f.view.boxes[0].caption, "Yes/No");
    EXPECT_EQ(f.view.boxes[0].type, plat::MB_OKCANCEL);
    EXPECT_TRUE(f.queue.frames.empty());

    f.view.boxAnswer = plat::IDOK;
    ASSERT_TRUE(f.shell.OnCommand(IDC_MAIN_SAVE));
    EXPECT_EQ(f.queue.frames, (std::vector<Bytes>{{0xA5, 0x06, 0xF9, 0x05, 0x03, 0x07}}));
    // A save is all: no wait, the keep-alive runs on, no connect.
    EXPECT_EQ(f.view.waits, 0);
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    f.events.DeliverPosted();
    // The connect count stays at the start-up's one, so a save posts no read of the device.
    EXPECT_EQ(f.view.connects, 1);  // the start-up's only
}

TEST_F(EffectGroupsTest, BoxesAreEnglishInEveryLanguage) {
    // With language 2 the question texts must still be the English ones, while the box's buttons
    // follow the interface language id checked below.
    f.shell.m_nLanguage = 2;
    SelectGroup(15);
    // Every box is cancelled, so none of the three commands may queue a frame or start a wait.
    f.view.boxAnswer = plat::IDCANCEL;
    f.shell.OnCommand(IDC_MAIN_SAVE);
    f.shell.OnCommand(IDC_MAIN_LOAD);
    f.shell.OnCommand(ID_MENU_RESET_FACTORY);
    ASSERT_EQ(f.view.boxes.size(), 3u);
    EXPECT_EQ(f.view.boxes[0].text, "Save Effect to Group16?");
    EXPECT_EQ(f.view.boxes[1].text, "Load Effect to Group16?");
    EXPECT_EQ(f.view.boxes[2].text, "Load Effect From Factory Settings?");
    for (const auto& box : f.view.boxes) {
        EXPECT_EQ(box.caption, "Yes/No");
        EXPECT_EQ(box.langId, texts::kLanguageIds[2]) << "buttons in the interface language";
    }
    EXPECT_TRUE(f.queue.frames.empty());
    EXPECT_EQ(GroupSel(), 15) << "a cancelled reset keeps the group";
    EXPECT_EQ(f.view.waits, 0);
}

TEST_F(EffectGroupsTest, LoadQueuesTheGroupWaitsResetsThePagesAndConnects) {
    SelectGroup(15);  // group 16
    ChangeEveryPage(f);
    // Records the order of the wait and the connect, as both run inside hooks of the fake view.
    std::vector<std::string> order;
    f.view.onWait = [&] {
        order.push_back("wait");
        // The frame is queued before the wait, so it goes out during it; the
        // keep-alive is already off and the pages are not reset yet.
        EXPECT_EQ(f.queue.frames, (std::vector<Bytes>{{0xA5, 0x06, 0xF9, 0x06, 0x10, 0x15}}));
        EXPECT_FALSE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
        // Mute still shown on during the wait: the pages are reset after the wait and before the
        // connect, as the connect hook then checks.
        EXPECT_EQ(f.Page(4).host.faces[IDC_OUT_LEFT_MUTE], MuteOnColor);
        // Advancing the clock past ten seconds inside the wait must not send a status poll or
        // start a connect, as the keep-alive is off.
        f.Advance(10100);  // the dialog's ten seconds: nothing else happens
        EXPECT_EQ(f.queue.frames.size(), 1u) << "no status poll while waiting";
        EXPECT_EQ(f.view.connects, 1);
    };
    f.view.onConnect = [&] {
        order.push_back("connect");
        EXPECT_EQ(f.Page(4).host.faces[IDC_OUT_LEFT_MUTE], MuteOffColor) << "pages at defaults";
        return plat::IDOK;
    };
    ASSERT_TRUE(f.shell.OnCommand(IDC_MAIN_LOAD));
    EXPECT_EQ(f.view.boxes.at(0).text, "Load Effect to Group16?");
    // Only the wait has run when OnCommand returns; the connect runs when the posted event is
    // delivered.
    EXPECT_EQ(order, std::vector<std::string>{"wait"}) << "the connect is posted, not run inside";
    f.events.DeliverPosted();
    EXPECT_EQ(order, (std::vector<std::string>{"wait", "connect"}));
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE)) << "supervised again after an OK connect";
    EXPECT_EQ(GroupSel(), 15) << "a load keeps the group";
}

// The read after a load or reset is the program's own: one that ends by
// itself without OK (the device silent, gone, not found) leaves the link
// watched, so the device is read again when it answers; only the user's
// cancel ends the watch.
TEST_F(EffectGroupsTest, AFailedReadAfterALoadLeavesTheLinkWatchedUnlessTheUserCancelled) {
    using Read = FakeShell::ReadOutcome;
    const struct {
        Read end;
        bool watched;
    } cases[] = {
        {Read::Silent, true},
        {Read::NoDevice, true},
        {Read::CancelBeforeAnswer, false},
        {Read::CancelAfterAnswer, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.end));
        // The indicator and keep-alive are set again each round, as the case before may have ended
        // with the link unwatched and disconnected.
        f.shell.SetConnectIndicator(1);
        f.shell.Link().StartKeepAlive();
        SelectGroup(0);
        // Each round must add exactly one connect, the read posted by the command.
        const int connects = f.view.connects;
        f.view.onConnect = [&] {
            EXPECT_EQ(f.shell.Link().State(), LinkState::ReadByProgram);
            return f.ReadEndsWith(c.end)();
        };
        f.view.onWait = [&] { EXPECT_EQ(f.shell.Link().State(), LinkState::ReadDue); };
        f.shell.OnCommand(c.end == Read::Silent ? IDC_MAIN_LOAD : ID_MENU_RESET_FACTORY);
        f.events.DeliverPosted();
        EXPECT_EQ(f.view.connects, connects + 1);
        EXPECT_EQ(f.shell.IsTimerArmed(IDT_KEEP_ALIVE), c.watched);
        EXPECT_EQ(f.shell.Link().State(), c.watched ? LinkState::Watched : LinkState::NotWatched);
        // A read that does not end with OK leaves the link marked not connected, whether or not it
        // is still watched.
        EXPECT_EQ(f.shell.Link().m_bConnected, 0);
    }
}

// The device went while the question box was open: the answer sends
// nothing (the box that says so follows), starts no wait and no read.
TEST_F(EffectGroupsTest, ACommandConfirmedAfterTheLinkWentSendsNothing) {
    for (const int command : {IDC_MAIN_SAVE, IDC_MAIN_LOAD, ID_MENU_RESET_FACTORY}) {
        SCOPED_TRACE(command);
        f.shell.SetConnectIndicator(1);
        SelectGroup(4);
        f.view.boxes.clear();
        // Dropping the indicator while the question box is open stands for the device going during
        // the question; the hook is cleared so the second box does not run it again.
        f.view.onBox = [&] { f.shell.SetConnectIndicator(0); };
        ASSERT_TRUE(f.shell.OnCommand(command));
        f.view.onBox = nullptr;
        // Two boxes: the question and then the not-connected notice.
        ASSERT_EQ(f.view.boxes.size(), 2u);
        EXPECT_EQ(f.view.boxes[1].text, texts::Text(texts::kGroupNotConnected, 0));
        EXPECT_TRUE(f.queue.frames.empty());
        EXPECT_EQ(f.view.waits, 0);
        // A factory reset would have moved the selection to the first group, so a kept 4 shows no
        // reset ran.
        EXPECT_EQ(GroupSel(), 4) << "nothing was reset";
        f.events.DeliverPosted();
        EXPECT_EQ(f.view.connects, 1);  // the start-up's only
    }
}

TEST_F(EffectGroupsTest, FactoryResetSelectsTheFirstGroupThenSendsAndWaits) {
    // Index 9 is moved to index 0 before the reset frame is queued, as the wait hook sees.
    SelectGroup(9);
    f.view.onWait = [&] {
        EXPECT_EQ(GroupSel(), 0);
        EXPECT_EQ(f.queue.frames, (std::vector<Bytes>{{0xA5, 0x05, 0xF9, 0x07, 0x05}}));
        EXPECT_FALSE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    };
    ASSERT_TRUE(f.shell.OnCommand(ID_MENU_RESET_FACTORY));
    EXPECT_EQ(f.view.boxes.at(0).text, "Load Effect From Factory Settings?");
    EXPECT_EQ(f.view.waits, 1);
    f.events.DeliverPosted();
    // Two connects: the start-up's and the read posted after the reset.
    EXPECT_EQ(f.view.connects, 2);
}

TEST_F(EffectGroupsTest, NothingIsQueuedWhileNotConnectedOrWithoutAGroup) {
    struct Case {
        int command;
        int sel;
        BYTE connected;
        int lang;
        const char* box;  // nullptr: no box at all
    };
    // The warning text follows the language (0 and 1 give different texts); with no group selected
    // (sel -1) nothing is shown, even when not connected as well.
    const Case cases[] = {
        {IDC_MAIN_SAVE, 4, 0, 1, "The device is not connected: nothing was sent."},
        {IDC_MAIN_LOAD, 4, 0, 0, "设备未连接，未发送任何命令。"},
        {ID_MENU_RESET_FACTORY, 4, 0, 1, "The device is not connected: nothing was sent."},
        {IDC_MAIN_SAVE, -1, 1, 1, nullptr},
        {IDC_MAIN_LOAD, -1, 1, 1, nullptr},
        {IDC_MAIN_LOAD, -1, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " sel " + std::to_string(c.sel));
        f.view.boxes.clear();
        f.shell.Link().m_bConnected = c.connected;
        f.shell.m_nLanguage = c.lang;
        SelectGroup(c.sel);
        // The pages are moved off their defaults first so a reset, had one run, would show as a
        // change in the snapshot.
        ChangeEveryPage(f);
        const ShellState before = Snapshot(f);
        ASSERT_TRUE(f.shell.OnCommand(c.command));
        if (c.box) {
            ASSERT_EQ(f.view.boxes.size(), 1u);
            EXPECT_EQ(f.view.boxes[0].text, c.box);
            EXPECT_EQ(f.view.boxes[0].type, plat::MB_OK | plat::MB_ICONWARNING);
        } else {
            EXPECT_TRUE(f.view.boxes.empty());
        }
        EXPECT_TRUE(f.queue.frames.empty());
        EXPECT_EQ(f.view.waits, 0);
        EXPECT_EQ(GroupSel(), c.sel);
        EXPECT_TRUE(Snapshot(f) == before) << "the pages keep what they show";
        f.events.DeliverPosted();
        EXPECT_EQ(f.view.connects, 1);
    }
}

TEST_F(EffectGroupsTest, ThePageResetLeavesEveryPageAsAFreshStart) {
    // Tab 0 (an input page) and tab 4 (an output page) are checked, as the graph shows the
    // selected page.
    for (const int tab : {0, 4}) {
        SCOPED_TRACE(tab);
        // Building fresh installs its clock as the event service, so f's must be installed again
        // before f is driven.
        FakeShell fresh;  // its own clock replaces ours while it lives
        fresh.Start();
        fresh.SelectTab(tab);
        const ShellState expected = Snapshot(fresh);
        const GraphBandData expectedGraph = fresh.graph.Bands();

        plat::SetEvents(&f.events);
        f.SelectTab(tab);
        ChangeEveryPage(f);
        f.shell.RefreshGraphFromPage();
        // These asserts make sure the changes took effect, so the comparison after the reset shows
        // something.
        ASSERT_FALSE(Snapshot(f) == expected);
        ASSERT_NE(f.graph.Bands().gain, expectedGraph.gain);
        f.shell.Groups().ResetPagesAfterLoad();
        const ShellState after = Snapshot(f);
        // Each member is compared on its own so a failure names the field and page, where one
        // PageState comparison would not.
        for (int t = 0; t < kPageCount; ++t) {
            SCOPED_TRACE(t);
            const PageState& a = after.pages[static_cast<std::size_t>(t)];
            const PageState& e = expected.pages[static_cast<std::size_t>(t)];
            EXPECT_EQ(a.sliders, e.sliders);
            EXPECT_EQ(a.checks, e.checks);
            EXPECT_EQ(a.enabled, e.enabled);
            EXPECT_EQ(a.shown, e.shown);
            EXPECT_EQ(a.combos, e.combos);
            EXPECT_EQ(a.labels, e.labels);
            EXPECT_EQ(a.controls, e.controls);
            EXPECT_EQ(a.faces, e.faces);
            EXPECT_EQ(a.bitmaps, e.bitmaps);
            EXPECT_EQ(a.preset, e.preset);
        }
        EXPECT_EQ(after.sendAll, expected.sendAll);
        // The grouped pages show their first group or half.
        for (const int t : {0, 1, 2}) EXPECT_EQ(f.Page(t).host.bandHalf, 0);
        for (const int t : {4, 5}) EXPECT_EQ(f.Page(t).host.bandGroup, 0);
        EXPECT_EQ(f.pages.LogicAs<InputPageLogic>(1)->m_nBandGroup, 0);
        EXPECT_EQ(f.pages.LogicAs<MainOutLogic>(5)->m_nBandGroup, 0);
        // The graph shows the selected page again.
        EXPECT_EQ(f.graph.Bands().freq, expectedGraph.freq);
        EXPECT_EQ(f.graph.Bands().gain, expectedGraph.gain);
        EXPECT_TRUE(f.queue.frames.empty()) << "nothing is sent";
        // Fresh's events are installed again before fresh is destroyed at the end of the round,
        // and f's again after the loop.
        plat::SetEvents(&fresh.events);
    }
    plat::SetEvents(&f.events);
}

}  // namespace
