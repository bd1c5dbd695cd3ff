// INIT_PROC: the progress dialog that reads every setting of the processor
// into the live records after a connect. The dialog's own state (its
// messages are those of every progress dialog, progress_dialog.h), the order
// of the rows, the helpers the rows share, and the end: the main dialog
// redrawn and the state found kept as the recovery snapshot.
//
// The sequence runs inside command 502 and dispatches messages at every
// step, so the dialog can be closed while it runs: closing marks the dialog
// to end with 1, the sequence runs on, and a later fatal row still ends it
// with 0 (the last result given wins).
#include "app/shell/transfer/retrieve_all.h"

#include "app/shell/main_window/main_window_feedback.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/transfer/progress_dialog.h"
#include "app/shell/transfer/recovery_snapshot.h"
#include "app/shell/transfer/retrieve_rows.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

constexpr UINT end_delay_ms = 1000;
constexpr int warning_beeps = 4;

// The dialog's own words; the send dialog has a set of its own.
struct retrieve_dialog_state : progress_dialog_state {
    bool retrieving = false;  // inside command 502
    word saved_channel = 0;   // the strip's selection, put back at the end
    word saved_band = 0;
};
retrieve_dialog_state g_retrieve;

constexpr progress_titles titles[] = {
    {model_k7100, "Retrieving ZVR-K7100 Parameters", "ZVR-K7100 information being retrieved:"},
    {model_k5400, "Retrieving ZVR-K5400 Parameters", "ZVR-K5400 information being retrieved:"},
    {model_k4200, "Retrieving ZVR-K4200 (VRAX) Parameters", "ZVR-K4200 information being retrieved:"},
};

void run_sequence(HWND dialog);

// Command 2 is the normal end, 1000 ms after the snapshot; a fatal row has
// already ended the dialog with 0, and the last result given wins.
void end_retrieve_dialog(HWND dialog) { end_dialog(dialog, 1); }

constexpr progress_dialog retrieve_dialog{retrieve_id::heading, retrieve_id::progress_bar, retrieve_id::help, titles,
                                          &g_retrieve,          run_sequence,               end_retrieve_dialog};

BOOL init_dialog(HWND dialog) {
    center_window(get_parent(dialog), dialog, 0);
    g_retrieve = retrieve_dialog_state{};
    g_retrieve.running = true;
    start_progress_dialog(dialog, retrieve_dialog);
    return TRUE;
}

using namespace retrieve;

constexpr row retrieve_rows[] = {
    read_system_information,
    check_firmware,
    read_system_setup,
    read_calendar,
    read_master_gain,
    read_master_lip_sync,
    read_channel_mutes,
    read_master_mute,
    read_channel_trims,
    read_surround_delays,
    read_channel_filters,
    read_equalisers,
    read_eq_switches,
    read_monitor_controls,
    read_oscillator,
    read_alarm_status,
    read_film_user_data,
    read_presets,
    read_microphone_routing,
    read_active_preset,
    read_fader_automation,
    read_automation_delay,
    read_output_level,
    read_sub_woofer_offset,
    read_calibrations,
    read_headphone_settings,
    read_change_over_triggers,
    read_later_firmware_settings,
};

bool run_rows(run& r) {
    for (row each : retrieve_rows)
        if (!each(r)) return false;
    return true;
}

void run_sequence(HWND dialog) {
    if (!g_retrieve.running || g_retrieve.retrieving) return;
    g_retrieve.retrieving = true;
    g_retrieve.saved_channel = g_selected_channel;
    g_retrieve.saved_band = g_selected_band;
    HCURSOR previous = show_busy_pointer(dialog, retrieve_id::help);
    run r{dialog};
    bool completed = run_rows(r);
    g_selected_channel = g_retrieve.saved_channel;
    g_selected_band = g_retrieve.saved_band;
    if (completed) refresh_main_dialog();
    set_cursor(previous);
    g_retrieve.retrieving = false;
    if (!completed) {
        g_retrieve.running = false;
        return;
    }
    g_modified = 1;
    write_recovery_snapshot(dialog);
    g_retrieve.running = false;
    set_timer(dialog, progress_start_timer, end_delay_ms, nullptr);
}

}  // namespace

BOOL INIT_PROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return init_dialog(dialog);
    return progress_dialog_message(dialog, msg, wParam, retrieve_dialog);
}

// ---- Helpers of the rows -------------------------------------------------------

namespace retrieve {

void show_step_text(const run& r, const char* text) { set_dlg_item_text(r.dialog, retrieve_id::step_text, text); }

void step(const run& r) { send_progress_step(r.dialog); }

bool stop(run& r, const char* text) {
    show_status_notice(text);
    return end_failed(r);
}

bool end_failed(run& r) {
    end_dialog(r.dialog, 0);
    return false;
}

void notice_with_beeps(const char* text) {
    show_status_notice(text);
    for (int i = 0; i < warning_beeps; ++i) message_beep(static_cast<UINT>(-1));
}

}  // namespace retrieve
