// The connect end to end: the main window offscreen connects two seconds
// after start, through its set-up page's serial link, to the device
// simulator on a pseudo-terminal (COM1), whose state holds values other
// than the pages' defaults on every page. Afterwards every page, master
// slider and volume limit shows the device's values, and "para0.bin" in the
// settings folder holds the replies' records.
//
// The window runs on the manual clock. Inside the connect dialog's modal
// loop the test ticks the clock; before a tick that looks for a reply it
// gives the link real time for the device's answer (up to a second, so a
// loaded machine cannot turn a late answer into a silent tick).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include "app/LinkSupervisor.h"
#include "app/MainShell.h"
#include "app/PresetTransfer.h"
#include "app/ReplyDispatcher.h"
#include "app/Zelvo_KRM_P8Dlg.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "link/ReadItems.h"
#include "link/TraceOut.h"
#include "link/UartConnect.h"
#include "pages/BandModel.h"
#include "pages/MicLogic.h"
#include "pages/OutLogic.h"
#include "pages/Page.h"
#include "platform/BitmapRegistry.h"
#include "platform/PortMap.h"
#include "platform/Profile.h"
#include "res/ControlIds.h"
#include "tools/sim/DeviceSimulator.h"
#include "tools/sim/ItemReplies.h"
#include "ui/QueueMarker.h"

namespace {

using namespace std::chrono_literals;

// A byte or a 16-bit word of a frame.
struct Field {
    std::size_t ofs;
    unsigned value;
    bool word = false;
};

class ConnectEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetEvents(&events);
        std::string pattern = (std::filesystem::temp_directory_path() / "connect-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(device.Start());
        ::setenv(plat::kComPortsEnv, device.SlavePath().c_str(), 1);
        // Opened before the program takes the terminal for itself.
        sideDoor = ::open(device.SlavePath().c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(sideDoor, 0);
    }
    void TearDown() override {
        dlg.reset();
        if (sideDoor >= 0) ::close(sideDoor);
        device.Stop();
        ::unsetenv(plat::kComPortsEnv);
        plat::SetEvents(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Puts a parameter frame into the device's state, as a write would.
    void Write(BYTE command, BYTE len, BYTE channel, std::initializer_list<Field> fields) {
        std::vector<BYTE> f(len, 0);
        f[FRAME_OFS_HEAD] = FRAME_HEAD;
        f[FRAME_OFS_LEN] = len;
        f[FRAME_OFS_KIND] = FRAME_WRITE;
        f[FRAME_OFS_CMD] = command;
        f[FRAME_OFS_CHANNEL] = channel;
        for (const Field& x : fields) {
            if (x.word)
                PutFrameWord(f, x.ofs, x.value);
            else
                f[x.ofs] = static_cast<BYTE>(x.value);
        }
        SealFrame(f.data());
        ASSERT_TRUE(replies->ApplyWrite(f)) << int(command) << "/" << int(channel);
    }
    void EqBand(BYTE channel, int band, unsigned gainWord, unsigned freq, unsigned qWord, int code) {
        namespace e = eq_band_frame;
        Write(CMD_EQ_BAND, LEN_EQ_BAND, channel,
              {{e::kOn, 1}, {e::kEnabled, 1}, {e::kBand, unsigned(band)}, {e::kGain, gainWord, true},
               {e::kFreq, freq, true}, {e::kQ, qWord, true}, {e::kFilterCode, unsigned(code)}});
    }
    void Drc(BYTE channel, unsigned attack, unsigned release, unsigned threshold10, unsigned ratio10,
             unsigned knee) {
        namespace d = drc_frame;
        Write(CMD_DRC, LEN_DRC, channel,
              {{d::kSwitch, 1}, {d::kAttack, attack, true}, {d::kRelease, release, true},
               {d::kThreshold, threshold10, true}, {d::kRatio, ratio10, true}, {d::kSoftKnee, knee}});
    }
    void Gate(BYTE channel, unsigned hold, unsigned attack, unsigned release, unsigned start, unsigned end) {
        namespace g = noise_gate_frame;
        Write(CMD_NOISE_GATE, LEN_NOISE_GATE, channel,
              {{g::kSwitch, 1}, {g::kHold, hold, true}, {g::kAttack, attack, true},
               {g::kRelease, release, true}, {g::kStartLevel, start}, {g::kEndLevel, end}});
    }
    void Energy(BYTE channel, unsigned value) {
        Write(CMD_ENERGY, LEN_ENERGY, channel, {{energy_frame::kSwitch, 1}, {energy_frame::kEnergy, value, true}});
    }
    void Volume(BYTE channel, unsigned level, unsigned mute = 0) {
        Write(CMD_VOLUME, LEN_VOLUME, channel,
              {{volume_frame::kSwitch, 1}, {volume_frame::kMute, mute}, {volume_frame::kLevel, level, true}});
    }
    void Output(BYTE channel, unsigned delay, unsigned hpCode, unsigned hpFreq, unsigned lpCode,
                unsigned lpFreq) {
        Write(CMD_DELAY, LEN_DELAY, channel, {{delay_frame::kSwitch, 1}, {delay_frame::kDelay, delay, true}});
        Write(CMD_PHASE, LEN_PHASE, channel, {{phase_frame::kSwitch, 1}, {phase_frame::kPhase, 180}});
        namespace l = filter_frame;
        Write(CMD_HP_FILTER, LEN_HP_FILTER, channel, {{l::kSwitch, 1}, {l::kIirDesc, hpCode}, {l::kFreq, hpFreq, true}});
        Write(CMD_LP_FILTER, LEN_LP_FILTER, channel, {{l::kSwitch, 1}, {l::kIirDesc, lpCode}, {l::kFreq, lpFreq, true}});
    }
    void Routes(unsigned output, std::array<unsigned, 5> levels) {
        namespace r = routing_frame;
        Write(CMD_ROUTING, LEN_ROUTING, CH_ROUTING,
              {{r::kOutput, output}, {r::kMarker, r::kMarkerValue}, {r::kDirect, levels[0]},
               {r::kEffectLeft, levels[1]}, {r::kEffectRight, levels[2]}, {r::kMusicLeft, levels[3]},
               {r::kMusicRight, levels[4]}});
    }

    // Values other than the pages' defaults on every page.
    void SetDeviceState() {
        // Music: EQ, compressor, noise gate, energy, voice, master level.
        EqBand(CH_MUSIC, 3, 26050, 1200, 200, 6);  // +4.5 dB, Q 2, low shelf
        Drc(CH_MUSIC, 200, 300, 200, 40, 5);
        Gate(CH_MUSIC, 300, 30, 40, 40, 30);
        Energy(CH_MUSIC, 120);
        Volume(CH_MUSIC, 100);  // position 40
        replies->SetMusicVoice(1, 5);
        // Mic and Mic 2, the shared feedback suppressor (mode 2).
        EqBand(CH_MIC1, 5, 25300, 700, 140, 0);
        Drc(CH_MIC1, 50, 60, 100, 30, 2);
        Gate(CH_MIC1, 500, 50, 60, 70, 60);
        Energy(CH_MIC1, 80);
        Volume(CH_MIC1, 120);  // 48
        EqBand(CH_MIC2, 12, 26400, 9000, 100, 7);
        Drc(CH_MIC2, 80, 90, 300, 50, 8);
        Gate(CH_MIC2, 800, 15, 25, 60, 50);
        Volume(CH_MIC2, 60);  // 24
        Write(CMD_FBC, LEN_FBC, CH_FBC,
              {{fbc_frame::kSwitch, 1}, {fbc_frame::kGain, 100}, {fbc_frame::kFc, 30}, {fbc_frame::kMode, 2}});
        // Effect: parameters, echo and reverb EQ, volumes; direct level.
        namespace p = effect_param_frame;
        Write(CMD_EFFECT_PARAM, LEN_EFFECT_PARAM, CH_EFFECT,
              {{p::kSwitch, 1}, {p::kDamp, 20}, {p::kRoomSize, 60}, {p::kWidth, 70},
               {p::kEchoPreDelay, 10, true}, {p::kEchoDelay, 250, true}, {p::kEchoPreDelayRight, 60},
               {p::kEchoDelayRight, 40}, {p::kEchoDecay, 50}, {p::kEchoDry, 80}, {p::kEchoWet, 10},
               {p::kReverbDry, 55}, {p::kReverbWet, 65}, {p::kReverbPreDelay, 30, true}});
        namespace q = effect_eq_frame;
        Write(CMD_EFFECT_EQ, LEN_EFFECT_EQ, CH_EFFECT,
              {{q::kEnabled, 1}, {q::kSlot, 2}, {q::kSet, 0}, {q::kFreq, 1500, true},
               {q::kGain, 25800, true}, {q::kQ, 100, true}, {q::kFilterCode, 0}});
        Write(CMD_EFFECT_EQ, LEN_EFFECT_EQ, CH_EFFECT,
              {{q::kEnabled, 1}, {q::kSlot, 0}, {q::kSet, 0}, {q::kFreq, 100, true},
               {q::kGain, 25600, true}, {q::kQ, 100, true}, {q::kFilterCode, 5}});
        Write(CMD_EFFECT_EQ, LEN_EFFECT_EQ, CH_EFFECT,
              {{q::kEnabled, 1}, {q::kSlot, 1}, {q::kSet, 1}, {q::kFreq, 300, true},
               {q::kGain, 25200, true}, {q::kQ, 100, true}, {q::kFilterCode, 6}});
        Write(CMD_EFFECT_EQ, LEN_EFFECT_EQ, CH_EFFECT,
              {{q::kEnabled, 1}, {q::kSlot, 4}, {q::kSet, 1}, {q::kFreq, 9000, true},
               {q::kGain, 25600, true}, {q::kQ, 100, true}, {q::kFilterCode, 4}});
        namespace v = effect_volume_frame;
        Write(CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME, CH_EFFECT, {{v::kWhich, 0}, {v::kVolume, 85, true}});
        Write(CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME, CH_EFFECT, {{v::kWhich, 1}, {v::kVolume, 75, true}});
        Volume(CH_EFFECT, 50);  // 20
        Volume(CH_DIRECT, 75);  // 30
        // The outputs: delay, phase, crossovers, EQ, compressor, volume with
        // mute, energy, routes.
        Output(CH_MAIN_LEFT, 100, 35, 120, 18, 10000);  // LR 24 dB, Butterworth 12 dB
        EqBand(CH_MAIN_LEFT, 10, 26200, 250, 100, 0);
        Drc(CH_MAIN_LEFT, 20, 30, 150, 60, 4);
        Volume(CH_MAIN_LEFT, 80, 1);
        Energy(CH_MAIN_LEFT, 200);
        Routes(0, {90, 10, 20, 30, 40});
        Output(CH_MAIN_RIGHT, 150, 1, 40, 14, 16000);  // Bessel 6 dB, Bessel 48 dB
        EqBand(CH_MAIN_RIGHT, 20, 24600, 2000, 300, 7);
        Drc(CH_MAIN_RIGHT, 25, 35, 50, 20, 1);
        Volume(CH_MAIN_RIGHT, 60);
        Routes(1, {80, 15, 25, 35, 45});
        Output(CH_BASS, 50, 3, 30, 0, 150);
        EqBand(CH_BASS, 2, 25400, 45, 100, 0);
        Drc(CH_BASS, 40, 45, 250, 25, 3);
        Volume(CH_BASS, 90, 1);
        Energy(CH_BASS, 300);
        Routes(2, {20, 30, 40, 50, 60});
        // System items: group 5, delay flag 0, limits music 10..50, mic
        // 0..60, effect 5..64, direct 0..40 (as the limits frame sends them).
        replies->SetCurrentGroup(5);
        replies->SetDelayFlag(0);
        replies->SetVolumeLimits({25, 125, 0, 150, 12, 160, 0, 100});
    }

    // Builds and starts the window.
    CZelvo_KRM_P8Dlg& Open() {
        dlg = std::make_unique<CZelvo_KRM_P8Dlg>(CZelvo_KRM_P8Dlg::Options{false, configPath()});
        EXPECT_TRUE(dlg->Create());
        dlg->show();
        QApplication::processEvents();
        return *dlg;
    }
    std::string configPath() const { return (dir / "config.ini").string(); }

    // The connect two seconds after start, driven to its end.
    void RunAutoConnect() {
        ScheduleDrive();
        events.Advance(kAutoConnectMs);
        events.DeliverPosted();  // WM_AUTO_CONNECT: the dialog runs modally in here
        EXPECT_TRUE(drove) << "the connect dialog never showed";
    }
    // Drives the connect dialog once it shows (the event loop that runs the
    // timer is the dialog's own).
    void ScheduleDrive() {
        QTimer::singleShot(0, [this] {
            if (!DriveConnectDialog() && ++waits < 1000) ScheduleDrive();
        });
    }
    bool DriveConnectDialog() {
        UartConnect* connect = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = dynamic_cast<UartConnect*>(w); c && c->isVisible()) connect = c;
        if (!connect) return false;
        drove = true;
        const ConnectMachine& m = connect->Machine();
        const Uart& uart = dlg->SetUpPage().m_uart;
        // A second connect dialog that opens inside this one runs its own
        // loop inside a tick below: counted and closed, so the drive goes on.
        QTimer nestedWatch;
        QObject::connect(&nestedWatch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = dynamic_cast<UartConnect*>(w); c && c != connect && c->isVisible()) {
                    ++nested;
                    c->EndDialog(plat::IDCANCEL);
                }
        });
        nestedWatch.start(0);
        for (int tick = 0; connect->isVisible() && tick < 5000; ++tick) {
            const bool looks = m.m_nDelay == 0 &&
                               (m.m_nStep == ConnectMachine::StepAwait ||
                                (m.m_nStep == ConnectMachine::StepHandshake && m.m_nRetry > 0));
            if (looks) {
                const auto deadline = std::chrono::steady_clock::now() + 1000ms;
                while (uart.m_bFrameReady.load() == 0 && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(1ms);
            }
            events.Advance(kConnectTickMs);
            readTicks = tick + 1;
            // The user presses Enter once the read has counted a given
            // number of replies.
            if (!enterAtReplies.empty() && m.m_readtype >= enterAtReplies.front() && connect->isVisible()) {
                enterAtReplies.erase(enterAtReplies.begin());
                QTest::keyClick(connect, Qt::Key_Return);
                ++entersPressed;
                openAfterEnter = openAfterEnter && connect->isVisible();
            }
            // The user presses Escape once the read has counted a given
            // number of replies.
            if (escapeAtReplies >= 0 && m.m_readtype >= escapeAtReplies && connect->isVisible()) {
                escapeAtReplies = -1;
                connectedAtEscape = IndicatorShows(true);
                QTest::keyClick(connect, Qt::Key_Escape);
            }
        }
        readtype = m.m_readtype;
        return true;
    }

    // What the window shows of the device: every page's settings and the
    // master volumes (as an export writes them), the limits and the group.
    struct Shown {
        std::string pages;
        VolLimits limits;
        std::optional<int> group;
    };
    static void ExpectSame(const Shown& got, const Shown& clean) {
        EXPECT_EQ(got.pages, clean.pages);
        EXPECT_EQ(got.limits, clean.limits);
        EXPECT_EQ(got.group, clean.group);
    }
    Shown WhatIsShown() {
        return {dlg->Shell().Presets().BuildExportText(), dlg->Shell().m_nVolLimit,
                dlg->Shell().Controls().ComboSel(IDC_MAIN_EFFECT_GROUP)};
    }
    // What a clean connect shows: a new window without settings, read by
    // its automatic connect.
    Shown CleanConnect() {
        dlg.reset();
        std::filesystem::remove(configPath());
        drove = false;
        waits = 0;
        enterAtReplies.clear();
        Open();
        RunAutoConnect();
        EXPECT_EQ(readtype, kReadBackReplies);
        return WhatIsShown();
    }

    // The indicator shows the connected (or not-connected) picture of the
    // window's language.
    bool IndicatorShows(bool on) {
        QWidget* indicator = dlg->GetDlgItem(IDC_MAIN_INDICATOR)->Widget();
        const QImage want = plat::LoadBitmap(IndicatorBitmap(dlg->Shell().m_nLanguage, on))
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        return !want.isNull() && indicator->grab().toImage().convertToFormat(QImage::Format_RGB32) == want;
    }

    // The frames the device received since the last call, up to a marker
    // (tests/ui/QueueMarker.h) written beside the program's port, on a
    // descriptor of the test's own: one terminal keeps its writes in order,
    // so everything the program wrote before has then arrived, also while
    // its port is closed. Markers are not returned.
    std::vector<sim::Frame> FramesUntilSideMarker() {
        const auto previous = QueueMarker(sideMarkers);
        const auto marker = QueueMarker(++sideMarkers);
        EXPECT_EQ(::write(sideDoor, marker.data(), marker.size()), ssize_t(marker.size()));
        const sim::Frame want(marker.begin(), marker.end());
        const sim::Frame before(previous.begin(), previous.end());
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            const std::vector<sim::Frame> got = device.Received();
            const auto at = std::find(got.begin(), got.end(), want);
            if (at != got.end()) {
                // From the previous marker on (the first call: from the start).
                auto from = std::find(std::make_reverse_iterator(at), got.rend(), before).base();
                std::vector<sim::Frame> since;
                for (; from != at; ++from)
                    if (!IsQueueMarker(*from)) since.push_back(*from);
                return since;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the side marker never reached the device";
                return {};
            }
            std::this_thread::sleep_for(1ms);
        }
    }
    // The user moves the Mic page's compressor threshold: a change the
    // page hands to the queue as a CMD_DRC frame for channel 0, 200 ms
    // later. Returns once the sender has handled it (its "[send]" line,
    // printed after the write, or "[unsent]" where no port took it), or at
    // once where the set-up page did not take it (the device is not shown
    // connected).
    void ChangeMicThreshold(const ScopedTraceCapture& trace) {
        dlg->TabStrip().SetCurSel(1);
        dlg->OnNotify(IDC_MAIN_TAB, plat::TCN_SELCHANGE);
        Page* mic = dlg->PageAt(1);
        ASSERT_NE(mic, nullptr);
        auto* bar = mic->GetDlgItemAs<plat::TrackBar>(IDC_DRC_THRESHOLD);
        ASSERT_NE(bar, nullptr);
        const int pos = bar->GetPos() == -20 ? -21 : -20;
        bar->SetPos(pos);
        mic->OnHScroll(plat::TB_THUMBTRACK, pos, bar);
        events.Advance(250);
        if (!dlg->SetUpPage().DeviceLive()) return;
        const std::string head = TraceHexBytes(std::vector<BYTE>{FRAME_HEAD, LEN_DRC, FRAME_WRITE, CMD_DRC, CH_MIC1});
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (trace.LinesStartingWith("[send]" + head).empty() && trace.LinesStartingWith("[unsent]" + head).empty()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the change was never sent";
            std::this_thread::sleep_for(1ms);
        }
    }
    // The frames the device receives while a page change is queued and
    // sent, after the connect's own traffic.
    std::vector<sim::Frame> FramesOfAPageChange() {
        ScopedTraceCapture trace;
        FramesUntilSideMarker();
        ChangeMicThreshold(trace);
        return FramesUntilSideMarker();
    }
    static bool IsMicThreshold(const sim::Frame& f) {
        return f.size() > FRAME_OFS_CHANNEL && f[FRAME_OFS_KIND] == FRAME_WRITE &&
               f[FRAME_OFS_CMD] == CMD_DRC && f[FRAME_OFS_CHANNEL] == CH_MIC1;
    }

    PageLogic& Logic(int tab) { return *dlg->Shell().Pages().Logic(tab); }
    BandModel& Bands(int tab) { return Logic(tab).Bands(); }
    int Pos(int tab, int id) { return Logic(tab).Host().SliderPos(id).value_or(-9999); }
    int MasterPos(int id) { return dlg->Shell().Controls().SliderPos(id).value_or(-9999); }

    plat::ManualEventService events;
    sim::DeviceSimulator device;
    std::shared_ptr<ItemReplies> replies = AnswerItemReads(device);
    std::filesystem::path dir;
    std::unique_ptr<CZelvo_KRM_P8Dlg> dlg;
    int readtype = 0;
    int readTicks = 0;
    int waits = 0;
    bool drove = false;
    int nested = 0;  // connect dialogs that opened inside the driven one
    std::vector<int> enterAtReplies;  // counts of replies at which Enter is pressed, ascending
    int entersPressed = 0;
    bool openAfterEnter = true;  // the dialog stayed open after every Enter
    int escapeAtReplies = -1;    // count of replies at which Escape is pressed; -1: never
    bool connectedAtEscape = false;  // the indicator showed connected when Escape was pressed
    int sideDoor = -1;           // the test's own descriptor on the device's terminal
    int sideMarkers = 0;         // side markers written so far
};

TEST_F(ConnectEndToEnd, EveryPageShowsTheDevicesValuesAfterTheConnect) {
    SetDeviceState();
    g_nDelayFlag = 1;  // a stale flag of an earlier run: the device's 0 replaces it
    Open();
    RunAutoConnect();
    ASSERT_EQ(readtype, kReadBackReplies) << "after " << readTicks << " ticks";
    EXPECT_EQ(dlg->Shell().Replies().m_nLastConnectResult, plat::IDOK);
    EXPECT_TRUE(dlg->Shell().IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_EQ(dlg->SetUpPage().m_uart.m_bKrm.load(), 0);

    // Master sliders, their labels and ranges, the limits and config.ini.
    EXPECT_EQ(MasterPos(IDC_MAIN_MUSIC_LEVEL), 40);
    EXPECT_EQ(MasterPos(IDC_MAIN_MIC1_LEVEL), 48);
    EXPECT_EQ(MasterPos(IDC_MAIN_MIC2_LEVEL), 24);
    EXPECT_EQ(MasterPos(IDC_MAIN_EFFECT_LEVEL), 20);
    EXPECT_EQ(MasterPos(IDC_MAIN_DIRECT_LEVEL), 30);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_MAIN_MIC1_LEVEL_VALUE), "48");
    EXPECT_EQ(dlg->Shell().m_nVolLimit, (VolLimits{10, 50, 0, 60, 5, 64, 0, 40}));
    EXPECT_EQ(dlg->Shell().Controls().SliderRange(IDC_MAIN_MUSIC_LEVEL), (std::pair{0, 50}));
    EXPECT_EQ(dlg->Shell().Controls().SliderRange(IDC_MAIN_DIRECT_LEVEL), (std::pair{0, 40}));
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "musicstartvol", -1, configPath()), 10);
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "direndvol", -1, configPath()), 40);
    EXPECT_EQ(dlg->Shell().Controls().ComboSel(IDC_MAIN_EFFECT_GROUP), 4);
    EXPECT_EQ(g_nDelayFlag.load(), 0);

    // Music.
    EXPECT_FLOAT_EQ(Bands(0).m_fGain[3], 4.5f);
    EXPECT_EQ(Bands(0).m_nFreq[3], 1200);
    EXPECT_FLOAT_EQ(Bands(0).m_fQ[3], 2.0f);
    EXPECT_EQ(Bands(0).m_nType[3], 2);  // low shelf
    EXPECT_EQ(Pos(0, IDC_DRC_ATTACK), 200);
    EXPECT_EQ(Pos(0, IDC_DRC_THRESHOLD), -20);
    EXPECT_EQ(Pos(0, IDC_DRC_RATIO), 4);
    EXPECT_EQ(Pos(0, IDC_GATE_HOLD), 300);
    EXPECT_EQ(Pos(0, IDC_GATE_START), -40);
    EXPECT_EQ(Pos(0, IDC_GATE_END), -30);
    EXPECT_EQ(Pos(0, IDC_ENERGY), 120);
    EXPECT_EQ(Bands(0).m_bVocOn, 1);
    EXPECT_EQ(Bands(0).m_nVocVal, 5);
    // Mic and Mic 2.
    EXPECT_FLOAT_EQ(Bands(1).m_fGain[5], -3.0f);
    EXPECT_EQ(Pos(1, IDC_DRC_RELEASE), 60);
    EXPECT_EQ(Pos(1, IDC_GATE_START), -70);
    EXPECT_EQ(Pos(1, IDC_ENERGY), 80);
    EXPECT_FLOAT_EQ(Bands(2).m_fGain[12], 8.0f);
    EXPECT_EQ(Bands(2).m_nType[12], 3);  // high shelf
    EXPECT_EQ(Pos(2, IDC_DRC_KNEE), 8);
    EXPECT_EQ(Pos(2, IDC_GATE_HOLD), 800);
    for (const int tab : {1, 2}) {
        EXPECT_EQ(dynamic_cast<MicLogic&>(Logic(tab)).FbcSelection(), 2) << tab;
        EXPECT_EQ(Bands(tab).m_bFbcInvalid, 0);
    }
    // Effect.
    EXPECT_EQ(Pos(3, IDC_EFFECT_DAMP), 20);
    EXPECT_EQ(Pos(3, IDC_EFFECT_ROOM_SIZE), 60);
    EXPECT_EQ(Pos(3, IDC_EFFECT_ECHO_DELAY), 250);
    EXPECT_EQ(Pos(3, IDC_EFFECT_RIGHT_ECHO_PREDELAY), 10);
    EXPECT_EQ(Pos(3, IDC_EFFECT_RIGHT_ECHO_DELAY), -10);
    EXPECT_EQ(Pos(3, IDC_EFFECT_ECHO_WET), 50);
    EXPECT_EQ(Pos(3, IDC_EFFECT_REVERB_PREDELAY), 30);
    EXPECT_EQ(Pos(3, IDC_EFFECT_ECHO_VOLUME), 85);
    EXPECT_EQ(Pos(3, IDC_EFFECT_REVERB_VOLUME), 75);
    EXPECT_EQ(Pos(3, IDC_EFFECT_ECHO_HP), 100);
    EXPECT_EQ(Pos(3, IDC_EFFECT_REVERB_LP), 9000);
    EXPECT_FLOAT_EQ(Bands(3).m_fGain[2], 2.0f);
    EXPECT_EQ(Bands(3).m_nFreq[2], 1500);
    EXPECT_EQ(Bands(3).m_nRevFreq[1], 300);
    EXPECT_EQ(Bands(3).m_nRevType[1], 6);
    EXPECT_EQ(g_nEchoDelay.load(), 250);
    // Outputs.
    EXPECT_FLOAT_EQ(Bands(4).m_fGain[10], 6.0f);
    EXPECT_EQ(Bands(4).m_nHpFamily, 2);
    EXPECT_EQ(Bands(4).m_nHpSlope, 2);
    EXPECT_EQ(Bands(4).m_nLpFamily, 1);
    EXPECT_EQ(Bands(4).m_nLpSlope, 2);
    EXPECT_EQ(Bands(4).m_bEnergyOn, 1);
    EXPECT_EQ(dynamic_cast<OutLogic&>(Logic(4)).m_bMute, 1);
    EXPECT_EQ(g_nMainLeftDelay.load(), 100);
    EXPECT_FLOAT_EQ(Bands(5).m_fGain[20], -10.0f);
    EXPECT_EQ(Bands(5).m_nLpSlope, 8);
    EXPECT_EQ(dynamic_cast<OutLogic&>(Logic(5)).m_bMute, 0);
    EXPECT_EQ(g_nMainRightDelay.load(), 150);
    EXPECT_FLOAT_EQ(Bands(6).m_fGain[2], -2.0f);
    EXPECT_EQ(Bands(6).m_nEnergyTime, 300);
    EXPECT_EQ(Bands(6).m_nHpSlope, 2);
    EXPECT_EQ(dynamic_cast<OutLogic&>(Logic(6)).m_bMute, 1);
    EXPECT_EQ(g_nBassDelay.load(), 50);

    // The record file: 181 replies, seven of them on channel 6 with a second
    // record, fewer than 8192 bytes: padded, with the count at 8160.
    std::ifstream in(dir / "para0.bin", std::ios::binary);
    const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 8192u);
    const std::uint32_t n = bytes[8160] | bytes[8161] << 8 | bytes[8162] << 16 | bytes[8163] << 24;
    EXPECT_EQ(n % 32, 0u);
    EXPECT_GE(n, 181u * 32);
    EXPECT_EQ(bytes[0], 0x70);  // the first reply, CMD_ITEM_70
    std::size_t channel7 = 0;
    for (std::size_t k = 0; k < n / 32; ++k) channel7 += bytes[32 * k + 1] == CH_MUSIC2 ? 1 : 0;
    EXPECT_EQ(n / 32, 181u + channel7);
}

// The requests of item 0x0070 (the first of a read-back) the device received.
long FirstItemRequests(const std::vector<sim::Frame>& frames) {
    return std::count_if(frames.begin(), frames.end(), [](const sim::Frame& f) {
        return f.size() >= 5 && f[FRAME_OFS_KIND] == FRAME_READ && f[FRAME_OFS_CMD] == CMD_ITEM_70 &&
               f[FRAME_OFS_CHANNEL] == 0;
    });
}

// The user picks Connect 0.3 s after start: the read-back runs inside the
// menu command, past the time of the automatic connect, is the only one,
// and leaves every page as a clean connect does.
TEST_F(ConnectEndToEnd, AConnectFromTheMenuBeforeTheAutomaticOneReadsTheDeviceOnce) {
    SetDeviceState();
    Open();
    events.Advance(300);
    ScheduleDrive();
    ASSERT_TRUE(dlg->TriggerMenuCommand(ID_MENU_CONNECT));  // the dialog runs modally in here
    ASSERT_TRUE(drove);
    EXPECT_EQ(readtype, kReadBackReplies);
    EXPECT_EQ(nested, 0);
    events.Advance(kAutoConnectMs);  // nothing of the automatic connect is left
    events.DeliverPosted();
    EXPECT_EQ(dlg->Shell().Replies().m_nConnects, 1);
    EXPECT_FALSE(dlg->Shell().IsTimerArmed(IDT_AUTO_CONNECT));
    EXPECT_EQ(FirstItemRequests(device.Received()), 1);
    const Shown early = WhatIsShown();
    ExpectSame(early, CleanConnect());
}

// The connect dialog has no buttons: Enter pressed while it reads, before
// the first reply and again at 48 of the 181, ends nothing. The read runs
// to its end, and the window then shows what a clean connect shows.
TEST_F(ConnectEndToEnd, EnterDuringTheReadChangesNothing) {
    SetDeviceState();
    Open();
    enterAtReplies = {0, 48};
    RunAutoConnect();
    EXPECT_EQ(entersPressed, 2);
    EXPECT_TRUE(openAfterEnter);
    ASSERT_EQ(readtype, kReadBackReplies) << "after " << readTicks << " ticks";
    EXPECT_EQ(dlg->Shell().Replies().m_nLastConnectResult, plat::IDOK);
    const Shown withEnter = WhatIsShown();
    ExpectSame(withEnter, CleanConnect());
}

// Escape while the dialog reads, at 48 of the 181 replies: the connect ends
// cancelled, and the indicator, connected since the handshake, shows not
// connected again; the link is back in text mode. Such a cancel ends the
// link: no keep-alive, the port closed, so a page change afterwards reaches
// the device no more (it is dropped at the closed port). A menu connect over
// a live link, cancelled once the device had answered, leaves that link as
// it was: connected, supervised, and the change reaches the device. Escape
// once the last reply is counted (the dialog would end at the next tick)
// changes nothing: the read is complete, connected and supervised.
TEST_F(ConnectEndToEnd, EscapeDuringTheReadShowsNotConnected) {
    const auto menuConnect = [this] {
        ScheduleDrive();
        EXPECT_TRUE(dlg->TriggerMenuCommand(ID_MENU_CONNECT));  // the dialog runs modally in here
    };
    // A complete automatic connect, then a menu connect with Escape at `at`
    // replies; `lost`: the keep-alive shows the device gone in between.
    const auto afterComplete = [&](int at, bool lost) {
        return [&, at, lost] {
            escapeAtReplies = -1;
            RunAutoConnect();
            ASSERT_EQ(readtype, kReadBackReplies);
            ASSERT_TRUE(dlg->Shell().IsTimerArmed(IDT_KEEP_ALIVE));
            if (lost) dlg->Shell().SetConnectIndicator(0);
            escapeAtReplies = at;
            drove = false;
            waits = 0;
            menuConnect();
        };
    };
    const struct {
        const char* how;
        int escapeAt;  // replies counted when Escape is pressed
        std::function<void()> connect;
        bool complete;   // the read ends as complete (IDOK)
        bool keepAlive;  // connected, armed after the connect, and the port still open
    } cases[] = {
        {"automatic connect", 48, [this] { RunAutoConnect(); }, false, false},
        {"menu connect before the automatic one", 48,
         [&] {
             events.Advance(300);
             menuConnect();
         },
         false, false},
        {"menu connect over a live link", 48, afterComplete(48, false), false, true},
        {"menu connect over a live link, Escape before the device answered", 0, afterComplete(0, false),
         false, false},
        {"menu connect over a keep-alive that had lost the device", 48, afterComplete(48, true), false,
         false},
        {"automatic connect, Escape once the last reply is counted", kReadBackReplies,
         [this] { RunAutoConnect(); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        dlg.reset();
        std::filesystem::remove(configPath());
        drove = false;
        waits = 0;
        escapeAtReplies = c.escapeAt;
        connectedAtEscape = false;
        Open();
        c.connect();
        ASSERT_TRUE(drove) << "the connect dialog never showed";
        EXPECT_TRUE(connectedAtEscape);
        EXPECT_EQ(escapeAtReplies, -1) << "Escape was pressed";
        if (c.complete) {
            EXPECT_EQ(readtype, kReadBackReplies);
        } else {
            EXPECT_GE(readtype, c.escapeAt);
            EXPECT_LT(readtype, kReadBackReplies);
        }
        EXPECT_EQ(dlg->Shell().Replies().m_nLastConnectResult, c.complete ? plat::IDOK : plat::IDCANCEL);
        EXPECT_TRUE(IndicatorShows(c.keepAlive));
        EXPECT_EQ(dlg->Shell().Link().m_bConnected, c.keepAlive ? 1 : 0);
        EXPECT_EQ(g_bConnected.load(), c.keepAlive ? 1 : 0);
        EXPECT_EQ(dlg->Shell().IsTimerArmed(IDT_KEEP_ALIVE), c.keepAlive);
        EXPECT_EQ(dlg->SetUpPage().m_uart.m_bKrm.load(), 0);
        EXPECT_EQ(dlg->SetUpPage().m_uart.IsOpen(), c.keepAlive);

        const std::vector<sim::Frame> after = FramesOfAPageChange();
        if (c.keepAlive) {
            EXPECT_EQ(std::count_if(after.begin(), after.end(), IsMicThreshold), 1);
        } else {
            EXPECT_TRUE(after.empty()) << after.size() << " frames reached the device";
            EXPECT_EQ(std::count_if(after.begin(), after.end(), IsMicThreshold), 0);
        }
    }
}

// The device falls silent after 100 of the 181 replies of the automatic
// connect: the read ends cancelled and shows not connected. The device had
// answered, so the link stays watched (keep-alive armed, port open, for the
// device to be read again when it answers); a page change made meanwhile
// never reaches it.
TEST_F(ConnectEndToEnd, AReadThatFellSilentIsWatchedAndCarriesNoChange) {
    replies->SilentAfter(100);
    Open();
    RunAutoConnect();
    EXPECT_EQ(readtype, 100);
    EXPECT_EQ(dlg->Shell().Replies().m_nLastConnectResult, plat::IDCANCEL);
    EXPECT_TRUE(IndicatorShows(false));
    EXPECT_TRUE(dlg->Shell().IsTimerArmed(IDT_KEEP_ALIVE));
    EXPECT_TRUE(dlg->SetUpPage().m_uart.IsOpen());
    const std::vector<sim::Frame> after = FramesOfAPageChange();
    EXPECT_TRUE(after.empty()) << after.size() << " frames reached the device";
}

TEST_F(ConnectEndToEnd, MasterSlidersStandAtTheDevicesLevelsWhenTheSettingsFileBoundedThemLower) {
    // The volume items come before the limits item: each level first meets
    // the settings file's narrower range, then the device's limits widen it.
    std::ofstream(configPath()) << "[Config]\nmusicendvol=31\nmicendvol=20\neffectendvol=10\ndirendvol=5\n";
    SetDeviceState();
    Open();
    RunAutoConnect();
    ASSERT_EQ(readtype, kReadBackReplies) << "after " << readTicks << " ticks";
    const struct {
        int slider, label, pos;
    } masters[] = {
        {IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MUSIC_LEVEL_VALUE, 40},
        {IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC1_LEVEL_VALUE, 48},
        {IDC_MAIN_MIC2_LEVEL, IDC_MAIN_MIC2_LEVEL_VALUE, 24},
        {IDC_MAIN_EFFECT_LEVEL, IDC_MAIN_EFFECT_LEVEL_VALUE, 20},
        {IDC_MAIN_DIRECT_LEVEL, IDC_MAIN_DIRECT_LEVEL_VALUE, 30},
    };
    for (const auto& m : masters) {
        EXPECT_EQ(MasterPos(m.slider), m.pos) << m.slider;
        EXPECT_EQ(dlg->GetDlgItemText(m.label), std::to_string(m.pos)) << m.slider;
    }
}

}  // namespace
