// The families of commands the processor answers, each adding its handlers
// to the table the processor starts with.
#pragma once

#include "sim/commands/command_table.h"

namespace sim {

void add_regular_commands(command_table& table);
void add_irregular_commands(command_table& table);
void add_instrument_commands(command_table& table);
void add_pec_input_commands(command_table& table);  // after the regular family, whose write it replaces
void add_program_frame_commands(command_table& table);  // the frames the main program builds itself

}  // namespace sim
