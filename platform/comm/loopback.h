// The in-process loopback line: a port whose far end is a loopback_peer. One
// line per port name; a peer stays attached across opens and closes of the
// port, and the line is a clock source while it has a peer.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/comm/device.h"
#include "platform/kernel/clock.h"

namespace win::comm::detail {

class loopback_line final : public clock::source {
public:
    bool attach(loopback_peer* peer);
    void detach();
    bool attached() const { return peer_ != nullptr; }

    // The program's end (through the loopback device).
    void open(receive_queue* rx, const DCB& dcb);
    void close();
    void apply(const DCB& dcb);
    void from_program(const BYTE* data, int n);
    void set_break(bool on);
    void set_control_line(control_line which, bool on);
    std::size_t output_held() const { return held_.size(); }
    void flush_held() { held_.clear(); }

    // The peer's end.
    void from_peer(std::span<const BYTE> bytes, std::optional<DWORD> not_before);
    void paced_from_peer(std::span<const BYTE> bytes);
    void hold(bool on);
    bool is_open() const { return rx_ != nullptr; }
    const line_settings& settings() const { return settings_; }
    bool break_on() const { return break_; }

    std::optional<DWORD> next_due() override;
    void step(DWORD now) override;

private:
    struct pending {
        std::vector<BYTE> bytes;
        std::optional<DWORD> due;
    };

    void deliver_due(DWORD now);
    void deliver(std::span<const BYTE> bytes);
    void tell_peer_line_up();
    void set_lines(bool dtr, bool rts);
    BYTE data_mask() const { return static_cast<BYTE>((1u << settings_.byte_size) - 1); }

    loopback_peer* peer_ = nullptr;
    receive_queue* rx_ = nullptr;  // set while the port is open
    line_settings settings_;
    bool break_ = false;
    bool dtr_ = false;
    bool rts_ = false;
    std::deque<pending> pending_;
    std::optional<DWORD> paced_until_;
    bool holding_ = false;
    std::vector<BYTE> held_;  // written while the peer holds the line
};

loopback_line& line_of(int index);

std::unique_ptr<device> open_loopback_device(int index, receive_queue* rx, const DCB& dcb);

}  // namespace win::comm::detail
