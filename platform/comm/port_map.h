// Port names and the port map: which host device stands behind COMn.
#pragma once

#include <string>
#include <string_view>

namespace win::comm::detail {

constexpr int port_count = 9;  // COM1..COM9

// "COM1".."COM9", optional colon, any case: 0..8, else -1.
int port_index(std::string_view name);

// The device for a port: ZVR_COMn if set, else its line in <prefix>/ports;
// empty when the port is not mapped. Read afresh at each call.
std::string mapped_device(int index);

// The device name that stands for the in-process loopback line.
bool is_loopback_device(std::string_view device);

}  // namespace win::comm::detail
