// The program's event service on the Qt event loop: one-shot timers that
// their handler re-arms, repeating timers killed from their own handler,
// intervals beyond the event loop's range, and messages posted from other
// threads or to a forgotten target.
#include <gtest/gtest.h>

#include <QTest>
#include <climits>
#include <functional>
#include <thread>
#include <vector>

#include "platform/QtEventService.h"
#include "platform/WinDefs.h"

namespace {

// Records each timer id and each message's wParam in arrival order; onTimer lets a test act from
// inside the timer handler, after the id has been recorded.
struct Recorder : plat::TimerTarget, plat::MessageTarget {
    std::vector<plat::TimerId> timers;
    std::vector<plat::WParam> messages;
    std::function<void(plat::TimerId)> onTimer;
    void OnTimer(plat::TimerId id) override {
        timers.push_back(id);
        if (onTimer) onTimer(id);
    }
    plat::LResult OnMessage(unsigned, plat::WParam w, plat::LParam) override {
        messages.push_back(w);
        return 0;
    }
};

class QtEvents : public ::testing::Test {
protected:
    plat::QtEventService events;
    Recorder r;
    // Each test registers the fixture's service with plat::SetEvents and passes nullptr again in
    // TearDown, before the service member is destroyed.
    void SetUp() override { plat::SetEvents(&events); }
    void TearDown() override { plat::SetEvents(nullptr); }
};

TEST_F(QtEvents, OneShotIsGoneBeforeItsHandlerSoTheHandlerMayRearmIt) {
    // Checks that the one-shot is already disarmed while its handler runs, then re-arms it while
    // fewer than three firings are recorded: after the first and second firing it is re-armed,
    // after the third it is not, so exactly three arrive.
    r.onTimer = [&](plat::TimerId id) {
        EXPECT_FALSE(events.IsTimerArmed(&r, id));
        if (r.timers.size() < 3) events.SetTimer(&r, id, 1, false);
    };
    events.SetTimer(&r, 0x467, 1, false);
    EXPECT_TRUE(events.IsTimerArmed(&r, 0x467));
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.timers.size() == 3; }, 5000));
    EXPECT_FALSE(events.IsTimerArmed(&r, 0x467));
}

TEST_F(QtEvents, RepeatingTimerKilledFromItsHandlerStops) {
    // Kills the repeating timer from inside its third call.
    r.onTimer = [&](plat::TimerId id) {
        if (r.timers.size() == 3) events.KillTimer(&r, id);
    };
    events.SetTimer(&r, 101, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.timers.size() >= 3; }, 5000));
    // Waits another 20 ms so that any further 1 ms ticks would show up in the list; exactly three
    // entries prove the kill took effect.
    QTest::qWait(20);
    EXPECT_EQ(r.timers, (std::vector<plat::TimerId>{101, 101, 101}));
    EXPECT_FALSE(events.IsTimerArmed(&r, 101));
}

TEST_F(QtEvents, IntervalBeyondTheEventLoopsRangeStaysArmedAndQuiet) {
    // Static because the lambda must not capture anything to convert to the QtMessageHandler
    // function pointer.
    static int warnings = 0;
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type != QtDebugMsg && type != QtInfoMsg) ++warnings;
        });
    // Both intervals exceed INT_MAX, the largest millisecond interval that fits Qt's int-based
    // timers.
    events.SetTimer(&r, 7, UINT_MAX, false);
    events.SetTimer(&r, 8, static_cast<unsigned>(INT_MAX) + 1u);
    QTest::qWait(10);
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0) << "the event loop refused the interval: the timer would never fire";
    EXPECT_TRUE(events.IsTimerArmed(&r, 7));
    EXPECT_TRUE(r.timers.empty());
    // Removes both timers 7 and 8 of the target at once.
    events.KillAllTimers(&r);
    EXPECT_FALSE(events.IsTimerArmed(&r, 8));
}

TEST_F(QtEvents, PostedMessagesArriveInOrderFromAnyThreadUnlessTheTargetIsForgotten) {
    std::thread poster([&] {
        for (plat::WParam i = 0; i < 200; ++i) events.PostMessage(&r, plat::WM_USER, i, 0);
    });
    // All 200 posts are finished before the check, so an empty list shows that delivery waits for
    // the event loop that qWaitFor runs.
    poster.join();
    EXPECT_TRUE(r.messages.empty()) << "posting never calls the target at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.messages.size() == 200; }, 5000));
    for (plat::WParam i = 0; i < r.messages.size(); ++i) ASSERT_EQ(r.messages[i], i);

    r.messages.clear();
    events.PostMessage(&r, plat::WM_USER, 1, 0);
    // Message 1 is posted before ForgetTarget and must be dropped; message 2 is posted after it
    // and must arrive.
    events.ForgetTarget(&r);
    events.PostMessage(&r, plat::WM_USER, 2, 0);  // a new target at the same address
    EXPECT_TRUE(QTest::qWaitFor([&] { return !r.messages.empty(); }, 5000));
    // Gives a late delivery of message 1 time to show up before the list is compared.
    QTest::qWait(10);
    EXPECT_EQ(r.messages, (std::vector<plat::WParam>{2}));
}

}  // namespace
