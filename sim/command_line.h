// zvrsim's command line: the processor it plays, its timing, the faults to
// inject and where to put a link to its device.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/faults.h"
#include "sim/processor.h"

namespace sim {

struct zvrsim_config {
    processor_state state;
    processor_options options;
    std::vector<fault> faults;
    std::uint32_t noise_seed = 1;  // for every random-noise fault
    std::string link;  // a symbolic link to make to the device
    bool verbose = false;
    bool help = false;
};

struct command_line_result {
    zvrsim_config config;
    std::string error;  // empty when the command line is good
};

// The arguments after the program name.
command_line_result parse_command_line(std::span<const std::string_view> args);
std::string usage();

}  // namespace sim
