// The command table the processor starts with, and the unlock command.
#include <string_view>

#include "sim/commands/command_families.h"
#include "sim/commands/command_table.h"

namespace sim {
namespace {

// ' ' '1' and five serial characters: the right number unlocks the processor.
reply unlock(const command_frame& frame, processor_state& state) {
    std::string_view serial = std::string_view(frame.body).substr(2);
    if (serial != state.serial) return reply::nak('5');
    state.unlocked = true;
    return reply::ack();
}

void add_unlock_command(command_table& table) {
    table.add({.group = ' ', .read_write = '1'}, unlock, true);
}

}  // namespace

command_table standard_commands() {
    command_table table;
    add_unlock_command(table);
    add_regular_commands(table);
    add_irregular_commands(table);
    add_instrument_commands(table);
    add_pec_input_commands(table);
    add_program_frame_commands(table);
    return table;
}

}  // namespace sim
