// The processor's answers to the frames the main program lays out itself:
// the status read 'P', the film user data 0x60, and in the A-chain group 0x8A
// the input calibration write and read (sub-command '1'), the self-test
// tolerance write and read ('5') and the self-test results ('8').
//
// What a write sets is kept, so the matching read returns it. Fields are
// sent at their widths; signed values (the self-test results) go as their
// two's complement cut to the field, as a 16-bit processor word would.
#include <string>

#include "sim/commands/command_families.h"
#include "sim/commands/command_table.h"
#include "sim/commands/irregular_fields.h"
#include "sim/commands/program_frames_state.h"
#include "sim/commands/self_tests.h"

namespace sim {
namespace {

constexpr char achain_group = '\x8A';
constexpr char out_of_range = '6';
constexpr int calibration_kinds = 7;
constexpr int largest_sub_index = 11;  // the AUX inputs' twelve values
constexpr int projectors = 2;

constexpr achain_values tolerance_widths{2, 2, 2, 2, 2, 2, 1, 2, 2};
constexpr achain_values result_widths{4, 4, 4, 4, 4, 2, 1, 4, 4};

// value in `width` hex digits, cut to the field.
std::string field(int value, int width) {
    unsigned mask = (1u << (4 * width)) - 1;
    return hex_field(static_cast<int>(static_cast<unsigned>(value) & mask), width);
}

std::string fields(const achain_values& values, const achain_values& widths) {
    std::string text;
    for (int i = 0; i < achain_value_count; ++i) text += field(values[i], widths[i]);
    return text;
}

// --- Status ------------------------------------------------------------------------

// Five status bytes, the test flags (bit 0 a B-chain self-test running, bit
// 1 the status flag), then the flags byte: one bit for the film state and
// 0x10 while the remote fader is in control. Each read moves a B-chain run on.
reply status(const command_frame& frame, processor_state& state) {
    if (frame.body.size() != 2) return reply::nak(out_of_range);
    step_bchain_run(state);
    const program_frames_state& s = state.program_frames;
    std::string data;
    for (int b : s.status_bytes) data += field(b, 2);
    data += field((s.bchain_test_running ? 1 : 0) | (s.status_flag ? 2 : 0), 2);
    int film_bit = s.film_state >= 0 && s.film_state <= 3 ? 1 << s.film_state : 0;
    data += field(film_bit | (state.regular.remote_fader_control ? 0x10 : 0), 2);
    return reply::ack(data);
}

// --- Film user data ------------------------------------------------------------------

constexpr std::array<std::size_t, 5> film_text_widths{64, 16, 8, 8, 22};

// Eight bytes the PC passes over, then the five texts at their widths.
reply film_user_data(const command_frame& frame, processor_state& state) {
    if (!frame.parameters().empty()) return reply::nak(out_of_range);
    std::string data = "00000000";
    for (std::size_t i = 0; i < film_text_widths.size(); ++i) {
        std::string text = state.program_frames.film_texts[i];
        text.resize(film_text_widths[i], ' ');
        data += text;
    }
    return reply::ack(data);
}

// --- Input calibration -----------------------------------------------------------------

struct calibration_selection {
    int kind = 0;
    int sub = 0;
    std::string digits;
};

calibration_selection read_selection(field_reader& in) {
    calibration_selection s;
    s.kind = in.digit(0, calibration_kinds - 1);
    s.sub = in.digit(0, largest_sub_index);
    s.digits = {static_cast<char>('0' + s.kind), static_cast<char>('0' + s.sub)};
    return s;
}

// A fresh processor's value: 0 dB on the PEC inputs (its gain offset is 150
// from firmware 2.30, 50 before), -50 dB on the microphones, the first
// setting elsewhere, and the non-sync input's second.
input_calibration factory_calibration(int kind, const processor_state& state) {
    if (kind == 2 || kind == 3) return {firmware_number(state) >= 230 ? 150 : 50, 0};
    if (kind == 5 || kind == 6) return {10, 0};
    if (kind == 4) return {0, 1};
    return {};
}

reply set_calibration(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    calibration_selection s = read_selection(in);
    input_calibration value{in.hex(4), in.hex(1)};
    if (!in.whole()) return reply::nak(out_of_range);
    state.program_frames.calibrations[{s.kind, s.sub}] = value;
    return reply::ack();
}

reply sense_calibration(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    calibration_selection s = read_selection(in);
    if (!in.whole()) return reply::nak(out_of_range);
    const auto& kept = state.program_frames.calibrations;
    auto it = kept.find({s.kind, s.sub});
    input_calibration value = it != kept.end() ? it->second : factory_calibration(s.kind, state);
    return reply::ack(s.digits + field(value.gain, 4) + field(value.setting, 1));
}

// --- A-chain self-test ---------------------------------------------------------------

reply set_tolerances(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int projector = in.digit(0, projectors - 1);
    achain_values tolerances{};
    for (int i = 0; i < achain_value_count; ++i) tolerances[i] = in.hex(static_cast<std::size_t>(tolerance_widths[i]));
    if (!in.whole()) return reply::nak(out_of_range);
    state.program_frames.tolerances[projector] = tolerances;
    return reply::ack();
}

reply sense_tolerances(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int projector = in.digit(0, projectors - 1);
    if (!in.whole()) return reply::nak(out_of_range);
    return reply::ack(std::string(1, frame.parameters()[0]) +
                      fields(state.program_frames.tolerances[projector], tolerance_widths));
}

// The test digit asks for the results as the last self-test left them.
reply sense_results(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    in.digit(0, 9);
    int projector = in.digit(0, projectors - 1);
    if (!in.whole()) return reply::nak(out_of_range);
    return reply::ack(std::string(frame.parameters()) +
                      fields(state.program_frames.results[projector], result_widths));
}

}  // namespace

void add_program_frame_commands(command_table& table) {
    table.add({.group = 'P', .read_write = '0'}, status);
    table.add({.group = '\x60', .read_write = '0', .sub = '0'}, film_user_data);
    table.add({.group = achain_group, .read_write = '1', .sub = '1'}, set_calibration);
    table.add({.group = achain_group, .read_write = '0', .sub = '1'}, sense_calibration);
    table.add({.group = achain_group, .read_write = '1', .sub = '5'}, set_tolerances);
    table.add({.group = achain_group, .read_write = '0', .sub = '5'}, sense_tolerances);
    table.add({.group = achain_group, .read_write = '0', .sub = '8'}, sense_results);
}

}  // namespace sim
