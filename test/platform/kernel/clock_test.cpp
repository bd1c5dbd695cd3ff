// The idle rest of polling loops, under the virtual clock and in real time,
// and when an empty poll waits.
#include <gtest/gtest.h>

#include "platform/kernel/clock.h"

namespace {

using namespace win;

// A source that falls due at once and counts its steps.
struct due_source : clock::source {
    std::optional<DWORD> next_due() override { return clock::now(); }
    void step(DWORD) override { ++steps; }
    int steps = 0;
};

TEST(idle_rest, UnderTheVirtualClockMovesNoTimeAndStepsNothing) {
    clock::use_virtual(true);
    due_source due;
    clock::add_source(&due);
    DWORD before = clock::now();
    for (int i = 0; i < 3; ++i) idle_rest();
    EXPECT_EQ(clock::now(), before);
    EXPECT_EQ(due.steps, 0);  // a loop that does not pump serves no timer
    clock::remove_source(&due);
    clock::use_virtual(false);
}

// A timer that fell due long ago and that nobody serves.
struct overdue_source : clock::source {
    std::optional<DWORD> next_due() override { return due; }
    void step(DWORD) override {}
    DWORD due = clock::now() - 1000;
};

TEST(idle_rest, InRealTimeSleepsEvenWithATimerOverdue) {
    clock::use_virtual(false);
    overdue_source overdue;
    clock::add_source(&overdue);
    DWORD before = get_tick_count();
    idle_rest(20);
    EXPECT_GE(get_tick_count() - before, 10u);  // it slept: a loop of rests does not spin
    clock::remove_source(&overdue);
}

TEST(poll_found_nothing, WaitsOnlyWhenNothingHappenedSinceTheLastEmptyPoll) {
    clock::poll_found_nothing();
    EXPECT_TRUE(clock::poll_found_nothing());  // a loop of empty polls sleeps
    clock::note_activity();
    EXPECT_FALSE(clock::poll_found_nothing());  // the first empty poll after something does not
    EXPECT_TRUE(clock::poll_found_nothing());
    idle_rest();
    EXPECT_FALSE(clock::poll_found_nothing());  // nor the first after a rest
}

}  // namespace
