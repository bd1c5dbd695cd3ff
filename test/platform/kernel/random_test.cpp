// rand and srand: the Microsoft C run-time's sequence, repeatable by seed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/random.h"

namespace {

// Seeds first, since rand goes on from shared state; each list then depends on its seed alone and
// not on earlier draws.
std::vector<int> first_values(unsigned seed, int count) {
    win::srand(seed);
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(win::rand());
    return v;
}

TEST(kernel_random, srand_1_gives_the_classic_sequence) {
    EXPECT_EQ(first_values(1, 6), (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724}));
    EXPECT_EQ(first_values(1, 6), first_values(1, 6));
    EXPECT_NE(first_values(2, 6), first_values(1, 6));
}

TEST(kernel_random, values_stay_in_15_bits) {
    // The seed uses the high bits too, and the results must still lie in 0 to 32767, which is 2^15
    // - 1.
    for (int v : first_values(0xDEADBEEF, 10000)) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32767);
    }
}

}  // namespace
