// Starting, stopping and moving the film the processor reports.
#pragma once

#include "sim/processor_state.h"

namespace sim {

// The film runs (film-running bit of the status, VRAX reproduced) from reel
// 1, footage 0; its user data are those kept in the state.
void start_film(processor_state& state);
// The film stops where it is.
void stop_film(processor_state& state);
// One error-data read of a running film: the film moves on and each track's
// DCM flag and error values are those of this read. Nothing for a film that
// is not running.
void advance_film(processor_state& state);

}  // namespace sim
