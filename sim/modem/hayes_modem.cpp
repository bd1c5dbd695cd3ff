// The modem's command interpreter and its output timing.
#include "sim/modem/hayes_modem.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace sim {
namespace {

// Gathers bytes into command lines and serves each at its CR. serve_line checks the upper-cased
// line against the faults, lets execute change the modem's settings and queues echo and reply in
// output_, from which the bytes are taken once their ticks have come.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool listed(const std::vector<std::string>& commands, const std::string& command) {
    return std::any_of(commands.begin(), commands.end(), [&](const std::string& c) { return upper(c) == command; });
}

}  // namespace

hayes_modem::hayes_modem(modem_options options) : options_(std::move(options)) {}

void hayes_modem::receive(std::span<const BYTE> data, win::DWORD now) {
    for (BYTE b : data) {
        char c = static_cast<char>(b);
        received_ += c;
        if (c == '\r') {
            // partial_ is emptied before the line is served, so the next byte begins a new line.
            // LF is left out of lines, so CR LF ends just one.
            std::string line = std::exchange(partial_, {});
            lines_.push_back({line, now});
            serve_line(line, now);
        } else if (c != '\n') {
            partial_ += c;
        }
    }
}

void hayes_modem::queue(std::string_view text, win::DWORD start, bool reply) {
    answer_timing timing;
    timing.paced = options_.paced;
    timing.line = line_;
    // An echo is never split. The position counts from the reply's first byte: with split_at 2 the
    // leading CR LF arrives first and "OK" follows after the gap.
    if (reply) {
        timing.split_at = options_.faults.split_at;
        timing.split_delay_ms = options_.faults.split_gap_ms;
    }
    output_.add(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()), start, timing);
}

// The echo goes out at once (before the command changes it); the reply after
// any delay the faults ask for.
void hayes_modem::serve_line(const std::string& line, win::DWORD now) {
    // Cleared before the early returns, so a silent or bare line also ends an earlier request.
    hold_requested_ = false;
    std::string command = upper(line);
    const modem_faults& f = options_.faults;
    if (listed(f.silent_to, command)) return;
    if (echo_) queue(line + "\r", now, false);
    if (command.empty()) return;  // a bare CR is no command
    // A command listed in error_to is not executed, so it changes no setting.
    bool known = !listed(f.error_to, command) && execute(command);
    win::DWORD start = now;
    for (const auto& [delayed, ms] : f.reply_delay)
        if (upper(delayed) == command) start += ms;
    // Queued after the echo, so it follows the echo even when both have the same start tick.
    queue(known ? "\r\nOK\r\n" : "\r\nERROR\r\n", start, true);
    hold_requested_ = f.hold_after && upper(*f.hold_after) == command;
}

bool hayes_modem::execute(const std::string& command) {
    if (command == "AT" || command == "ATH" || command == "ATH0") return true;
    if (command == "ATZ") {
        echo_ = true;
        s0_ = 0;
        return true;
    }
    if (command == "ATE" || command == "ATE0" || command == "ATE1") {
        // ATE without a digit turns echo off, just as ATE0 does.
        echo_ = command == "ATE1";
        return true;
    }
    if (command.starts_with("ATS0=") && command.size() > 5 &&
        std::all_of(command.begin() + 5, command.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        s0_ = std::stoi(command.substr(5));
        return true;
    }
    if (!options_.save_command.empty() && command == upper(options_.save_command)) {
        saved_ = true;
        return true;
    }
    return false;
}

}  // namespace sim
