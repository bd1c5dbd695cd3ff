// The processor's VRAX fader automation list: cleared as a whole, written one
// entry after the other, read by entry index with the list's length.
#include <string>

#include "sim/commands/irregular_fields.h"

namespace sim {
namespace {

constexpr std::size_t title_width = 62;
constexpr int offset_bias = 35;

// The index (two hex digits) follows the read byte: the group has no
// sub-command.
std::string_view after_group(const command_frame& frame) { return std::string_view(frame.body).substr(2); }

reply clear_list(const command_frame& frame, processor_state& state) {
    if (!after_group(frame).empty()) return reply::nak('6');
    state.irregular.fader_list.clear();
    return reply::ack();
}

// The count at bytes 5-6, then the entry: its echo is the group and the read
// byte alone.
reply sense_entry(const command_frame& frame, processor_state& state) {
    field_reader in(after_group(frame));
    auto index = static_cast<std::size_t>(in.hex(2));
    const auto& list = state.irregular.fader_list;
    if (!in.whole()) return reply::nak('6');
    std::string data = hex_field(static_cast<int>(list.size()), 2, true);
    if (!list.empty()) {
        if (index >= list.size()) return reply::nak('6');
        const fader_entry& e = list[index];
        data += e.title + hex_field(e.reel, 2, true) + hex_field(e.offset + offset_bias, 2, true);
    }
    return ack_echoing("\x8F" "0", data);
}

// Offsets of -35 to +10 dB; before firmware 2.10 a film element needs a reel
// number other than 0.
bool acceptable(const fader_entry& e, const processor_state& state) {
    bool reel_known = e.reel != 0 || firmware_number(state) >= 210;
    return e.offset >= -offset_bias && e.offset <= 10 && reel_known;
}

reply add_entry(const command_frame& frame, processor_state& state) {
    field_reader in(after_group(frame));
    fader_entry e;
    e.title = in.bytes(title_width);
    e.reel = in.hex(2);
    e.offset = in.hex(2) - offset_bias;
    auto& list = state.irregular.fader_list;
    if (!in.whole() || list.size() >= fader_list_capacity || !acceptable(e, state)) return reply::nak('6');
    list.push_back(e);
    return reply::ack();
}

}  // namespace

void add_irregular_fader_commands(command_table& table) {
    table.add({.group = '\x90', .read_write = '1'}, clear_list);
    table.add({.group = '\x8F', .read_write = '0'}, sense_entry);
    table.add({.group = '\x8F', .read_write = '1'}, add_entry);
}

}  // namespace sim
