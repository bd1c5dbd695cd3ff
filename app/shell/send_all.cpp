// INIT_FIRMWARE_PROC: the progress dialog that sends every setting of the
// live records to the processor. The dialog's messages, its work buffer and
// percent bar, the order of the rows, and the helpers the rows share.
//
// The sequence runs inside command 502 and dispatches messages at every
// step, so the dialog can be closed while it runs. Closing then only marks
// the dialog to end; the sequence runs on to its own end, and the work
// buffer it uses is freed once, after it.
#include "app/shell/send_all.h"

#include <chrono>
#include <cstdio>
#include <iterator>
#include <thread>

#include "app/resources/resources.h"
#include "app/shell/globals.h"
#include "app/shell/progress_bar.h"
#include "app/shell/send_all_rows.h"
#include "app/shell/startup.h"
#include "app/shell/window_placement.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;
using namespace send_all;

namespace {

constexpr UINT start_timer = 3;
constexpr UINT start_delay_ms = 100;
constexpr WPARAM run_command = 502;
constexpr WPARAM step_command = 504;
constexpr WPARAM end_command = 2;
constexpr DWORD end_pause_ms = 2000;

// The dialog's own words; the retrieve dialog has a set of its own.
struct send_dialog_state {
    progress_count progress;
    bool running = false;   // from WM_INITDIALOG until the sequence has run
    bool sequence = false;  // inside command 502
    bool ending = false;    // the dialog has been told to end
    HGLOBAL buffer = 0;
    send_run run{};
};
send_dialog_state g_send;

struct model_texts {
    word model;
    const char* title;
    const char* heading;
};
constexpr model_texts titles[] = {
    {model_k7100, "Sending ZVR-K7100 Parameters to the Processor", "Sending ZVR-K7100 information:"},
    {model_k5400, "Sending ZVR-K5400 Parameters to the Processor", "Sending ZVR-K5400 information:"},
    {model_k4200, "Sending ZVR-K4200 Parameters to the Processor", "Sending ZVR-K4200 information:"},
};

const model_texts& titles_of_model() {
    for (const model_texts& t : titles)
        if (t.model == g_model) return t;
    return titles[0];
}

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

BOOL init_dialog(HWND dialog) {
    center_window(get_parent(dialog), dialog, 0);
    g_send = send_dialog_state{};
    if (!allocate_work_buffer(dialog)) {
        // Nothing can be sent without it: the connect must not count as made.
        end_dialog(dialog, 0);
        return TRUE;
    }
    g_send.running = true;
    const model_texts& t = titles_of_model();
    set_window_text(dialog, t.title);
    set_dlg_item_text(dialog, send_id::heading, t.heading);
    set_timer(dialog, start_timer, start_delay_ms, nullptr);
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

BOOL on_command(HWND dialog, WPARAM id) {
    switch (id) {
        case run_command: run_sequence(dialog); return TRUE;
        case step_command: progress_step(dialog, g_send.progress); return TRUE;
        case end_command: end_send_dialog(dialog); return TRUE;
        case send_id::help: show_progress_help(dialog); return TRUE;
        default: return FALSE;
    }
}

}  // namespace

BOOL INIT_FIRMWARE_PROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: return init_dialog(dialog);
        case WM_TIMER:
            kill_timer(dialog, start_timer);
            post_message(dialog, WM_COMMAND, g_send.running ? run_command : end_command, 0);
            return TRUE;
        case WM_CLOSE: post_message(dialog, WM_COMMAND, end_command, 0); return TRUE;
        case WM_PAINT: paint_percent_bar(dialog, send_id::progress_bar, g_send.progress.fraction); return TRUE;
        case WM_COMMAND: return on_command(dialog, wParam);
        case WM_DESTROY:
            // However the dialog goes, its buffer goes with it, once.
            if (!g_send.sequence) release_work_buffer();
            return FALSE;
        default: return FALSE;
    }
}

bool send_all_buffer_held() { return g_send.buffer != 0; }

// ---- Helpers of the rows -------------------------------------------------------

namespace send_all {

void show_step_text(const send_run& run, const char* text) { set_dlg_item_text(run.dialog, send_id::step_text, text); }

void send_step(const send_run& run) { send_message(run.dialog, WM_COMMAND, step_command, 0); }

bool stop_sending(send_run& run, const char* what) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s - not all settings reached the processor.  Please disconnect and then reconnect", what);
    message_box(run.dialog, text, "Initializing Firmware", MB_OK);
    return end_sending(run);
}

bool end_sending(send_run& run) {
    post_message(run.dialog, WM_COMMAND, end_command, 0);
    return false;
}

bool require(send_run& run, word result, const char* what) { return answered(result) || stop_sending(run, what); }

void show_notice(const char* text) { set_dlg_item_text(g_main_dialog, eq_id::status_line, text); }

void refresh_main_dialog() { send_message(g_main_dialog, WM_COMMAND, cmd::refresh_display, 0); }

int firmware() { return g_firmware_number; }
bool is_k7100() { return g_model == model_k7100; }
bool is_k5400() { return g_model == model_k5400; }
bool has_remote_fader() { return is_k5400() || (is_k7100() && firmware() >= 252); }

}  // namespace send_all
