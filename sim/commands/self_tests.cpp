// The A-chain self-test and the B-chain theatre diagnostics as the processor
// runs them, and the status bits their results set.
#include "sim/commands/self_tests.h"

#include <cstdlib>
#include <initializer_list>

namespace sim {
namespace {

struct status_bit {
    int byte;  // from the PC's byte 22
    int mask;
};

void set_bit(processor_state& state, status_bit bit, bool on) {
    int& b = pc_status_byte(state, bit.byte);
    b = on ? (b | bit.mask) : (b & ~bit.mask);
}

// --- A-chain ---------------------------------------------------------------------

struct achain_test {
    int code;
    std::initializer_list<int> results;  // the result values the test measures
    status_bit verdict;                  // set: out of spec
};

const achain_test achain_tests[] = {
    {achain_level_test, {0, 1}, {0, 0x40}},
    {achain_phase_test, {2}, {0, 0x80}},
    {achain_cross_talk_test, {3, 4}, {1, 0x04}},
    {achain_slit_loss_test, {7, 8}, {1, 0x01}},
};

// --- B-chain ---------------------------------------------------------------------

constexpr int channels = 8;
constexpr int level_bits_from = 11;     // of the status bits counted from byte 22: channel c's level
constexpr int response_bits_from = 19;  // and its frequency response

status_bit bit_number(int n) { return {n / 8, 1 << (n % 8)}; }

int db(std::uint8_t level) { return static_cast<std::int8_t>(level); }

// A channel's level is out of spec when its low-frequency level is more than
// the tolerance away from the reference; its frequency response when the
// step from low to high frequency is.
void judge_channel(processor_state& state, int c) {
    const auto& reference = state.regular.reference_footprint[c];
    const auto& measured = state.regular.actual_footprint[c];
    int tolerance = state.regular.bchain_tolerance;
    int level_off = std::abs(db(measured[0]) - db(reference[0]));
    int response_off = std::abs((db(measured[1]) - db(measured[0])) - (db(reference[1]) - db(reference[0])));
    set_bit(state, bit_number(level_bits_from + c), level_off > tolerance);
    set_bit(state, bit_number(response_bits_from + c), response_off > tolerance);
}

void finish_bchain_run(processor_state& state) {
    state.self_tests.bchain.running = false;
    state.program_frames.bchain_test_running = false;
    for (int c = 0; c < channels; ++c) judge_channel(state, c);
}

}  // namespace

int& pc_status_byte(processor_state& state, int k) {
    auto& bytes = state.program_frames.status_bytes;
    return bytes[bytes.size() - 1 - static_cast<std::size_t>(k)];
}

void run_achain_self_test(processor_state& state, int projector, int code) {
    for (const achain_test& test : achain_tests) {
        if (test.code != code) continue;
        for (int r : test.results)
            state.program_frames.results[projector][r] = state.self_tests.achain.measured[projector][r];
        set_bit(state, test.verdict, state.self_tests.achain.out_of_spec[code]);
    }
}

void start_bchain_run(processor_state& state, int start, bool clear_reference) {
    bchain_self_test_state& run = state.self_tests.bchain;
    run.running = start != 0;
    run.status_reads_left = start ? run.status_reads_per_run : 0;
    state.program_frames.bchain_test_running = run.running;
    if (!start) return;
    state.regular.actual_footprint = run.measured;
    if (clear_reference) state.regular.reference_footprint = run.measured;
}

void step_bchain_run(processor_state& state) {
    bchain_self_test_state& run = state.self_tests.bchain;
    if (!run.running) return;
    if (run.status_reads_left > 0) {
        --run.status_reads_left;
        return;
    }
    finish_bchain_run(state);
}

}  // namespace sim
