// Cuts the bytes that arrive from the PC into frames: command frames (STX or
// DC3, with a length field), firmware blocks (ETX, with a length field), the start message and the stop frame. Bytes that
// cannot begin a frame are noise and are skipped up to the next frame start.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "sim/frames.h"

namespace sim {

enum class frame_kind { start_message, stop, command, firmware_block };

struct received_frame {
    frame_kind kind;
    bytes raw;  // the whole frame as it came, check digits included
};

class frame_parser {
public:
    // The frames these bytes complete, in order.
    std::vector<received_frame> feed(std::span<const BYTE> data);
    // Drops a frame begun (a line break, or a frame that stopped arriving).
    void reset() { buffer_.clear(); }
    bool in_frame() const { return !buffer_.empty(); }
    std::size_t noise_skipped() const { return noise_; }

private:
    bytes buffer_;
    std::size_t noise_ = 0;
};

}  // namespace sim
