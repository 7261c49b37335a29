// End to end: the keep-alive of the real main window against the device
// simulator: the indicator's pictures, the usage statics, a device that
// stops answering for a while, and a device whose terminal goes away and
// comes back at the same path.
#include "ui/MainWindowE2E.h"

#include <QImage>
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
            m_fast = std::make_unique<FastKeepAlive>(events, 4);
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
    ASSERT_TRUE(RunUntil([&] { return Shell().Link().m_bConnected == 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(g_bConnected.load(), 0);
    EXPECT_EQ(Indicator(), Picture(0, false));
    // At least three seconds of silence, and long enough for the poll of the
    // tick that showed it to go unanswered.
    RunFor(int(std::max<qint64>(3000 - silent.elapsed(), 100)));
    device.SetSilent(false);

    ASSERT_TRUE(RunUntil([&] { return Connected(); }, std::chrono::seconds(10)));
    EXPECT_GE(port->opens, 1) << "the silent port was closed and opened again";
    EXPECT_EQ(Indicator(), Picture(0, true));
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
}

TEST_F(FastLinkE2E, TerminalReplacedTwentyTimesAtTheSamePathComesBackEachTime) {
    ASSERT_TRUE(WaitConnected());
    // The usage query of every sixth tick reaches the statics, capped at 100 %.
    device.SetUsage(150, 42);
    ASSERT_TRUE(RunUntil([&] {
        return Window().GetDlgItemText(IDC_MAIN_DSP_USAGE) == "100%" &&
               Window().GetDlgItemText(IDC_MAIN_MEMORY_USAGE) == "42%";
    }, std::chrono::seconds(10)));

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int opens = port->opens;
        ASSERT_TRUE(device.Reopen());
        ASSERT_TRUE(RunUntil([&] { return port->opens > opens && Connected(); },
                             std::chrono::seconds(10)));
    }
    // Still supervised, and the device still answers the polls.
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
    device.ClearReceived();
    EXPECT_TRUE(WaitForFrame([](const sim::Frame& f) { return f.size() == LEN_SYS_POLL && f[3] == SYS_POLL; }));
    EXPECT_EQ(Shell().Link().m_nMissedPolls, 0);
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
