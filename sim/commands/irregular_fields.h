// The processor's reading and writing of the irregular commands' fields, the
// firmware version it goes by, and the command groups of the family, each
// adding its handlers to the table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sim/commands/command_table.h"

namespace sim {

// Reads the fields of a frame's parameters in turn. A field that is missing
// or not of its kind makes the whole reading fail.
class field_reader {
public:
    explicit field_reader(std::string_view text) : text_(text) {}

    // d: the byte less '0', within low..high.
    int digit(int low, int high);
    // Hex digits of either case.
    int hex(std::size_t width);
    std::string bytes(std::size_t width);

    // Every field so far was there and of its kind.
    bool ok() const { return ok_; }
    // ... and nothing is left over.
    bool whole() const { return ok_ && at_ == text_.size(); }

private:
    std::optional<std::string_view> take(std::size_t width);

    std::string_view text_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

char digit_field(int value);
std::string hex_field(int value, int width, bool lower = false);

// An acknowledgement with an echo of the handler's choosing, for answers
// whose data starts before byte 6 although the command has more bytes.
reply ack_echoing(std::string_view echo, std::string_view data);

// Presets the model has: two on the ZVR-K5400, eight on the others.
int preset_count(const processor_state& state);

void add_irregular_preset_commands(command_table& table);
void add_irregular_channel_commands(command_table& table);
void add_irregular_fader_commands(command_table& table);

}  // namespace sim
