// What the processor keeps for the regular family: one table row for each command, one path that builds, sends and decodes them.
#pragma once

namespace sim {

struct regular_state {};

}  // namespace sim
