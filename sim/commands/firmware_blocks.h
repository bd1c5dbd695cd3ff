// The processor's side of a firmware upload: the ETX block frames.
#pragma once

#include "sim/frames.h"
#include "sim/processor_state.h"

namespace sim {

// The answer to one block frame: an ACK echoing the block's type, file digit
// (or block number) and the next byte; a NAK 'E' '0'+digit for bad check
// digits ("E5") or a forced flash error; NAK 'A' for a block number out of
// sequence; NAK 'C' for a record whose own checksum is wrong.
bytes answer_firmware_block(const bytes& frame, processor_state& state);

// The reset frame's part in an upload: true when it ends a file that was
// received whole (the program is written to RAM, or the processor re-boots
// with its new firmware after the coefficients).
bool reset_after_upload(char file_digit, processor_state& state);

}  // namespace sim
