// The shared records of ZVR7100: every piece of state that more than one part
// of the program touches, as plain fixed-layout structs. Each is created once
// at start-up (init_globals) and reached through one process-wide pointer
// (globals.h); records that exist twice have a live copy and a staging copy.
//
// Words are 16-bit signed. Where a device command, a file or another record
// names a field by its byte or word position, the position is checked below.
// Two records keep their 16-bit words aligned rather than packed against an
// odd-length text (preset_record, comm_settings_record), and the hour words
// and film texts of system_info_record sit one byte later than a packed block
// would put them: their words are handed to DEVLINK by address, and no file
// or frame reads these records as bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devlink/port/port_settings.h"
#include "platform/types.h"

using word = std::int16_t;

// A NUL-terminated text in a field of n bytes.
template <std::size_t n>
using text = std::array<char, n>;

// The text a field holds, up to its NUL (or the whole field without one).
template <std::size_t n>
std::string_view text_view(const text<n>& field) {
    return std::string_view(field.data(), static_cast<std::size_t>(std::find(field.begin(), field.end(), '\0') - field.begin()));
}

// Puts value into a text field, cut to fit with its NUL; the rest is zeroed.
template <std::size_t n>
void set_text(text<n>& field, std::string_view value) {
    field.fill(0);
    std::copy_n(value.begin(), std::min(value.size(), n - 1), field.begin());
}

// ---- The link to the processor -------------------------------------------------

struct port_state_record {
    word port_id;  // -1: no port open, which everywhere means "not connected"
    port_settings_record settings;
    word spare;  // start value 220; nothing reads it
};
static_assert(offsetof(port_state_record, settings) == 2 && sizeof(port_state_record) == 14);

// The image of the settings file (settings_file.h).
struct comm_settings_record {
    text<5> port_name;  // "COM1".."COM4"
    text<5> baud;
    text<2> data_bits;
    text<4> stop_bits;
    text<5> parity;
    text<6> serial_number;  // five digits
    word connection_mode;   // 0 serial cable, 1 modem; handed to SET_CONNECTION_MODAL_FLAG
    std::array<text<20>, 3> dial_up;
    word flag_b;  // the dial-up program line follows in the file
    text<20> dial_up_program;
    text<20> site_modem_number;
    word flag_a;  // the site modem number line follows in the file
    std::array<text<20>, 4> further;
};

// ---- Master, system setup and system information ------------------------------

struct master_record {
    word gain;  // level step 0..255 (level_db_table)
    word fine_lip_sync_1;  // ms
    word fine_lip_sync_2;
    word legacy_change_over;  // the apply step copies it into both change-over delays
    word mute;
    word legacy_flag;
    word legacy_word_7;
    word legacy_word_8;
};
static_assert(sizeof(master_record) == 16);

struct system_setup_record {
    word legacy_word;
    word legacy_offset_1;
    word legacy_offset_2;
    std::array<word, 2> coarse_lip_sync;  // frames, projectors 1 and 2
    word main_hold;
    word da_hold;
    word dcm_crossfade;
    word acm_crossfade;
    word tbc_window;
    word last_word;
};
// SET_SYSTEM_SETUP and SENSE_SYSTEM_SETUP take the lip-sync pair and the five
// times that follow it.
static_assert(offsetof(system_setup_record, coarse_lip_sync) == 6 && offsetof(system_setup_record, tbc_window) == 18 &&
              sizeof(system_setup_record) == 22);

constexpr int film_text_count = 5;  // title, version, date, recorder serial, comments

struct system_info_record {
    text<6> time;  // "N/A" until the processor's clock is read
    char gap_6;
    text<11> date;
    word legacy_word;  // word 9, written to the project file
    word film_state;   // word 10, film_state_name_table
    std::array<std::uint8_t, 5> status;  // bytes 22..26 of the status poll; status[0] & 0x10: film running
    std::array<char, 2> gap_27;
    text<6> serial_number;
    text<6> firmware;
    char gap_41;
    std::array<word, 4> hours;  // unit on, not shown, film running, VRAX reproduction
    text<65> film_title;
    text<17> film_version;
    text<9> film_date;
    text<9> film_recorder_serial;
    text<23> film_comments;
    std::array<char, 9> gap_173;
    word reel_shown;  // words 91..93: as last shown by the status dialog
    word feet_shown;
    word frames_shown;
    word reel;  // words 94..107 in the order of SENSE_LINEAR_ERROR_DATA
    word feet;
    word frames;
    word p_dcm_flag;
    word s_dcm_flag;
    word third_digit;
    std::array<word, 8> error_counters;
};
static_assert(offsetof(system_info_record, date) == 7 && offsetof(system_info_record, legacy_word) == 18 &&
              offsetof(system_info_record, film_state) == 20 && offsetof(system_info_record, status) == 22 &&
              offsetof(system_info_record, serial_number) == 29 && offsetof(system_info_record, firmware) == 35 &&
              offsetof(system_info_record, reel_shown) == 182 && offsetof(system_info_record, reel) == 188 &&
              sizeof(system_info_record) == 216);

// ---- Test signal ----------------------------------------------------------------

constexpr word oscillator_level_off = 2;  // the main dialog's "no test signal running"

struct oscillator_record {
    word signal_type;  // 0..3, test_signal_name_table
    word level;        // 0 = 0 dB, 1 = -20 dB, 2 = off
    std::array<word, 8> routing;  // one flag per output channel
    word all_channels;
    std::array<word, 2> monitor;
};
static_assert(sizeof(oscillator_record) == 26);

// ---- Project header ----------------------------------------------------------------

struct project_header_record {
    text<50> name;
    text<256> path;
    text<100> spare;
    word file_handle;  // -1: no project file open
    text<100> technician;
    text<100> theater;
    text<10> screen_number;
    text<40> start_date;
    text<6> serial_number;
    text<20> site_modem_number;
};
static_assert(offsetof(project_header_record, file_handle) == 406 && sizeof(project_header_record) == 684);

// ---- Channels and presets ------------------------------------------------------------

constexpr int channel_count = 8;  // Left, Left Center, Center, Right Center, Right, Subwoofer, Left Surround, Right Surround
constexpr int subwoofer_channel = 5;
constexpr int geq_band_count = 28;
constexpr int peq_band_count = 3;

struct channel_record {
    word trim;  // tenths of a dB
    word delay;  // ms (surround channels 6 and 7)
    word mute;
    word spare;
    word geq_switch;
    std::array<word, geq_band_count> geq_gain;  // tenths of a dB
    std::array<word, peq_band_count> peq_frequency;  // subwoofer parametric bands
    std::array<word, peq_band_count> peq_gain;
    std::array<word, peq_band_count> peq_q;
    word hpf_index;
    word lpf_index;
};
static_assert(offsetof(channel_record, geq_gain) == 10 && offsetof(channel_record, hpf_index) == 84 &&
              sizeof(channel_record) == 88);
using channel_table = std::array<channel_record, channel_count>;

constexpr int preset_count = 10;  // 8 used on the ZVR-K7100, 2 on the ZVR-K5400
constexpr word no_fallback = 8;

struct preset_record {
    text<13> name;  // 12 characters
    word input;
    std::array<word, 3> fallback;  // preset index, or no_fallback
    word matrix;  // 0..15
    word eq_on;
    word delay_on;
    word trim;  // whole dB
    word spare;
    word delay;  // surround delay, ms
    word sub_lpf_index;  // sub_lpf_frequency_table
};
using preset_table = std::array<preset_record, preset_count>;

// ---- Fader automation --------------------------------------------------------------

constexpr int fader_entry_count = 100;
constexpr int fader_title_size = 63;

struct fader_automation_table {
    word count;  // at most fader_entry_count
    word changed;
    std::array<text<fader_title_size>, fader_entry_count> titles;
    std::array<word, fader_entry_count> reels;
    std::array<word, fader_entry_count> offsets;
};
// DEVLINK's fader commands take the three arrays by address.
static_assert(offsetof(fader_automation_table, titles) == 4 && offsetof(fader_automation_table, reels) == 6304 &&
              sizeof(fader_automation_table) == 6704);

// ---- Calibrations ------------------------------------------------------------------

constexpr int capture_samples = 2000;  // per channel

struct pec_calibration_block {
    std::array<word, 2> gain;  // Lt, Rt
    std::array<word, 2> further;
    std::array<word, 2> slit_loss;
    std::array<word, 9> tolerance;
    std::array<word, 9> result;
    word test_code;
};
static_assert(sizeof(pec_calibration_block) == 50);

struct microphone_calibration_block {
    word mode;  // 0 microphone, 1 line level
    word phantom_power;
    word gain;  // dB
    word line_index;
    std::array<word, 2> spare;
};

struct input_calibration_record {
    word selected_projector;  // w0
    word kind;       // w1: 0/1 AUX, 2/3 PEC projector 1/2, 4 non-sync, 5/6 microphone 1/2
    word sub_index;  // w2
    std::array<std::array<word, 12>, 2> aux;  // w3..w26
    std::array<pec_calibration_block, 2> pec;  // w27..w76
    word non_sync;  // w77
    word word_78;
    std::array<microphone_calibration_block, 2> microphone;  // w79..w90
    std::array<word, 4> oscope_state;  // w91..w94
    std::array<word, 4000> capture_work;  // w95..w4094
    std::array<word, 2 * capture_samples> samples;  // w4095..w8094: left, then right
    word word_8095;
    std::array<word, 2> oscope_zoom;  // w8096, w8097
    word vrax_sub_offset;  // w8098, dB
    word word_8099;
};
static_assert(offsetof(input_calibration_record, aux) == 2 * 3 && offsetof(input_calibration_record, pec) == 2 * 27 &&
              offsetof(input_calibration_record, non_sync) == 2 * 77 &&
              offsetof(input_calibration_record, microphone) == 2 * 79 &&
              offsetof(input_calibration_record, capture_work) == 2 * 95 &&
              offsetof(input_calibration_record, samples) == 2 * 4095 &&
              offsetof(input_calibration_record, vrax_sub_offset) == 2 * 8098 &&
              sizeof(input_calibration_record) == 2 * 8100);

// ---- System options and the headphone monitor -----------------------------------------

constexpr int headphone_position_count = 6;
constexpr int headphone_label_size = 35;

struct system_options_record {
    std::array<word, 2> change_over_delay;  // tenths of a second, projectors 1 and 2
    word headphone_position;
    std::array<text<headphone_label_size>, headphone_position_count> headphone_labels;
    word test_mode;  // word 108: 1 normal operation, 0 test mode set from the PC
    word microphone_routing;  // word 109, mic_route_name_table
    word bchain_channel;  // words 110..116, the B-chain self-test
    word bchain_tolerance;
    word bchain_word;
    word bchain_clear_reference;
    word bchain_start;
    word bchain_footprint_type;
    word bchain_busy;
    std::array<std::int8_t, 2 * channel_count> bchain_reference;  // per channel: low, high frequency, dB FS
    std::array<std::int8_t, 2 * channel_count> bchain_actual;
    word output_level;  // word 133: 0..3 = -16 / -10 / +4 / -8.2 dBu
};
static_assert(offsetof(system_options_record, headphone_labels) == 6 && offsetof(system_options_record, test_mode) == 216 &&
              offsetof(system_options_record, bchain_channel) == 220 &&
              offsetof(system_options_record, bchain_reference) == 234 &&
              offsetof(system_options_record, bchain_actual) == 250 &&
              offsetof(system_options_record, output_level) == 266 && sizeof(system_options_record) == 268);

constexpr int headphone_row_count = 36;
constexpr int headphone_column_count = 10;
constexpr int headphone_route_count = 24;

struct headphone_monitor_record {
    std::array<std::array<word, headphone_column_count>, headphone_row_count> table;
    std::array<word, headphone_route_count> routes;  // sent as a 24-bit mask
};
static_assert(sizeof(headphone_monitor_record) == 768);

// ---- Small records ----------------------------------------------------------------------

struct channel_option_record {
    std::array<word, 6> options;
};

// Frame and answer of the main program's own processor frames.
struct command_buffer_record {
    std::array<char, 1800> frame;
    std::array<char, 512> answer;
    word answer_length;
};
static_assert(offsetof(command_buffer_record, answer) == 1800 && offsetof(command_buffer_record, answer_length) == 2312);

constexpr int rta_band_count = 30;

struct rta_levels_record {
    std::array<std::uint8_t, rta_band_count> left;  // SENSE_RTA fills them
    std::array<std::uint8_t, rta_band_count> right;
};

// ---- Colours ---------------------------------------------------------------------------

constexpr int colour_count = 29;
constexpr int brush_count = 13;
using colour_table = std::array<win::COLORREF, colour_count>;
using brush_table = std::array<win::HBRUSH, brush_count>;

// ---- Copies the default routines choose between -----------------------------------------

constexpr int live_set = 1;  // any other value names the staging set
