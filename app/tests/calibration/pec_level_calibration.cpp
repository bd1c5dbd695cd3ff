// PEC_LEVEL_CALIBRATION_PROC: opening with the test preset, the read-outs,
// the gain and zoom bars, the channel and PEC choices, the master mute,
// Auto Calibrate, painting with the level meters, and Exit back to the
// preset of before.
#include "app/tests/calibration/pec_level_calibration.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/resources/resources.h"
#include "app/settings/presets/preset_send.h"
#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/strip/mutes.h"
#include "app/tests/calibration/bar_steps.h"
#include "app/tests/calibration/pec_gain_limits.h"
#include "app/tests/calibration/test_preset.h"
#include "app/tests/scope/oscope_drawing.h"
#include "app/tests/scope/scope_dialog_parts.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files/file_io.h"
#include "platform/kernel/random.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;
using namespace pec_level_parts;

// Each opening puts this back to 3. The dialog procedure tells scope_dialog_colours whether it
// still is 3.
std::int16_t g_oscope_end_status = 3;

namespace {

constexpr UINT paint_timer = 1, auto_enable_timer = 601;
constexpr int help_context = 30;
constexpr int vertical_zoom_low = 5, vertical_zoom_high = 128, horizontal_zoom_low = 1, horizontal_zoom_high = 100;
constexpr std::int16_t not_in_service = 17;
constexpr word no_signal_level = -173;

// Made by init_dialog and freed by exit_dialog, so null means that no dialog is open. r()
// dereferences it unchecked: code that runs after a wait has to test g_pec again before it uses
// r().
std::unique_ptr<pec_calibration_record> g_pec;
pec_calibration_record& r() { return *g_pec; }
input_calibration_record& calibration() { return *g_input_calibration; }
// The mask keeps the index at 0 or 1, the two PEC blocks.
pec_calibration_block& block() { return calibration().pec[calibration().selected_projector & 1]; }

void gain_box() {
    message_box(get_focus(), "Not able to set input calibration gain", "Error Input Calibration Gain", MB_OK);
}

void show_level_words(HWND dialog) {
    for (int channel = 0; channel < 2; ++channel) {
        char text[16];
        std::snprintf(text, sizeof text, "%4d", block().result[channel]);
        set_dlg_item_text(dialog, pec_level::left_level + channel, text);
    }
}

// Three beeps once when a channel reports no signal.
void beep_for_silence() {
    for (int channel = 0; channel < 2; ++channel) {
        // One flag for each PEC and channel: kind 2 uses entries 0 and 1, kind 3 entries 2 and 3.
        // Kind 3 with channel 1 gives 1 * 2 + 1 = 3. A level other than -173 clears the flag, so
        // the next loss of signal beeps again.
        std::int16_t& beeped = r().beeped[((calibration().kind - 2) & 1) * 2 + channel];
        if (block().further[channel] != no_signal_level) {
            beeped = 0;
        } else if (!beeped) {
            warning_beeps(3);
            beeped = 1;
        }
    }
}

// Brings the controls in line with the records and sends nothing. Overlay is a flag beside
// display_mode: it marks button 103 + 3 = 106, while the labels go on following the display mode
// chosen before it.
void refresh(HWND dialog) {
    bool both = r().display_mode == 2;
    show_window(get_dlg_item(dialog, pec_level::left_label), both ? SW_HIDE : SW_SHOW);
    show_window(get_dlg_item(dialog, pec_level::lower_label), both ? SW_SHOW : SW_HIDE);
    show_window(get_dlg_item(dialog, pec_level::upper_label), both ? SW_SHOW : SW_HIDE);
    set_dlg_item_text(dialog, pec_level::left_label, r().display_mode == 1 ? "Right Total" : "Left Total");
    check_radio_button(dialog, pec_level::lt_channel, pec_level::overlay_channels,
                       pec_level::lt_channel + (r().overlay ? 3 : r().display_mode));
    check_radio_button(dialog, pec_level::pec_1, pec_level::pec_2, pec_level::pec_1 + (calibration().selected_projector & 1));
    for (int channel = 0; channel < 2; ++channel) show_gain(dialog, channel);
    show_level_words(dialog);
    beep_for_silence();
}

// Builds the zero-filled record first, since the steps after it write through r(). Then it moves
// the processor to the test preset, selects the first PEC, sets up the bars and sends the
// calibration once. With the port closed the dialog opens all the same, on the stored values.
void init_dialog(HWND dialog) {
    win::remove("output.tst");
    g_oscope_end_status = 3;
    g_pec = std::make_unique<pec_calibration_record>();
    win::srand(static_cast<unsigned>(std::time(nullptr)));
    r().zoom_pending = 1;
    show_mute_text(dialog);
    check_radio_button(dialog, pec_level::test_tone_loop, pec_level::test_tone_loop + 3, pec_level::test_tone_loop);
    if (port_open()) main_link(SENSE_CURRENT_PRESET, &g_active_preset);
    // Firmware 229 gives a limit of 50, so gains from -5.0 to +5.0 dB. The bars below still span
    // 150 either way, which is why scroll_gain has to clamp.
    int limit = pec_gain_limit(g_firmware_number);
    r().gain_max = static_cast<std::int16_t>(limit);
    r().gain_min = static_cast<std::int16_t>(-limit);
    g_test_preset = choose_test_preset();
    // The preset is saved before the test preset's number replaces it. exit_dialog reads it back
    // from here, so swapping these two lines would lose the user's preset.
    r().saved_preset = g_active_preset;
    g_active_preset = g_test_preset;
    if (port_open()) main_link(SET_CURRENT_PRESET, g_active_preset);
    // The record starts at zero, which would mean that a loop is still running, and exit_dialog
    // refuses to close until this is set.
    r().loop_ended = 1;
    r().mute_at_open = g_master->mute;
    r().full_redraw = 1;
    select_projector(0);
    calibration().sub_index = 0;
    r().kind = 2;
    auto& zoom = calibration().oscope_zoom;
    HWND vertical = get_dlg_item(dialog, pec_level::vertical_zoom_bar);
    HWND horizontal = get_dlg_item(dialog, pec_level::horizontal_zoom_bar);
    // The bar runs from 0 to 128 - 5 = 123. Position 0 is the greatest zoom, 128, and position 123
    // the smallest, 5.
    set_scroll_range(vertical, SB_CTL, 0, pec_level::vertical_zoom_base - vertical_zoom_low, FALSE);
    set_scroll_pos(vertical, SB_CTL, pec_level::vertical_zoom_base - zoom[0], FALSE);
    // Positions 100 - zoom for zooms of 1 to 100.
    set_scroll_range(horizontal, SB_CTL, 0, pec_level::horizontal_zoom_base - horizontal_zoom_low, FALSE);
    set_scroll_pos(horizontal, SB_CTL, pec_level::horizontal_zoom_base - zoom[1], FALSE);
    // Gain bars hold the negated gain, so the top position, -150, stands for +15.0 dB.
    for (int channel = 0; channel < 2; ++channel)
        set_scroll_range(get_dlg_item(dialog, pec_level::left_gain_bar + channel), SB_CTL, -pec_gain_bar_limit,
                         pec_gain_bar_limit, FALSE);
    set_dlg_item_text(dialog, pec_level::status_line, " Use START OSCOPE button to start polling");
    // A result of 3 counts as success here and in send_gain_now; any other brings up the error
    // box.
    if (port_open() && set_input_calibration() != 3) gain_box();
    refresh(dialog);
}

void enable_exit_and_help(HWND dialog, bool enable) {
    enable_window(get_dlg_item(dialog, pec_level::exit), enable);
    enable_window(get_dlg_item(dialog, pec_level::help), enable);
}

// The one button both starts and stops. Stopping clears the flag and waits a second before Exit
// and Help come back; starting disables them and posts the command that enters the polling loop.
void start_or_stop(HWND dialog) {
    if (r().polling) {
        r().polling = 0;
        wait_ms(1000, true);
        // Messages can be served during the wait, so the record may be gone by now. g_pec is
        // tested first, because r() on a null record would crash.
        if (!g_pec || r().polling) return;  // started again meanwhile
        set_dlg_item_text(dialog, pec_level::start, "Start Oscope");
        set_dlg_item_text(dialog, pec_level::status_line, " Use the START OSCOPE button to start polling");
        enable_exit_and_help(dialog, true);
        return;
    }
    r().polling = 1;
    set_dlg_item_text(dialog, pec_level::start, "Stop Oscope");
    set_dlg_item_text(dialog, pec_level::status_line, " Use the STOP OSCOPE button to stop polling");
    enable_exit_and_help(dialog, false);
    // Posted, not sent: this handler returns before the loop begins. The polling flag is already
    // set by then.
    post_message(dialog, WM_COMMAND, pec_level::loop_command, 0);
}

// Toggles the automatic search, which works only while the oscilloscope is polling. Stopping
// leaves the gains where the search had brought them. Starting only prepares the state and raises
// send_pending; no gain is sent from here.
void auto_calibrate(HWND dialog) {
    if (!r().polling) {
        warning_beeps(3);
        message_box(dialog, "Start oscilloscope", "Auto Calibrate", MB_OK);
        return;
    }
    if (r().auto_running) {
        r().auto_running = 0;
        r().auto_first_pass = 0;
        set_dlg_item_text(dialog, pec_level::auto_calibrate, "Auto Calibrate");
        return;
    }
    set_dlg_item_text(dialog, pec_level::auto_calibrate, "Stop Auto");
    // Each channel's search starts with the whole permitted range as its bounds and the gain in
    // the middle: with a limit of 150 the bounds are 150 and -150 and the gain is 0.
    for (int channel = 0; channel < 2; ++channel) {
        r().upper_bound[channel] = r().gain_max;
        r().lower_bound[channel] = r().gain_min;
        block().gain[channel] = 0;
    }
    r().sim_upper = r().gain_max;
    r().sim_lower = r().gain_min;
    r().auto_channel = 0;
    r().sim_channels_done = 0;
    r().auto_running = 1;
    r().send_pending = 1;
    r().t_step = get_tick_count() + 2000;  // ahead of now: not yet elapsed
    r().auto_first_pass = 1;
}

// send_busy keeps a second send from starting while this one waits for the processor, and also
// holds off exit_dialog, which would free the record under it.
void send_gain_now() {
    if (!port_open() || r().send_busy) return;
    r().send_busy = 1;
    if (set_input_calibration() != 3) gain_box();
    r().send_busy = 0;
}

// While polling, only a flag is raised, and switch_pec_input clears it once it has made the
// change. Otherwise the switch is made here. The selection and the read-outs change before the
// port is tested, so both PECs can be viewed with the port closed.
void choose_pec(HWND dialog, int id) {
    if (r().polling) {
        r().pec_switch_pending = 1;
        return;
    }
    if (r().send_busy) return;  // a send is still out: the choice waits for it to end
    select_projector(id - pec_level::pec_1);
    r().kind = static_cast<std::int16_t>(calibration().kind);
    refresh(dialog);
    if (!port_open()) return;
    r().send_busy = 1;
    std::int16_t result = main_link(SET_PEC_INPUT, static_cast<std::int16_t>(calibration().selected_projector));
    r().send_busy = 0;
    if (result == not_in_service) set_dlg_item_text(dialog, pec_level::status_line, " PEC is currently not in service");
}

// Follows the same rule as choose_pec: while polling the wish is only noted, so that this handler
// sends nothing in the middle of a capture.
void toggle_mute(HWND dialog) {
    if (r().polling) {
        r().mute_pending = 1;
        return;
    }
    toggle_master_mute(g_main_dialog);
    show_mute_text(dialog);
}

// Exit and a close message both come here, and both are ignored while polling, while the loop has
// not ended or while a send is out, since all of these use the record.
void exit_dialog(HWND dialog) {
    if (r().polling || !r().loop_ended || r().send_busy) return;
    r().send_busy = 1;  // nothing else starts while the processor is put back
    // This goes out while g_active_preset still holds the number in use during the test; only then
    // is the saved number restored and made current. The mute is toggled only if it differs from
    // its state at opening.
    if (port_open()) send_preset_configuration(g_active_preset);
    g_active_preset = r().saved_preset;
    if (port_open()) {
        main_link(SET_CURRENT_PRESET, g_active_preset);
        if (g_master->mute != r().mute_at_open) toggle_master_mute(g_main_dialog);
    }
    // Both timers stop before the record is freed. After the reset r() must not be used, so
    // end_dialog comes last and needs only the dialog handle.
    kill_timer(dialog, paint_timer);
    kill_timer(dialog, auto_enable_timer);
    g_pec.reset();
    end_dialog(dialog, 1);
}

// Overlay takes precedence over the stored display mode, which stays untouched beneath it.
int display_mode() { return r().overlay ? int{oscope_overlay} : int{r().display_mode}; }

// The oscilloscope while polling, then both level meters.
void draw(HWND dialog) {
    if (r().polling) draw_oscope_display(dialog, r(), port_open());
    for (int channel = 0; channel < 2; ++channel) {
        HWND meter = get_dlg_item(dialog, pec_level::left_meter + channel);
        RECT client;
        get_client_rect(meter, &client);
        // Each meter is drawn into a memory context on the black bitmap and copied to the screen
        // in one go, so the half-drawn state is not seen.
        HDC field = create_compatible_dc(0);
        HBITMAP bitmap = load_bitmap(g_instance, resource_name::black_bitmap);
        HGDIOBJ old = select_object(field, bitmap);
        DRAW_LEVEL_METER(field, client, r().kind, static_cast<std::int16_t>(channel), r().shown_peak[channel]);
        HDC dc = get_dc(meter);
        bit_blt(dc, 0, 0, client.right, client.bottom, field, 0, 0, SRCCOPY);
        release_dc(meter, dc);
        // The old bitmap is selected back first, because GDI does not delete a bitmap that is
        // still selected into a context. Without these releases each draw would use up handles.
        select_object(field, old);
        delete_dc(field);
        delete_object(bitmap);
    }
}

void paint(HWND dialog) {
    RECT update{};
    // The update rectangle has to be read before begin_paint, which validates the area and leaves
    // it empty. While polling the rectangle is not needed, as the loop draws the display.
    bool stopped = !r().polling && get_update_rect(dialog, &update, FALSE);
    PAINTSTRUCT ps;
    // The pair is called even if nothing is drawn here: it validates the window, and without it
    // WM_PAINT would keep coming.
    begin_paint(dialog, &ps);
    end_paint(dialog, &ps);
    if (!stopped) return;
    POINT corners[2] = {{update.left, update.top}, {update.right, update.bottom}};
    // The rectangle is in the dialog's coordinates but the scope is a window of its own, so the
    // corners are passed on in screen coordinates.
    for (POINT& p : corners) client_to_screen(dialog, &p);
    refresh_oscope_area(get_dlg_item(dialog, pec_level::scope), corners[0], corners[1], dialog, display_mode());
    set_timer(dialog, paint_timer, 10, nullptr);
}

// Turns a bar message into a gain in tenths of a dB. A thumb at -45 means 45, or +4.5 dB; one at
// -120 under a limit of 50 ends at 50. While polling the gain is only stored, shown and marked for
// sending; otherwise it is sent at once and the read-outs are refreshed after it.
void scroll_gain(HWND dialog, int channel, WPARAM code, int position) {
    r().auto_channel = static_cast<std::int16_t>(channel);
    calibration().sub_index = static_cast<word>(channel);
    r().scroll_gain = block().gain[channel];
    auto moved = stepped_value(code, block().gain[channel], r().gain_max, r().gain_min, -position);
    if (!moved) return;
    block().gain[channel] = static_cast<word>(std::clamp<int>(*moved, r().gain_min, r().gain_max));
    g_modified = 1;
    if (r().polling) {
        r().send_pending = 1;
        show_gain(dialog, channel);
    } else if (!r().send_busy) {
        send_message(dialog, WM_COMMAND, pec_level::send_gain_command, 0);
        send_message(dialog, WM_COMMAND, pec_level::refresh_command, 0);
    }
}

// Index 0 is the vertical zoom and 1 the horizontal one. The thumb position is subtracted from the
// base, so vertical position 28 gives a zoom of 100, and the bar is then set from the clamped
// zoom. The zooms are display settings and nothing goes to the processor.
void scroll_zoom(HWND dialog, int index, WPARAM code, int position) {
    int base = index == 0 ? int{pec_level::vertical_zoom_base} : int{pec_level::horizontal_zoom_base};
    int low = index == 0 ? vertical_zoom_low : horizontal_zoom_low;
    int high = index == 0 ? vertical_zoom_high : horizontal_zoom_high;
    word& zoom = calibration().oscope_zoom[index];
    auto moved = stepped_value(code, zoom, high, low, base - position);
    if (!moved) return;
    zoom = static_cast<word>(std::clamp(*moved, low, high));
    set_scroll_pos(get_dlg_item(dialog, pec_level::vertical_zoom_bar + index), SB_CTL, base - zoom, TRUE);
    if (r().polling)
        r().full_redraw = 1;
    else
        set_timer(dialog, paint_timer, 10, nullptr);
}

void on_scroll(HWND dialog, WPARAM code, LPARAM lParam) {
    if (!scroll_taken(code)) return;
    int id = get_dlg_ctrl_id(scroll_bar_of(lParam));
    int position = scroll_thumb_of(lParam);
    // The paired bars have consecutive numbers, so the offset is the channel or zoom index: 1193
    // gives channel 1, and 111 gives the horizontal zoom.
    if (id == pec_level::left_gain_bar || id == pec_level::right_gain_bar)
        scroll_gain(dialog, id - pec_level::left_gain_bar, code, position);
    else if (id == pec_level::vertical_zoom_bar || id == pec_level::horizontal_zoom_bar)
        scroll_zoom(dialog, id - pec_level::vertical_zoom_bar, code, position);
}

// Some of these calls can end the dialog or wait while messages are served, so nothing after the
// switch may touch r(). The default branch takes buttons 103 to 105 as display modes 0 to 2 and
// clears overlay; for any other number it returns FALSE.
BOOL command(HWND dialog, int id) {
    switch (id) {
    case pec_level::start: start_or_stop(dialog); break;
    case pec_level::exit: exit_dialog(dialog); break;
    case pec_level::help: win_help(dialog, g_help_file, HELP_CONTEXT, help_context); break;
    case pec_level::loop_command: run_polling_loop(dialog); break;
    case pec_level::draw_command: draw(dialog); break;
    case pec_level::refresh_command: refresh(dialog); break;
    case pec_level::send_gain_command: send_gain_now(); break;
    case pec_level::auto_calibrate: auto_calibrate(dialog); break;
    case pec_level::mute_button: toggle_mute(dialog); break;
    case pec_level::pec_1:
    case pec_level::pec_2: choose_pec(dialog, id); break;
    case pec_level::overlay_channels: r().overlay = 1; break;
    default:
        if (id < pec_level::lt_channel || id > pec_level::lt_channel + 2) return FALSE;
        r().display_mode = static_cast<std::int16_t>(id - pec_level::lt_channel);
        r().overlay = 0;
        refresh(dialog);
    }
    return TRUE;
}

void on_timer(HWND dialog, WPARAM id) {
    // Killing the timer first makes it fire once for each set_timer, where a Windows timer would
    // otherwise repeat.
    kill_timer(dialog, static_cast<UINT>(id));
    if (id == paint_timer) send_message(dialog, WM_COMMAND, pec_level::draw_command, 0);
    if (id == auto_enable_timer) enable_window(get_dlg_item(dialog, pec_level::auto_calibrate), TRUE);
}

}  // namespace

// Null while no dialog is open; the pointer stays valid only until exit_dialog frees the record.
pec_calibration_record* pec_calibration() { return g_pec.get(); }

namespace pec_level_parts {

void show_gain(HWND dialog, int channel) {
    show_gain_bar(dialog, pec_level::left_gain_bar + channel, pec_level::left_gain_read_out + channel, block().gain[channel]);
}

void show_mute_text(HWND dialog) {
    set_dlg_item_text(dialog, pec_level::mute_button, g_master->mute ? "Mute: ON" : "Mute: OFF");
}

// Sends the gain of the given channel by lending it the record's sub_index, which is put back at
// the end. With no_send the send is left out, but the pending flag, the tick and the status line
// are still updated.
void set_level_calibration(HWND dialog, std::int16_t& busy, std::int16_t& pending, int channel, DWORD& tick,
                           bool automatic, bool no_send) {
    // Cleared before the send, not after it: a bar moved while the send waits raises the flag
    // again, and that newer gain would be lost if it were cleared afterwards.
    pending = 0;
    word saved = calibration().sub_index;
    calibration().sub_index = static_cast<word>(channel);
    if (!no_send) {
        busy = 1;
        set_input_calibration();
        busy = 0;
    }
    // Taken after the send, so a settling time measured from it does not include the send itself.
    tick = get_tick_count();
    set_dlg_item_text(dialog, pec_level::status_line,
                      automatic ? " Auto calibrating channels...please stand by..."
                                : " Setting level calibration...waiting for ZVR-7100 to settle down");
    calibration().sub_index = saved;
}

// Changes to the other PEC, as 1 - selected turns 0 into 1 and 1 into 0. Unlike choose_pec it also
// discards the capture state, because the packet start and the peaks belong to the PEC just left.
// The final draw is sent, not posted, so it is done before this returns.
void switch_pec_input(HWND dialog, bool no_send) {
    select_projector(1 - calibration().selected_projector);
    r().kind = static_cast<std::int16_t>(calibration().kind);
    if (!no_send) {
        r().send_busy = 1;
        std::int16_t result = main_link(SET_PEC_INPUT, static_cast<std::int16_t>(calibration().selected_projector));
        r().send_busy = 0;
        if (result == not_in_service) set_dlg_item_text(dialog, pec_level::status_line, " PEC is not in service");
    }
    r().pec_switch_pending = 0;
    calibration().oscope_state = {0, 0, 0, 0};
    r().packet_start = 0;
    r().shown_peak = r().pending_peak = r().new_peak = {0, 0};
    r().full_redraw = 1;
    for (int channel = 0; channel < 2; ++channel) show_gain(dialog, channel);
    show_level_words(dialog);
    send_message(dialog, WM_COMMAND, pec_level::draw_command, 0);
}

}  // namespace pec_level_parts

// WM_INITDIALOG creates the record that the other handlers need, so it is taken before the null
// test. Messages that arrive before it, or after exit_dialog has freed the record, are answered
// with FALSE.
BOOL PEC_LEVEL_CALIBRATION_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        init_dialog(dialog);
        return TRUE;
    }
    if (!g_pec) return FALSE;
    switch (message) {
    case WM_PAINT: paint(dialog); return TRUE;
    case WM_TIMER: on_timer(dialog, wParam); return TRUE;
    case WM_VSCROLL:
    case WM_HSCROLL: on_scroll(dialog, wParam, lParam); return TRUE;
    case WM_CTLCOLOR: return scope_dialog_colours(dialog, wParam, lParam, pec_level::status_line, g_oscope_end_status == 3);
    case WM_CLOSE: exit_dialog(dialog); return TRUE;
    case WM_COMMAND: return command(dialog, static_cast<int>(wParam));
    }
    return FALSE;
}
