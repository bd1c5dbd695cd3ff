// What the processor keeps for oscilloscope, analyser and training simulator commands.
#pragma once

namespace sim {

struct instrument_state {};

}  // namespace sim
