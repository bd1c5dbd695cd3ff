// The pieces of the send-all sequence: what one run of it works with, the
// helpers every row uses (step text, progress step, fatal stop, notice), and
// the rows themselves, in the order the sequence runs them.
#pragma once

#include "app/shell/link/waits.h"

#include <array>

#include "app/shell/main_window/main_window_feedback.h"
#include "app/shell/records/processor_features.h"
#include "app/shell/records/records.h"
#include "platform/types.h"

namespace send_all {

// The send dialog's working state, one zero-filled global memory block for
// the time the dialog is open.
struct send_work_buffer {
    std::array<char, 2001> report;         // what was changed to suit older firmware
    std::array<char, 256> scratch;         // message box texts
    std::array<text<8>, 2> side_names;     // "Left", "Right"
    word gain_changed;                     // a calibration gain was changed in this run
    std::array<text<40>, 12> input_names;  // by preset input code, those the presets may lose
};

// One run of the sequence.
struct send_run {
    win::HWND dialog;
    send_work_buffer* work;
    int result = 1;  // what the dialog ends with
};

// A row returns false when it stopped the sequence (its box has been shown
// and command 2 posted).
using send_row = bool (*)(send_run& run);

// ---- Helpers of the rows -----------------------------------------------------

// The processor answered: 2 for a read, 3 for a write.
inline bool answered(word result) { return result == 2 || result == 3; }

void show_step_text(const send_run& run, const char* text);
// One step of the percent bar; messages waiting are dispatched.
void send_step(const send_run& run);
// Stops the sequence without a box: command 2 is posted. Returns false.
bool end_sending(send_run& run);
// A fatal failure: the box "<what> - not all settings ... reconnect" owned by
// the dialog, then command 2. Returns false.
bool stop_sending(send_run& run, const char* what);
// Stops the sequence (as stop_sending) unless the result is 2 or 3.
bool require(send_run& run, word result, const char* what);
// ---- The rows, in order --------------------------------------------------------

bool read_system_information(send_run& run);  // send_all_firmware.cpp
bool adjust_to_firmware(send_run& run);
bool send_master_gain(send_run& run);  // send_all_master.cpp
bool send_master_lip_sync(send_run& run);
bool send_system_setup(send_run& run);
bool route_test_signal_to_all_channels(send_run& run);
bool send_monitor_control(send_run& run);
bool send_headphone_routes(send_run& run);
bool send_master_mute(send_run& run);
bool send_channels(send_run& run);           // send_all_channels.cpp
bool send_microphone_inputs(send_run& run);  // send_all_calibrations.cpp
bool send_input_calibrations(send_run& run);
bool send_slit_loss(send_run& run);
bool send_sub_woofer_offset(send_run& run);
bool send_active_preset(send_run& run);  // send_all_presets.cpp
bool send_presets(send_run& run);
bool resend_subwoofer_filter(send_run& run);
bool send_microphone_routing(send_run& run);  // send_all_options.cpp
bool send_output_level(send_run& run);
bool send_change_over_triggers(send_run& run);
bool send_fader_automation(send_run& run);
bool send_non_sync_fade(send_run& run);
bool send_remote_fader_and_bypass(send_run& run);

}  // namespace send_all
