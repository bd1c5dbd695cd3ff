// The processor running its own tests: an A-chain self-test measures at once
// and sets its verdict bit; a B-chain run records its levels, goes on for a
// number of status reads, then compares them with the reference footprint
// and sets a level and a frequency-response bit per channel.
#pragma once

#include "sim/processor_state.h"

namespace sim {

// Status byte k as the PC numbers it from its byte 22 (the status frame
// sends the five bytes the other way round).
int& pc_status_byte(processor_state& state, int k);

// SET_ACHAIN_CURRENT_SELF_TEST: the test of `code` on `projector`.
void run_achain_self_test(processor_state& state, int projector, int code);

// START_BCHAIN_THEATER_DIAGNOSTICS: start 1 begins a run (clear: its levels
// become the new reference), 0 stops one.
void start_bchain_run(processor_state& state, int start, bool clear_reference);
// Each status read moves a run on; the last one finishes it.
void step_bchain_run(processor_state& state);

}  // namespace sim
