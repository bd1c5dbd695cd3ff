// The in-process front end.
#include "sim/loopback_processor.h"

#include "platform/kernel/clock.h"

namespace sim {

void loopback_processor::on_bytes(std::span<const BYTE> data) {
    win::DWORD now = win::clock::now();
    receive(data, now);
    step(now);  // an answer due at once goes out at once
}

void loopback_processor::on_break(bool on) {
    if (on) line_break();
}

// Whatever was on its way goes nowhere, and a frame begun is lost.
void loopback_processor::on_close() {
    drop_output();
    drop_input();
}

void loopback_processor::step(win::DWORD now) {
    bytes due = advance_to(now);
    if (!due.empty()) send(due);
}

}  // namespace sim
