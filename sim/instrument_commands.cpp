// The processor's answers to oscilloscope, analyser and training simulator commands.
#include "sim/command_families.h"

namespace sim {

void add_instrument_commands(command_table&) {}

}  // namespace sim
