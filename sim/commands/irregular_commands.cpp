// The processor's answers to the commands whose frames follow no common
// pattern: here its system information, serial number, system setup, the
// reset frame and the RS-232C query; presets, channels and the fader list
// have files of their own.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/kernel/clock.h"
#include "sim/commands/command_families.h"
#include "sim/commands/firmware_blocks.h"
#include "sim/commands/irregular_fields.h"
#include "sim/commands/setting_ranges.h"

namespace sim {
namespace {

// Bytes after the group and read/write bytes, for the groups that have no
// sub-command.
std::string_view after_group(const command_frame& frame) { return std::string_view(frame.body).substr(2); }

// --- System information ------------------------------------------------------------

// Serial number (5), firmware version (4), then the four counters (6 each).
reply system_info(const command_frame&, processor_state& state) {
    char text[48];
    const auto& c = state.irregular.counters;
    auto counter = [](long n) { return std::clamp(n, 0L, 999999L); };
    std::snprintf(text, sizeof text, "%-5.5s%-4d%6ld%6ld%6ld%6ld", state.serial.c_str(),
                  std::clamp(firmware_number(state), 0, 9999), counter(c[0]), counter(c[1]), counter(c[2]),
                  counter(c[3]));
    return reply::ack(text);
}

// --- Serial number -----------------------------------------------------------------

// The new number takes effect at once (in RAM), while DIP switch 7 is down;
// moving it to ROM keeps it over a restart.
reply set_serial(const command_frame& frame, processor_state& state) {
    std::string_view serial = frame.parameters();
    if (!is_serial_number(serial)) return reply::nak('6');
    if (!state.irregular.serial_switch_down) return reply::nak('1');
    if (!state.irregular.rom_serial) state.irregular.rom_serial = state.serial;
    state.serial = std::string(serial);
    return reply::ack();
}

reply move_serial_to_rom(const command_frame& frame, processor_state& state) {
    if (!frame.parameters().empty()) return reply::nak('6');
    state.irregular.rom_serial = state.serial;
    return reply::ack();
}

// --- System setup ------------------------------------------------------------------

// The ZVR-K4200 has no system setup.
bool has_system_setup(const processor_state& state) { return state.model != model::k4200; }

// Frames, 0 to 115; the ZVR-K7100 before firmware 2.42 counts four further on.
bool coarse_lip_sync_in_range(int frames, const processor_state& state) {
    int counted_from = state.model == model::k7100 && firmware_number(state) <= 241 ? 4 : 0;
    return frames >= counted_from && frames <= 115 + counted_from;
}

reply sense_system_setup(const command_frame&, processor_state& state) {
    if (!has_system_setup(state)) return reply::nak('1');
    const irregular_state& s = state.irregular;
    return reply::ack(hex_field(s.lip[0], 4) + hex_field(s.lip[1], 4) + hex_field(s.main_hold, 2) +
                      hex_field(s.da_hold, 2) + hex_field(s.dcm_crossfade, 2) + hex_field(s.acm_crossfade, 2) +
                      hex_field(s.tbc_window, 1));
}

reply set_system_setup(const command_frame& frame, processor_state& state) {
    if (!has_system_setup(state)) return reply::nak('1');
    field_reader in(after_group(frame));
    int lip1 = in.hex(4), lip2 = in.hex(4);
    int main_hold = in.hex(2), da_hold = in.hex(2), dcm = in.hex(2), acm = in.hex(2), tbc = in.hex(1);
    if (!in.whole() || !coarse_lip_sync_in_range(lip1, state) || !coarse_lip_sync_in_range(lip2, state) ||
        !setup_times_in_range(main_hold, da_hold, dcm, acm, tbc))
        return reply::nak('6');
    irregular_state& s = state.irregular;
    s.lip = {lip1, lip2};
    s.main_hold = main_hold;
    s.da_hold = da_hold;
    s.dcm_crossfade = dcm;
    s.acm_crossfade = acm;
    s.tbc_window = tbc;
    return reply::ack();
}

// --- Reset frame -------------------------------------------------------------------

// 'a', the file digit and the processor's own serial number: it acknowledges,
// then restarts, locked again. A reset that ends an uploaded file writes the
// program to RAM, or re-boots with the new firmware after the coefficients.
reply reset(const command_frame& frame, processor_state& state) {
    if (after_group(frame) != state.serial) return reply::nak('5');
    if (reset_after_upload(frame.read_write(), state)) return reply::ack();
    if (state.irregular.rom_serial) state.serial = *state.irregular.rom_serial;
    state.unlocked = false;
    state.irregular.restart_ends = win::clock::now() + state.irregular.restart_ms;
    return reply::ack();
}

// --- RS-232C query -----------------------------------------------------------------

reply rs232c_active(const command_frame& frame, processor_state& state) {
    if (frame.parameters() != "000" "\xA1" "05") return reply::nak('6');
    return ack_echoing("\xA1" "05", std::string(1, digit_field(state.irregular.rs232c_active)));
}

void add_system_commands(command_table& table) {
    table.add({.group = '\x22', .read_write = '0'}, system_info);
    table.add({.group = '~', .read_write = '1', .sub = '1'}, set_serial);
    table.add({.group = '~', .read_write = '1', .sub = '0'}, move_serial_to_rom);
    table.add({.group = '#', .read_write = '0'}, sense_system_setup);
    table.add({.group = '#', .read_write = '1'}, set_system_setup);
    for (char file : {'0', '1'}) table.add({.start = DC3, .group = 'a', .read_write = file}, reset);
    table.add({.group = '0', .read_write = '0', .sub = '0'}, rs232c_active);
}

}  // namespace

void add_irregular_commands(command_table& table) {
    add_system_commands(table);
    add_irregular_preset_commands(table);
    add_irregular_channel_commands(table);
    add_irregular_fader_commands(table);
}

}  // namespace sim
