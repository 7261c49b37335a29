#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <thread>

#include "platform/PreciseSleep.h"

namespace {

// The slack is the calling thread's own: the thread that asks gets the
// smallest, the others keep theirs.
TEST(PreciseSleep, OnlyTheAskingThreadGetsTheSmallestSlack) {
    const int before = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    int inside = -1;
    bool ok = false;
    std::thread([&] {
        ok = plat::UsePreciseSleeps();
        inside = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    }).join();
    ASSERT_TRUE(ok);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), before);
}

}  // namespace
