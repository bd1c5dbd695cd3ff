// Global memory: zero-filled and unfilled blocks, locks, sizes, stale
// handles, and injected allocation failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/kernel/global_memory.h"

namespace {

TEST(kernel_global_memory, a_zeroed_block_locks_to_the_same_memory_until_freed) {
    win::HGLOBAL h = win::global_alloc(win::GHND, 16200);
    ASSERT_NE(h, 0);
    EXPECT_EQ(win::global_size(h), 16200u);
    auto* p = static_cast<unsigned char*>(win::global_lock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(std::all_of(p, p + 16200, [](unsigned char b) { return b == 0; }));
    // Writes the last byte of the block, which must belong to it; the second lock must then give
    // the same address.
    p[16199] = 7;
    EXPECT_EQ(win::global_lock(h), p);
    // unlock tells whether locks remain: two locks go to one and give true, then to none and give
    // false. A further unlock stays at none and is harmless.
    EXPECT_TRUE(win::global_unlock(h)) << "locked twice, unlocked once";
    EXPECT_FALSE(win::global_unlock(h));
    EXPECT_FALSE(win::global_unlock(h));
    EXPECT_EQ(win::global_free(h), 0);

    // A stale handle fails quietly.
    EXPECT_EQ(win::global_lock(h), nullptr);
    EXPECT_EQ(win::global_size(h), 0u);
    // global_free gives 0 on success and the handle itself on failure, the reverse of a usual
    // success flag.
    EXPECT_EQ(win::global_free(h), h);
    EXPECT_EQ(win::global_lock(0), nullptr);
}

TEST(kernel_global_memory, a_block_not_asked_to_be_zeroed_is_not) {
    win::HGLOBAL h = win::global_alloc(win::GMEM_MOVEABLE | win::GMEM_DDESHARE, 101);
    ASSERT_NE(h, 0);
    auto* p = static_cast<unsigned char*>(win::global_lock(h));
    // One nonzero byte among the 101 is enough, so the test does not depend on what the fill is.
    EXPECT_FALSE(std::all_of(p, p + 101, [](unsigned char b) { return b == 0; }));
    win::global_unlock(h);
    win::global_free(h);
}

TEST(kernel_global_memory, sizes_out_of_range_and_injected_failures_give_no_block) {
    EXPECT_EQ(win::global_alloc(win::GHND, 0), 0);
    EXPECT_EQ(win::global_alloc(win::GHND, 0x7FFFFFFF), 0);

    // The count drops with each refused allocation: two fail and the third succeeds.
    win::detail::fail_next_global_allocs(2);
    EXPECT_EQ(win::global_alloc(win::GPTR, 600), 0);
    EXPECT_EQ(win::global_alloc(win::GPTR, 600), 0);
    win::HGLOBAL h = win::global_alloc(win::GPTR, 600);
    EXPECT_NE(h, 0) << "only the next two fail";
    win::global_free(h);

    win::detail::fail_next_global_allocs(5);
    // A new count replaces the old one, so 0 cancels the five failures still pending.
    win::detail::fail_next_global_allocs(0);
    h = win::global_alloc(win::GPTR, 600);
    EXPECT_NE(h, 0);
    win::global_free(h);
}

}  // namespace
