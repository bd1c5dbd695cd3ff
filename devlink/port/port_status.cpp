// The driver's view of an open port.
#include "devlink/port/port_status.h"

namespace devlink {

win::COMSTAT port_status(std::int16_t port) {
    win::COMSTAT status;
    win::get_comm_error(port, &status);
    return status;
}

void clear_port_events(std::int16_t port) { win::get_comm_event_mask(port, 0xFFFF); }

}  // namespace devlink
