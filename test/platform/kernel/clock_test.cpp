// The idle rest of polling loops under the virtual clock.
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

}  // namespace
