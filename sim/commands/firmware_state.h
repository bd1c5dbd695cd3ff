// What the processor keeps of a firmware upload: the records received of each
// file, the block it expects next, the answers a test wants for chosen blocks,
// and what it becomes after the re-boot that the coefficient reset begins.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace sim {

// An answer forced onto blocks: "E1" to "E5" (flash or data error), "C" or
// "A" (a corrupt file). It hits block `block` (0: any block) of either file,
// or every `every`-th block, each `times` times in a row before the block is
// taken.
struct block_answer_fault {
    std::string answer;
    unsigned block = 0;
    unsigned every = 0;
    unsigned times = 1;
};

struct firmware_state {
    std::array<std::vector<std::string>, 2> records;  // program, coefficients
    std::array<unsigned, 2> next_block = {1, 1};
    std::array<bool, 2> complete = {false, false};  // its 'Q' block was taken
    int file = -1;                                  // the file being received
    std::vector<block_answer_fault> faults;
    unsigned forced_in_a_row = 0;  // forced answers given to the block expected now
    std::optional<std::string> firmware_after;  // the firmware it reports after the re-boot
    win::DWORD reboot_ms = 10000;               // silent this long after the coefficient reset
};

}  // namespace sim
