// The processor's answers to the commands whose frames follow no common pattern.
#include "sim/command_families.h"

namespace sim {

void add_irregular_commands(command_table&) {}

}  // namespace sim
