// What the processor's own tests do when they run: the A-chain self-test of a
// projector's PEC input and the B-chain theatre diagnostics of the amplifiers
// and loudspeakers. Tests script a run here: what it measures, which A-chain
// tests come out of spec, and how long a B-chain run goes on. A B-chain run
// records its levels as it starts (and, with "clear reference", makes them
// the reference); its verdicts come when it is done.
#pragma once

#include <array>
#include <cstdint>

#include "sim/commands/program_frames_state.h"

namespace sim {

// The A-chain test codes the processor knows.
constexpr int achain_level_test = 0;
constexpr int achain_phase_test = 1;
constexpr int achain_cross_talk_test = 2;
constexpr int achain_slit_loss_test = 4;

struct achain_self_test_state {
    // What a test measures on each projector, in the order of the results it
    // reports; a test takes over only its own values.
    std::array<achain_values, 2> measured{{{-20, -20, 4, -45, -45, 99, 1, -21, -21},
                                           {-20, -21, 6, -44, -46, 99, 1, -22, -21}}};
    // By test code: the test finds the input out of spec.
    std::array<bool, 5> out_of_spec{};
};

struct bchain_self_test_state {
    // A run reports itself running to this many status reads after its
    // start; the next one finds it done.
    int status_reads_per_run = 20;
    bool running = false;
    int status_reads_left = 0;
    // What a run measures on each channel at the low and the high frequency,
    // dB FS as a signed byte.
    std::array<std::array<std::uint8_t, 2>, 8> measured{
        {{234, 233}, {235, 234}, {236, 235}, {235, 234}, {234, 233}, {237, 238}, {235, 234}, {235, 234}}};
};

struct self_test_state {
    achain_self_test_state achain;
    bchain_self_test_state bchain;
};

}  // namespace sim
