// What the processor knows about itself and keeps between frames. Commands
// add the settings they write here, so that the matching read returns them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"
#include "sim/commands/film_run_state.h"
#include "sim/commands/firmware_state.h"
#include "sim/commands/instrument_state.h"
#include "sim/commands/irregular_state.h"
#include "sim/commands/program_frames_state.h"
#include "sim/commands/regular_state.h"
#include "sim/commands/self_test_state.h"

namespace sim {

// The model byte of the model acknowledgement.
enum class model : win::BYTE {
    k4200 = 0x1B,
    k7100 = 0x1C,
    k5400 = 0x1D,
};

// "4200", "7100" or "5400".
std::optional<model> model_from_number(std::string_view number);

struct processor_state {
    sim::model model = model::k7100;
    std::string serial = "12345";    // the five characters the unlock frame must carry
    std::string firmware = "297";    // as the system information reports it: the version times 100
    bool unlocked = false;           // commands other than the unlock are refused until then
    regular_state regular;           // what the regular commands set and sense
    irregular_state irregular;       // system information, presets, channel settings, ...
    instrument_state instrument;     // captures, analyser bands, the test results
    program_frames_state program_frames;  // status, film data, calibrations, A-chain tolerances
    firmware_state upload;                // a firmware upload: the records received
    film_run_state film;                  // a film running through the reader
    self_test_state self_tests;           // how the A-chain and B-chain tests run
};

// The processor's firmware version times 100: "297" is 297, and a version
// written with its point ("2.97") is read the same.
int firmware_number(const processor_state& state);

}  // namespace sim
