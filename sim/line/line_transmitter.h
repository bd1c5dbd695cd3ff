// zvrsim's transmitter: the answer bytes the processor releases go out one
// after another at the line's byte rate, each due when the one before it is
// out. Every byte's time comes from the steady clock and the exact byte time,
// not from sleeps or whole milliseconds that add up, so the line is never
// slower than its rate.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <utility>

#include "platform/comm/comm.h"
#include "sim/frames.h"

namespace sim {

class line_transmitter {
public:
    using clock = std::chrono::steady_clock;

    // Unpaced, every byte is due as soon as it is released.
    explicit line_transmitter(bool paced) : paced_(paced) {}

    // Bytes released at `now`, on a line of these settings.
    void send(const bytes& data, const win::comm::line_settings& line, clock::time_point now);
    // When the next byte has arrived at the far end.
    std::optional<clock::time_point> next_due() const;
    // The bytes that have arrived by `now`.
    bytes take_due(clock::time_point now);

private:
    bool paced_;
    std::deque<std::pair<clock::time_point, BYTE>> queue_;
    clock::time_point line_free_{};  // when the last byte sent is out
};

}  // namespace sim
