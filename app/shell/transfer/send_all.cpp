// INIT_FIRMWARE_PROC: the progress dialog that sends every setting of the
// live records to the processor. The dialog's own state and work buffer (its
// messages are those of every progress dialog, progress_dialog.h), the order
// of the rows, and the helpers the rows share.
//
// The sequence runs inside command 502 and dispatches messages at every
// step, so the dialog can be closed while it runs. Closing then only marks
// the dialog to end; the sequence runs on to its own end, and the work
// buffer it uses is freed once, after it.
#include "app/shell/transfer/send_all.h"

#include <cstdio>

#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/transfer/progress_dialog.h"
#include "app/shell/transfer/send_all_rows.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

using namespace win;
using namespace send_all;

namespace {

constexpr DWORD end_pause_ms = 2000;

// The dialog's own words; the retrieve dialog has a set of its own.
struct send_dialog_state : progress_dialog_state {
    bool sequence = false;  // inside command 502
    bool ending = false;    // the dialog has been told to end
    HGLOBAL buffer = 0;
    send_run run{};
};
send_dialog_state g_send;

constexpr progress_titles titles[] = {
    {model_k7100, "Sending ZVR-K7100 Parameters to the Processor", "Sending ZVR-K7100 information:"},
    {model_k5400, "Sending ZVR-K5400 Parameters to the Processor", "Sending ZVR-K5400 information:"},
    {model_k4200, "Sending ZVR-K4200 Parameters to the Processor", "Sending ZVR-K4200 information:"},
};

void fill_work_buffer(send_work_buffer& work) {
    set_text(work.side_names[0], "Left");
    set_text(work.side_names[1], "Right");
    set_text(work.input_names[9], "Non-sync (Mono-Academy ON)");
    set_text(work.input_names[10], "Non-sync NR 1");
    set_text(work.input_names[11], "Non-sync NR 2");
}

bool allocate_work_buffer(HWND dialog) {
    g_send.buffer = global_alloc(GHND, sizeof(send_work_buffer));
    auto* work = static_cast<send_work_buffer*>(global_lock(g_send.buffer));
    if (!work) return false;
    fill_work_buffer(*work);
    g_send.run = send_run{dialog, work};
    return true;
}

// Safe to call more than once: the block goes back exactly once.
void release_work_buffer() {
    if (!g_send.buffer) return;
    global_unlock(g_send.buffer);
    global_free(g_send.buffer);
    g_send.buffer = 0;
    g_send.run.work = nullptr;
}

void end_send_dialog(HWND dialog) {
    g_send.ending = true;
    end_dialog(dialog, g_send.run.result);
    if (!g_send.sequence) release_work_buffer();
}

void run_sequence(HWND dialog);

constexpr progress_dialog send_dialog{send_id::heading, send_id::progress_bar, send_id::help, titles,
                                      &g_send,          run_sequence,          end_send_dialog};

BOOL init_dialog(HWND dialog) {
    center_window(get_parent(dialog), dialog, 0);
    g_send = send_dialog_state{};
    if (!allocate_work_buffer(dialog)) {
        // Nothing can be sent without it: the connect must not count as made.
        end_dialog(dialog, 0);
        return TRUE;
    }
    g_send.running = true;
    start_progress_dialog(dialog, send_dialog);
    return TRUE;
}

constexpr send_row send_rows[] = {
    read_system_information,
    adjust_to_firmware,
    send_master_gain,
    send_master_lip_sync,
    send_system_setup,
    route_test_signal_to_all_channels,
    send_monitor_control,
    send_headphone_routes,
    send_master_mute,
    send_channels,
    send_microphone_inputs,
    send_input_calibrations,
    send_slit_loss,
    send_sub_woofer_offset,
    send_active_preset,
    send_presets,
    resend_subwoofer_filter,
    send_microphone_routing,
    send_output_level,
    send_change_over_triggers,
    send_fader_automation,
    send_non_sync_fade,
    send_remote_fader_and_bypass,
};

// True when every row ran; false when one stopped the sending.
bool run_rows(send_run& run) {
    for (send_row row : send_rows)
        if (!row(run)) return false;
    show_step_text(run, "Parameters successfully sent to the decoder...");
    send_step(run);
    wait_with_beeps(end_pause_ms, end_pause_ms, 0, false);  // the closing pause: nothing dispatched, no beeps
    return true;
}

void run_sequence(HWND dialog) {
    if (!g_send.running || g_send.sequence || !g_send.run.work) return;
    g_send.sequence = true;
    HCURSOR previous = show_busy_pointer(dialog, send_id::help);
    bool completed = run_rows(g_send.run);
    set_cursor(previous);
    g_send.sequence = false;
    g_send.running = false;
    // A stopped run has posted command 2, which frees and ends; a run that
    // finished, or one whose dialog was closed meanwhile (where command 2
    // will not come again), ends here with its result.
    if (completed || g_send.ending) end_send_dialog(dialog);
}

}  // namespace

BOOL INIT_FIRMWARE_PROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: return init_dialog(dialog);
        case WM_DESTROY:
            // However the dialog goes, its buffer goes with it, once.
            if (!g_send.sequence) release_work_buffer();
            return FALSE;
        default: return progress_dialog_message(dialog, msg, wParam, send_dialog);
    }
}

bool send_all_buffer_held() { return g_send.buffer != 0; }

// ---- Helpers of the rows -------------------------------------------------------

namespace send_all {

void show_step_text(const send_run& run, const char* text) { set_dlg_item_text(run.dialog, send_id::step_text, text); }

void send_step(const send_run& run) { send_progress_step(run.dialog); }

bool stop_sending(send_run& run, const char* what) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s - not all settings reached the processor.  Please disconnect and then reconnect", what);
    message_box(run.dialog, text, "Initializing Firmware", MB_OK);
    return end_sending(run);
}

bool end_sending(send_run& run) {
    post_progress_end(run.dialog);
    return false;
}

bool require(send_run& run, word result, const char* what) { return answered(result) || stop_sending(run, what); }

}  // namespace send_all
