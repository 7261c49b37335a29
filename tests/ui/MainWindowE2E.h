// End-to-end fixture: the real main window, offscreen, on the program's own
// timer service (Qt's clock), talking over a pseudo-terminal mapped as COM1
// to the device simulator, which answers the connect's item reads and
// records every frame it receives.
//
//   class MyE2E : public MainWindowE2E {};
//   TEST_F(MyE2E, Something) {
//       ASSERT_TRUE(WaitConnected());               // the automatic connect
//       ClickTab(1);
//       DragSlider(PageControl(1, 1080), 40);       // a page slider, synthetic mouse
//       ASSERT_TRUE(WaitForFrame([](const sim::Frame& f) { return f[3] == 0x29; }));
//   }
//
// Time passes only while a helper runs the event loop (RunFor, RunUntil,
// the Wait* helpers); a modal dialog the window opens (the connect, a wait)
// runs its own loop inside them; the wait dialog's ten seconds can run on a
// faster clock with tests/ui/FastWaitEvents.h (app_groups_e2e_test.cpp
// installs it). Everything here runs on the GUI thread;
// the simulator answers on its own thread.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplyDispatcher.h"
#include "app/Zelvo_KRM_P8Dlg.h"
#include "platform/QtEventService.h"
#include "platform/TrackBarGeometry.h"
#include "tools/sim/DeviceSimulator.h"
#include "tools/sim/ItemReplies.h"

class MainWindowE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        configPath = (m_dir / "config.ini").string();
        items = AnswerItemReads(device, [this](const std::vector<std::uint8_t>&) {
            std::int64_t none = -1;
            m_firstFrameNs.compare_exchange_strong(none, NowNs());
        });
        ASSERT_TRUE(device.Start());
        ::setenv("KARAOKE_COM_PORTS", device.SlavePath().c_str(), 1);
        plat::SetEvents(&events);
        if (startWindow) OpenWindow();
    }
    void TearDown() override {
        window.reset();
        plat::SetEvents(nullptr);
        ::unsetenv("KARAOKE_COM_PORTS");
        device.Stop();
        std::filesystem::remove_all(m_dir);
    }

    // Builds, starts and shows the main window (SetUp does it unless a
    // derived fixture clears startWindow to write settings first).
    void OpenWindow() {
        window = std::make_unique<CZelvo_KRM_P8Dlg>(CZelvo_KRM_P8Dlg::Options{false, configPath, linkPort});
        ASSERT_TRUE(window->Create());
        window->show();
        m_clock.start();
        m_startNs = NowNs();
        m_firstFrameNs = -1;
        QApplication::processEvents();
    }
    CZelvo_KRM_P8Dlg& Window() { return *window; }
    MainShell& Shell() { return window->Shell(); }
    // Milliseconds since the window started.
    qint64 SinceStart() const { return m_clock.elapsed(); }
    // Milliseconds from the window's start to the first frame the device
    // received (taken on the simulator's thread, so also while a modal
    // dialog runs); -1 before any.
    std::int64_t FirstFrameAfterStart() const {
        const std::int64_t at = m_firstFrameNs.load();
        return at < 0 ? -1 : (at - m_startNs.load()) / 1000000;
    }

    // --- time ----------------------------------------------------------------------
    // Runs the event loop for `ms`.
    void RunFor(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Runs the event loop until `done` holds (true) or `timeout` passes (false).
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > timeout.count()) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Until `count` connects have ended (the first one runs 2 s after start).
    bool WaitConnects(int count = 1, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        return RunUntil([&] { return Shell().Replies().m_nConnects >= count; }, timeout);
    }
    // Until the first connect has ended with OK.
    bool WaitConnected(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        return WaitConnects(1, timeout) && Shell().Replies().m_nLastConnectResult == plat::IDOK;
    }

    // --- controls ------------------------------------------------------------------
    // Control `id` of the main window, or of the page of tab `tab`.
    QWidget* MainControl(int id) {
        plat::Control* ctl = window->GetDlgItem(id);
        return ctl ? ctl->Widget() : nullptr;
    }
    QWidget* PageControl(int tab, int id) {
        Page* page = window->PageAt(tab);
        plat::Control* ctl = page ? page->GetDlgItem(id) : nullptr;
        return ctl ? ctl->Widget() : nullptr;
    }
    // A left click at the middle of `w` (or at `at`), with `modifiers` held.
    void Click(QWidget* w, Qt::KeyboardModifiers modifiers = {}, QPoint at = {}) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, modifiers, at.isNull() ? w->rect().center() : at);
        QApplication::processEvents();
    }
    // Picks tab `tab` with the mouse.
    void ClickTab(int tab) {
        plat::Rect item;
        ASSERT_TRUE(window->TabStrip().GetItemRect(tab, item));
        Click(&window->TabStrip(), {}, QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
    }
    // Drags the thumb of trackbar `w` to position `pos` with the mouse.
    void DragSlider(QWidget* w, int pos) {
        auto* bar = dynamic_cast<plat::TrackBar*>(w);
        ASSERT_NE(bar, nullptr);
        const plat::Rect thumb = bar->GetThumbRect();
        const QPoint from((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        const plat::TrackBarState target{bar->GetClientRect(), bar->IsVertical(), bar->GetRangeMin(),
                                         bar->GetRangeMax(), pos};
        QPoint to = from;
        if (bar->IsVertical()) to.setY(plat::TrackBarCoordOfPos(target, pos));
        else to.setX(plat::TrackBarCoordOfPos(target, pos));
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }
    // A key typed into `w` (Enter, Escape, arrows, ...).
    void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, modifiers);
        QApplication::processEvents();
    }
    // Replaces the text of edit `w` as typed, then Enter.
    void TypeAndEnter(QWidget* w, const QString& text) {
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QTest::keySequence(w, QKeySequence::SelectAll);
        QTest::keyClicks(w, text);
        Key(w, Qt::Key_Return);
    }

    // --- the device ----------------------------------------------------------------
    std::vector<sim::Frame> Received() const { return device.Received(); }
    // Runs the event loop until the device has received a frame for which
    // `match` holds (true), or `timeout` passes.
    bool WaitForFrame(const std::function<bool(const sim::Frame&)>& match,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return RunUntil(
            [&] {
                for (const sim::Frame& f : device.Received())
                    if (match(f)) return true;
                return false;
            },
            timeout);
    }

    sim::DeviceSimulator device;
    std::shared_ptr<ItemReplies> items;  // the device's state and its answers
    plat::QtEventService events;
    std::string configPath;
    bool startWindow = true;
    // The window's link port for the keep-alive (its Uart when empty).
    std::function<std::unique_ptr<ILinkPort>(Uart&)> linkPort;
    std::unique_ptr<CZelvo_KRM_P8Dlg> window;

private:
    static std::int64_t NowNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::filesystem::path m_dir;
    QElapsedTimer m_clock;
    std::atomic<std::int64_t> m_startNs{0};
    std::atomic<std::int64_t> m_firstFrameNs{-1};
};
