// A port on a host serial device or pseudo-terminal, through termios: raw,
// non-blocking, opened for this process alone.
#pragma once

#include <memory>
#include <string>

#include "platform/comm/device.h"

namespace win::comm::detail {

// Opens the device, locks it and sets it to the block's settings. Returns the
// device, or sets *error to IE_OPEN (someone holds it) or IE_HARDWARE.
std::unique_ptr<device> open_termios_device(const std::string& path, receive_queue* rx, const DCB& dcb,
                                            int* error);

}  // namespace win::comm::detail
