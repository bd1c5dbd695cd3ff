// The comparison report's own name tables: how it shows each value it
// compares. They are the report's texts and stay apart from the tables of the
// reader, the validation and the main dialog, which spell some names
// otherwise. A value outside a table reads as out_of_table_text ("---").
#pragma once

#include <string>

#include "app/shell/records/tables.h"

// "ZVR-K4200", "WCN-6200", "ZVR-K7100" or "ZVR-K5400" for the current model.
const char* report_model_name();

extern const text_table<4, 14> report_test_signal_names;
extern const text_table<3, 8> report_signal_level_names;
extern const text_table<2, 6> report_mute_names;
extern const text_table<8, 16> report_channel_names;
extern const text_table<8, 8> report_hpf_names;       // indexes 1..7
extern const text_table<8, 8> report_sub_lpf_names;   // the Subwoofer on the ZVR-K4200 and WCN-6200
extern const text_table<8, 8> report_main_lpf_names;  // the other channels on the ZVR-K4200
extern const text_table<4, 10> report_output_level_names;  // also the non-sync calibration gain
extern const text_table<2, 10> report_mic_operation_names;
extern const text_table<3, 8> report_mic_line_gain_names;
extern const text_table<2, 12> report_phantom_names;
extern const text_table<2, 4> report_yes_no_names;
extern const text_table<2, 4> report_pec_side_names;
extern const text_table<28, 10> report_geq_band_labels;

// The input code's name as the current firmware calls it.
const char* report_input_name(int code);
// The headphone route's name on the current model.
const char* report_headphone_route_name(int flag);

// A number a table gives for an index, printed with format (one conversion
// of a double); out_of_table_text for an index outside the table.
std::string aux_gain_text(int index, const char* format);   // 0, 6, 8, 10 dB
std::string peq_frequency_text(int index, const char* format);  // 10 .. 200 Hz
std::string peq_q_text(int index, const char* format);
std::string slit_loss_text(int index, const char* format);  // 8.0 .. 20.0 kHz
