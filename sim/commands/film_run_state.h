// A film running through the processor's reader, as the performance figures
// report it: its position moves on at every error-data read, and a DCM on
// either track comes at a fixed rate, so a test knows which reads have one.
#pragma once

namespace sim {

struct film_run_state {
    bool running = false;
    int frames_per_read = 4;
    int p_dcm_every = 5;   // a P-track DCM at every n-th read (0: never)
    int s_dcm_every = 7;   // the same on the S track
    int reads = 0;         // error-data reads since the film started
};

}  // namespace sim
