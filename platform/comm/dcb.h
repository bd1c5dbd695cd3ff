// Device control blocks: the rates a line can run at, the checks a block must
// pass before it is applied, and the line settings it stands for.
#pragma once

#include <termios.h>

#include <optional>

#include "platform/comm/comm.h"

namespace win::comm::detail {

// The termios speed for a baud rate; none when the rate is not supported.
std::optional<speed_t> termios_speed(DWORD rate);

// 0, or the IE_ code SetCommState gives for the block.
int check_dcb(const DCB& dcb);

line_settings settings_of(const DCB& dcb);

}  // namespace win::comm::detail
