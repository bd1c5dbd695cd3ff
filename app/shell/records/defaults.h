// The default values of the shared records: the two routines other parts call
// again (File New, reset after a failed load), and the start-up defaults of
// each record that init_globals and the file readers apply.
#pragma once

#include "app/shell/records/records.h"

// set = live_set fills the live master, system setup, system info and
// oscillator (and the live change-over delays and headphone table); any other
// value the staging ones. The master mute and the five setup times are kept.
void set_default_system_parameters(int set);
// Master mute 0 and the eight channel records of the chosen set at their defaults.
void reset_channel_records(int set);

// All ten presets named "Preset 1" .. "Preset 10" with the generic values.
void set_generic_presets(preset_record* presets);
// The named presets the given model starts with (ZVR-K5400: two; others: the
// eight of the ZVR-K7100); presets not named keep what they hold.
void set_model_presets(preset_record* presets, int model);

void set_default_comm_settings(comm_settings_record& comm);
// The five times the setup timing file supplies: 8, 8, 35, 35, 3.
void set_default_setup_times(system_setup_record& setup);
void set_default_port_state(port_state_record& port);
void set_default_project_header(project_header_record& header);
void set_default_system_info(system_info_record& info);
void set_default_channel_options(channel_option_record& options);
void set_default_input_calibration(input_calibration_record& calibration);
void set_default_system_options(system_options_record& options);
void set_default_headphone_table(headphone_monitor_record& monitor);
