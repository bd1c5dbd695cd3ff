// The main dialog "EQ": its start-up state, the minimized icon, the About box,
// and File > Exit with the window's close box.
#include "app/shell/main_dialog.h"

#include "app/resources/resources.h"
#include "app/shell/defaults.h"
#include "app/shell/globals.h"
#include "app/shell/settings_file.h"
#include "app/shell/startup.h"
#include "app/shell/tables.h"
#include "platform/comm/comm.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// Takes the main dialog from its first message to the end of the program. MAIN_PROC sorts the
// messages: initialization resets the shared state, sets up controls and timers and posts a first
// redraw, while sizing and painting work together through g_main_minimized. The close box and File
// > Exit both arrive as cmd::exit, which is posted again until g_idle is nonzero.
// close_application then closes the port, asks about changed data, deletes the recovery file,
// saves the settings and finally destroys the frame window.
word g_mute_in_progress = -1;
// Written by main_size and read by main_paint, which draws the icon only while this is 1.
word g_main_minimized = 0;

namespace {

// Controls only some channels, models or firmware versions use; they are
// shown when the selection needs them.
constexpr int hidden_at_start[] = {
    eq_id::high_pass_label, eq_id::high_pass_frame, eq_id::high_pass_readout, eq_id::high_pass_bar,
    eq_id::low_pass_label, eq_id::low_pass_frame, eq_id::low_pass_readout, eq_id::low_pass_bar,
    eq_id::preset_lpf_label, eq_id::surround_delay_bar, eq_id::surround_delay_label, eq_id::surround_delay_frame,
    eq_id::surround_delay_readout, eq_id::sub_offset_label, eq_id::sub_offset_readout, eq_id::sub_offset_frame,
    eq_id::active_pec_label, eq_id::active_projector, eq_id::active_projector_frame,
};

struct scroll_range {
    int id, min, max;
};
// Both ends belong to the range, so -11 to 0 gives twelve positions, and 1 to 7 and 0 to 6 give
// seven each.
constexpr scroll_range start_ranges[] = {
    {eq_id::trim_bar, -100, 100},          {eq_id::sub_offset_bar, 0, 20},
    {eq_id::surround_delay_bar, 0, 99},    {eq_id::peq_frequency_bar, -11, 0},
    {eq_id::peq_gain_bar, -100, 100},      {eq_id::high_pass_bar, 1, 7},
    {eq_id::low_pass_bar, 0, 6},
};

constexpr char recovery_snapshot[] = "recover.tmp";
constexpr win::WPARAM refresh_command = 500;  // redraws every value from the live records

void hide(win::HWND hwnd, int id) { win::show_window(win::get_dlg_item(hwnd, id), win::SW_HIDE); }

void set_range(win::HWND hwnd, int id, int min, int max) {
    // The last argument leaves out the redraw, which is not needed while the dialog is still being
    // initialized.
    win::set_scroll_range(win::get_dlg_item(hwnd, id), win::SB_CTL, min, max, win::FALSE);
}

void hide_optional_controls(win::HWND hwnd) {
    for (int id : hidden_at_start) hide(hwnd, id);
    // Relies on the noise tone labels having consecutive ids, one per channel.
    for (int i = 0; i < eq_id::channel_count; ++i) hide(hwnd, eq_id::noise_tone_label_first + i);
}

void set_scroll_ranges(win::HWND hwnd) {
    for (const scroll_range& r : start_ranges) set_range(hwnd, r.id, r.min, r.max);
    // This bar is missing from hidden_at_start, although its label, readout and frame are listed
    // there, so it is hidden here once it has its range.
    hide(hwnd, eq_id::sub_offset_bar);
    for (int band = 0; band < eq_id::band_count; ++band) set_range(hwnd, eq_id::band_bar_first + band, -100, 100);
}

// Any model other than the K5400 gets the K7100 title.
const char* window_title() {
    return g_model == model_k5400 ? "ZVR-K5400 System Setup - Project Title: New Project"
                                  : "ZVR-K7100 System Setup - Project Title: New Project";
}

win::BOOL init_main_dialog(win::HWND hwnd) {
    // Nonzero means that no command is running. While this is 0, guarded commands are posted back
    // to the queue.
    g_idle = 1;
    g_main_minimized = 0;
    g_mute_in_progress = -1;
    g_mute_right_click = 0;
    hide_optional_controls(hwnd);
    set_scroll_ranges(hwnd);
    g_selected_band = 0;
    g_selected_peq_band = 0;
    win::set_dlg_item_text(hwnd, eq_id::status_line, status_text_table[1]);
    win::set_window_text(hwnd, window_title());
    set_default_system_parameters(live_set);
    win::set_timer(hwnd, status_poll_timer, 5000, nullptr);
    win::set_timer(hwnd, clipping_timer, 1000, nullptr);
    // Posted, not sent, so the redraw runs from the message queue after initialization has
    // finished and shows the default values set above.
    win::post_message(hwnd, win::WM_COMMAND, refresh_command, 0);
    return win::TRUE;
}

// The dialog has no class icon, so it draws its own while minimized.
void draw_program_icon(win::HDC hdc) {
    win::HICON icon = win::load_icon(g_instance, resource_name::program_icon);
    win::draw_icon(hdc, 2, 2, icon);
    win::destroy_icon(icon);
}

// Draws at once through a window DC, as this is not a WM_PAINT; later repaints of the icon go
// through main_paint. Kinds other than minimized and restored, maximizing among them, leave the
// flag alone.
void main_size(win::HWND hwnd, win::WPARAM kind) {
    if (kind == win::SIZE_MINIMIZED) {
        win::HDC hdc = win::get_dc(hwnd);
        draw_program_icon(hdc);
        win::release_dc(hwnd, hdc);
        g_main_minimized = 1;
    } else if (kind == win::SIZE_RESTORED) {
        g_main_minimized = 0;
    }
}

win::BOOL main_paint(win::HWND hwnd) {
    // FALSE hands the message to the default dialog handling, which paints the normal window.
    if (!g_main_minimized) return win::FALSE;
    win::PAINTSTRUCT ps;
    // begin_paint also validates the update region; without it WM_PAINT would keep coming back.
    win::HDC hdc = win::begin_paint(hwnd, &ps);
    draw_program_icon(hdc);
    win::end_paint(hwnd, &ps);
    return win::TRUE;
}

bool port_open() { return g_port->port_id != -1; }

void close_port() {
    // Empties the transmit queue (0) and the receive queue (1), so bytes still waiting are dropped
    // before the port closes.
    win::flush_comm(g_port->port_id, 0);
    win::flush_comm(g_port->port_id, 1);
    win::close_comm(g_port->port_id);
    // Marks the port closed for port_open(), which keeps close_application from closing it a
    // second time after a lost link.
    g_port->port_id = -1;
}

void offer_to_save(win::HWND hwnd) {
    if (g_modified != 1) return;
    win::message_box(hwnd, "Save recently changed data?", "Closing Application", win::MB_ICONQUESTION | win::MB_YESNO);
    // Yes is to save the project at this point; that arrives with the file commands.
}

// A command that must not run while another one does comes back later.
bool busy_reposted(win::HWND hwnd, win::WPARAM id) {
    if (g_idle) return false;
    win::post_message(hwnd, win::WM_COMMAND, id, 0);
    return true;
}

void exit_command(win::HWND hwnd) {
    if (busy_reposted(hwnd, cmd::exit)) return;
    // Closing can show a message box, which lets messages through; with the flag at 0 a second
    // exit command is posted back instead of starting another close.
    g_idle = 0;
    // Both timers stop first, so that no tick starts work on the port while it is being closed.
    win::kill_timer(hwnd, status_poll_timer);
    win::kill_timer(hwnd, cycling_timer);
    close_application(hwnd);
    g_idle = 1;
}

win::BOOL main_command(win::HWND hwnd, win::WPARAM id) {
    switch (id) {
    case cmd::exit:
        exit_command(hwnd);
        return win::TRUE;
    case cmd::about:
        win::dialog_box(g_instance, resource_name::about_box, hwnd, ABOUT_PROC);
        return win::TRUE;
    }
    return win::FALSE;
}

}  // namespace

win::BOOL MAIN_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    switch (msg) {
    case win::WM_INITDIALOG:
        return init_main_dialog(hwnd);
    case win::WM_SIZE:
        main_size(hwnd, wParam);
        // FALSE lets the default handling of the size change run as well.
        return win::FALSE;
    case win::WM_PAINT:
        return main_paint(hwnd);
    case win::WM_CLOSE:
        // Posting the exit command sends the close box through the same busy check as the menu
        // item.
        win::post_message(hwnd, win::WM_COMMAND, cmd::exit, 0);
        return win::TRUE;
    case win::WM_COMMAND:
        return main_command(hwnd, wParam);
    }
    return win::FALSE;
}

word close_application(win::HWND hwnd) {
    // After a lost link the port is closed and the flag cleared first, so the later steps start
    // from a closed port.
    if (g_connection_lost) {
        if (port_open()) close_port();
        g_connection_lost = 0;
    }
    if (g_cycling) {
        win::kill_timer(hwnd, cycling_timer);
        g_cycling = 0;
    }
    // Returning a connected processor to its normal state comes with the connection.
    if (port_open()) close_port();
    offer_to_save(hwnd);
    win::remove(recovery_snapshot);
    // exit_command has stopped this timer already; the call here serves a caller that comes
    // straight to close_application.
    win::kill_timer(hwnd, status_poll_timer);
    save_settings_file();
    // The frame goes last because the steps before it still use the dialog's window.
    win::destroy_window(g_frame_window);
    return 1;
}
