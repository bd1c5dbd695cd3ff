// A Hayes-compatible modem as ringpick meets it, independent of how it is
// connected: bytes from the PC go in with the tick at which they arrived;
// the modem's echo and replies come out when their time has come. Command
// lines end at CR; they are echoed while echo is on (E1, the factory
// setting that ATZ restores), answered "OK" when known and "ERROR" when not.
// Faults make it silent to a command, answer ERROR, answer late or in two
// pieces, or hold the line after a command (the loopback front end only).
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/comm/comm.h"
#include "sim/frames.h"
#include "sim/line/output_schedule.h"

namespace sim {

struct modem_faults {
    std::vector<std::string> silent_to{};           // neither echo nor reply to these commands
    std::vector<std::string> error_to{};           // "ERROR" to these, which it otherwise knows
    std::map<std::string, win::DWORD> reply_delay{}; // the reply to a command this much later
    std::optional<std::size_t> split_at{};         // every reply in two pieces, the second...
    win::DWORD split_gap_ms = 0;                   // ...this much later
    std::optional<std::string> hold_after{};       // the line held (flow control) once this is answered
};

struct modem_options {
    std::string save_command = "AT&W";  // the modem's own "store the profile" command
    // Output at the line's byte rate; off, each piece of it arrives whole,
    // as a pseudo-terminal delivers it.
    bool paced = false;
    modem_faults faults{};
};

// One command line the modem received, without its CR, and when.
struct modem_line {
    std::string text;
    win::DWORD at = 0;
};

class hayes_modem {
public:
    explicit hayes_modem(modem_options options = {});

    void receive(std::span<const BYTE> data, win::DWORD now);
    void set_line(const win::comm::line_settings& line) { line_ = line; }
    const win::comm::line_settings& line() const { return line_; }
    std::optional<win::DWORD> due_at() const { return output_.next_due(); }
    bytes advance_to(win::DWORD now) { return output_.take_due(now); }
    void drop_output() { output_.clear(); }
    void drop_input() { partial_.clear(); }

    modem_options& options() { return options_; }
    const std::vector<modem_line>& lines() const { return lines_; }
    // Every byte received, in order, as text.
    const std::string& received() const { return received_; }
    bool echo_on() const { return echo_; }
    int auto_answer_rings() const { return s0_; }
    bool profile_saved() const { return saved_; }
    // Whether the command just answered asks for the line to be held.
    bool hold_requested() const { return hold_requested_; }

private:
    void queue(std::string_view text, win::DWORD start, bool reply);
    void serve_line(const std::string& line, win::DWORD now);
    bool execute(const std::string& command);  // false: not a command it knows

    modem_options options_;
    win::comm::line_settings line_;
    output_schedule output_;
    std::string partial_;
    std::string received_;
    std::vector<modem_line> lines_;
    bool echo_ = true;
    int s0_ = 0;
    bool saved_ = false;
    bool hold_requested_ = false;
};

}  // namespace sim
