// The process-wide state of ZVR7100: the pointers to the shared records (live
// and staging copies), the words every part of the program reads, and the
// fixed buffers set at start-up. init_globals (init_globals.h) gives each its
// start value; the comments give what the value means.
#pragma once

#include <array>
#include <cstdint>

#include "app/shell/records/records.h"

// ---- Models ------------------------------------------------------------------------

constexpr word model_k4200 = 0;
constexpr word model_wcn6200 = 1;  // met only in project files
constexpr word model_k7100 = 2;    // the start-up model
constexpr word model_k5400 = 3;

// ---- The shared records ----------------------------------------------------------------

extern port_state_record* g_port;
extern comm_settings_record* g_comm_settings;
extern master_record* g_master;
extern master_record* g_master_staging;
extern system_setup_record* g_system_setup;
extern system_setup_record* g_system_setup_staging;
extern system_info_record* g_system_info;
extern system_info_record* g_system_info_staging;
extern oscillator_record* g_oscillator;
extern oscillator_record* g_oscillator_staging;
extern project_header_record* g_project_header;
extern project_header_record* g_project_header_copy;
// The tables point at their first record: g_channels[5] is the Subwoofer.
extern channel_record* g_channels;
extern channel_record* g_channels_staging;
extern preset_record* g_presets;
extern preset_record* g_presets_staging;
extern fader_automation_table* g_fader_automation;
extern fader_automation_table* g_fader_automation_staging;
extern input_calibration_record* g_input_calibration;
extern input_calibration_record* g_input_calibration_staging;
extern system_options_record* g_system_options;
extern system_options_record* g_system_options_staging;
extern headphone_monitor_record* g_headphone_monitor;
extern headphone_monitor_record* g_headphone_monitor_staging;
extern channel_option_record* g_copy_options;
extern channel_option_record* g_reset_options;
extern command_buffer_record* g_command_buffer;
extern rta_levels_record* g_rta_levels;
extern win::COLORREF* g_colours;  // colour_count entries (colours.h)
extern float* g_level_db;         // level_db_table, 256 entries (tables.h)
extern brush_table g_brushes;     // 0 until create_brushes

// ---- Process-wide words -----------------------------------------------------------------

extern word g_model;            // model_k4200, model_k7100 or model_k5400
extern word g_firmware_number;  // processor firmware version times 100
extern word g_connection_status;  // 0 answering, 1 not connected, 13 failure, 14 check-digit error
extern word g_connection_lost;    // 1 when the last command got no answer
extern word g_connect_state;      // 0 not connected, 1 connected, 4 re-connect running
extern word g_status_index;       // status_text_table
extern word g_idle;               // 1 no command running
extern word g_modified;           // unsaved changes
extern word g_system_privilege;   // service rights, 1 = granted
extern word g_oscope_privilege;
extern word g_rs422_mode;
extern word g_selected_channel;
extern word g_selected_band;  // 0..27 graphic-equaliser bands, 28 low-pass bar, 29 high-pass bar
extern word g_selected_peq_band;
extern std::array<word, geq_band_count> g_band_highlight;  // 1: draw that band bar highlighted
extern word g_link_mute;
extern word g_keyboard_scroll;  // set while an arrow key drives a scroll bar
extern word g_mute_right_click;
extern word g_cycling;
extern word g_cycle_period;  // units of 10 ms
extern word g_active_preset;
extern word g_last_vrax_preset;
extern word g_last_analog_preset;
// Positions of the scrolling texts; every slot 0..10 exists so that callers
// counting from 0 or from 1 both find theirs.
extern std::array<std::uint16_t, 11> g_marquee_position;
extern word g_fader_automation_enabled;
extern word g_remote_fader_control;
extern word g_automation_delay;  // seconds
extern word g_non_sync_fade_time;  // seconds
extern word g_remote_fader_switch;
extern word g_hard_bypass;
extern word g_status_flag_word;  // kept in the project file
extern word g_spare_word_1;      // kept in the project file only
extern word g_spare_word_2;

// ---- Fixed buffers ---------------------------------------------------------------------

constexpr int identity_line_size = 80;
constexpr int processor_password_size = 6;  // 4 characters in 6-byte slots

extern std::array<char, 8> g_start_message;  // ESC "VRAX" "B7"
extern std::array<char, 13> g_unlock_frame;  // STX "0C" ' ' '1', five serial digits, two check digits
extern text<identity_line_size> g_settings_identity_line;  // line 1 of the settings file
// The processor's own passwords as last read from it (start values until a
// connect reads them); they are sent to the processor, never checked here.
extern text<processor_password_size> g_projectionist_password;
extern text<processor_password_size> g_maintenance_password;

// Sets every word and buffer above to its start value (the first step of init_globals).
void set_process_words();
