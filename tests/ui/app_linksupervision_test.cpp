// End to end: the keep-alive of the real main window against the device
// simulator: the indicator's pictures, the usage statics, a device that
// stops answering for a while, a device whose terminal goes away and comes
// back at the same path (also during the read that follows, and during the
// wait after a group load), what the port carries while the device is not
// shown connected, a group save answered after the device came back, and a
// loopback plug that sends the program's own polls back.
#include "ui/MainWindowE2E.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "app/EffectGroups.h"
#include "app/LinkSupervisor.h"
#include "app/MasterVolumeTables.h"
#include "controls/Messages.h"
#include "core/PtyPair.h"
#include "link/Connection.h"
#include "link/ConnectMachine.h"
#include "link/PageSetUp.h"
#include "link/UartConnect.h"
#include "platform/Controls.h"
#include "res/Bitmaps.h"
#include "res/ControlIds.h"
#include "res/IndicatorBitmaps.h"
#include "ui/FastWaitEvents.h"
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
    std::optional<PortRefusal> LastRefusal() const override { return m_port.LastRefusal(); }
    void Start() override { m_port.Start(); }
    void Close() override { m_port.Close(); }
    void SetTextMode() override { m_port.SetTextMode(); }
    void DiscardReceived() override { m_port.DiscardReceived(); }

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
        // The wait after a group load counts its hundred steps every 10 ms.
        m_wait = std::make_unique<FastWaitEvents>(m_fast ? *m_fast : TestEvents(), 10);
        plat::SetEvents(m_wait.get());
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

    // The box open now, or nullptr.
    static QMessageBox* OpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->isVisible() ? box : nullptr;
    }
    // The user clicks the box's OK button.
    static void ClickOk(QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no OK button on " << box->text().toStdString();
    }
    // The state machine of the connect dialog that reads now, or nullptr.
    static const ConnectMachine* Reading() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<UartConnect*>(w); dialog && dialog->isVisible()) return &dialog->Machine();
        return nullptr;
    }
    // Group 2 picked in the effect-group combo with the keyboard.
    void PickGroupTwo() {
        auto* combo = dynamic_cast<QComboBox*>(MainControl(IDC_MAIN_EFFECT_GROUP));
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        Key(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), 1);
    }

    bool fastKeepAlive = false;
    CountingPort* port = nullptr;  // owned by the window

private:
    std::string m_link;
    std::unique_ptr<FastKeepAlive> m_fast;
    std::unique_ptr<FastWaitEvents> m_wait;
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
        QMessageBox* box = OpenBox();
        if (!box) return;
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

// A loose cable: the device goes and comes back, and goes again while the
// program reads it, before it has answered that read. The read finds no
// device and ends by itself; the link stays watched, the port is opened
// again and the device read again, which shows connected. Round after round.
TEST_F(FastLinkE2E, ADeviceLostAgainDuringItsReadIsReadOnceItIsBack) {
    ASSERT_TRUE(WaitConnected());
    // How many more status polls the device answers; -1: every one.
    auto pollAnswers = std::make_shared<std::atomic<int>>(-1);
    device.SetHandler(FRAME_SYS, SYS_POLL, [pollAnswers](const sim::Frame&, sim::DeviceState& state) {
        int left = pollAnswers->load();
        while (left > 0 && !pollAnswers->compare_exchange_weak(left, left - 1)) {
        }
        if (left == 0) return std::vector<sim::Frame>{};
        return std::vector<sim::Frame>{sim::MakeFrame(FRAME_SYS_ACK, SYS_MUSIC_INPUT, {state.musicInput})};
    });

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int connects = Shell().Replies().m_nConnects;
        const int reReads = Shell().Link().m_nReReads;
        // Put back, the device answers the keep-alive's poll, which starts
        // the read, and nothing after it: the read's handshake waits.
        pollAnswers->store(0);
        ASSERT_TRUE(device.Reopen());
        pollAnswers->store(1);
        bool pulledAgain = false;
        QTimer driver;  // runs inside the connect dialog's loop
        QObject::connect(&driver, &QTimer::timeout, [&] {
            const ConnectMachine* read = Reading();
            if (pulledAgain || !read || read->m_nStep != ConnectMachine::StepHandshake) return;
            pulledAgain = device.Reopen();
            pollAnswers->store(-1);
        });
        driver.start(0);
        ASSERT_TRUE(RunUntil([&] { return Shell().Replies().m_nConnects > connects; }, std::chrono::seconds(60)));
        driver.stop();
        ASSERT_TRUE(pulledAgain);
        ASSERT_EQ(Shell().Replies().m_nConnects, connects + 1);
        EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDCANCEL);
        EXPECT_EQ(Shell().Link().State(), LinkState::Watched);
        EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));

        ASSERT_TRUE(WaitConnects(connects + 2));
        EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
        EXPECT_EQ(Shell().Link().m_nReReads, reReads + 2);
        EXPECT_TRUE(Connected());
        EXPECT_EQ(Indicator(), Picture(0, true));
        EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
    }
}

// A group load whose device goes away during the wait that follows it: the
// read after the wait finds nothing and the link stays watched; the device,
// back, is read again and shown connected.
TEST_F(FastLinkE2E, ADeviceLostDuringTheWaitAfterALoadIsReadOnceItIsBack) {
    ASSERT_TRUE(WaitConnected());
    PickGroupTwo();
    const sim::Frame load{0xA5, 0x06, 0xF9, 0x06, 0x02, 0x07};
    std::vector<std::string> boxes;
    bool gone = false;
    QTimer driver;  // runs inside the box's and the wait dialog's loops
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (QMessageBox* box = OpenBox()) {
            boxes.push_back(box->text().toStdString());
            ClickOk(box);
            return;
        }
        if (gone) return;
        const std::vector<sim::Frame> received = Received();
        if (std::find(received.begin(), received.end(), load) != received.end()) {
            device.Stop();  // unplugged while the wait runs
            gone = true;
        }
    });
    driver.start(5);
    Click(MainControl(IDC_MAIN_LOAD));  // the box, the wait and the read run in here
    ASSERT_TRUE(RunUntil([&] { return Shell().Replies().m_nConnects >= 2; }));
    driver.stop();
    ASSERT_TRUE(gone) << "the load reached the device and it went away during the wait";
    EXPECT_EQ(boxes, std::vector<std::string>{LoadGroupQuestion(2)});
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDCANCEL);
    EXPECT_EQ(Shell().Link().State(), LinkState::Watched);
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));

    ASSERT_TRUE(device.Start(LinkPath()));
    ASSERT_TRUE(WaitConnects(3));
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
    EXPECT_EQ(Shell().Link().m_nReReads, 1);
    EXPECT_TRUE(Connected());
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
}

// While the device is not shown connected the port carries status polls
// only: a master and a page slider moved then, and the usage query that
// falls due, never reach the device; the device is read before it gets
// anything else.
TEST_F(FastLinkE2E, WhileNotConnectedOnlyPollsReachTheDeviceBeforeItsRead) {
    ASSERT_TRUE(WaitConnected());
    auto* master = Window().GetDlgItemAs<plat::TrackBar>(IDC_MAIN_MUSIC_LEVEL);
    auto* ratio = dynamic_cast<plat::TrackBar*>(PageControl(0, IDC_DRC_RATIO));
    ASSERT_NE(master, nullptr);
    ASSERT_NE(ratio, nullptr);
    const sim::Frame poll(SYS_POLL_FRAME.begin(), SYS_POLL_FRAME.end());
    const struct {
        const char* how;
        bool pulled;  // pulled and put back silent; otherwise it only falls silent
    } cases[] = {{"pulled and put back", true}, {"fallen silent", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const int connects = Shell().Replies().m_nConnects;
        const int opens = port->opens;
        device.SetSilent(true);
        if (c.pulled) ASSERT_TRUE(device.Reopen());
        ASSERT_TRUE(RunUntil([&] { return Shell().Link().m_bConnected == 0; }));
        device.ClearReceived();
        // The port opened again, and a usage query fell due since.
        ASSERT_TRUE(RunUntil([&] { return port->opens > opens && Shell().Link().m_nPollTicks == 0; }));

        const int level = master->GetPos() > 10 ? master->GetPos() - 10 : master->GetPos() + 10;
        DragSlider(master, level);
        ASSERT_EQ(master->GetPos(), level);
        const int ratioPos = ratio->GetPos() == 4 ? 6 : 4;
        DragSlider(ratio, ratioPos);
        ASSERT_EQ(ratio->GetPos(), ratioPos);
        // Both changes handed to the link.
        ASSERT_TRUE(RunUntil([&] {
            return !Shell().IsTimerArmed(MasterVolumeTimerId(0)) &&
                   !Shell().IsTimerArmed(PageTimerId(0, WM_COMPRESSOR_CHANGED));
        }));
        EXPECT_EQ(Shell().Link().m_bConnected, 0);

        device.SetSilent(false);
        ASSERT_TRUE(WaitConnects(connects + 1));
        EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
        const std::vector<sim::Frame> received = Received();
        const auto read = std::find_if(received.begin(), received.end(), [](const sim::Frame& f) {
            return f[FRAME_OFS_KIND] == FRAME_READ;
        });
        ASSERT_NE(read, received.end());
        EXPECT_NE(std::find(received.begin(), read, poll), read) << "the reopened port was polled";
        for (auto f = received.begin(); f != read; ++f)
            EXPECT_EQ(*f, poll) << "frame " << (f - received.begin()) << " before the read";
    }
}

// The question of a group save was opened while connected; before it is
// answered, the device is pulled and put back (its read waits for the box).
// The answer meets a device not shown connected: the box that says nothing
// was sent follows, and the device never gets the save.
TEST_F(FastLinkE2E, ASaveAnsweredAfterTheDeviceCameBackIsNotSent) {
    ASSERT_TRUE(WaitConnected());
    PickGroupTwo();
    const std::string question = SaveGroupQuestion(2);
    std::vector<std::string> boxes;
    bool pulled = false, back = false;
    QTimer driver;  // runs inside the boxes' own loops
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QMessageBox* box = OpenBox();
        if (!box) return;
        const std::string text = box->text().toStdString();
        if (text != question) {
            boxes.push_back(text);
            ClickOk(box);
        } else if (!pulled) {
            device.Stop();
            pulled = true;
        } else if (!back) {
            if (Shell().Link().m_bConnected == 0) back = device.Start(LinkPath());
        } else if (Shell().Link().m_nReReads == 1 && Shell().IsTimerArmed(IDT_AUTO_CONNECT)) {
            // The device put back has answered; its read waits for the box.
            boxes.push_back(text);
            ClickOk(box);
        }
    });
    driver.start(5);
    Click(MainControl(IDC_MAIN_SAVE));  // the boxes run in here
    driver.stop();
    EXPECT_TRUE(back);
    EXPECT_EQ(boxes, (std::vector<std::string>{question, texts::Text(texts::kGroupNotConnected, Shell().m_nLanguage)}));

    ASSERT_TRUE(WaitConnects(2));
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);
    ASSERT_TRUE(Flush());
    const std::vector<sim::Frame> received = Received();
    EXPECT_TRUE(std::none_of(received.begin(), received.end(), [](const sim::Frame& f) {
        return f[FRAME_OFS_KIND] == FRAME_SYS && f[FRAME_OFS_CMD] == SYS_SAVE_GROUP;
    }));
}

// COM1 is a loopback plug: a pseudo-terminal whose far end sends back, byte
// for byte, whatever the program writes to it.
class LoopbackE2E : public MainWindowE2E {
protected:
    void SetUp() override {
        startWindow = false;
        MainWindowE2E::SetUp();
        ASSERT_TRUE(plug.Ok());
        // The plug's side held open too, raw: no hang-up while the program
        // has the port closed, and no echo of the terminal's own.
        m_holder = ::open(plug.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(m_holder, 0);
        termios tio{};
        ASSERT_EQ(::tcgetattr(m_holder, &tio), 0);
        ::cfmakeraw(&tio);
        ASSERT_EQ(::tcsetattr(m_holder, TCSANOW, &tio), 0);
        plug.MapAsCom1();
        m_echo = std::thread([this] {
            while (!m_stop.load()) {
                const std::vector<std::uint8_t> got = plug.Receive(1, std::chrono::milliseconds(20));
                if (got.empty()) continue;
                {
                    std::lock_guard lock(m_lock);
                    m_written.insert(m_written.end(), got.begin(), got.end());
                }
                if (!plug.Send(got)) m_sendFailed.store(true);
            }
        });
        OpenWindow();
    }
    void TearDown() override {
        MainWindowE2E::TearDown();
        m_stop.store(true);
        if (m_echo.joinable()) m_echo.join();
        if (m_holder >= 0) ::close(m_holder);
        EXPECT_FALSE(m_sendFailed.load()) << "the plug could not send a byte back";
    }

    // Every byte the program wrote to the plug so far.
    std::vector<std::uint8_t> Written() {
        std::lock_guard lock(m_lock);
        return m_written;
    }

    PtyPair plug;

private:
    int m_holder = -1;
    std::thread m_echo;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_sendFailed{false};
    std::mutex m_lock;
    std::vector<std::uint8_t> m_written;  // guarded by m_lock
};

// The program's own polls come back from the plug: that is no device. The
// connect at start never shows connected, finds no device, and the plug
// gets nothing but status polls.
TEST_F(LoopbackE2E, AnEchoOfThePollIsNoDevice) {
    bool shownConnected = false;
    int samplesWhileReading = 0;
    QTimer sampler;  // runs inside the connect dialog's loop too
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        // The picture and m_bConnected have one writer (SetConnectIndicator).
        shownConnected = shownConnected || Shell().Link().m_bConnected != 0;
        if (Shell().Replies().Connecting()) ++samplesWhileReading;
    });
    sampler.start(0);
    ASSERT_TRUE(WaitConnects(1));
    sampler.stop();
    EXPECT_GT(samplesWhileReading, 0);
    EXPECT_FALSE(shownConnected);
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDCANCEL);
    EXPECT_FALSE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));

    const std::vector<std::uint8_t> written = Written();
    ASSERT_GE(written.size(), 3 * SYS_POLL_FRAME.size()) << "the handshake's polls";
    ASSERT_EQ(written.size() % SYS_POLL_FRAME.size(), 0u);
    for (std::size_t at = 0; at < written.size(); at += SYS_POLL_FRAME.size())
        EXPECT_TRUE(std::equal(SYS_POLL_FRAME.begin(), SYS_POLL_FRAME.end(), written.begin() + std::ptrdiff_t(at)))
            << "bytes " << at << ".. are no status poll";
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
