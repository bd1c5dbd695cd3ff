// The processor's preset configurations. Which fields follow the name depends
// on the processor's own model and firmware; it reads and answers in that
// layout, and refuses a write laid out for another.
#include <span>
#include <string>

#include "sim/commands/irregular_fields.h"

namespace sim {
namespace {

// Turns a stored preset configuration into the text of a read answer, and the text of a write back
// into a configuration. Both directions walk the same ordered field list, picked by layout() for
// the model and firmware, and reach each value through slot(), so they agree on order and meaning.
// A read answers with the preset digit, the name and then the fields. A write is decoded into a
// copy, which replaces the stored preset only when the whole frame fits.
enum class field { input, fallback1, fallback2, fallback3, eq_on, delay_on, trim, matrix, sub_lpf, delay };

constexpr field early_fields[] = {field::input, field::fallback1, field::eq_on, field::delay_on, field::trim,
                                  field::matrix};
constexpr field middle_fields[] = {field::input, field::fallback1, field::fallback2, field::eq_on, field::delay_on,
                                   field::trim,  field::matrix,    field::sub_lpf,   field::delay};
constexpr field full_fields[] = {field::input,   field::fallback1, field::fallback2, field::fallback3,
                                 field::eq_on,   field::delay_on,  field::trim,      field::matrix,
                                 field::sub_lpf, field::delay};

// Only the K7100 has shorter layouts; other models get the full one at any firmware. The lists
// take 9, 13 and 14 characters, so with the preset digit and the 12-character name a write has 22,
// 26 or 27.
std::span<const field> layout(const processor_state& state) {
    int fw = firmware_number(state);
    if (state.model == model::k7100 && fw < 240) return early_fields;
    if (state.model == model::k7100 && fw < 280) return middle_fields;
    return full_fields;
}

constexpr int trim_bias = 35;
constexpr std::size_t name_width = 12;
constexpr int highest_input = 11;
// Seven low-pass frequencies and 7 for the filter off.
constexpr int highest_sub_lpf = 7;

// From 2.97 on inputs 10 and 11 travel as '@' and 'A'.
char input_character(int input, const processor_state& state) {
    if (firmware_number(state) >= 297 && input >= 10) return static_cast<char>('@' + input - 10);
    return digit_field(input);
}

// '0' + input, or the letters.
int read_input(field_reader& in) {
    // '@' less '0' is 16, so '@' gives 10 and 'A' (17) gives 11. Both forms are read at any
    // firmware: ':' gives 10 too. The values 12 to 15 lie between the two forms and come back as
    // -1.
    constexpr int letters = '@' - '0';
    int value = in.digit(0, letters + highest_input - 10);
    if (value >= letters) return value - letters + 10;
    return value <= highest_input ? value : -1;
}

int& slot(preset_configuration& p, field f) {
    switch (f) {
    case field::input: return p.input;
    case field::fallback1: return p.fallbacks[0];
    case field::fallback2: return p.fallbacks[1];
    case field::fallback3: return p.fallbacks[2];
    case field::eq_on: return p.eq_on;
    case field::delay_on: return p.delay_on;
    case field::trim: return p.trim;
    case field::matrix: return p.matrix;
    case field::sub_lpf: return p.sub_lpf;
    case field::delay: return p.delay;
    }
    return p.input;
}

// The configuration is taken by value because slot() needs one it can refer to for writing.
std::string encode(preset_configuration p, const processor_state& state) {
    std::string out;
    for (field f : layout(state)) {
        int value = slot(p, f);
        switch (f) {
        case field::input: out += input_character(value, state); break;
        case field::trim: out += hex_field(value + trim_bias, 4, true); break;
        case field::matrix: out += hex_field(value, 1); break;
        case field::delay: out += hex_field(value, 2, true); break;
        default: out += digit_field(value); break;
        }
    }
    return out;
}

// Fields the layout does not carry keep their values.
bool decode(field_reader& in, preset_configuration& p, const processor_state& state) {
    for (field f : layout(state)) {
        int& value = slot(p, f);
        switch (f) {
        case field::input: value = read_input(in); break;
        case field::fallback1:
        case field::fallback2:
        case field::fallback3: value = in.digit(0, 8); break;
        case field::eq_on:
        case field::delay_on: value = in.digit(0, 1); break;
        case field::sub_lpf: value = in.digit(0, highest_sub_lpf); break;
        // "0023" is 35 and gives 0 dB, "0000" gives -35. The cast turns the top of the range
        // negative: "FFFF" is 65535 - 35 = 65500, which becomes -36.
        case field::trim: value = static_cast<std::int16_t>(in.hex(4) - trim_bias); break;
        case field::matrix: value = in.hex(1); break;
        case field::delay: value = in.hex(2); break;
        }
        // A -1 from read_input() does not mark the reader as failed, so whole() would not notice
        // it.
        if (f == field::input && value < 0) return false;
    }
    return in.whole();
}

reply sense_preset(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int preset = in.digit(0, preset_count(state) - 1);
    if (!in.whole()) return reply::nak('6');
    const preset_configuration& p = state.irregular.presets[static_cast<std::size_t>(preset)];
    return reply::ack(digit_field(preset) + p.name + encode(p, state));
}

reply set_preset(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int preset = in.digit(0, preset_count(state) - 1);
    // The digit has to be known good before it indexes the presets; the later fields are judged by
    // decode().
    if (!in.ok()) return reply::nak('6');
    // Starting from the stored preset lets fields outside the layout survive the write, and a
    // refusal halfway through decode() spoils only this copy.
    preset_configuration p = state.irregular.presets[static_cast<std::size_t>(preset)];
    p.name = in.bytes(name_width);
    if (!decode(in, p, state)) return reply::nak('6');
    state.irregular.presets[static_cast<std::size_t>(preset)] = p;
    return reply::ack();
}

}  // namespace

void add_irregular_preset_commands(command_table& table) {
    table.add({.group = '\x8D', .read_write = '0', .sub = '0'}, sense_preset);
    table.add({.group = '\x8D', .read_write = '1', .sub = '0'}, set_preset);
}

}  // namespace sim
