// The processor's commands: a frame's group, read/write byte and sub-command
// lead to a handler that gets the frame and the processor's state and gives
// the answer.
#pragma once

#include <algorithm>
#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sim/frames.h"
#include "sim/processor_state.h"

namespace sim {

// A command frame whose check digits are right.
struct command_frame {
    bytes raw;         // the whole frame
    std::string body;  // bytes 3 .. n-3: group, read/write, sub-command, parameters

    BYTE start() const { return raw[0]; }
    char group() const { return body[0]; }
    char read_write() const { return body[1]; }
    char sub() const { return body.size() > 2 ? body[2] : '\0'; }
    // After the sub-command.
    std::string_view parameters() const { return std::string_view(body).substr(std::min<std::size_t>(3, body.size())); }
};

// What a handler answers.
struct reply {
    enum class kind { ack, nak, raw, none };
    kind what = kind::none;
    std::string data;  // ack: the data after the echo; raw: the whole answer
    char code = '1';   // nak: the refusal code

    static reply ack(std::string data = {}) { return {kind::ack, std::move(data)}; }
    static reply nak(char code) { return {kind::nak, {}, code}; }
    // An answer laid out by the handler itself, check digits included.
    static reply raw_bytes(std::string frame) { return {kind::raw, std::move(frame)}; }
    static reply none() { return {}; }
};

struct command_key {
    BYTE start = STX;
    char group = 0;
    char read_write = '0';
    std::optional<char> sub{};  // none: the group has no sub-command and byte 5 is a parameter
    auto operator<=>(const command_key&) const = default;
};

using command_handler = std::function<reply(const command_frame&, processor_state&)>;

class command_table {
public:
    // allowed_locked: the command is served before the unlock (the unlock itself).
    void add(const command_key& key, command_handler handler, bool allowed_locked = false);

    struct entry {
        command_handler handler;
        bool allowed_locked = false;
    };
    // The entry for the frame's own sub-command, else its group's catch-all.
    const entry* find(const command_frame& frame) const;

private:
    std::map<command_key, entry> entries_;
};

// Every command the processor knows. Each family of commands adds itself here.
command_table standard_commands();

}  // namespace sim
