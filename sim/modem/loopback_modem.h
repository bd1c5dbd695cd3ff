// The modem as the far end of the platform's in-process loopback line:
// attach it with win::comm::attach_loopback("COM1", &modem). It sees the line
// settings the program chose (which a pseudo-terminal does not carry) and can
// hold the line as a modem's flow control would.
#pragma once

#include <utility>

#include "platform/comm/comm.h"
#include "sim/modem/hayes_modem.h"

namespace sim {

class loopback_modem : public hayes_modem, public win::comm::loopback_peer {
public:
    explicit loopback_modem(modem_options options = {}) : hayes_modem(std::move(options)) {}

    void on_bytes(std::span<const BYTE> data) override;
    void on_open(const win::comm::line_settings& line) override;
    void on_settings(const win::comm::line_settings& line) override { set_line(line); }
    void on_close() override;
    std::optional<win::DWORD> next_due() override { return due_at(); }
    void step(win::DWORD now) override;

    int opens() const { return opens_; }

private:
    int opens_ = 0;
};

}  // namespace sim
