// The processor's answers to the regular family: one table row for each command, one path that builds, sends and decodes them.
#include "sim/command_families.h"

namespace sim {

void add_regular_commands(command_table&) {}

}  // namespace sim
