// Preset configurations. The fields after the name come in one of three
// layouts, chosen by the library's model and firmware; one table of fields
// per layout serves both the write and the read.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "devlink/commands/irregular_exchange.h"
#include "devlink/devlink.h"

namespace {

using namespace devlink;
using namespace devlink::irregular;

// The fields in the order of the export's arguments.
enum field { input, fallback1, fallback2, fallback3, eq_on, delay_on, trim, matrix, sub_lpf, delay, field_count };

using preset_values = std::array<int, field_count>;

struct preset_layout {
    std::span<const field> fields;
    bool none_as_zero;  // fallback 1 = 8 (none) goes out as 0
};

constexpr field first_fields[] = {input, fallback1, eq_on, delay_on, trim, matrix};
constexpr field second_fields[] = {input, fallback1, fallback2, eq_on, delay_on, trim, matrix, sub_lpf, delay};
constexpr field full_fields[] = {input,    fallback1, fallback2, fallback3, eq_on,
                                 delay_on, trim,      matrix,    sub_lpf,   delay};

constexpr preset_layout first_layout = {first_fields, true};    // ZVR-K7100 before 2.40
constexpr preset_layout second_layout = {second_fields, false};  // ZVR-K7100 2.40 to 2.79
constexpr preset_layout full_layout = {full_fields, false};      // every other case

const preset_layout& current_layout() {
    if (g_link_model == 2 && g_link_firmware < 240) return first_layout;
    if (g_link_model == 2 && g_link_firmware <= 279) return second_layout;
    return full_layout;
}

constexpr int name_width = 12;
constexpr int name_at = 7;
constexpr int fields_at = name_at + name_width;
constexpr int trim_bias = 35;
constexpr int fallback_none = 8;
constexpr int highest_input = 11;
constexpr int highest_preset = 9;  // the caller's table holds ten

// From 2.97 on inputs 10 and 11 travel as '@' and 'A'.
bool letters_for_high_inputs() { return g_link_firmware > 296; }

int width_of(field f) {
    switch (f) {
    case trim: return 4;
    case delay: return 2;
    default: return 1;
    }
}

// --- Writing ---------------------------------------------------------------------

// The input codes 0..11; none for any other value.
std::optional<char> input_character(int value) {
    if (value < 0 || value > highest_input) return std::nullopt;
    if (letters_for_high_inputs() && value > 9) return static_cast<char>('@' + (value - 10));
    // Up to 2.82 the ZVR-K7100 knows one Academy-filtered PEC input only.
    if (g_link_model == 2 && g_link_firmware <= 282 && value == 8) return '3';
    return static_cast<char>('0' + value);
}

// The highest value of each single-character field the write sends: a
// fallback names a preset or none, the two switches are on or off, and the
// low-pass index may stand one past the frequency table (off) or beyond.
int highest_written(field f) {
    switch (f) {
    case fallback1:
    case fallback2:
    case fallback3: return fallback_none;
    case eq_on:
    case delay_on: return 1;
    default: return 9;
    }
}

void put_field(request& r, field f, int value, const preset_layout& layout) {
    switch (f) {
    case input: r.character(input_character(value)); break;
    case trim: r.hex(value + trim_bias, 4, true); break;
    case matrix: r.hex(value, 1); break;
    case delay: r.hex(value, 2, true); break;
    case fallback1:
        r.digit(layout.none_as_zero && value == fallback_none ? 0 : value, 0, highest_written(f));
        break;
    default: r.digit(value, 0, highest_written(f)); break;
    }
}

// Trims the caller's name of blanks and writes it back centred, nothing
// behind; the request takes it padded with blanks to 12 characters.
std::string centre_name(char* name) {
    std::string_view text(name, strnlen(name, name_width));
    auto first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    std::string centred = std::string((name_width - text.size()) / 2, ' ') + std::string(text);
    std::memcpy(name, centred.data(), centred.size());
    name[centred.size()] = '\0';
    centred.resize(name_width, ' ');
    return centred;
}

// --- Reading ---------------------------------------------------------------------

// Every value that the caller uses to pick from a table is checked here, so
// that a stray byte from the line cannot send it beyond the table. The
// subwoofer low-pass index is any digit: the caller shows one past its
// frequency table as off.
std::optional<int> read_field(const answer& a, int at, field f) {
    switch (f) {
    case input: {
        auto letter = a.text(at, 1);
        if (letters_for_high_inputs() && letter && (*letter == "@" || *letter == "A")) return (*letter)[0] - '@' + 10;
        return a.digit(at, 0, highest_input);
    }
    case fallback1:
    case fallback2:
    case fallback3: return a.digit(at, 0, fallback_none);
    case trim: {
        auto value = a.hex(at, 4);
        if (!value) return value;
        return static_cast<std::int16_t>(*value - trim_bias);
    }
    case matrix: return a.hex(at, 1);
    case delay: return a.hex(at, 2);
    default: return a.digit(at, 0, 9);
    }
}

// The layout's fields from byte 19 on; none when one is missing or wrong.
std::optional<preset_values> read_fields(const answer& a, const preset_layout& layout) {
    preset_values values{};
    int at = fields_at;
    for (field f : layout.fields) {
        auto value = read_field(a, at, f);
        if (!value) return std::nullopt;
        values[f] = *value;
        at += width_of(f);
    }
    return values;
}

}  // namespace

ZVR_EXPORT std::int16_t SENSE_PRESET_CONFIGURATION(std::int16_t preset, char* name, std::int16_t* input_out,
                                                   std::int16_t* fallback1_out, std::int16_t* fallback2_out,
                                                   std::int16_t* fallback3_out, std::int16_t* eq_on_out,
                                                   std::int16_t* delay_on_out, std::int16_t* trim_out,
                                                   std::int16_t* matrix_out, std::int16_t* sub_lpf_out,
                                                   std::int16_t* delay_out, std::int16_t port,
                                                   const port_settings_record* settings, std::uint16_t status_window,
                                                   std::uint16_t status_id, std::int16_t* link_status,
                                                   std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, request("\x8D" "00").digit(preset, 0, highest_preset));
    if (a.sent != 2) return a.sent;
    const preset_layout& layout = current_layout();
    auto text = a.text(name_at, name_width);
    auto values = read_fields(a, layout);
    if (!a.echoes("\x8D" "00") || !text || !values) return -1;
    std::memcpy(name, text->data(), name_width);
    name[name_width] = '\0';
    // Fields the layout does not carry keep their values.
    const std::array<std::int16_t*, field_count> out = {input_out, fallback1_out, fallback2_out, fallback3_out,
                                                        eq_on_out, delay_on_out,  trim_out,      matrix_out,
                                                        sub_lpf_out, delay_out};
    for (field f : layout.fields) *out[f] = static_cast<std::int16_t>((*values)[f]);
    return 2;
}

ZVR_EXPORT std::int16_t SET_PRESET_CONFIGURATION(std::int16_t preset, char* name, std::int16_t input_value,
                                                 std::int16_t fallback1_value, std::int16_t fallback2_value,
                                                 std::int16_t fallback3_value, std::int16_t eq_on_value,
                                                 std::int16_t delay_on_value, std::int16_t trim_value,
                                                 std::int16_t matrix_value, std::int16_t sub_lpf_value,
                                                 std::int16_t delay_value, std::int16_t port,
                                                 const port_settings_record* settings, std::uint16_t status_window,
                                                 std::uint16_t status_id, std::int16_t* link_status,
                                                 std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    const preset_values values = {input_value,    fallback1_value, fallback2_value, fallback3_value,
                                  eq_on_value,    delay_on_value,  trim_value,      matrix_value,
                                  sub_lpf_value,  delay_value};
    const preset_layout& layout = current_layout();
    request r("\x8D" "10");
    r.digit(preset, 0, highest_preset).raw(centre_name(name));
    for (field f : layout.fields) put_field(r, f, values[f], layout);
    answer a = send(c, r);
    if (a.sent != 2) return a.sent;
    return a.echoes("\x8D" "10") ? 3 : -1;
}
