// The keep-alive, status scan, indicator and DSP update on the manual clock
// with a scripted port.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/LinkSupervisor.h"
#include "app/ShellTexts.h"
#include "controls/Messages.h"
#include "core/FakeShell.h"
#include "link/Connection.h"
#include "link/Uart.h"
#include "pages/MusicLogic.h"
#include "res/ControlIds.h"

namespace {

// A port whose ticks are scripted: each tick takes the next entry (nullopt:
// nothing arrived). Records what the keep-alive did to it.
class ScriptPort final : public ILinkPort {
public:
    std::deque<std::optional<std::vector<BYTE>>> script;
    bool frameMode = false;
    bool open = true;
    bool openAnswer = true;
    bool hungUp = false;  // the device went away while the port was open
    std::vector<std::string> log;

    bool TakeReceived(std::vector<BYTE>& bytes) override {
        bytes.clear();
        if (script.empty()) return false;
        auto next = script.front();
        script.pop_front();
        if (!next) return false;
        bytes = *next;
        return true;
    }
    bool FrameMode() const override { return frameMode; }
    bool IsOpen() const override { return open; }
    bool HungUp() const override { return open && hungUp; }
    bool Open(const std::string& name) override {
        log.push_back("open " + name);
        if (openAnswer) open = true;
        return openAnswer;
    }
    void Start() override { log.push_back("start"); }
    void Close() override {
        log.push_back("close");
        open = false;
        hungUp = false;
    }
    void SetTextMode() override { frameMode = false; }
};

std::vector<BYTE> Report(std::vector<BYTE> frame) {
    SealFrame(frame.data());
    return frame;
}
std::vector<BYTE> Status(int input) { return Report({0xA5, 0x06, 0xFA, 0x55, BYTE(input), 0}); }
std::vector<BYTE> Usage(int dsp, int mem) {
    return Report({0xA5, 0x08, 0xFA, 0x08, BYTE(dsp), 0, BYTE(mem), 0});
}
std::vector<BYTE> Cat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shell's Music page on its real logic.
void UseMusicLogic(FakeShell& f) {
    f.Page(0).logic = std::make_unique<MusicLogic>(f.Page(0).host, f.Page(0).bands);
}

struct LinkFixture {
    ScriptPort port;
    // The loader starts: its name and whether the port was open then.
    std::vector<std::string> launched;
    bool launchAnswer = true;
    FakeShell f{LinkParts{&port, [this](const std::string& name) {
                              launched.push_back(name + (port.open ? " port open" : " port closed"));
                              return launchAnswer;
                          }}};
    LinkFixture() {
        UseMusicLogic(f);
        f.Start();
        f.shell.KillTimer(IDT_AUTO_CONNECT);  // no second connect in the middle
        f.shell.m_nComPort = 7;
        // A connect that ended with OK.
        f.shell.OnCommand(ID_MENU_CONNECT);
        f.shell.SetConnectIndicator(1);
        f.queue.Clear();
    }
    LinkSupervisor& Link() { return f.shell.Link(); }
    // Connects from now on end with `result`; one that ends with OK has
    // shown connected, as the handshake does.
    void ConnectsEndWith(int result) {
        f.view.onConnect = [this, result] {
            if (result == plat::IDOK) f.shell.SetConnectIndicator(1);
            return result;
        };
    }
    // One keep-alive tick.
    // One keep-alive tick: a second, written out so that another period fails.
    void Tick() { f.Advance(1000); }
    int Polls() const {
        int n = 0;
        for (const auto& fr : f.queue.frames)
            if (fr.size() == LEN_SYS_POLL && fr[3] == SYS_POLL) ++n;
        return n;
    }
    int Picture() const { return f.controls.bitmaps.at(IDC_MAIN_INDICATOR); }
    MusicLogic& Music() { return *f.shell.Pages().LogicAs<MusicLogic>(0); }
};

}  // namespace

// The indicator's picture for every language and state, written out here.
TEST(LinkSupervisor, IndicatorShowsThePictureOfTheLanguageAndState) {
    struct Row {
        int connected, notConnected;
    };
    const Row pictures[] = {{195, 194}, {205, 204}, {207, 206}, {209, 210}, {211, 214}};
    LinkFixture t;
    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE(lang);
        t.f.shell.m_nLanguage = lang;
        t.f.shell.SetConnectIndicator(1);
        EXPECT_EQ(t.Picture(), pictures[lang].connected);
        t.f.shell.SetConnectIndicator(0);
        EXPECT_EQ(t.Picture(), pictures[lang].notConnected);
    }
}

TEST(LinkSupervisor, DeviceAnsweringEveryPollStaysConnectedWithUsageEverySixthTick) {
    LinkFixture t;
    std::vector<int> usageAt;  // ticks (from 0) at which WM_QUERY_USAGE arrived
    int ticks = 0;
    t.f.shell.HandleMessage(WM_QUERY_USAGE, [&](plat::WParam, plat::LParam) {
        usageAt.push_back(ticks);
        return plat::LResult{0};
    });
    for (int i = 0; i < 12; ++i) t.port.script.push_back(Status(0));
    for (; ticks < 12; ++ticks) t.Tick();
    t.f.Advance(300);
    EXPECT_TRUE(t.f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(t.Link().m_bConnected, 1);
    EXPECT_EQ(g_bConnected.load(), 1);
    EXPECT_EQ(t.Picture(), IndicatorBitmap(0, true));
    EXPECT_EQ(t.Link().m_nMissedPolls, 0);
    EXPECT_EQ(t.Polls(), 12);
    EXPECT_EQ(usageAt, (std::vector<int>{5, 11}));  // the 6th and the 12th
    EXPECT_TRUE(t.port.log.empty());
}

TEST(LinkSupervisor, DeviceFallingSilentCountsDownDisconnectsAndReopens) {
    LinkFixture t;
    t.port.script.push_back(std::vector<BYTE>{0x11});  // the read-back's bytes
    struct Step {
        int countdown;
        BYTE connected;
        std::vector<std::string> portLog;
    };
    const std::vector<Step> steps = {
        {1, 1, {}},                                   // tick 1: data
        {0, 1, {}},                                   // tick 2: countdown
        {0, 0, {}},                                   // tick 3: not connected
        {3, 0, {"close", "open COM7", "start"}},      // tick 4: reopen
        {2, 0, {"close", "open COM7", "start"}},      // ticks 5-7
        {1, 0, {"close", "open COM7", "start"}},
        {0, 0, {"close", "open COM7", "start"}},
        {3, 0, {"close", "open COM7", "start", "close", "open COM7", "start"}},  // tick 8
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i + 1);
        t.Tick();
        EXPECT_EQ(t.Link().m_nLinkCountdown, steps[i].countdown);
        EXPECT_EQ(t.Link().m_bConnected, steps[i].connected);
        EXPECT_EQ(t.port.log, steps[i].portLog);
        EXPECT_EQ(t.Polls(), int(i + 1));
    }
    EXPECT_EQ(t.Picture(), IndicatorBitmap(0, false));
    // A failed reopen is tried again at the next silent tick, silently.
    t.port.openAnswer = false;
    t.port.log.clear();
    for (int i = 0; i < 3; ++i) t.Tick();
    t.Tick();
    t.Tick();
    EXPECT_EQ(t.port.log, (std::vector<std::string>{"close", "open COM7", "open COM7"}));
    EXPECT_TRUE(t.f.view.boxes.empty());
}

// The device comes back after the link was lost: it may have lost its
// settings or missed changes, so it is read again, and only that read shows
// connected. A read of the program's own that ends without OK (the device
// fell silent or went away again) leaves the link watched, so the device is
// read again when it answers once more; only the user's cancel ends the
// watch. A link that never went away is not read again (a missed reply
// alone is no absence); bytes that hold no status report never show
// connected.
TEST(LinkSupervisor, DeviceBackAfterTheLinkWasLostIsReadAgain) {
    using Read = FakeShell::ReadOutcome;
    struct Case {
        const char* name;
        std::vector<std::optional<std::vector<BYTE>>> script;  // one entry per tick
        std::vector<Read> readEnds;  // how the reads end, in turn
        bool hangUpInRead;           // the port hangs up during the first read
        int reads;                   // reads started
        bool supervised;             // keep-alive armed at the end
        BYTE connected;              // at the end
    };
    const auto silent = std::optional<std::vector<BYTE>>{};
    const auto status = std::optional<std::vector<BYTE>>{Status(0)};
    const auto usage = std::optional<std::vector<BYTE>>{Usage(1, 2)};
    // Ticks 1-3: data, countdown, not connected; tick 4 reopens.
    const std::vector<std::optional<std::vector<BYTE>>> lost = {std::vector<BYTE>{0x11}, silent, silent, silent};
    const auto then = [&](std::vector<std::optional<std::vector<BYTE>>> more) {
        std::vector<std::optional<std::vector<BYTE>>> all = lost;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::vector<Case> cases = {
        {"answers every tick", std::vector(8, status), {Read::Ok}, false, 0, true, 1},
        {"misses one reply, answers the next", {status, silent, status, status}, {Read::Ok}, false, 0, true, 1},
        {"back after a reopen, read", then({silent, status, status}), {Read::Ok}, false, 1, true, 1},
        {"back, read cancelled by the user", then({status, status}), {Read::CancelAfterAnswer}, false, 1, false, 0},
        {"back, cancelled before it answered", then({status, status}), {Read::CancelBeforeAnswer}, false, 1, false,
         0},
        {"back, read fell silent, back again", then({status, status, status}), {Read::Silent, Read::Ok}, false, 2,
         true, 1},
        {"back, nothing found, back again", then({status, silent, status}), {Read::NoDevice, Read::Ok}, false, 2,
         true, 1},
        {"back, hung up in the read, back again", then({status, silent, silent, status}), {Read::Silent, Read::Ok},
         true, 2, true, 1},
        {"back, read fell silent, still away", then({status, silent, silent, silent, silent, silent}),
         {Read::Silent}, false, 1, true, 0},
        {"back with bytes but no report", then({usage, usage, usage}), {Read::Ok}, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture t;
        std::size_t read = 0;
        t.f.view.onConnect = [&] {
            EXPECT_EQ(t.Link().State(), LinkState::ReadByProgram);
            if (read == 0 && c.hangUpInRead) t.port.hungUp = true;
            const Read end = c.readEnds.at(std::min(read++, c.readEnds.size() - 1));
            return t.f.ReadEndsWith(end)();
        };
        const int connectsBefore = t.f.view.connects;
        for (const auto& entry : c.script) {
            const BYTE before = t.Link().m_bConnected;
            const int reads = t.f.view.connects;
            t.port.script.push_back(entry);
            t.Tick();
            // No tick of the keep-alive itself turns the picture to
            // connected; only a read does.
            if (t.f.view.connects == reads) EXPECT_LE(t.Link().m_bConnected, before);
        }
        t.f.Advance(300);
        EXPECT_EQ(t.f.view.connects - connectsBefore, c.reads);
        EXPECT_EQ(t.Link().m_nReReads, c.reads);
        EXPECT_EQ(t.f.shell.IsTimerArmed(IDT_KEEP_ALIVE), c.supervised);
        EXPECT_EQ(t.Link().State(), c.supervised ? LinkState::Watched : LinkState::NotWatched);
        EXPECT_EQ(t.Link().m_bConnected, c.connected);
        EXPECT_EQ(t.Picture(), IndicatorBitmap(0, c.connected == 1));
        // The user's cancel ends the link: nothing reaches the device.
        if (!c.supervised) EXPECT_FALSE(t.port.open);
    }
}

// The read waits while another modal window is open, and runs once it has
// closed; the keep-alive does not tick meanwhile.
TEST(LinkSupervisor, DeviceBackReadWaitsForAModalWindow) {
    LinkFixture t;
    t.ConnectsEndWith(plat::IDOK);
    // Lost (the countdown of the connect, then not connected), reopened.
    for (int i = 0; i < kConnectCountdown + 2; ++i) t.Tick();
    ASSERT_EQ(t.port.log, (std::vector<std::string>{"close", "open COM7", "start"}));
    t.f.view.modalOpen = true;
    const int polls = t.Polls();
    t.port.script.push_back(Status(0));
    t.Tick();
    for (int i = 0; i < 5; ++i) t.Tick();
    EXPECT_EQ(t.f.view.connects, 1);  // the menu connect of the fixture only
    EXPECT_EQ(t.Link().m_bConnected, 0);
    EXPECT_EQ(t.Polls(), polls);
    t.f.view.modalOpen = false;
    t.f.Advance(kAutoConnectRetryMs);
    EXPECT_EQ(t.f.view.connects, 2);
    EXPECT_EQ(t.Link().m_bConnected, 1);
    EXPECT_TRUE(t.f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
}

// A port that reports a hang-up (the device was pulled out) shows not
// connected at that tick and is closed; the next tick reopens it. A merely
// silent device keeps its countdown.
TEST(LinkSupervisor, HangUpShowsNotConnectedAtTheNextTick) {
    LinkFixture t;
    t.port.script = {Status(0)};
    t.Tick();
    ASSERT_EQ(t.Link().m_bConnected, 1);
    t.port.hungUp = true;
    t.Tick();
    EXPECT_EQ(t.Link().m_bConnected, 0);
    EXPECT_EQ(t.Picture(), IndicatorBitmap(0, false));
    EXPECT_EQ(t.port.log, std::vector<std::string>{"close"});
    t.Tick();
    EXPECT_EQ(t.port.log, (std::vector<std::string>{"close", "open COM7", "start"}));
    EXPECT_EQ(t.Link().m_nLinkCountdown, kReopenCountdown);
    // The report that came with the hang-up starts no read: the port is gone.
    t.port.script = {Status(0)};
    t.port.hungUp = true;
    t.Tick();
    EXPECT_EQ(t.Link().m_nReReads, 0);
    EXPECT_FALSE(t.port.open);
}

TEST(LinkSupervisor, BytesWithoutStatusReportEndSupervisionAtThirteenthTick) {
    LinkFixture t;
    for (int i = 0; i < 20; ++i) t.port.script.push_back(Usage(10, 20));
    for (int i = 0; i < 12; ++i) t.Tick();
    EXPECT_EQ(t.Link().m_nMissedPolls, 12);
    EXPECT_EQ(t.Link().m_bConnected, 1);
    t.Tick();
    EXPECT_FALSE(t.f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(t.Link().m_bConnected, 0);
    EXPECT_EQ(g_bConnected.load(), 0);
    EXPECT_EQ(t.Link().m_nMissedPolls, 0);
    EXPECT_EQ(t.Picture(), IndicatorBitmap(0, false));
    EXPECT_EQ(t.Polls(), 12);
    // Nothing supervises the link any more: it is released, so that a
    // change made while the picture says not connected never reaches the
    // device.
    EXPECT_FALSE(t.port.open);
    EXPECT_EQ(t.port.log, std::vector<std::string>{"close"});
    t.Tick();
    EXPECT_EQ(t.Polls(), 12);
}

TEST(LinkSupervisor, TickDuringConnectReadChangesNothing) {
    LinkFixture t;
    t.port.frameMode = true;
    t.Link().m_nLinkCountdown = 0;
    t.Tick();
    EXPECT_EQ(t.Link().m_nLinkCountdown, 0);
    EXPECT_EQ(t.Link().m_bConnected, 1);
    EXPECT_TRUE(t.port.log.empty());
}

TEST(LinkSupervisor, InputChangesAtSecondDifferingReport) {
    LinkFixture t;
    t.Music().m_nMusicInput = 2;
    // 5, 2, 5: the second report of 5 switches; a report equal to the
    // current input leaves the counter.
    t.port.script = {Status(5), Status(2), Status(5)};
    t.Tick();
    t.Tick();
    EXPECT_EQ(t.Music().m_nMusicInput, 2);
    EXPECT_EQ(t.Link().m_nInputReportCount, 1);
    t.Tick();
    EXPECT_EQ(t.Music().m_nMusicInput, 5);
    EXPECT_EQ(t.f.Page(0).host.IsChecked(MusicInputRadioId(5)), std::optional<bool>(true));
    EXPECT_EQ(t.Link().m_nInputReportCount, 0);
}

TEST(LinkSupervisor, StatusReportOfInputThreeSelectsSdAtSecondTick) {
    LinkFixture t;
    t.port.script = {Status(3), Status(3)};
    t.Tick();
    EXPECT_EQ(t.Music().m_nMusicInput, 0);
    t.Tick();
    EXPECT_EQ(t.Music().m_nMusicInput, 3);
    EXPECT_EQ(t.f.Page(0).host.IsChecked(MusicInputRadioId(3)), std::optional<bool>(true));
}

TEST(LinkSupervisor, InputChangeTable) {
    struct Case {
        const char* name;
        int current;
        std::vector<int> reports;  // one status report per tick
        int input;                 // the Music page's input afterwards
        int count;                 // m_nInputReportCount afterwards
    };
    const std::vector<Case> cases = {
        {"second differing report, another value", 0, {4, 7}, 7, 0},
        {"reports equal to the input count nothing", 1, {1, 1, 6}, 1, 1},
        {"not consecutive", 2, {5, 2, 2, 5}, 5, 0},
        {"inputs above 9 never count", 0, {10, 255, 10}, 0, 0},
        {"highest input", 0, {9, 9}, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture t;
        t.Music().m_nMusicInput = c.current;
        for (const int r : c.reports) t.port.script.push_back(Status(r));
        for (std::size_t i = 0; i < c.reports.size(); ++i) t.Tick();
        EXPECT_EQ(t.Music().m_nMusicInput, c.input);
        EXPECT_EQ(t.Link().m_nInputReportCount, c.count);
        EXPECT_EQ(t.Link().m_nMissedPolls, 0);  // every one was a status report
    }
}

// Every way into a read and out of it: the link before it (not watched;
// watched and shown connected; watched with the device lost) and how the
// read ends. The read runs with the keep-alive stopped and the missed-poll
// count at 0; afterwards the link is watched (keep-alive armed) or not,
// shown connected or not, its port open or closed. A read that ends by
// itself keeps a watched link watched, and watches a device that answered
// it; the user's cancel ends the watch, but over a live link whose device
// had answered, which stays as it was.
TEST(LinkSupervisor, ReadStateTable) {
    using Read = FakeShell::ReadOutcome;
    enum class Before { NotWatched, Live, Lost };
    struct Case {
        Before before;
        Read end;
        bool watched;  // afterwards: keep-alive armed
        BYTE connected;
        bool portOpen;
    };
    const std::vector<Case> cases = {
        {Before::NotWatched, Read::Ok, true, 1, true},
        {Before::NotWatched, Read::Silent, true, 0, true},
        {Before::NotWatched, Read::NoDevice, false, 0, false},
        {Before::NotWatched, Read::CancelBeforeAnswer, false, 0, false},
        {Before::NotWatched, Read::CancelAfterAnswer, false, 0, false},
        {Before::Live, Read::Ok, true, 1, true},
        {Before::Live, Read::Silent, true, 0, true},
        {Before::Live, Read::NoDevice, true, 0, false},  // the keep-alive reopens it
        {Before::Live, Read::CancelBeforeAnswer, false, 0, false},
        {Before::Live, Read::CancelAfterAnswer, true, 1, true},
        {Before::Lost, Read::Ok, true, 1, true},
        {Before::Lost, Read::Silent, true, 0, true},
        {Before::Lost, Read::NoDevice, true, 0, false},
        {Before::Lost, Read::CancelBeforeAnswer, false, 0, false},
        {Before::Lost, Read::CancelAfterAnswer, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "before " << int(c.before) << ", read end " << int(c.end));
        LinkFixture t;
        if (c.before == Before::NotWatched) t.f.shell.OnCommand(ID_MENU_DSP_UPDATE);
        if (c.before == Before::Lost) t.f.shell.SetConnectIndicator(0);
        ASSERT_EQ(t.Link().State(), c.before == Before::NotWatched ? LinkState::NotWatched : LinkState::Watched);
        t.Link().m_nMissedPolls = 12;
        bool armedWhileReading = true;
        int missedWhileReading = -1;
        t.f.view.onConnect = [&] {
            EXPECT_EQ(t.Link().State(), LinkState::ReadByUser);
            armedWhileReading = t.f.shell.IsTimerArmed(IDT_KEEP_ALIVE);
            missedWhileReading = t.Link().m_nMissedPolls;
            // A port opens, as the connect's search opens one; it is closed
            // again where no port answered.
            t.port.open = c.end != Read::NoDevice;
            // A long read-back: no poll mixes in, nothing is counted.
            for (int i = 0; i < 20; ++i) t.port.script.push_back(std::vector<BYTE>{0x01});
            for (int i = 0; i < 20; ++i) t.Tick();
            return t.f.ReadEndsWith(c.end)();
        };
        t.f.shell.OnCommand(ID_MENU_CONNECT);
        EXPECT_FALSE(armedWhileReading);
        EXPECT_EQ(missedWhileReading, 0);
        EXPECT_EQ(t.Polls(), 0);
        EXPECT_EQ(t.Link().m_nMissedPolls, 0);
        EXPECT_EQ(t.f.shell.IsTimerArmed(IDT_KEEP_ALIVE), c.watched);
        EXPECT_EQ(t.Link().State(), c.watched ? LinkState::Watched : LinkState::NotWatched);
        EXPECT_EQ(t.Link().m_bConnected, c.connected);
        EXPECT_EQ(t.f.setUp.DeviceLive(), c.connected == 1);
        EXPECT_EQ(t.port.open, c.portOpen);
        EXPECT_EQ(t.Link().m_nLinkCountdown, kConnectCountdown);
    }
}

// What one connect's end told the shell never carries into the next: a
// second menu connect that ends silent by itself watches the device that
// answered it, whether the first was cancelled after or before the device
// answered.
TEST(LinkSupervisor, ACancelNeverCarriesIntoTheNextConnect) {
    using Read = FakeShell::ReadOutcome;
    for (const Read first : {Read::CancelAfterAnswer, Read::CancelBeforeAnswer}) {
        SCOPED_TRACE(int(first));
        LinkFixture t;
        t.f.view.onConnect = t.f.ReadEndsWith(first);
        t.f.shell.OnCommand(ID_MENU_CONNECT);
        t.f.view.onConnect = [&] {
            t.port.open = true;  // the device answers, then falls silent
            return t.f.ReadEndsWith(Read::Silent)();
        };
        t.f.shell.OnCommand(ID_MENU_CONNECT);
        EXPECT_EQ(t.Link().m_bConnected, 0);
        EXPECT_TRUE(t.f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
        EXPECT_TRUE(t.port.open);
    }
}

// A status report that waited in the port from before a connect (a device
// that hung while the picture still showed connected) is no answer after
// it: the connect finds nothing, and no read starts for a device that has
// said nothing since.
TEST(LinkSupervisor, AStatusReportFromBeforeAConnectIsNotSeenAfterIt) {
    FakeShell f;  // the set-up page's own port object
    f.shell.KillTimer(IDT_AUTO_CONNECT);
    f.view.onConnect = f.ReadEndsWith(FakeShell::ReadOutcome::Ok);
    f.shell.OnCommand(ID_MENU_CONNECT);
    ASSERT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
    f.setUp.m_uart.ProcessReceived(Status(0));  // answered, then hung
    f.view.onConnect = f.ReadEndsWith(FakeShell::ReadOutcome::NoDevice);
    f.shell.OnCommand(ID_MENU_CONNECT);
    for (int i = 0; i < 8; ++i) f.Advance(kKeepAliveMs);
    EXPECT_EQ(f.view.connects, 2);
    EXPECT_EQ(f.shell.Link().m_nReReads, 0);
    EXPECT_EQ(f.shell.Link().m_bConnected, 0);
    EXPECT_TRUE(f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
}

TEST(LinkSupervisor, StatusScanTable) {
    struct Case {
        const char* name;
        std::vector<BYTE> raw;
        int alive;
        const char* dsp;  // static 1617 afterwards ("" untouched)
        const char* mem;
        int inputCount;   // m_nInputReportCount afterwards (input 0 current)
    };
    std::vector<BYTE> badSum = Status(0);
    badSum.back() ^= 1;
    std::vector<BYTE> longLen = Status(0);
    longLen[1] = 0x40;  // longer than the view
    std::vector<BYTE> shortUsage = Report({0xA5, 0x05, 0xFA, 0x08, 0x30});  // no memory byte
    std::vector<BYTE> shortStatus = Report({0xA5, 0x05, 0xFA, 0x55, 0x03});
    std::vector<BYTE> otherKind = Report({0xA5, 0x06, 0xF9, 0x55, 0x00, 0});
    std::vector<BYTE> cut = Status(4);
    cut.pop_back();  // the view ends inside the report
    const std::vector<Case> cases = {
        {"status", Status(0), 1, "", "", 0},
        {"usage capped", Usage(150, 42), 0, "100%", "42%", 0},
        {"usage then status", Cat(Usage(7, 8), Status(0)), 1, "7%", "8%", 0},
        {"differing status stops the scan", Cat(Status(4), Usage(7, 8)), 1, "", "", 1},
        {"input above 9 ignored", Status(12), 1, "", "", 0},
        {"bad checksum", badSum, 0, "", "", 0},
        {"length past the view", Cat({0x00}, longLen), 0, "", "", 0},
        {"usage too short", shortUsage, 0, "", "", 0},
        {"status too short", shortStatus, 0, "", "", 0},
        {"other kind", otherKind, 0, "", "", 0},
        {"report cut at the end", cut, 0, "", "", 0},
        {"head as last byte", {0x00, 0xA5}, 0, "", "", 0},
        {"empty", {}, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeShell f;
        UseMusicLogic(f);
        f.controls.SetControlText(IDC_MAIN_DSP_USAGE, "");
        f.controls.SetControlText(IDC_MAIN_MEMORY_USAGE, "");
        EXPECT_EQ(f.shell.Link().ParseStatusFrames(c.raw), c.alive);
        EXPECT_EQ(f.controls.ControlText(IDC_MAIN_DSP_USAGE).value_or("?"), c.dsp);
        EXPECT_EQ(f.controls.ControlText(IDC_MAIN_MEMORY_USAGE).value_or("?"), c.mem);
        EXPECT_EQ(f.shell.Link().m_nInputReportCount, c.inputCount);
    }
    // A report whose last byte would lie past a full 400-byte view.
    std::vector<BYTE> view(kRawViewBytes, 0);
    const std::vector<BYTE> status = Status(0);
    std::copy(status.begin(), status.end() - 1, view.end() - std::ptrdiff_t(status.size() - 1));
    FakeShell f;
    EXPECT_EQ(f.shell.Link().ParseStatusFrames(view), 0);
    std::copy(status.begin(), status.end(), view.end() - std::ptrdiff_t(status.size()));
    EXPECT_EQ(f.shell.Link().ParseStatusFrames(view), 1);
}

TEST(LinkSupervisor, DspUpdateReleasesPortConnectedOrNotAndStartsLoader) {
    for (const int connected : {1, 0}) {
        SCOPED_TRACE(connected);
        LinkFixture t;
        t.f.shell.SetConnectIndicator(connected);
        EXPECT_TRUE(t.f.shell.OnCommand(ID_MENU_DSP_UPDATE));
        EXPECT_EQ(t.launched, std::vector<std::string>{"Quillbox v3.0.2.1.exe port closed"});
        EXPECT_FALSE(t.f.shell.IsTimerArmed(IDT_KEEP_ALIVE));
        EXPECT_EQ(t.Link().m_bConnected, 0);
        EXPECT_EQ(g_bConnected.load(), 0);
        EXPECT_EQ(t.Picture(), IndicatorBitmap(0, false));
        EXPECT_TRUE(t.f.view.boxes.empty());
        t.Tick();
        EXPECT_EQ(t.Polls(), 0);
    }
}

TEST(LinkSupervisor, LoaderThatCannotStartIsReportedInTheLanguage) {
    LinkFixture t;
    t.f.shell.m_nLanguage = 1;
    t.launchAnswer = false;
    t.f.shell.OnCommand(ID_MENU_DSP_UPDATE);
    ASSERT_EQ(t.f.view.boxes.size(), 1u);
    EXPECT_EQ(t.f.view.boxes[0].text, texts::Text(texts::kLoaderStartFailed, 1));
    EXPECT_EQ(t.f.view.boxes[0].langId, texts::kLanguageIds[1]);
    EXPECT_FALSE(t.port.open);
    EXPECT_EQ(t.Picture(), IndicatorBitmap(1, false));
}

TEST(LinkSupervisor, UartHandsEachReadToOneTick) {
    Uart uart;
    std::vector<BYTE> bytes;
    EXPECT_FALSE(uart.TakeReceived(bytes));
    const std::vector<BYTE> a = Status(1), b = Usage(5, 6);
    uart.ProcessReceived(a);
    uart.ProcessReceived(b);
    ASSERT_TRUE(uart.TakeReceived(bytes));
    EXPECT_EQ(bytes, Cat(a, b));  // no chunk lost between ticks
    EXPECT_FALSE(uart.TakeReceived(bytes));
    EXPECT_TRUE(bytes.empty());  // no stale report seen again
    // More than a view's worth: the latest 400 bytes.
    std::vector<BYTE> big(500);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = BYTE(i);
    uart.ProcessReceived(big);
    ASSERT_TRUE(uart.TakeReceived(bytes));
    EXPECT_EQ(bytes, std::vector<BYTE>(big.end() - 400, big.end()));
    // What a close or an open finds waiting is dropped: it came from
    // before, not from the port opened next.
    uart.ProcessReceived(a);
    uart.Close();
    EXPECT_FALSE(uart.TakeReceived(bytes));
    uart.ProcessReceived(a);
    uart.DiscardReceived();
    EXPECT_FALSE(uart.TakeReceived(bytes));
    // The read-back's frames leave the flag set: the first tick after a
    // connect is a tick with data, with nothing to scan.
    uart.m_bKrm = 1;
    uart.ProcessReceived(Status(2));
    uart.m_bFrameReady = 0;
    uart.m_bKrm = 0;
    ASSERT_TRUE(uart.TakeReceived(bytes));
    EXPECT_TRUE(bytes.empty());
}
