// The main dialog "EQ": its start-up state, the routing of its messages to
// their handlers (each command under its form of the busy guard), the scroll
// guard, the colours and the minimized icon.
#include "app/shell/main_window/main_dialog.h"

#include <array>

#include "app/project/file_menu/file_commands.h"
#include "app/resources/resources.h"
#include "app/settings/presets/active_preset.h"
#include "app/shell/link/connection.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/hardware_model.h"
#include "app/shell/main_window/main_commands.h"
#include "app/shell/main_window/main_display.h"
#include "app/shell/main_window/main_timers.h"
#include "app/shell/records/defaults.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/channel_values.h"
#include "app/shell/strip/mutes.h"
#include "app/shell/strip/subwoofer.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// Sets up the dialog once in init_main_dialog and after that mainly routes messages: commands to
// main_command, ticks to main_timer, colour requests to main_ctlcolor and scrolling to
// main_scroll. g_idle ties them together: init sets it to 1, main_scroll clears it while it
// handles a bar, and a scroll that arrives at 0 is dropped. g_main_minimized, set by main_size,
// tells main_paint whether to draw the icon or leave painting to the dialog.
word g_mute_in_progress = -1;
word g_main_minimized = 0;
// Filled by create_main_dialog_brushes, then passed by reference to main_ctlcolor, which deletes
// both brushes and makes new ones for each scroll-bar request. A copied handle therefore goes
// stale at the next one.
main_dialog_brush_pair main_dialog_brushes;

namespace {

constexpr word subwoofer = 5;

// Controls only some channels, models or firmware versions use; they are
// shown when the selection needs them.
constexpr int hidden_at_start[] = {
    eq_id::high_pass_label, eq_id::high_pass_frame, eq_id::high_pass_readout, eq_id::high_pass_bar,
    eq_id::low_pass_label, eq_id::low_pass_frame, eq_id::low_pass_readout, eq_id::low_pass_bar,
    eq_id::preset_lpf_label, eq_id::surround_delay_bar, eq_id::surround_delay_label, eq_id::surround_delay_frame,
    eq_id::surround_delay_readout, eq_id::sub_offset_label, eq_id::sub_offset_readout, eq_id::sub_offset_frame,
    eq_id::active_pec_label, eq_id::active_projector, eq_id::active_projector_frame,
};

void hide(win::HWND hwnd, int id) { win::show_window(win::get_dlg_item(hwnd, id), win::SW_HIDE); }

void set_range(win::HWND hwnd, int id, int min, int max) {
    // The final FALSE sets the range without redrawing the bar.
    win::set_scroll_range(win::get_dlg_item(hwnd, id), win::SB_CTL, min, max, win::FALSE);
}

void hide_optional_controls(win::HWND hwnd) {
    for (int id : hidden_at_start) hide(hwnd, id);
    for (int i = 0; i < eq_id::channel_count; ++i) hide(hwnd, eq_id::noise_tone_label_first + i);
}

void set_scroll_ranges(win::HWND hwnd) {
    set_range(hwnd, eq_id::trim_bar, -100, 100);
    set_range(hwnd, eq_id::sub_offset_bar, 0, 20);
    // hidden_at_start holds the offset's label, readout and frame but not its bar, which is hidden
    // here.
    hide(hwnd, eq_id::sub_offset_bar);
    show_channel_level_trim(hwnd);
    set_range(hwnd, eq_id::surround_delay_bar, 0, 99);
    // The band bars have consecutive ids, so band 2 is band_bar_first + 2.
    for (int band = 0; band < eq_id::band_count; ++band) set_range(hwnd, eq_id::band_bar_first + band, -100, 100);
    set_range(hwnd, eq_id::peq_frequency_bar, -11, 0);
    set_range(hwnd, eq_id::peq_gain_bar, -100, 100);
    set_range(hwnd, eq_id::high_pass_bar, 1, 7);
    set_range(hwnd, eq_id::low_pass_bar, 0, 6);
}

const char* window_title() {
    return g_model == model_k5400 ? "ZVR-K5400 System Setup - Project Title: New Project"
                                  : "ZVR-K7100 System Setup - Project Title: New Project";
}

void create_main_dialog_brushes() {
    main_dialog_brushes.scroll_bar = win::create_solid_brush(g_colours[colour_scroll_bar_in_use]);
    main_dialog_brushes.highlight = win::create_solid_brush(g_colours[colour_highlight_in_use]);
}

win::BOOL init_main_dialog(win::HWND hwnd) {
    // Has to be 1 before the dialog can be used, because main_scroll and run_preset_button both
    // turn work away while it is 0.
    g_idle = 1;
    g_main_minimized = 0;
    g_mute_in_progress = -1;
    g_mute_right_click = 0;
    hide_optional_controls(hwnd);
    set_scroll_ranges(hwnd);
    g_selected_band = 0;
    g_previous_band = 0;
    g_selected_peq_band = 0;
    show_band_readout(hwnd, 0);
    create_main_dialog_brushes();
    win::set_dlg_item_text(hwnd, eq_id::status_line, status_text_table[1]);
    win::set_window_text(hwnd, window_title());
    set_default_system_parameters(live_set);
    // Only the K5400 is dressed at start, which replaces the menu, swaps the preset buttons and
    // folds the presets. A K7100 keeps the menu and buttons the dialog was created with.
    if (g_model == model_k5400) apply_hardware_model(hwnd);
    g_poll_state = 0;
    win::set_timer(hwnd, status_poll_timer, 5000, nullptr);
    win::set_timer(hwnd, clipping_timer, 1000, nullptr);
    // Posted rather than called, so the first refresh runs through main_command after
    // WM_INITDIALOG has been answered.
    win::post_message(hwnd, win::WM_COMMAND, cmd::refresh_display, 0);
    return win::TRUE;
}

// The dialog has no class icon, so it draws its own while minimized.
void draw_program_icon(win::HDC hdc) {
    win::HICON icon = win::load_icon(g_instance, resource_name::program_icon);
    win::draw_icon(hdc, 2, 2, icon);
    win::destroy_icon(icon);
}

// The icon is drawn at once, and the flag makes later WM_PAINT messages draw it again. Size kinds
// other than minimized and restored leave the flag as it was.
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

// Minimized: the icon. Otherwise the dialog paints itself, and on the
// Subwoofer the parametric graph follows from its own timer.
win::BOOL main_paint(win::HWND hwnd) {
    if (!g_main_minimized) {
        // The tick is a separate message that arrives after this WM_PAINT has been answered, so
        // the graph goes on top of the dialog's own painting.
        if (g_selected_channel == subwoofer) win::set_timer(hwnd, peq_paint_timer, 1, nullptr);
        return win::FALSE;
    }
    win::PAINTSTRUCT ps;
    // begin_paint also marks the window as painted; without it Windows would keep sending
    // WM_PAINT.
    win::HDC hdc = win::begin_paint(hwnd, &ps);
    draw_program_icon(hdc);
    win::end_paint(hwnd, &ps);
    return win::TRUE;
}

// Scroll messages that arrive while a command runs are dropped, not
// re-posted: the bar shows the stored value again at the next refresh.
void main_scroll(win::HWND hwnd, win::UINT msg, win::WPARAM code, win::LPARAM lParam) {
    if (!g_idle) return;
    g_idle = 0;
    stop_poll_and_cycling(hwnd);
    word ended = msg == win::WM_HSCROLL ? main_hscroll(hwnd, code, lParam, g_scroll_state)
                                        : geq_band_scroll(hwnd, code, lParam, g_scroll_state);
    // While ended is zero the scroll is still going on and polling stays stopped; it resumes, with
    // 5000 ms, when the handler reports the end.
    if (ended) restart_poll_and_cycling(hwnd, 5000);
    g_idle = 1;
}

}  // namespace

win::BOOL MAIN_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        return init_main_dialog(hwnd);
    case win::WM_SIZE:
        main_size(hwnd, wParam);
        return win::FALSE;
    case win::WM_PAINT:
        return main_paint(hwnd);
    case win::WM_CLOSE:
        // Closing goes through the exit command, so the close box meets the same guard as that
        // command instead of ending the program from inside WM_CLOSE.
        win::post_message(hwnd, win::WM_COMMAND, cmd::exit, 0);
        return win::TRUE;
    case win::WM_CTLCOLOR:
        // The result here is the brush handle itself, not TRUE; 0 leaves the control its default
        // colours.
        return static_cast<win::BOOL>(
            main_ctlcolor(hwnd, static_cast<win::HDC>(wParam), lParam, main_dialog_brushes));
    case win::WM_COMMAND:
        return main_command(hwnd, wParam);
    case win::WM_TIMER:
        main_timer(hwnd, static_cast<win::UINT>(wParam));
        return win::TRUE;
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
        main_scroll(hwnd, msg, wParam, lParam);
        return win::TRUE;
    }
    return win::FALSE;
}
