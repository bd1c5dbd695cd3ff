// The layer's real-time wait on real descriptors (a pipe standing for a
// port's line): what ends it, what it takes, what it stops watching.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/real_wait.h"
#include "test/platform/kernel/watched_pipe.h"

namespace {

using namespace win;
using kernel_test::watched_pipe;

constexpr DWORD long_bound_ms = 20000;

TEST(real_wait, AByteOnAWatchedDescriptorEndsTheWaitAndIsTaken) {
    watched_pipe line;
    std::thread far_end([&line] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        line.send("x");
    });
    DWORD before = clock::now();
    real_wait::block(long_bound_ms);
    far_end.join();
    EXPECT_LT(clock::now() - before, long_bound_ms);  // the byte ended it, not the bound
    EXPECT_EQ(line.taken, "x");
}

TEST(real_wait, AHungUpLineGivesWhatItHeldOnceAndIsWatchedNoMore) {
    watched_pipe line;
    line.send("end");
    line.close_write_end();
    real_wait::block(long_bound_ms);
    EXPECT_EQ(line.taken, "end");
    EXPECT_EQ(line.takes, 1);
    real_wait::block(1);  // would see the hang-up again at once if still watched
    EXPECT_EQ(line.takes, 1);
}

TEST(real_wait, ABackendBlocksInItsOwnLoopOnTheWatchedDescriptors) {
    watched_pipe line;
    line.send("ab");
    std::vector<int> given;
    DWORD given_ms = 0;
    real_wait::set_blocker([&](std::span<const int> fds, DWORD max_ms) {
        given.assign(fds.begin(), fds.end());
        given_ms = max_ms;
        return true;  // woken by a descriptor
    });
    real_wait::block(7);
    real_wait::set_blocker(nullptr);
    EXPECT_EQ(given, std::vector<int>{line.fd()});
    EXPECT_EQ(given_ms, 7u);
    EXPECT_EQ(line.taken, "ab");  // what it woke for is taken by the layer
}

}  // namespace
