// zvrsim's transmitter, paced by deadlines.
#include "sim/line/line_transmitter.h"

#include <algorithm>

namespace sim {

// Keeps bytes with their due times in a queue that send fills and take_due empties from the front.
// line_free_ never moves back, so the queue stays in time order. With a byte time of 1 ms, three
// bytes sent on an idle line are due 1, 2 and 3 ms later.
void line_transmitter::send(const bytes& data, const win::comm::line_settings& line, clock::time_point now) {
    auto byte_time = paced_ ? line.time_for(1) : std::chrono::nanoseconds(0);
    for (BYTE b : data) {
        line_free_ = std::max(line_free_, now) + byte_time;
        queue_.emplace_back(line_free_, b);
    }
}

std::optional<line_transmitter::clock::time_point> line_transmitter::next_due() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.front().first;
}

bytes line_transmitter::take_due(clock::time_point now) {
    bytes out;
    while (!queue_.empty() && queue_.front().first <= now) {
        out.push_back(queue_.front().second);
        queue_.pop_front();
    }
    return out;
}

}  // namespace sim
