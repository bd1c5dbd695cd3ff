// The modem's in-process front end.
#include "sim/modem/loopback_modem.h"

#include "platform/kernel/clock.h"

namespace sim {

void loopback_modem::on_bytes(std::span<const BYTE> data) {
    win::DWORD now = win::clock::now();
    receive(data, now);
    if (hold_requested()) hold_output(true);
    step(now);
}

void loopback_modem::on_open(const win::comm::line_settings& line) {
    ++opens_;
    set_line(line);
}

// What was on its way goes nowhere; a line begun is lost.
void loopback_modem::on_close() {
    drop_output();
    drop_input();
}

void loopback_modem::step(win::DWORD now) {
    bytes due = advance_to(now);
    if (!due.empty()) send(due);
}

}  // namespace sim
