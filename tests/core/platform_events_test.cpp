/*
 * Exercises the manual event service, whose clock moves only when Advance is called: timers armed
 * with SetTimer fire during Advance in due-time order, and messages either run at once
 * (SendMessage) or wait in a queue for Advance or DeliverPosted. Each test records the calls its
 * Recorder gets, with the service's time, and compares the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventService.h"

namespace {

// OnTimer reads the time through `service`, so `service` must be set before any timer fires; SetUp
// does that for `r`.
struct Recorder : plat::TimerTarget, plat::MessageTarget {
    plat::ManualEventService* service = nullptr;
    std::vector<std::string> log;
    std::function<void(plat::TimerId)> onTimer;
    void OnTimer(plat::TimerId id) override {
        log.push_back("t" + std::to_string(id) + "@" + std::to_string(service->NowMs()));
        if (onTimer) onTimer(id);
    }
    plat::LResult OnMessage(unsigned msg, plat::WParam w, plat::LParam l) override {
        log.push_back("m" + std::to_string(msg) + ":" + std::to_string(w) + ":" + std::to_string(l));
        // Handing back w + l lets a test see SendMessage return the handler's result: 3 + 4 gives
        // 7.
        return static_cast<plat::LResult>(w + l);
    }
};

class ManualEvents : public ::testing::Test {
protected:
    plat::ManualEventService events;
    Recorder r;
    void SetUp() override { r.service = &events; }
};

TEST_F(ManualEvents, RearmReplacesAndLastChangeWins) {
    events.SetTimer(&r, 7, 200, false);
    events.Advance(150);
    // Armed at 0 for 200, then re-armed at 150, it falls due at 350, not 200.
    events.SetTimer(&r, 7, 200, false);  // re-armed: counts from 150 now
    events.Advance(199);
    EXPECT_TRUE(r.log.empty());
    events.Advance(1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"t7@350"}));
    events.Advance(1000);
    EXPECT_EQ(r.log.size(), 1u) << "one-shot fires once";
}

TEST_F(ManualEvents, RepeatingFiresUntilKilledAndOrderIsDueThenArming) {
    events.SetTimer(&r, 1, 50);
    events.SetTimer(&r, 2, 100, false);
    events.SetTimer(&r, 3, 100, false);
    r.onTimer = [&](plat::TimerId id) {
        if (id == 1 && events.NowMs() == 150) events.KillTimer(&r, 1);
    };
    events.Advance(400);
    // At 100, timer 1 is due first and runs first; timers 2 and 3 share that due time and keep
    // their arming order.
    EXPECT_EQ(r.log, (std::vector<std::string>{"t1@50", "t1@100", "t2@100", "t3@100", "t1@150"}));
    EXPECT_EQ(events.PendingTimers(), 0u);
    events.KillTimer(&r, 99);  // unknown: harmless
}

TEST_F(ManualEvents, SendIsSynchronousPostIsQueued) {
    EXPECT_EQ(events.SendMessage(&r, 0x467, 3, 4), 7);
    events.PostMessage(&r, 0x400, 1, 2);
    EXPECT_EQ(r.log.size(), 1u);
    events.Advance(0);
    EXPECT_EQ(r.log, (std::vector<std::string>{"m1127:3:4", "m1024:1:2"}));
    events.PostMessage(&r, 0x401, 0, 0);
    // The posted 0x401 is dropped with its target, so DeliverPosted adds nothing.
    events.ForgetTarget(&r);
    events.DeliverPosted();
    EXPECT_EQ(r.log.size(), 2u);
}

TEST_F(ManualEvents, KillAllTimersOfOneTarget) {
    Recorder other;
    other.service = &events;
    events.SetTimer(&r, 1, 10);
    events.SetTimer(&other, 1, 10, false);
    events.KillAllTimers(&r);
    EXPECT_FALSE(events.IsTimerArmed(&r, 1));
    EXPECT_TRUE(events.IsTimerArmed(&other, 1));
    events.Advance(10);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(other.log.size(), 1u);
}

TEST_F(ManualEvents, ZeroPeriodTimerRearmedFromItsHandlerStillLetsTimePass) {
    r.onTimer = [&](plat::TimerId id) { events.SetTimer(&r, id, 0, false); };
    events.SetTimer(&r, 5, 0, false);
    events.Advance(3);
    // A zero period still waits one millisecond, so re-arming in the handler fires once per
    // millisecond instead of looping within one tick.
    EXPECT_EQ(r.log, (std::vector<std::string>{"t5@1", "t5@2", "t5@3"}));
}

}  // namespace
