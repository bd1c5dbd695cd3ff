// The pieces of the retrieve-all sequence: what one run works with, the
// helpers every row uses (step text, progress step, fatal stop, notice), and
// the rows themselves, in the order the sequence runs them.
#pragma once

#include <cstdio>

#include "app/shell/main_window/main_window_feedback.h"
#include "app/shell/records/processor_features.h"
#include "app/shell/records/records.h"
#include "platform/types.h"

namespace retrieve {

// One run of the sequence inside INIT_DIALOG.
struct run {
    win::HWND dialog;
};

// A row returns false when it ended the dialog with 0 (its text is in the
// main dialog's status line, or the person answered No).
using row = bool (*)(run& r);

// ---- Helpers of the rows -----------------------------------------------------

void show_step_text(const run& r, const char* text);
template <class... Args>
void show_step_text(const run& r, const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    show_step_text(r, text);
}
// One step of the percent bar; messages waiting are dispatched.
void step(const run& r);
// A fatal failure: text into the main dialog's status line, the dialog ends
// with 0. Returns false.
bool stop(run& r, const char* text);
// Ends the dialog with 0 without a text. Returns false.
bool end_failed(run& r);
// A notice in the main dialog's status line (show_status_notice) with the
// four warning beeps; the sequence goes on.
void notice_with_beeps(const char* text);

// ---- The rows, in order --------------------------------------------------------

// retrieve_rows.cpp: the system, the master settings, the channels, the oscillator.

bool read_system_information(run& r);
bool check_firmware(run& r);
bool read_system_setup(run& r);
bool read_calendar(run& r);
bool read_master_gain(run& r);
bool read_master_lip_sync(run& r);
bool read_channel_mutes(run& r);
bool read_master_mute(run& r);
bool read_channel_trims(run& r);
bool read_surround_delays(run& r);
bool read_channel_filters(run& r);
bool read_equalisers(run& r);
bool read_eq_switches(run& r);
bool read_monitor_controls(run& r);
bool read_oscillator(run& r);
bool read_alarm_status(run& r);
bool read_film_user_data(run& r);

// retrieve_settings.cpp: presets, automation, calibrations and the options.
bool read_presets(run& r);
bool read_microphone_routing(run& r);
bool read_active_preset(run& r);
bool read_fader_automation(run& r);
bool read_automation_delay(run& r);
bool read_output_level(run& r);
bool read_sub_woofer_offset(run& r);
bool read_calibrations(run& r);
bool read_headphone_settings(run& r);
bool read_change_over_triggers(run& r);
bool read_later_firmware_settings(run& r);

}  // namespace retrieve
