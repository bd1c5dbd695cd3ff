// The linear congruential generator behind rand().
#include "platform/kernel/random.h"

#include <cstdint>

namespace win {
namespace {

std::uint32_t g_random_seed = 1;

}  // namespace

int rand() {
    g_random_seed = g_random_seed * 214013u + 2531011u;
    return static_cast<int>((g_random_seed >> 16) & 0x7FFF);
}

void srand(unsigned seed) { g_random_seed = seed; }

}  // namespace win
