// What the processor keeps for the commands whose frames follow no common pattern.
#pragma once

namespace sim {

struct irregular_state {};

}  // namespace sim
