// The processor as the far end of the platform's in-process loopback line:
// attach it with win::comm::attach_loopback("COM1", &proc), and the program's
// comm calls on that port talk to it. It runs on the layer's clock, so under
// the virtual clock its answers take no real time.
#pragma once

#include <utility>

#include "platform/comm/comm.h"
#include "sim/processor.h"

namespace sim {

class loopback_processor : public processor, public win::comm::loopback_peer {
public:
    explicit loopback_processor(processor_state state = {}, processor_options options = {})
        : processor(std::move(state), options) {}

    void on_bytes(std::span<const BYTE> data) override;
    void on_open(const win::comm::line_settings& line) override { set_line(line); }
    void on_settings(const win::comm::line_settings& line) override { set_line(line); }
    void on_break(bool on) override;
    void on_close() override;
    std::optional<win::DWORD> next_due() override { return due_at(); }
    void step(win::DWORD now) override;
};

}  // namespace sim
