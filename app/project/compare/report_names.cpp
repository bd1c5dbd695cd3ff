// The comparison report's name and value tables.
#include "app/project/compare/report_names.h"

#include <array>
#include <cstdio>

#include "app/shell/records/globals.h"

namespace {

// Turns the codes and indexes of the compared records into the texts the report prints. Fixed
// choices are read straight from a text table, while numbers go through value_text, which checks
// the index and applies the caller's format. The input and headphone names also depend on
// g_firmware_number and g_model, so both must be set before those lookups. The order of the
// entries is the meaning of the codes, so none can be moved or dropped.
constexpr text_table<4, 10> model_names{{"ZVR-K4200", "WCN-6200", "ZVR-K7100", "ZVR-K5400"}};

constexpr std::array<double, 4> aux_gain_steps{0, 6, 8, 10};
constexpr std::array<double, 12> peq_frequencies{10, 20, 25, 31.5, 40, 50, 63, 80, 100, 125, 160, 200};
constexpr std::array<double, 3> peq_q_values{0.5, 3.0, 6.0};
// The steps are uneven, so no simple formula replaces the table: index 9 gives 9.8, index 10 gives
// 10.1 and index 40 gives 20.0.
constexpr std::array<double, 41> slit_loss_values{
    8.0,  8.2,  8.4,  8.6,  8.8,  9.0,  9.2,  9.4,  9.6,  9.8,  10.1, 10.3, 10.5, 10.8,
    11.0, 11.3, 11.5, 11.8, 12.1, 12.4, 12.6, 12.9, 13.2, 13.5, 13.9, 14.2, 14.5, 14.8,
    15.2, 15.5, 15.9, 16.3, 16.7, 17.0, 17.4, 17.8, 18.2, 18.7, 19.1, 19.5, 20.0};

// The position is the route number: 0 to 7 are digital to the left earphone, 8 to 15 digital to
// the right, 16 to 19 analog to the left and 20 to 23 analog to the right.
constexpr text_table<24, 40> headphone_routes{{
    "Digital left (left earphone)", "Digital left Center (left earphone)", "Digital center (left earphone)",
    "Digital right center (left earphone)", "Digital right (left earphone)", "Digital left surround (left earphone)",
    "Digital right surround (left earphone)", "Digital sub-woofer (left earphone)", "Digital left (right earphone)",
    "Digital left Center (right earphone)", "Digital center (right earphone)", "Digital right center (right earphone)",
    "Digital right (right earphone)", "Digital left surround (right earphone)",
    "Digital right surround (right earphone)", "Digital sub-woofer (right earphone)",
    "Analog left total (left earphone)", "Analog right total (left earphone)", "Analog Center (left earphone)",
    "Analog microphone #2 (left earphone)", "Analog left total (right earphone)",
    "Analog right total (right earphone)", "Analog Center (right earphone)", "Analog microphone #2 (right earphone)"}};
// The ZVR-K5400's routes 16 to 23.
constexpr text_table<8, 32> k5400_aux_routes{{"AUX left (left earphone)", "AUX right (left earphone)",
                                               "AUX center (left earphone)", "No mic option (left earphone)",
                                               "AUX left (right earphone)", "AUX right (right earphone)",
                                               "AUX center (right earphone)", "No mic option (right earphone)"}};
constexpr int first_analog_route = 16;

// The size comes from the table itself, so the bound follows when values are added. Index 3 of
// peq_frequencies with "%.1f Hz" gives "31.5 Hz".
template <std::size_t n>
std::string value_text(const std::array<double, n>& table, int index, const char* format) {
    // Comparing as int lets a negative index be caught before the cast to std::size_t would turn
    // it into a huge one.
    if (index < 0 || index >= static_cast<int>(n)) return out_of_table_text;
    char text[32];
    // A text longer than 31 characters is cut to fit the buffer. The format must take exactly one
    // double, as nothing checks it here.
    std::snprintf(text, sizeof text, format, table[static_cast<std::size_t>(index)]);
    return text;
}

}  // namespace

// The model number is the index, so the names must stay in the order of the model constants.
const char* report_model_name() { return model_names[g_model]; }

// A constexpr at namespace scope is private to its source file by default. The extern declarations
// in the included header give these tables external linkage, so each one needs its line there.
constexpr text_table<4, 14> report_test_signal_names{{"Pink Noise", "100Hz Sin", "1kHz Sin", "10kHz Sin"}};
constexpr text_table<3, 8> report_signal_level_names{{"0 dB", "-20 dB", "OFF"}};
constexpr text_table<2, 6> report_mute_names{{"ON", "MUTE"}};
constexpr text_table<8, 16> report_channel_names{
    {"Left", "Left Center", "Center", "Right Center", "Right", "Sub Woofer", "Left Surround", "Right Surround"}};
// Index 0 is only a placeholder, and the real settings start at 1 with OFF, so 2 reads "47Hz".
constexpr text_table<8, 8> report_hpf_names{{"---", "OFF", "47Hz", "68Hz", "100Hz", "150Hz", "180Hz", "220Hz"}};
// Here 0 is a real setting and reads OFF, as 7 does, while the main channels' table has a
// placeholder at 0. The two tables cannot stand in for each other.
constexpr text_table<8, 8> report_sub_lpf_names{{"OFF", "330Hz", "250Hz", "200Hz", "160Hz", "125Hz", "100Hz", "OFF"}};
constexpr text_table<8, 8> report_main_lpf_names{{"---", "OFF", "17kHz", "15kHz", "12kHz", "10kHz", "8.2kHz", "OFF"}};
// The levels are not in rising order: code 2 is +4 dBu and code 3 is -8.2 dBu.
constexpr text_table<4, 10> report_output_level_names{{"-16 dBu", "-10 dBu", "+4 dBu", "-8.2 dBu"}};
constexpr text_table<2, 10> report_mic_operation_names{{"Non-line", "Line"}};
constexpr text_table<3, 8> report_mic_line_gain_names{{"-16 dB", "-10 dB", "+4 dB"}};
constexpr text_table<2, 12> report_phantom_names{{"No Phantom", "Phantom"}};
constexpr text_table<2, 4> report_yes_no_names{{"NO", "YES"}};
constexpr text_table<2, 4> report_pec_side_names{{"Lt", "Rt"}};
// Each label is padded to eight characters so that the unit lines up. Band 0 is 31.5 Hz, band 15
// is 1 kHz and band 27 is 16 kHz.
constexpr text_table<28, 10> report_geq_band_labels{
    {"31.5  Hz", "40    Hz", "50    Hz", "63    Hz", "80    Hz", "100   Hz", "125   Hz", "160   Hz", "200   Hz", "250   Hz",
     "315   Hz", "400   Hz", "500   Hz", "630   Hz", "800   Hz", "1k    Hz", "1.25k Hz", "1.6k  Hz", "2k    Hz", "2.5k  Hz",
     "3.15k Hz", "4k    Hz", "5k    Hz", "6.3k  Hz", "8k    Hz", "10k   Hz", "12.5k Hz", "16k   Hz"}};

// The build stops when fits() is false for one of these tables. A new table is checked only once
// it is named here.
static_assert(model_names.fits() && report_test_signal_names.fits() && report_channel_names.fits() &&
              report_output_level_names.fits() && report_geq_band_labels.fits() && headphone_routes.fits() &&
              k5400_aux_routes.fits());

const char* report_input_name(int code) {
    // The names change from firmware 283 on for the academy inputs and from 297 on for the
    // non-sync ones. At 290, code 3 reads "PEC - Mono: Academy OFF" while code 6 is still plain
    // "Non-sync".
    bool academy_names = g_firmware_number > 282;
    bool non_sync_names = g_firmware_number > 296;
    switch (code) {
    case 0: return "VRAX";
    case 1: return "AUX 1";
    case 2: return "AUX 2";
    case 3: return academy_names ? "PEC - Mono: Academy OFF" : "PEC - Academy (Mono)";
    case 4: return "PEC - NR I";
    case 5: return "PEC - NR II";
    case 6: return non_sync_names ? "Non-sync - Mono: (Academy OFF)" : "Non-sync";
    case 7: return "Microphone #1";
    // Codes 8 to 11 give a single blank under firmware without these names, which keeps them apart
    // from codes outside the list.
    case 8: return academy_names ? "PEC - Mono: Academy ON" : " ";
    case 9: return non_sync_names ? "Non-sync - Mono: (Academy ON)" : " ";
    case 10: return non_sync_names ? "Non-sync - NR 1" : " ";
    case 11: return non_sync_names ? "Non-sync - NR 2" : " ";
    default: return out_of_table_text;
    }
}

const char* report_headphone_route_name(int flag) {
    // The ZVR-K5400 shares the digital names below 16 and has its own after that. Route 19 becomes
    // index 3, "No mic option (left earphone)".
    if (g_model == model_k5400 && flag >= first_analog_route) return k5400_aux_routes[flag - first_analog_route];
    return headphone_routes[flag];
}

std::string aux_gain_text(int index, const char* format) { return value_text(aux_gain_steps, index, format); }
std::string peq_frequency_text(int index, const char* format) { return value_text(peq_frequencies, index, format); }
std::string peq_q_text(int index, const char* format) { return value_text(peq_q_values, index, format); }
std::string slit_loss_text(int index, const char* format) { return value_text(slit_loss_values, index, format); }
