// Byte timing of the processor's answers.
#include "sim/line/output_schedule.h"

#include "platform/kernel/clock.h"

namespace sim {

using win::DWORD;

// Gives each byte an arrival tick and releases it from the front of the queue once that tick is
// reached. Data added while earlier bytes are still going out starts when the last of them has
// arrived, so answers don't overlap and the queue stays in order.
void output_schedule::add(std::span<const BYTE> data, DWORD start, const answer_timing& timing) {
    if (data.empty()) return;
    if (line_free_ && !win::clock::reached(start, *line_free_)) start = *line_free_;
    // Bytes run back to back from the start of a stretch; a pause starts a new one.
    DWORD stretch_start = start;
    std::size_t in_stretch = 0;
    DWORD arrival = start;
    for (std::size_t i = 0; i < data.size(); ++i) {
        DWORD pause = i > 0 ? timing.byte_gap_ms : 0;
        if (timing.split_at && *timing.split_at == i) pause += timing.split_delay_ms;
        if (pause > 0) {
            stretch_start = arrival + pause;
            in_stretch = 0;
        }
        ++in_stretch;
        // Counting from the start of the stretch keeps millisecond rounding from adding up.
        // Unpaced, four bytes from tick 1000 with split_at 2 and a delay of 100 arrive at 1000,
        // 1000, 1100 and 1100.
        arrival = stretch_start + (timing.paced ? timing.line.ms_for(in_stretch) : 0);
        queue_.emplace_back(arrival, data[i]);
    }
    line_free_ = arrival;
}

std::optional<DWORD> output_schedule::next_due() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.front().first;
}

bytes output_schedule::take_due(DWORD now) {
    bytes out;
    while (!queue_.empty() && win::clock::reached(now, queue_.front().first)) {
        out.push_back(queue_.front().second);
        queue_.pop_front();
    }
    return out;
}

void output_schedule::clear() {
    queue_.clear();
    // Otherwise the next answer would wait for bytes that were dropped.
    line_free_.reset();
}

}  // namespace sim
