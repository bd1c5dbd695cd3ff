// LINEAR_ERROR_PROC and NON_PRIV_LINEAR_ERROR_PROC, one body for the three
// templates, and command 103. The work record lives from WM_INITDIALOG to
// WM_DESTROY; Exit is refused while the polling loop runs, so the loop never
// outlives it.
#include "app/tests/performance/performance_dialog.h"

#include <memory>

#include "app/resources/resources.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/service/passwords.h"
#include "app/shell/service/service_rights.h"
#include "app/shell/startup.h"
#include "app/tests/performance/performance_record.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

using namespace performance_id;

// Serves the privileged and non-privileged performance dialogs through one procedure and one
// record, g_performance. Start posts a command that runs the polling loop inside the dialog's own
// message handling, so other buttons can arrive while the loop is active. Buttons that change the
// loop's data are queued in the record while it waits, and serve_button is handed to the loop as
// the function that carries them out. Painting only arms a short timer, and its tick draws the
// meters.
constexpr win::DWORD redraw_after_paint_ms = 100;
constexpr int k5400_help_context = 52;
constexpr int help_context = 13;

std::unique_ptr<performance_record> g_performance;

void enable(win::HWND dialog, int id, bool on) { win::enable_window(win::get_dlg_item(dialog, id), on); }

void set_meter_colours(performance_record& r) {
    // All entries start yellow, then the first two turn green and the last red, so the yellow band
    // takes up any change in meter_colour_count.
    r.colours.fill(win::RGB(255, 255, 0));
    r.colours[0] = r.colours[1] = win::RGB(0, 255, 0);
    r.colours[meter_colour_count - 1] = win::RGB(255, 0, 0);
}

void open_dialog(win::HWND dialog, bool privileged) {
    if (!privileged) center_window(win::get_parent(dialog), dialog, 0);
    g_performance = std::make_unique<performance_record>();
    performance_record& r = *g_performance;
    r.privileged = privileged;
    r.format.privileged = privileged;
    // The template decides: lamps are present if it has a control with the first lamp's id,
    // whatever the model.
    r.has_lamps = win::get_dlg_item(dialog, lamp_first) != 0;
    set_meter_colours(r);
    win::set_dlg_item_text(dialog, status, " Use Start Poll to start collecting error data");
    if (privileged) {
        win::check_dlg_button(dialog, dcm_acm_only, win::BST_CHECKED);
        return;
    }
    win::set_dlg_item_text(dialog, film_title, "N/A");
    r.first.fill(error_value_on);
    r.second.fill(error_value_on);
    make_lamp_brushes(r);
    // Lamps are indexed as 3 * track + colour with red as colour 2, so the P track's red is 2 and
    // the S track's is 3 + 2 = 5.
    r.lamps[2] = r.lamps[5] = 10;  // the two red lamps
}

// Start Poll and Stop Polling. Stop only asks the loop to end; the loop
// gives back Exit, Help and "Start Polling" once it has.
void start_or_stop(win::HWND dialog, performance_record& r) {
    if (r.polling) {
        r.polling = 0;
        return;
    }
    // After Stop, polling is 0 but the loop may not have returned yet. A new Start in that gap is
    // ignored, otherwise a second loop would run inside the first.
    if (r.loop_running) return;
    win::set_dlg_item_text(dialog, start_poll, "Stop Polling");
    enable(dialog, exit_button, false);
    enable(dialog, help, false);
    r.polling = 1;
    win::post_message(dialog, win::WM_COMMAND, poll_loop, 0);
}

// Exit, refused while the loop runs. The record goes with the window, once
// every handler that may still be using it has returned.
void end_dialog(win::HWND dialog) {
    performance_record& r = *g_performance;
    if (r.polling || r.loop_running) return;
    win::kill_timer(dialog, redraw_timer);
    // The log is closed here, while the record still exists; free_record follows at WM_DESTROY.
    close_log(r.log);
    win::end_dialog(dialog, 0);
}

void free_record() {
    delete_lamp_brushes(*g_performance);
    g_performance.reset();
}

void ask_for_raw_data(win::HWND dialog, performance_record& r) {
    // Raw data can only be switched on: once the password has been accepted, further presses do
    // nothing until the dialog is opened again.
    if (r.format.raw) return;
    auto request = reinterpret_cast<win::LPARAM>(raw_data_request);
    if (win::dialog_box_param(g_instance, password_prompt_template, dialog, PASSWORD_CONTROL_PROC, request) == 1)
        r.format.raw = true;
}

void show_help(win::HWND dialog, const performance_record& r) {
    if (r.privileged) {
        win::message_box(dialog, "Help Not Available", "Error Testing", win::MB_OK);
        return;
    }
    int context = g_model == model_k5400 && !g_system_privilege ? k5400_help_context : help_context;
    win::win_help(dialog, "zvr.hlp", win::HELP_CONTEXT, static_cast<win::DWORD>(context));
}

// The buttons that change what the loop works with; while a pass waits for
// the processor they wait for the pass to end.
void serve_button(win::HWND dialog, performance_record& r, int id) {
    switch (id) {
    case reset_dcm:
        // Only the two counts are cleared; the last values read stay and are drawn again with
        // them.
        r.p_count = r.s_count = 0;
        draw_error_meters(dialog, r);
        break;
    case error_file: toggle_error_file(dialog, r); break;
    case redraw: draw_error_meters(dialog, r); break;
    case dcm_acm_only: r.format.all_data = false; break;
    case all_data: r.format.all_data = true; break;
    case raw_data:
        if (!r.privileged) ask_for_raw_data(dialog, r);
        break;
    }
}

// Must name the same ids as the cases of serve_button. An id missing here would fall through to
// the switch in command() and never be served or queued.
bool is_served_button(int id) {
    return id == reset_dcm || id == error_file || id == redraw || id == dcm_acm_only || id == all_data ||
           id == raw_data;
}

win::BOOL command(win::HWND dialog, performance_record& r, int id) {
    if (is_served_button(id)) {
        if (r.waiting)
            r.requests.push_back(id);
        else
            serve_button(dialog, r, id);
        return win::TRUE;
    }
    switch (id) {
    case start_poll: start_or_stop(dialog, r); break;
    case poll_loop: run_poll_loop(dialog, r, serve_button); break;
    case exit_button: end_dialog(dialog); break;  // also IDCANCEL
    case help:
        if (!r.polling && !r.loop_running) show_help(dialog, r);
        break;
    default: return win::FALSE;
    }
    return win::TRUE;
}

void paint(win::HWND dialog) {
    win::PAINTSTRUCT ps;
    win::begin_paint(dialog, &ps);
    win::end_paint(dialog, &ps);
    // The delay lets the child controls paint first, as they would otherwise cover the meters.
    // Setting a timer with the same id restarts it, so a burst of paints ends in one redraw.
    win::set_timer(dialog, redraw_timer, redraw_after_paint_ms, nullptr);
}

void timer(win::HWND dialog, win::WPARAM id, const performance_record& r) {
    if (id != redraw_timer) return;
    // Windows timers repeat, so without this the meters would be redrawn every 100 ms.
    win::kill_timer(dialog, redraw_timer);
    draw_error_meters(dialog, r);
}

win::BOOL performance_proc(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam, bool privileged) {
    if (msg == win::WM_INITDIALOG) {
        open_dialog(dialog, privileged);
        return win::TRUE;
    }
    // Messages can arrive before WM_INITDIALOG and after WM_DESTROY, when there is no record; they
    // get the default handling.
    if (!g_performance) return win::FALSE;
    performance_record& r = *g_performance;
    switch (msg) {
    case win::WM_COMMAND: return command(dialog, r, static_cast<int>(wParam));
    case win::WM_CLOSE: end_dialog(dialog); return win::TRUE;
    case win::WM_DESTROY: free_record(); return win::TRUE;
    case win::WM_PAINT: paint(dialog); return win::TRUE;
    case win::WM_TIMER: timer(dialog, wParam, r); return win::TRUE;
    case win::WM_CTLCOLOR:
        // The low word of lParam is the control's handle. A control that is not a lamp gets FALSE
        // and so its default colours.
        return lamp_colours(r, static_cast<win::HDC>(wParam), static_cast<win::HWND>(win::LOWORD(lParam)));
    }
    return win::FALSE;
}

}  // namespace

win::BOOL LINEAR_ERROR_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return performance_proc(dialog, msg, wParam, lParam, true);
}

win::BOOL NON_PRIV_LINEAR_ERROR_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return performance_proc(dialog, msg, wParam, lParam, false);
}

void run_performance_dialog(win::HWND main) {
    // Privilege is tested before the model, so a privileged user gets the same dialog on a K5400
    // as on any other model. The procedure below must be chosen by the same test, as it tells
    // open_dialog which template's controls to set up.
    const char* name = g_system_privilege         ? linear_error_dialog_name
                       : g_model == model_k5400 ? non_priv_linear_error_dialog_54k_name
                                                : non_priv_linear_error_dialog_name;
    win::DLGPROC procedure = g_system_privilege ? LINEAR_ERROR_PROC : NON_PRIV_LINEAR_ERROR_PROC;
    run_modal_dialog(g_idle, procedure, name, main, win::WM_COMMAND, cmd::vrax_status);
}
