// The driver's view of an open port, as the port layer's reads and writes
// consult it.
#pragma once

#include <cstdint>

#include "platform/comm/comm.h"

namespace devlink {

// The port's status structure (queue counts and hold flags).
win::COMSTAT port_status(std::int16_t port);
// Clears the port's pending event flags.
void clear_port_events(std::int16_t port);

}  // namespace devlink
