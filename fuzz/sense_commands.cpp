// The table of DEVLINK reads and their output ranges: the range each frame
// field can carry after the read's own conversion (a digit 0..9, one hex
// digit 0..15, two 0..255), narrowed where the library promises an index
// into a caller's table (filters, parametric bands, preset inputs and
// fallbacks, the fader count).
#include "fuzz/sense_commands.h"

#include <cstring>

namespace fuzz {
namespace {

// The six context arguments of every export.
#define ZVR_LINK(l) l.port, &l.settings, 0, 1601, &l.status, &l.lost

// Gives each DEVLINK read a pair of functions of one shape: the first makes the call into a
// sense_outputs, the second turns those outputs into rows for check_fields. The answer target
// picks a pair by index and asks for the rows only after the read succeeded; the seed maker walks
// the same table. The two functions of a pair must agree on which slot holds which output, since
// nothing else ties them together. Positions in the command and layout tables are part of the
// input format, as the first two bytes of an input select them.
constexpr range digit{0, 9};
constexpr range hex1{0, 15};
constexpr range hex2{0, 255};
constexpr range flag{0, 1};

// Checks a text by its length. The scan stops after width + 1 characters, so a text without a
// terminator counts as one too long: for a width of 5, "54321" gives 5 and passes, while six
// characters give 6 and abort. The buffer must have room for width + 1 characters.
field_row text_row(const char* name, const char* text, std::size_t width) {
    return {name, static_cast<long>(strnlen(text, width + 1)), {0, static_cast<long>(width)}};
}

// The ranges go by position: the first is for words[0], the next for words[1]. A word that needs
// no check but comes before one that does must be given any_word, and words beyond the list stay
// unchecked.
field_table word_rows(const sense_outputs& o, std::initializer_list<range> ranges) {
    field_table t;
    int i = 0;
    for (range r : ranges) {
        t.push_back({nth("word", i), o.words[static_cast<std::size_t>(i)], r});
        ++i;
    }
    return t;
}

field_table flag_rows(const std::int16_t* words, int count) {
    field_table t;
    for (int i = 0; i < count; ++i) t.push_back({nth("route", i), words[i], flag});
    return t;
}

// --- The irregular family ------------------------------------------------------

std::int16_t system_info(link_context& l, sense_outputs& o) {
    auto& w = o.words;
    return GET_SYSTEM_INFO(o.serial, o.firmware, &w[0], &w[1], &w[2], &w[3], ZVR_LINK(l));
}
field_table system_info_rows(const sense_outputs& o) {
    // g_link_firmware is a global and not an output of the call. Its range is what four characters
    // can hold as a number, from -999 with a sign to 9999. The four words passed to the read are
    // not checked.
    return {text_row("serial", o.serial, 5), text_row("firmware", o.firmware, 4),
            {"g_link_firmware", g_link_firmware, {-999, 9999}}};
}

std::int16_t system_setup(link_context& l, sense_outputs& o) {
    auto& w = o.words;
    // The first output takes two words, w[0] and w[1], so the second starts at w[2]. That is why
    // six pointers are matched by seven ranges in the rows.
    return SENSE_SYSTEM_SETUP(&w[0], &w[2], &w[3], &w[4], &w[5], &w[6], ZVR_LINK(l));
}
field_table system_setup_rows(const sense_outputs& o) {
    return word_rows(o, {any_word, any_word, hex2, hex2, hex2, hex2, hex1});
}

std::int16_t preset_configuration(link_context& l, sense_outputs& o) {
    auto& w = o.words;
    return SENSE_PRESET_CONFIGURATION(0, o.name, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8],
                                      &w[9], ZVR_LINK(l));
}
// Input, three fallbacks, equaliser and delay switches, trim, matrix, the
// subwoofer low-pass digit, delay.
field_table preset_configuration_rows(const sense_outputs& o) {
    // The input and fallbacks are narrower than a hex digit because they index tables: an input of
    // 12 aborts, although one digit could carry 15.
    field_table t = word_rows(o, {{0, 11}, {0, 8}, {0, 8}, {0, 8}, digit, digit, any_word, hex1, digit, hex2});
    t.push_back(text_row("name", o.name, 12));
    return t;
}

std::int16_t channel_gain(link_context& l, sense_outputs& o) { return SENSE_CHANNEL_GAIN(0, &o.words[0], ZVR_LINK(l)); }
// From a step 0..0xFFFF, 0.2 or 0.5 dB a step above -10.0 dB: never below -100 tenths.
field_table channel_gain_rows(const sense_outputs& o) { return word_rows(o, {{-100, any_word.high}}); }

std::int16_t channel_filters(link_context& l, sense_outputs& o) {
    return SENSE_CHANNEL_FILTERS(0, &o.words[0], &o.words[1], ZVR_LINK(l));
}
field_table channel_filters_rows(const sense_outputs& o) { return word_rows(o, {{1, 7}, {0, 7}}); }

// The graphic band 0 of channel 0, and the subwoofer's first parametric band.
std::int16_t geq_gain(link_context& l, sense_outputs& o) {
    auto& w = o.words;
    return SENSE_GEQ_GAIN(0, 0, 0, &w[0], &w[1], &w[2], &w[3], ZVR_LINK(l));
}
// The same export as geq_gain, called with 5 as its first argument; the four words then all carry
// something to check.
std::int16_t peq_gain(link_context& l, sense_outputs& o) {
    auto& w = o.words;
    return SENSE_GEQ_GAIN(5, 0, 0, &w[0], &w[1], &w[2], &w[3], ZVR_LINK(l));
}
// A gain from a step 0..255 of 0.5 dB above -10.0 dB.
constexpr range step_gain{-100, 1175};
// The top of step_gain is step 255: -100 + 255 * 5 = 1175 tenths. Only the first word is checked
// after a graphic read.
field_table geq_gain_rows(const sense_outputs& o) { return word_rows(o, {step_gain}); }
field_table peq_gain_rows(const sense_outputs& o) { return word_rows(o, {any_word, {0, 11}, step_gain, {0, 2}}); }

std::int16_t fader_automation(link_context& l, sense_outputs& o) {
    return SENSE_VRAX_FADER_AUTOMATION(&o.words[0], o.titles.data(), o.reels.data(), o.offsets.data(), 0, ZVR_LINK(l));
}
field_table fader_automation_rows(const sense_outputs& o) {
    // Only entry 0 of the titles, reels and offsets is checked, and it is checked even when the
    // count is 0, so the values it starts with must pass too. The offset is a byte less 35: 0
    // gives -35 and 255 gives 220. The title may fill its slot except for the terminator.
    return {{"count", o.words[0], {0, devlink::fader_automation_entries}},
            text_row("title", o.titles.data(), devlink::fader_title_slot - 1),
            {"reel", o.reels[0], hex2},
            {"offset", o.offsets[0], {-35, 255 - 35}}};
}

std::int16_t rs232c_active(link_context& l, sense_outputs& o) { return SENSE_RS_232C_ACTIVE(&o.words[0], ZVR_LINK(l)); }
field_table one_digit_rows(const sense_outputs& o) { return word_rows(o, {digit}); }

// --- The regular family: one read for each way a field is decoded ----------------

std::int16_t master_gain(link_context& l, sense_outputs& o) { return SENSE_MASTER_GAIN(&o.words[0], ZVR_LINK(l)); }
field_table any_word_rows(const sense_outputs& o) { return word_rows(o, {any_word}); }

std::int16_t master_lip(link_context& l, sense_outputs& o) { return SENSE_MASTER_LIP(&o.words[0], ZVR_LINK(l)); }
// The call gets one pointer and fills two words from it. Each is a byte less 99, so 0 gives -99
// and 255 gives 156.
field_table master_lip_rows(const sense_outputs& o) { return word_rows(o, {{-99, 156}, {-99, 156}}); }

std::int16_t master_mute(link_context& l, sense_outputs& o) { return SENSE_MASTER_MUTE(&o.words[0], ZVR_LINK(l)); }

std::int16_t headphone_position(link_context& l, sense_outputs& o) {
    return SENSE_HEADPHONE_POSITION(&o.words[0], ZVR_LINK(l));
}
field_table one_hex_rows(const sense_outputs& o) { return word_rows(o, {hex1}); }

std::int16_t oscillator_control(link_context& l, sense_outputs& o) {
    return SENSE_OSCILLATOR_CONTROL(&o.words[0], &o.words[1], o.routes.data(), ZVR_LINK(l));
}
field_table oscillator_control_rows(const sense_outputs& o) {
    field_table t = word_rows(o, {digit, digit});
    // This read is checked on the first nine routes, whereas the headphone configuration is
    // checked on the whole array.
    for (const field_row& r : flag_rows(o.routes.data(), 9)) t.push_back(r);
    return t;
}

std::int16_t headphone_configuration(link_context& l, sense_outputs& o) {
    return SENSE_HEADPHONE_MONITOR_CONFIGURATION(o.routes.data(), ZVR_LINK(l));
}
field_table headphone_configuration_rows(const sense_outputs& o) {
    return flag_rows(o.routes.data(), static_cast<int>(o.routes.size()));
}

std::int16_t calender(link_context& l, sense_outputs& o) { return SENSE_CALENDER(o.time, o.date, ZVR_LINK(l)); }
field_table calender_rows(const sense_outputs& o) { return {text_row("time", o.time, 6), text_row("date", o.date, 10)}; }

std::int16_t passwords(link_context& l, sense_outputs& o) { return SENSE_PASSWORDS(o.first, o.second, ZVR_LINK(l)); }
field_table passwords_rows(const sense_outputs& o) {
    return {text_row("first", o.first, 4), text_row("second", o.second, 4)};
}

std::int16_t wake_up_mode(link_context& l, sense_outputs& o) { return SENSE_WAKE_UP_MODE(&o.words[0], ZVR_LINK(l)); }
// A digit, or 255 for the byte 0xFF.
field_table wake_up_rows(const sense_outputs& o) {
    // The value 255 is replaced by 0 for the check, so that it passes without widening the range:
    // 10..254 still abort.
    return {{"mode", o.words[0] == 255 ? 0 : o.words[0], digit}};
}

std::int16_t footprint(link_context& l, sense_outputs& o) {
    return SENSE_BCHAIN_SELF_TEST_FOOTPRINT(0, 0, &o.bytes[0], &o.bytes[1], ZVR_LINK(l));
}
// An empty table passes check_fields at once, so the footprint entry exercises only the call and
// its decoding.
field_table no_rows(const sense_outputs&) { return {}; }

std::int16_t linear_error_data(link_context& l, sense_outputs& o) {
    auto& w = o.words;
    // Uses words w[0] to w[13], so the array needs at least fourteen; the rows give a range for
    // each of them.
    return SENSE_LINEAR_ERROR_DATA(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8], &w[9], &w[10],
                                   &w[11], &w[12], &w[13], ZVR_LINK(l));
}
// Reel, feet, frames and three flags in decimal digits, then eight words.
field_table linear_error_rows(const sense_outputs& o) {
    return word_rows(o, {{0, 99}, {0, 9999}, {0, 99}, digit, digit, digit, any_word, any_word, any_word, any_word,
                         any_word, any_word, any_word, any_word});
}

std::int16_t extended_error_data(link_context& l, sense_outputs& o) {
    auto& w = o.words;
    // The sixth output has w[5] to w[8] to itself and the seventh starts at w[9]. Moving either
    // pointer would let the outputs overlap. The rows cover only the first five words.
    return SENSE_EXTENDED_ERROR_DATA(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[9], ZVR_LINK(l));
}
field_table extended_error_rows(const sense_outputs& o) { return word_rows(o, {{0, 99}, {0, 9999}, {0, 99}, digit, digit}); }

std::int16_t current_preset(link_context& l, sense_outputs& o) { return SENSE_CURRENT_PRESET(&o.words[0], ZVR_LINK(l)); }

std::int16_t achain_self_test(link_context& l, sense_outputs& o) {
    return SENSE_ACHAIN_CURRENT_SELF_TEST(&o.words[0], &o.words[1], ZVR_LINK(l));
}
// The projector digit comes back as its calibration kind, the digit plus 2.
field_table achain_self_test_rows(const sense_outputs& o) { return word_rows(o, {{2, 11}, digit}); }

std::int16_t channel_delay(link_context& l, sense_outputs& o) { return SENSE_CHANNEL_DELAY(6, 0, &o.words[0], ZVR_LINK(l)); }
field_table one_hex2_rows(const sense_outputs& o) { return word_rows(o, {hex2}); }

#undef ZVR_LINK

// An input's first byte, modulo the table's size, is the index here: with 24 entries, 26 selects
// entry 2, SENSE_PRESET_CONFIGURATION. Seeds store the plain index, so a new read belongs at the
// end; inserting one earlier would pair the existing seeds with other commands. Beyond 256 entries
// one byte could no longer reach them all.
constexpr sense_command commands[] = {
    {"GET_SYSTEM_INFO", system_info, system_info_rows},
    {"SENSE_SYSTEM_SETUP", system_setup, system_setup_rows},
    {"SENSE_PRESET_CONFIGURATION", preset_configuration, preset_configuration_rows},
    {"SENSE_CHANNEL_GAIN", channel_gain, channel_gain_rows},
    {"SENSE_CHANNEL_FILTERS", channel_filters, channel_filters_rows},
    {"SENSE_GEQ_GAIN (graphic)", geq_gain, geq_gain_rows},
    {"SENSE_GEQ_GAIN (parametric)", peq_gain, peq_gain_rows},
    {"SENSE_VRAX_FADER_AUTOMATION", fader_automation, fader_automation_rows},
    {"SENSE_RS_232C_ACTIVE", rs232c_active, one_digit_rows},
    {"SENSE_MASTER_GAIN", master_gain, any_word_rows},
    {"SENSE_MASTER_LIP", master_lip, master_lip_rows},
    {"SENSE_MASTER_MUTE", master_mute, one_digit_rows},
    {"SENSE_HEADPHONE_POSITION", headphone_position, one_hex_rows},
    {"SENSE_OSCILLATOR_CONTROL", oscillator_control, oscillator_control_rows},
    {"SENSE_HEADPHONE_MONITOR_CONFIGURATION", headphone_configuration, headphone_configuration_rows},
    {"SENSE_CALENDER", calender, calender_rows},
    {"SENSE_PASSWORDS", passwords, passwords_rows},
    {"SENSE_WAKE_UP_MODE", wake_up_mode, wake_up_rows},
    {"SENSE_BCHAIN_SELF_TEST_FOOTPRINT", footprint, no_rows},
    {"SENSE_LINEAR_ERROR_DATA", linear_error_data, linear_error_rows},
    {"SENSE_EXTENDED_ERROR_DATA", extended_error_data, extended_error_rows},
    {"SENSE_CURRENT_PRESET", current_preset, one_digit_rows},
    {"SENSE_ACHAIN_CURRENT_SELF_TEST", achain_self_test, achain_self_test_rows},
    {"SENSE_CHANNEL_DELAY", channel_delay, one_hex2_rows},
};

// Model and firmware pairs, chosen by an input's second byte modulo eight. The first pair is the
// one the answer seeds are made with, and their second byte is 0, so changing or moving it leaves
// those seeds decoded under another layout.
constexpr link_layout layouts[] = {
    {2, 297}, {2, 210}, {2, 235}, {2, 241}, {2, 260}, {2, 282}, {3, 300}, {1, 300},
};

}  // namespace

// The spans point at arrays that live as long as the process, so callers may keep references to
// the entries.
std::span<const sense_command> sense_commands() { return commands; }
std::span<const link_layout> link_layouts() { return layouts; }

}  // namespace fuzz
