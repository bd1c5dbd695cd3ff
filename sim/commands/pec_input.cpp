// The choice of the PEC input (projector 1 or 2) that the analyser and the
// oscilloscope listen to. A projector whose PEC is out of service refuses
// the choice with NAK '5'. This answer
// takes the place of the plain value write of the regular family.
#include "sim/commands/command_families.h"

namespace sim {
namespace {

reply set_pec_input(const command_frame& frame, processor_state& state) {
    std::string_view p = frame.parameters();
    if (p.size() != 1 || p[0] < '0' || p[0] > '1') return reply::nak('6');
    int projector = p[0] - '0';
    if (!state.instrument.pec_in_service[projector]) return reply::nak('5');
    state.regular.pec_input = projector;
    return reply::ack();
}

}  // namespace

void add_pec_input_commands(command_table& table) {
    table.add({.group = '\x8A', .read_write = '1', .sub = 'A'}, set_pec_input);
}

}  // namespace sim
