// End to end: the keep-alive of the real main window against the device
// simulator: the indicator's pictures, the usage statics, a device that
// stops answering for a while, and a device whose terminal goes away and
// comes back at the same path.
#include "ui/MainWindowE2E.h"

#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/LinkSupervisor.h"
#include "core/PtyPair.h"
#include "link/Connection.h"
#include "link/PageSetUp.h"
#include "platform/Controls.h"
#include "res/Bitmaps.h"
#include "res/ControlIds.h"
#include "res/IndicatorBitmaps.h"
#include "ui/ForwardingEvents.h"

namespace {

// The set-up page's Uart as the keep-alive sees it, counting the opens that
// succeeded.
class CountingPort final : public ILinkPort {
public:
    explicit CountingPort(Uart& uart) : m_port(uart) {}
    bool TakeReceived(std::vector<BYTE>& bytes) override { return m_port.TakeReceived(bytes); }
    bool FrameMode() const override { return m_port.FrameMode(); }
    bool IsOpen() const override { return m_port.IsOpen(); }
    bool HungUp() const override { return m_port.HungUp(); }
    bool Open(const std::string& name) override {
        const bool ok = m_port.Open(name);
        opens += ok ? 1 : 0;
        return ok;
    }
    void Start() override { m_port.Start(); }
    void Close() override { m_port.Close(); }
    void SetTextMode() override { m_port.SetTextMode(); }

    int opens = 0;

private:
    UartLinkPort m_port;
};

// The program's clock with the keep-alive running `divisor` times faster,
// so that many silent spells fit into a short test. Everything else keeps
// its time.
class FastKeepAlive final : public ForwardingEvents {
public:
    FastKeepAlive(plat::EventService& base, unsigned divisor) : ForwardingEvents(base), m_divisor(divisor) {}

protected:
    unsigned Period(plat::TimerTarget*, plat::TimerId id, unsigned ms) override {
        return id == IDT_KEEP_ALIVE ? ms / m_divisor : ms;
    }

private:
    unsigned m_divisor;
};

class LinkE2E : public MainWindowE2E {
protected:
    void SetUp() override {
        startWindow = false;
        MainWindowE2E::SetUp();
        // COM1 is a symbolic link that follows the simulator's terminal.
        m_link = (std::filesystem::path(configPath).parent_path() / "com1").string();
        device.Stop();
        ASSERT_TRUE(device.Start(m_link));
        ::setenv("KARAOKE_COM_PORTS", m_link.c_str(), 1);
        if (fastKeepAlive) {
            m_fast = std::make_unique<FastKeepAlive>(TestEvents(), 4);
            plat::SetEvents(m_fast.get());
        }
        linkPort = [this](Uart& uart) {
            auto counting = std::make_unique<CountingPort>(uart);
            port = counting.get();
            return counting;
        };
        OpenWindow();
    }

    QImage Indicator() {
        auto* button = Window().GetDlgItemAs<plat::BitmapButton>(IDC_MAIN_INDICATOR);
        return button ? button->GetBitmap().toImage() : QImage();
    }
    static QImage Picture(int lang, bool on) {
        const res::IndicatorBitmaps& row = res::kIndicatorBitmaps[std::size_t(lang)];
        return res::LoadBitmap(on ? row.connected : row.notConnected).toImage();
    }
    bool Connected() { return Shell().Link().m_bConnected == 1 && g_bConnected.load() == 1; }

    const std::string& LinkPath() const { return m_link; }

    bool fastKeepAlive = false;
    CountingPort* port = nullptr;  // owned by the window

private:
    std::string m_link;
    std::unique_ptr<FastKeepAlive> m_fast;
};

class FastLinkE2E : public LinkE2E {
protected:
    void SetUp() override {
        fastKeepAlive = true;
        LinkE2E::SetUp();
    }
};

TEST_F(LinkE2E, IndicatorShowsThePictureOfLanguageAndState) {
    std::vector<QImage> seen;
    for (int lang = 0; lang < int(res::kIndicatorBitmaps.size()); ++lang) {
        for (const int on : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "language " << lang << " on " << on);
            Shell().m_nLanguage = lang;
            Shell().SetConnectIndicator(on);
            const QImage expected = Picture(lang, on != 0);
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(Indicator(), expected);
            EXPECT_EQ(Shell().Link().m_bConnected, on);
            EXPECT_EQ(g_bConnected.load(), on);
            // Ten different pictures, so that a wrong one cannot pass.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), expected), 0);
            seen.push_back(expected);
        }
    }
}

TEST_F(LinkE2E, DeviceSilentForThreeSecondsIsShownDisconnectedThenReconnected) {
    ASSERT_TRUE(WaitConnected());
    ASSERT_TRUE(RunUntil([&] { return Connected() && port->opens == 0; }));
    EXPECT_EQ(Indicator(), Picture(0, true));

    device.SetSilent(true);
    QElapsedTimer silent;
    silent.start();
    ASSERT_TRUE(RunUntil([&] { return Shell().Link().m_bConnected == 0; }, std::chrono::seconds(30)));
    EXPECT_EQ(g_bConnected.load(), 0);
    EXPECT_EQ(Indicator(), Picture(0, false));
    // Silent until the port has been closed and opened again, and for at
    // least three seconds.
    ASSERT_TRUE(RunUntil([&] { return port->opens >= 1 && silent.elapsed() >= 3000; }, std::chrono::seconds(30)))
        << "the silent port was closed and opened again";
    EXPECT_EQ(Shell().Link().m_bConnected, 0);
    device.SetSilent(false);

    // Only the read that follows shows connected again.
    ASSERT_TRUE(WaitConnects(2));
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
    EXPECT_TRUE(Connected());
    EXPECT_EQ(Indicator(), Picture(0, true));
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
}

// The terminal is replaced at the same path again and again (a USB adapter
// pulled out and plugged in): each time the hang-up shows not connected, the
// reopen finds the new terminal and the device is read again, which shows
// connected.
TEST_F(FastLinkE2E, TerminalReplacedAtTheSamePathIsReadAgainEachTime) {
    ASSERT_TRUE(WaitConnected());
    // The usage query of every sixth tick reaches the statics, capped at 100 %.
    device.SetUsage(150, 42);
    ASSERT_TRUE(RunUntil([&] {
        return Window().GetDlgItemText(IDC_MAIN_DSP_USAGE) == "100%" &&
               Window().GetDlgItemText(IDC_MAIN_MEMORY_USAGE) == "42%";
    }, std::chrono::seconds(30)));

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const int opens = port->opens;
        const int connects = Shell().Replies().m_nConnects;
        ASSERT_TRUE(device.Reopen());
        ASSERT_TRUE(RunUntil([&] { return Shell().Link().m_bConnected == 0; }, std::chrono::seconds(30)));
        ASSERT_TRUE(WaitConnects(connects + 1));
        EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
        EXPECT_GT(port->opens, opens);
        EXPECT_TRUE(Connected());
        EXPECT_EQ(Shell().Link().m_nReReads, round + 1);
    }
    // Still supervised, and the device still answers the polls.
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
    device.ClearReceived();
    EXPECT_TRUE(WaitForFrame([](const sim::Frame& f) { return f.size() == LEN_SYS_POLL && f[3] == SYS_POLL; }));
    EXPECT_TRUE(RunUntil([&] { return Shell().Link().m_nMissedPolls == 0 && Connected(); }));
}

// A device that lost its settings while it was away (here: put back to its
// factory state) is read again when it answers: the screen shows what the
// device holds, not the change made before.
TEST_F(FastLinkE2E, DeviceThatComesBackFreshIsShownAsItIs) {
    ASSERT_TRUE(WaitConnected());
    auto* music = Window().GetDlgItemAs<plat::TrackBar>(IDC_MAIN_MUSIC_LEVEL);
    ASSERT_NE(music, nullptr);
    const int factory = music->GetPos();
    const int changed = factory > 10 ? factory - 10 : factory + 10;
    DragSlider(MainControl(IDC_MAIN_MUSIC_LEVEL), changed);
    ASSERT_EQ(music->GetPos(), changed);
    ASSERT_TRUE(WaitForFrame([](const sim::Frame& f) { return f[3] == CMD_VOLUME; }));
    Flush();

    device.Stop();  // unplugged
    ASSERT_TRUE(RunUntil([&] { return Shell().Link().m_bConnected == 0; }));
    std::vector<BYTE> reset{FRAME_HEAD, LEN_SYS_FACTORY_RESET, FRAME_SYS, SYS_FACTORY_RESET, 0};
    SealFrame(reset.data());
    ASSERT_TRUE(items->ApplyWrite(reset));
    ASSERT_TRUE(device.Start(LinkPath()));  // a fresh device at the same path
    ASSERT_TRUE(WaitConnects(2));
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
    EXPECT_EQ(music->GetPos(), factory);
    EXPECT_TRUE(Connected());
    EXPECT_EQ(Indicator(), Picture(0, true));
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
}

// The device comes back while a box is open: its read waits until the box
// has closed, then runs.
TEST_F(FastLinkE2E, ReadOfADeviceThatCameBackWaitsForAnOpenBox) {
    ASSERT_TRUE(WaitConnected());
    device.Stop();
    ASSERT_TRUE(RunUntil([&] { return Shell().Link().m_bConnected == 0; }));
    device.ClearReceived();

    bool started = false, waited = false, closed = false;
    QTimer driver;  // runs inside the box's own loop
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (!started) started = device.Start(LinkPath());
        // The device answered and its read is due, held back by the box.
        if (Shell().Link().m_nReReads == 1 && Shell().IsTimerArmed(IDT_AUTO_CONNECT) && !closed) {
            const std::vector<sim::Frame> received = Received();
            waited = Shell().Replies().m_nConnects == 1 && !Shell().Replies().Connecting() &&
                     std::none_of(received.begin(), received.end(),
                                  [](const sim::Frame& f) { return f[2] == FRAME_READ; });
            closed = true;
            box->accept();
        }
    });
    driver.start(5);
    QTimer::singleShot(0, [&] { Shell().View().MessageBox("box", "box", plat::MB_OK, 0); });
    ASSERT_TRUE(RunUntil([&] { return closed; }, std::chrono::seconds(60)));
    driver.stop();
    EXPECT_TRUE(started);
    EXPECT_TRUE(waited);
    ASSERT_TRUE(WaitConnects(2));
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
    EXPECT_TRUE(Connected());
}

// COM1 is the simulator, COM2 another serial device that never answers.
class TwoPortsE2E : public MainWindowE2E {
protected:
    void SetUp() override {
        startWindow = false;
        MainWindowE2E::SetUp();
        ASSERT_TRUE(other.Ok());
        ::setenv("KARAOKE_COM_PORTS", (device.SlavePath() + ":" + other.SlavePath()).c_str(), 1);
        OpenWindow();
    }
    PtyPair other;
};

// A re-connect that finds no device tries every port and leaves the
// keep-alive running; its reopen must go back to the device that answered
// last, not to the other device that merely opened.
TEST_F(TwoPortsE2E, TheKeepAliveReopensThePortOfTheDeviceThatAnswered) {
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(Shell().m_nComPort, 1);

    device.SetSilent(true);
    ASSERT_TRUE(Window().TriggerMenuCommand(ID_MENU_CONNECT));  // COM1 and COM2 silent, the rest absent
    ASSERT_EQ(Shell().Replies().m_nConnects, 2);
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDCANCEL);
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(Shell().m_nComPort, 1);

    // The device answers again: the keep-alive's reopen finds it.
    device.SetSilent(false);
    EXPECT_TRUE(RunUntil([&] { return Shell().Link().m_bConnected == 1; }, std::chrono::seconds(30)));
}

}  // namespace
