// The project file's layout tables and the printing and scanning of its lines.
#include "app/project/format/project_format.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/shell/records/globals.h"

// Describes the number lines of the project file as tables of fields, and prints and scans lines
// by walking them. A number_field holds a printf format, a read width and a home; field_word turns
// it, with the wanted copy and a channel, into a reference to one 16-bit word. Printing takes the
// live records, while scanning stores into the copy the caller names. Preset lines use lists of
// member accessors instead, chosen by the build that wrote the file.
word g_project_attached = 0;

const std::array<const char*, banner_line_count> banner_lines{
    "****************************************************",
    "***WARNING:  Do not change the contents of this  ***",
    "***          file.  The ZVR-K7100/K5400 software will not   ***",
    "***          process this file if any changes    ***",
    "***          are made.  To make changes to the   ***",
    "***          system configuration, start the     ***",
    "***          ZVR-K7100/K5400 software, open the project     ***",
    "***          and make the appropriate changes.   ***",
    "***          NOTE: you do not have to connect to ***",
    "***          the hardware to make changes to the     ***",
    "***          project configuration.              ***",
    "****************************************************",
};

// A ZVR-K4200 file of this program carries the build number as the other
// models' files do, so that the reader tells it from the older VRAX files
// (whose version line ends after "Version 3.00") and reads it in this
// program's layout. The version word stays at column 32 for older readers.
std::string version_line(word model) {
    switch (model) {
    case model_k5400: return std::string(k5400_version_text) + " : " + current_build_text;
    case model_k4200: return std::string(vrax_version_text) + ": Version 3.00 " + current_build_text;
    // Covers the ZVR-K7100 and any model value without a case of its own.
    default: return std::string(k7100_version_text) + " : " + current_build_text;
    }
}

std::string padded_text(std::string_view text, int width) {
    // The text ends at its first NUL or at width, whichever comes first; without a NUL, find
    // returns npos and substr takes everything. "Main" at width 8 becomes the four letters and
    // four blanks, so what follows on the line starts at a fixed column.
    std::string out(text.substr(0, text.find('\0')).substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

// ---- Header fields ---------------------------------------------------------------------

namespace {

template <auto member>
constexpr header_field header_text(const char* stand_in) {
    // The member is a template argument, so neither lambda has to capture anything and a row can
    // be built at compile time.
    return {[](const project_header_record& h) { return text_view(h.*member); },
            [](project_header_record& h, std::string_view v) { set_text(h.*member, v); }, stand_in};
}

}  // namespace

const std::array<header_field, 7> header_fields{
    header_text<&project_header_record::name>("No Project Name"),
    header_text<&project_header_record::technician>("N/A"),
    header_text<&project_header_record::start_date>("N/A"),
    header_text<&project_header_record::theater>("N/A"),
    header_text<&project_header_record::screen_number>("N/A"),
    header_text<&project_header_record::serial_number>("N/A"),
    header_text<&project_header_record::site_modem_number>("N/A"),
};

// ---- Words of the records ------------------------------------------------------------------

namespace {

// Word n of a record: the 16-bit field at byte 2n, as the file names them.
template <class record>
word& word_at(record* r, int index) {
    static_assert(sizeof(record) % sizeof(word) == 0);
    // The indexes are constants in the tables below, so one out of range is a mistake in a table
    // and not bad input. Stopping here keeps it from reading or writing past the record.
    if (index < 0 || static_cast<std::size_t>(index) >= sizeof(record) / sizeof(word)) std::abort();
    // Index 3 is the field at byte 6. The tables know fields only by this position, so moving or
    // inserting a member in a record silently changes which field a line holds.
    return reinterpret_cast<word*>(r)[index];
}

// The record of a copy. single: a record the full reader fills live (the
// calibrations, the options, the fader list); only the compare reader takes
// its staging copy.
template <class record>
record* copy_of(record* live, record* staging, record_copy copy, bool single = false) {
    // With load, the master goes to staging but the calibration goes live; with staging, both go
    // to their staging copies.
    if (copy == record_copy::live || (single && copy == record_copy::load)) return live;
    return staging;
}

// Where the compare reader's process-wide words go: it keeps none of them.
word g_discarded_word = 0;

}  // namespace

// Returns a reference, so the same lookup serves printing and storing. The channel matters only
// for channel fields and is checked only there.
word& field_word(const number_field& f, record_copy copy, int channel) {
    switch (f.home) {
    case field_home::master: return word_at(copy_of(g_master, g_master_staging, copy), f.index);
    case field_home::system_setup:
        return word_at(copy_of(g_system_setup, g_system_setup_staging, copy), f.index);
    case field_home::system_info: return word_at(copy_of(g_system_info, g_system_info_staging, copy), f.index);
    case field_home::oscillator: return word_at(copy_of(g_oscillator, g_oscillator_staging, copy), f.index);
    case field_home::channel:
        if (channel < 0 || channel >= channel_count) std::abort();
        // Steps over whole records first, then picks the word: channel 2 with index 5 is word 5 of
        // the third record.
        return word_at(copy_of(g_channels, g_channels_staging, copy) + channel, f.index);
    case field_home::calibration:
        return word_at(copy_of(g_input_calibration, g_input_calibration_staging, copy, true), f.index);
    case field_home::options:
        return word_at(copy_of(g_system_options, g_system_options_staging, copy, true), f.index);
    case field_home::headphone:
        return word_at(copy_of(g_headphone_monitor, g_headphone_monitor_staging, copy), f.index);
    case field_home::fader_list:
        return word_at(copy_of(g_fader_automation, g_fader_automation_staging, copy, true), f.index);
    // These variables have no staging copy, so a load changes them as soon as their line is
    // scanned.
    case field_home::single: return copy == record_copy::staging ? g_discarded_word : *f.single;
    }
    // Reached by a home that has no case above.
    std::abort();
}

// ---- Printing and scanning -------------------------------------------------------------------

namespace {

// The columns a printf piece takes for a value that fits: its literal
// characters and the conversion's width (a blank flag adds one column in
// front of a one-column number).
int piece_width(const char* format) {
    // Examples: " %5d" takes 1 + 5 = 6 columns, "%05d " also 6, and "% 1d" takes 2, because the
    // blank flag outweighs the width of 1.
    int width = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            ++width;
            continue;
        }
        bool blank = false;
        // The zero flag is skipped here with the others, so the digits that follow are the width
        // alone: "%05d" gives 5.
        for (++p; *p == ' ' || *p == '0' || *p == '-' || *p == '+'; ++p) blank = blank || *p == ' ';
        int digits = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) digits = digits * 10 + (*p - '0');
        // Only d conversions are understood. Any other, a doubled percent sign included, would put
        // the columns of all later fields in doubt.
        if (*p != 'd') std::abort();
        width += std::max(digits, blank ? 2 : 1);
    }
    return width;
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Blanks are skipped, then a sign and digits are taken, at most width
// characters of them. A number beyond what a word holds (99999 in a 5-column
// field) is clamped to the word's range rather than wrapped, so that the
// value written back is the one read and reads back as itself.
bool scan_number(std::string_view line, std::size_t& pos, int width, word& out) {
    // This is 32769, one above the magnitude of the lowest word. Capping at each digit keeps the
    // sum small however long the number is: at most 32769 * 10 + 9 = 327699, far within 32 bits.
    constexpr std::int32_t beyond_a_word = 1 - INT16_MIN;
    std::size_t p = pos;
    while (p < line.size() && is_space(line[p])) ++p;
    // The width counts from the first non-blank character and includes the sign: width 5 on
    // "-12345" takes "-1234". A width of 0 sets no limit but the end of the line.
    std::size_t limit = width > 0 ? std::min(line.size(), p + static_cast<std::size_t>(width)) : line.size();
    bool negative = false;
    if (p < limit && (line[p] == '-' || line[p] == '+')) negative = line[p++] == '-';
    std::size_t first_digit = p;
    std::int32_t value = 0;
    for (; p < limit && std::isdigit(static_cast<unsigned char>(line[p])); ++p)
        value = std::min(value * 10 + (line[p] - '0'), beyond_a_word);
    // No digit, or a sign alone: pos and out are left untouched, so the target keeps its value.
    if (p == first_digit) return false;
    pos = p;
    // 40000 is capped to 32769 and becomes 32767; -40000 becomes -32768.
    out = static_cast<word>(std::clamp<std::int32_t>(negative ? -value : value, INT16_MIN, INT16_MAX));
    return true;
}

std::string format_number_line(number_line line, int channel) {
    std::string out;
    char piece[32];
    for (const number_field& f : line) {
        // The stored word is printed as it is; a field's scale is applied only in scanning.
        std::snprintf(piece, sizeof piece, f.format, static_cast<int>(field_word(f, record_copy::live, channel)));
        out += piece;
    }
    return out;
}

// Numbers that follow one another stop at the first that is not there, as
// scanf does; a number at its own column is looked for there in any case.
int scan_number_line(std::string_view line, number_line fields, record_copy copy, int channel) {
    // column is where the current field begins by the formats' widths; pos is where the last
    // number actually ended. They differ when a number was written narrower or wider than its
    // format.
    std::size_t column = 0, pos = 0;
    bool stopped = false;
    int taken = 0;
    for (const number_field& f : fields) {
        // A field with its own column starts there even after a failure, so one gap costs only
        // that field. A column past the end of a short line simply scans as not there.
        if (f.at_column) {
            pos = column;
            stopped = false;
        }
        // Advanced for every field, also after a stop, because later fixed columns are counted
        // from the start of the line. In the routing line the first three fields begin at 0, 5 and
        // 10.
        column += static_cast<std::size_t>(piece_width(f.format));
        if (stopped) continue;
        word value;
        if (!scan_number(line, pos, f.read_width, value)) {
            stopped = true;
            continue;
        }
        // With scale 10 a 6 in the file is stored as 60. A field that was not found keeps what its
        // record held.
        field_word(f, copy, channel) = static_cast<word>(value * f.scale);
        ++taken;
    }
    // The number of fields stored. With fixed columns, a count below the table's size does not
    // tell which field was absent.
    return taken;
}

std::string total_line(std::uint32_t total) { return std::to_string(total); }

// ---- The body's number lines ----------------------------------------------------------------

namespace {

using fh = field_home;

// Fields that follow one another, each printed with format and read with width.
template <std::size_t n>
constexpr std::array<number_field, n> run(fh home, const std::array<int, n>& indexes, const char* first,
                                          const char* rest, int width, bool at_column = false, int scale = 1) {
    std::array<number_field, n> out{};
    // The first field has its own format so that it can do without the blank that separates the
    // rest. For "%5d" and " %5d" with five fields the line takes 5 + 4 * 6 = 29 columns.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = {i == 0 ? first : rest, width, at_column, home, indexes[i], nullptr, scale};
    return out;
}

template <std::size_t n>
constexpr std::array<int, n> counting(int first) {
    std::array<int, n> out{};
    // counting<9>(2) gives the indexes 2 to 10.
    for (std::size_t i = 0; i < n; ++i) out[i] = first + static_cast<int>(i);
    return out;
}

template <std::size_t a, std::size_t b>
constexpr std::array<number_field, a + b> join(const std::array<number_field, a>& x, const std::array<number_field, b>& y) {
    std::array<number_field, a + b> out{};
    // The order is kept, x before y, because the scanner adds up the widths across the joined
    // table to find the columns of y.
    for (std::size_t i = 0; i < a; ++i) out[i] = x[i];
    for (std::size_t i = 0; i < b; ++i) out[a + i] = y[i];
    return out;
}

// The index lists give the order in the file. Changing one, or adding to it, changes how lines
// already written are read.
constexpr auto master_fields = run<5>(fh::master, {0, 1, 4, 5, 6}, "%5d", " %5d", 5);
constexpr auto setup_fields = run<8>(fh::system_setup, {0, 1, 2, 3, 5, 6, 7, 9}, "%5d", " %5d", 5);
constexpr auto system_info_fields = run<1>(fh::system_info, {9}, "%5d", "", 5);
constexpr auto oscillator_fields = run<4>(fh::oscillator, {0, 1, 11, 12}, "%5d", " %5d", 5);
// No blank separates these numbers, so a value of five characters touches the next one. Reading
// each at its own column keeps them apart.
constexpr auto routing_fields = run<9>(fh::oscillator, counting<9>(2), "%5d", "%5d", 5, true);

constexpr std::array<number_field, 6> channel_lead{{
    {"%4d", 4, false, fh::channel, 0},
    {" %3d", 3, false, fh::channel, 1},
    {" %3d", 3, false, fh::channel, 2},
    {" %3d", 3, false, fh::channel, 42},
    {" %3d", 3, false, fh::channel, 43},
    {" %3d", 3, false, fh::channel, 4},
}};
// The lead takes 4 + 5 * 4 = 24 columns, so band k is read at column 24 + 4k. In the ZVR-K4200
// table that follows, it is read at 24 + 3k and multiplied by 10.
constexpr auto channel_fields = join(channel_lead, run<geq_band_count>(fh::channel, counting<geq_band_count>(5), "%4d", "%4d", 4, true));
// ZVR-K4200 files hold the gains in whole dB.
constexpr auto k4200_channel_fields =
    join(channel_lead, run<geq_band_count>(fh::channel, counting<geq_band_count>(5), "%3d", "%3d", 3, true, 10));

// Words that the master and setup lines pass over: setup word 4 and master words 2, 7 and 3, in
// this order.
constexpr std::array<number_field, 4> extension_fields{{
    {"%5d", 5, false, fh::system_setup, 4},
    {" %5d", 5, false, fh::master, 2},
    {" %5d", 5, false, fh::master, 7},
    {" %5d", 5, false, fh::master, 3},
}};

// Each number is read five characters wide but takes six columns with its trailing blank, so the
// fields start at 0, 6, 12 and so on.
constexpr auto aux_1_fields = run<6>(fh::calibration, counting<6>(3), "%05d ", "%05d ", 5, true);
constexpr auto aux_2_fields = run<6>(fh::calibration, counting<6>(15), "%05d ", "%05d ", 5, true);

// A projector's PEC line, block b: gain and slit loss of the left total, then
// of the right total, then nine tolerances and nine results.
constexpr std::array<number_field, 22> pec_fields(int b) {
    // For b = 27 the first four are 27, 31, 28 and 32, and the loop adds 33 to 50.
    std::array<int, 22> indexes{b, b + 4, b + 1, b + 5};
    for (int i = 0; i < 18; ++i) indexes[static_cast<std::size_t>(4 + i)] = b + 6 + i;
    return run<22>(fh::calibration, indexes, "%05d ", "%05d ", 5, true);
}
// The blocks start at words 27 and 52. Words b + 2, b + 3 and b + 24 of a block are not on its
// line.
constexpr int pec_block_words = 25;
constexpr auto pec_1_fields = pec_fields(27);
constexpr auto pec_2_fields = pec_fields(27 + pec_block_words);

constexpr auto non_sync_fields = run<1>(fh::calibration, {77}, "%05d", "", 5);
// The last four are read one character wide, so they have to be 0 to 9 to read back as printed. Of
// a 12, the 2 would be taken for the next field.
constexpr std::array<number_field, 8> microphone_fields{{
    {"%05d", 5, false, fh::calibration, 81},
    {" %05d", 5, false, fh::calibration, 82},
    {" %05d", 5, false, fh::calibration, 87},
    {" %05d", 5, false, fh::calibration, 88},
    {" %1d", 1, false, fh::calibration, 79},
    {" %1d", 1, false, fh::calibration, 80},
    {" %d", 1, false, fh::calibration, 85},
    {" %d", 1, false, fh::calibration, 86},
}};
constexpr auto sub_offset_fields = run<1>(fh::calibration, {8098}, "%05d", "", 5);
constexpr auto change_over_fields = run<2>(fh::options, {0, 1}, "%05d", " %05d", 5);
constexpr auto output_level_fields = run<1>(fh::options, {133}, "%05d", "", 5);
constexpr auto microphone_routing_fields = run<1>(fh::options, {109}, "%05d", "", 5);
// The subwoofer's bands k = 0..2: frequency index, gain, Q index.
constexpr auto sub_peq_fields =
    run<9>(fh::channel, {33, 36, 39, 34, 37, 40, 35, 38, 41}, "%05d ", "%05d ", 5, true);

// Fields with a home of single are found through the pointer; their index of 0 is not used.
constexpr std::array<number_field, 5> single_words_fields{{
    {"%1d", 1, false, fh::single, 0, &g_remote_fader_switch},
    {" %1d", 1, false, fh::single, 0, &g_status_flag_word},
    {" %03d", 3, false, fh::single, 0, &g_spare_word_1},
    {" %1d", 1, false, fh::single, 0, &g_spare_word_2},
    {" %04d", 4, false, fh::single, 0, &g_automation_delay},
}};
constexpr std::array<number_field, 1> active_preset_fields{{{"%1d", 1, false, fh::single, 0, &g_active_preset}}};
constexpr std::array<number_field, 1> fader_enabled_fields{
    {{"%1d", 1, false, fh::single, 0, &g_fader_automation_enabled}}};
constexpr std::array<number_field, 1> fader_count_fields{{{"%03d", 3, false, fh::fader_list, 0}}};
// The routes come after rows times columns other words in the record, so their first index is that
// product.
constexpr int headphone_route_first = headphone_row_count * headphone_column_count;
constexpr auto headphone_fields =
    run<headphone_route_count>(fh::headphone, counting<headphone_route_count>(headphone_route_first), "% 1d", "% 1d", 1, true);
// A read width of 0 lets a value above 999, which the format prints in full, be read back in full.
constexpr std::array<number_field, 1> fade_fields{{{"%03d", 0, false, fh::single, 0, &g_non_sync_fade_time}}};
constexpr std::array<number_field, 1> bypass_fields{{{"%03d", 0, false, fh::single, 0, &g_hard_bypass}}};

}  // namespace

const number_line master_line{master_fields};
const number_line setup_line{setup_fields};
const number_line system_info_line{system_info_fields};
const number_line oscillator_line{oscillator_fields};
const number_line routing_line{routing_fields};
const number_line channel_line{channel_fields};
const number_line k4200_channel_line{k4200_channel_fields};
const number_line extension_line{extension_fields};
const std::array<number_line, 2> aux_calibration_lines{number_line{aux_1_fields}, number_line{aux_2_fields}};
const std::array<number_line, 2> pec_calibration_lines{number_line{pec_1_fields}, number_line{pec_2_fields}};
const number_line non_sync_line{non_sync_fields};
const number_line microphone_line{microphone_fields};
const number_line sub_offset_line{sub_offset_fields};
const number_line change_over_line{change_over_fields};
const number_line output_level_line{output_level_fields};
const number_line microphone_routing_line{microphone_routing_fields};
const number_line sub_peq_line{sub_peq_fields};
const number_line single_words_line{single_words_fields};
const number_line active_preset_line{active_preset_fields};
const number_line fader_enabled_line{fader_enabled_fields};
const number_line fader_count_line{fader_count_fields};
const number_line headphone_line{headphone_fields};
const number_line fade_line{fade_fields};
const number_line bypass_line{bypass_fields};

// ---- Preset and fader lines ---------------------------------------------------------------------

namespace {

// The accessor returns a reference, so one list serves both printing and scanning. The number is
// both the printed width and the most characters read.
constexpr preset_field preset_input{[](preset_record& p) -> word& { return p.input; }, 2};
constexpr preset_field preset_fallback_1{[](preset_record& p) -> word& { return p.fallback[0]; }, 2};
constexpr preset_field preset_fallback_2{[](preset_record& p) -> word& { return p.fallback[1]; }, 2};
constexpr preset_field preset_fallback_3{[](preset_record& p) -> word& { return p.fallback[2]; }, 2};
constexpr preset_field preset_matrix{[](preset_record& p) -> word& { return p.matrix; }, 2};
constexpr preset_field preset_eq_on{[](preset_record& p) -> word& { return p.eq_on; }, 2};
constexpr preset_field preset_delay_on{[](preset_record& p) -> word& { return p.delay_on; }, 2};
constexpr preset_field preset_trim{[](preset_record& p) -> word& { return p.trim; }, 5};
constexpr preset_field preset_spare{[](preset_record& p) -> word& { return p.spare; }, 5};
constexpr preset_field preset_sub_lpf{[](preset_record& p) -> word& { return p.sub_lpf_index; }, 2};
constexpr preset_field preset_delay{[](preset_record& p) -> word& { return p.delay; }, 5};

// The low-pass index comes before the delay in the file, unlike the record.
constexpr std::array<preset_field, 11> preset_fields_3000{preset_input,    preset_fallback_1, preset_fallback_2,
                                                          preset_fallback_3, preset_matrix,   preset_eq_on,
                                                          preset_delay_on, preset_trim,       preset_spare,
                                                          preset_sub_lpf,  preset_delay};
// As the list above, but without the third fallback.
constexpr std::array<preset_field, 10> preset_fields_2041{preset_input,    preset_fallback_1, preset_fallback_2,
                                                          preset_matrix,   preset_eq_on,      preset_delay_on,
                                                          preset_trim,     preset_spare,      preset_sub_lpf,
                                                          preset_delay};
// Without the second and third fallbacks, the low-pass index and the delay. Fields that a list
// lacks are not touched in scanning, so the record keeps what it held for them.
constexpr std::array<preset_field, 7> preset_fields_old{preset_input, preset_fallback_1, preset_matrix, preset_eq_on,
                                                        preset_delay_on, preset_trim, preset_spare};

// Builds below 2041 have seven numbers on a preset line, 2041 to 2057 ten, and 2058 and later
// eleven.
constexpr int preset_ten_numbers_from = 2041;
constexpr int preset_eleven_numbers_from = 2058;

}  // namespace

std::span<const preset_field> preset_fields_of_build(int build) {
    // Tested from the newest down, since a build of 2058 or more also passes the second test.
    if (build >= preset_eleven_numbers_from) return preset_fields_3000;
    if (build >= preset_ten_numbers_from) return preset_fields_2041;
    return preset_fields_old;
}

std::string format_preset_line(const preset_record& preset) {
    std::string out = padded_text(text_view(preset.name), preset_name_width);
    // The accessors need a record they may change, so a copy is handed to them and the caller's
    // preset can stay const.
    preset_record copy = preset;
    char piece[16];
    for (const preset_field& f : preset_fields_of_build(current_build)) {
        // The width comes from the field: 12 at width 5 is printed as a blank and 00012.
        std::snprintf(piece, sizeof piece, " %0*d", f.width, static_cast<int>(f.of(copy)));
        out += piece;
    }
    return out;
}

// entry has to be an index within the fader table. The title is padded so that the numbers start
// where take_fader_line begins to look for them.
std::string format_fader_line(int entry) {
    const fader_automation_table& list = *g_fader_automation;
    auto i = static_cast<std::size_t>(entry);
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %02d %03d", static_cast<int>(list.reels[i]), static_cast<int>(list.offsets[i]));
    return padded_text(text_view(list.titles[i]), fader_title_width) + numbers;
}

namespace {

// A fixed-width text at the start of a line: the characters the line has,
// then blanks to the width.
template <std::size_t n>
void take_text(text<n>& field, std::string_view line, int width) {
    std::string value(line.substr(0, static_cast<std::size_t>(width)));
    value.resize(static_cast<std::size_t>(width), ' ');
    set_text(field, value);
}

void take_fader_line(std::string_view line, fader_automation_table& list, int i) {
    auto e = static_cast<std::size_t>(i);
    take_text(list.titles[e], line, fader_title_width);
    std::size_t pos = fader_title_width;
    // The offset is looked for only after a reel number. On a line that ends with the title, both
    // keep their values.
    if (scan_number(line, pos, 2, list.reels[e])) scan_number(line, pos, 3, list.offsets[e]);
}

}  // namespace

void take_preset_line(std::string_view line, int build, preset_record& preset) {
    take_text(preset.name, line, preset_name_width);
    std::size_t pos = preset_name_width;
    // The numbers carry no labels, so a wrong build misplaces them: the fourth is the third
    // fallback from build 2058 on, the matrix in 2041 to 2057, and eq_on before that. The first
    // number that is missing ends the line, and the remaining fields keep their values.
    for (const preset_field& f : preset_fields_of_build(build))
        if (!scan_number(line, pos, f.width, f.of(preset))) break;
}

void take_fader_lines(fader_automation_table& list, const std::function<std::optional<std::string_view>()>& next_line) {
    // list.count has to hold the file's count before the call. A negative count is taken as 0.
    int in_file = std::max<int>(list.count, 0);
    list.count = static_cast<word>(std::min(in_file, fader_entry_count));
    for (int i = 0; i < in_file; ++i) {
        // Called for every line the file announces, also those beyond the table: with two entries
        // too many, the last two lines are read and dropped, so the caller goes on at the line
        // after the list. When no line is returned, the entry stays as it was.
        auto line = next_line();
        if (line && i < fader_entry_count) take_fader_line(*line, list, i);
    }
}
