// The processor's transmitter: answer bytes, each with the tick at which it
// has arrived at the PC's end, after the latency, at the line's byte rate
// when paced, and with the gaps that faults ask for.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <utility>

#include "platform/comm/comm.h"
#include "sim/frames.h"

namespace sim {

struct answer_timing {
    bool paced = true;
    win::comm::line_settings line;
    win::DWORD byte_gap_ms = 0;          // between every two bytes
    std::optional<std::size_t> split_at; // a pause before this byte...
    win::DWORD split_delay_ms = 0;       // ...of this long
};

class output_schedule {
public:
    // The bytes start to go out at `start`, or when what is queued is out.
    void add(std::span<const BYTE> data, win::DWORD start, const answer_timing& timing);
    std::optional<win::DWORD> next_due() const;
    bytes take_due(win::DWORD now);
    void clear();
    bool empty() const { return queue_.empty(); }

private:
    std::deque<std::pair<win::DWORD, BYTE>> queue_;
    std::optional<win::DWORD> line_free_;  // when the last byte queued is out
};

}  // namespace sim
