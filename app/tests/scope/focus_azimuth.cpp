// FOCUS_AZIMUTH_PROC: opening with the test preset, the analyser display and
// its level window, the slit-loss bars, the channel and PEC choices, the
// simulator notice, the XY scope, and Exit back to the preset of before.
#include "app/tests/scope/focus_azimuth.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/resources/resources.h"
#include "app/settings/presets/preset_send.h"
#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/tests/calibration/bar_steps.h"
#include "app/tests/calibration/test_preset.h"
#include "app/tests/scope/scope_dialog_parts.h"
#include "app/tests/scope/xy_scope.h"
#include "msgpump/qvtamsg.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/kernel/clock.h"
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
using namespace focus_azimuth_parts;

namespace {

// Handles the dialog's messages around one record, g_rta, which init_dialog creates and
// exit_dialog frees. Start posts a command whose handler is the polling loop itself, so other
// messages are served from inside that loop. While it runs, handlers leave processor work to it
// through the polling, slit_pending and pec_switch_pending flags, and busy marks an exchange under
// way. The active preset is swapped for the test preset on opening and put back on exit, so those
// two functions must stay a matched pair.
constexpr UINT paint_timer = 1, notice_timer = 200;
constexpr int help_context = 31;
constexpr int cleanup_ms = 3000, cleanup_dot_ms = 300;
constexpr int attenuation_firmware = 297;
constexpr float display_value = 7.6f;
constexpr std::int16_t not_in_service = 17;

// Null whenever the dialog is closed. r() dereferences it unchecked, so the helpers may run only
// between init_dialog and exit_dialog.
std::unique_ptr<rta_dialog_record> g_rta;

input_calibration_record& capture() { return *g_input_calibration; }
rta_dialog_record& r() { return *g_rta; }
word projector() { return capture().selected_projector & 1; }
// Returns a reference into the calibration record: assigning to it changes the stored value for
// the selected projector, which send_slit_loss then reads.
word& slit_index(int side) { return capture().pec[projector()].slit_loss[side & 1]; }

void send_slit_loss(int side) {
    main_link(SET_SLIT_LOSS_EQ, static_cast<std::int16_t>(projector()), static_cast<std::int16_t>(side), slit_index(side));
}

void set_level_bar(HWND dialog) {
    // The bar counts downwards while levels count upwards, hence the mirror: a centre of 200 puts
    // the thumb at 55.
    set_scroll_pos(get_dlg_item(dialog, focus_id::level_bar), SB_CTL, 255 - r().window.centre, TRUE);
}

void enable_controls(HWND dialog, bool enable) {
    // run_polling_loop enables the same three controls when it ends, so the two lists must agree.
    for (int id : {focus_id::exit, focus_id::help, focus_id::xy_chart}) enable_window(get_dlg_item(dialog, id), enable);
}

void redraw(HWND dialog) {
    if (!r().polling) show_slit_loss(dialog);
    update_analyser(dialog);
}

void init_dialog(HWND dialog) {
    // make_unique value-initialises the record, so the flags and channel numbers start at 0 and
    // only the exceptions are set below.
    g_rta = std::make_unique<rta_dialog_record>();
    win::srand(static_cast<unsigned>(std::time(nullptr)));
    if (port_open()) main_link(SENSE_CURRENT_PRESET, &g_active_preset);
    g_test_preset = choose_test_preset();
    // Has to be saved before the next line overwrites it, or exit would put back the test preset.
    // With the port open it is the preset just read from the processor.
    r().saved_preset = g_active_preset;
    g_active_preset = g_test_preset;
    if (port_open()) main_link(SET_CURRENT_PRESET, g_active_preset);
    for (int id : {focus_id::left_slit_bar, focus_id::right_slit_bar})
        set_scroll_range(get_dlg_item(dialog, id), SB_CTL, 0, slit_loss_top, FALSE);
    r().last_result = 3;
    r().display_value = {display_value, display_value};
    r().bell = port_open() ? 1 : 0;
    HWND bell = get_dlg_item(dialog, focus_id::bell);
    show_window(bell, port_open() ? SW_SHOW : SW_HIDE);
    enable_window(bell, port_open());
    check_dlg_button(dialog, focus_id::bell, r().bell);
    check_radio_button(dialog, focus_id::lt_channel, focus_id::rt_channel, focus_id::lt_channel + r().rta_channel);
    check_radio_button(dialog, focus_id::pec_1, focus_id::pec_2, focus_id::pec_1 + projector());
    select_projector(projector());
    capture().sub_index = r().rta_channel;
    if (port_open()) {
        show_window(get_dlg_item(dialog, focus_id::notice), SW_HIDE);
        show_window(get_dlg_item(dialog, focus_id::notice_frame), SW_HIDE);
        send_slit_loss(capture().sub_index);
    }
    // A zero here would mean a loop is running: run_polling_loop would return at once and
    // exit_dialog would refuse to close.
    r().loop_ended = 1;
    r().window = initial_level_window(g_firmware_number);
    capture().oscope_state = {0, 0, 0, 0};
    set_scroll_range(get_dlg_item(dialog, focus_id::level_bar), SB_CTL, 0, 255, FALSE);
    set_level_bar(dialog);
    // on_timer answers this with one full redraw and stops the timer.
    set_timer(dialog, paint_timer, 10, nullptr);
}

void start_or_stop(HWND dialog) {
    if (r().polling) {
        // Only asks for the stop. The loop sees the flag on its next test, then resets the button
        // text, the controls and loop_ended itself.
        r().polling = 0;
        if (!port_open()) kill_timer(dialog, notice_timer);
        return;
    }
    r().polling = 1;
    set_dlg_item_text(dialog, focus_id::start, "Disable (Stop) RTA/O-scope");
    show_status(dialog, " Use the STOP button to stop polling");
    enable_controls(dialog, false);
    if (!port_open()) set_timer(dialog, notice_timer, 500, nullptr);
    // Posted, not sent, so this handler returns before the loop takes over. If an earlier loop
    // hasn't ended yet, the new command returns at once and the old loop carries on, as polling is
    // set again.
    post_message(dialog, WM_COMMAND, focus_id::loop, 0);
}

void scroll_slit_loss(HWND dialog, int bar_id, WPARAM code, LPARAM lParam) {
    if (!scroll_taken(code)) return;
    r().slit_side = static_cast<std::int16_t>(bar_id - focus_id::left_slit_bar);
    int position = scroll_thumb_of(lParam);
    // The bar is upside down against the value: the thumb at position 0 means slit_loss_top. An
    // empty result means the scroll changes nothing.
    auto moved = stepped_value(code, slit_index(r().slit_side), slit_loss_top, 0, slit_loss_top - position);
    if (!moved) return;
    slit_index(r().slit_side) = static_cast<word>(std::clamp(*moved, 0, slit_loss_top));
    // With no loop running the value is sent now, and sub_index tells send_slit_loss_now which
    // side. Otherwise the loop sends it between two reads; several moves of one bar before then
    // end in a single send of the latest value.
    if (r().loop_ended) {
        capture().sub_index = r().slit_side;
        send_message(dialog, WM_COMMAND, focus_id::send_slit_loss, 0);
    } else {
        r().slit_pending = 1;
    }
    show_slit_loss(dialog);
    g_modified = 1;
}

void change_window(HWND dialog, void (*change)(level_window&)) {
    change(r().window);
    set_level_bar(dialog);
    // While polling, the loop's next analyser update picks up the new window.
    if (!r().polling) send_message(dialog, WM_COMMAND, focus_id::redraw, 0);
}

void zoom(HWND dialog, bool in) {
    if (in)
        zoom_in(r().window, g_firmware_number);
    else
        zoom_out(r().window, g_firmware_number);
    // The window is already changed, because the zoom functions also need the firmware number and
    // don't fit the callback's signature. The empty callback leaves just the bar and redraw to do.
    change_window(dialog, [](level_window&) {});
}

void choose_pec(HWND dialog, int id) {
    // The loop makes the switch between two reads, so the click doesn't start an exchange in the
    // middle of one.
    if (r().polling) {
        r().pec_switch_pending = 1;
        return;
    }
    if (r().busy) return;  // the send of an earlier click is still out
    // Comes before the send because projector() supplies the number sent.
    select_projector(id - focus_id::pec_1);
    if (port_open()) {
        r().busy = 1;
        std::int16_t result = main_link(SET_PEC_INPUT, static_cast<std::int16_t>(projector()));
        r().busy = 0;
        if (result == not_in_service) {
            show_status(dialog, " PEC is not in service");
            return;
        }
    }
    capture().oscope_state = {0, 0, 0, 0};
    send_message(dialog, WM_COMMAND, focus_id::redraw, 0);
}

void send_slit_loss_now() {
    // Nothing is lost when offline: the value stays in the calibration record.
    if (!port_open() || r().busy) return;
    r().busy = 1;
    send_slit_loss(capture().sub_index);
    r().busy = 0;
}

void clean_up(HWND dialog) {
    show_status(dialog, " Cleaning up system resources - please stand-by");
    wait_with_steps(cleanup_ms, true, cleanup_dot_ms, [dialog] {
        r().status_text += ".";
        show_status(dialog, r().status_text);
    });
}

void exit_dialog(HWND dialog) {
    // The loop keeps using the record after each message it serves, so freeing it before the loop
    // has ended would leave r() with a null pointer.
    if (r().polling || !r().loop_ended || r().busy) return;
    r().busy = 1;  // nothing else starts while the processor is put back
    if (port_open()) {
        end_analyser_mode();
        send_preset_configuration(g_active_preset);
    }
    // Must follow send_preset_configuration, which still needs the test preset's number, and
    // precede SET_CURRENT_PRESET, which sends the restored one.
    g_active_preset = r().saved_preset;
    if (port_open()) {
        clean_up(dialog);
        main_link(SET_CURRENT_PRESET, g_active_preset);
    }
    kill_timer(dialog, paint_timer);
    kill_timer(dialog, notice_timer);
    // The timers are stopped first; a message that still arrives finds no record and
    // FOCUS_AZIMUTH_PROC returns FALSE.
    g_rta.reset();
    end_dialog(dialog, 1);
}

BOOL command(HWND dialog, int id) {
    switch (id) {
    case focus_id::start: start_or_stop(dialog); break;
    case focus_id::exit: exit_dialog(dialog); break;
    case focus_id::help: win_help(dialog, g_help_file, HELP_CONTEXT, help_context); break;
    // Doesn't return until polling stops; Stop, scrolls and channel clicks re-enter this function
    // meanwhile.
    case focus_id::loop: run_polling_loop(dialog); break;
    case focus_id::redraw: redraw(dialog); break;
    case focus_id::send_slit_loss: send_slit_loss_now(); break;
    case focus_id::lt_channel:
    case focus_id::rt_channel:
        // Relies on the two ids being consecutive: 103 gives 0 and 104 gives 1.
        r().rta_channel = static_cast<std::int16_t>(id - focus_id::lt_channel);
        capture().sub_index = r().rta_channel;
        r().both_channels = 0;
        break;
    // rta_channel keeps its value, as it still selects the display_value passed to the drawing.
    case focus_id::both_channels: r().both_channels = 1; break;
    case focus_id::pec_1:
    case focus_id::pec_2: choose_pec(dialog, id); break;
    case focus_id::bell:
        r().bell = static_cast<std::int16_t>(!r().bell);
        check_dlg_button(dialog, focus_id::bell, r().bell);
        break;
    case focus_id::xy_chart: dialog_box(g_instance, xy_chart_dialog_name, dialog, XY_CHART_PROC); break;
    case focus_id::zoom_in: zoom(dialog, true); break;
    case focus_id::zoom_out: zoom(dialog, false); break;
    case focus_id::notice: change_window(dialog, move_window_up); break;  // the Up button
    case focus_id::notice_frame: change_window(dialog, move_window_down); break;  // the Down button
    default: return FALSE;
    }
    return TRUE;
}

void on_scroll(HWND dialog, WPARAM code, LPARAM lParam) {
    auto bar = scroll_bar_of(lParam);
    int id = get_dlg_ctrl_id(bar);
    if (id == focus_id::left_slit_bar || id == focus_id::right_slit_bar) {
        scroll_slit_loss(dialog, id, code, lParam);
    } else if (id == focus_id::level_bar && scroll_taken(code)) {
        scroll_window(r().window, code, scroll_thumb_of(lParam));
        change_window(dialog, [](level_window&) {});
    }
}

void on_timer(HWND dialog, WPARAM id) {
    // Makes each timer fire once; the notice timer is set again below to keep blinking.
    kill_timer(dialog, static_cast<UINT>(id));
    if (id == paint_timer) {
        send_message(dialog, WM_COMMAND, focus_id::redraw, 0);
    } else if (id == notice_timer) {
        // The flag has to flip before the text is set, because the repaint that follows asks
        // colours() for the notice's colours.
        r().blink = static_cast<std::int16_t>(!r().blink);
        set_dlg_item_text(dialog, focus_id::notice, " Training Simulator Is On");
        set_timer(dialog, notice_timer, 500, nullptr);
    }
}

// The part of a stopped analyser between two screen corners, drawn over the
// black analyser picture and stretched onto the control.
void draw_rta_display(HWND control, POINT corner1, POINT corner2, HWND dialog) {
    HDC field = create_compatible_dc(0);
    HBITMAP picture = load_bitmap(g_instance, resource_name::black_rta_bitmap);
    HGDIOBJ old = select_object(field, picture);
    BITMAP size{};
    get_object(picture, sizeof size, &size);
    RECT client;
    get_client_rect(control, &client);
    RECT part = client_rect_between(control, corner1, corner2);
    HRGN area = create_rect_rgn_indirect(&part);
    HRGN whole = create_rect_rgn_indirect(&client);
    // The corners come from the dialog's update area and can lie outside the control, so the part
    // is cut to its client area.
    combine_rgn(area, area, whole, RGN_AND);
    HDC dc = get_dc(control);
    // The whole picture is stretched below, but only the uncovered part reaches the screen.
    select_clip_rgn(dc, area);
    RECT picture_rect{0, 0, size.bmWidth, size.bmHeight};
    DRAW_RTA(field, &picture_rect, &picture_rect, dialog, r().rta_channel, r().both_channels,
             r().display_value[r().rta_channel & 1], static_cast<std::int16_t>(r().window.top),
             static_cast<std::int16_t>(r().window.bottom), g_rta_levels->left.data(), g_rta_levels->right.data());
    stretch_blt(dc, 0, 0, client.right, client.bottom, field, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    release_dc(control, dc);
    // GDI can't delete a bitmap while it is selected into a device context, so the old one goes
    // back first.
    select_object(field, old);
    delete_dc(field);
    delete_object(picture);
    delete_object(area);
    delete_object(whole);
}

void refresh_rta_area(HWND control, POINT corner1, POINT corner2, HWND dialog) {
    RECT part = client_rect_between(control, corner1, corner2);
    invalidate_rect(control, &part, TRUE);
    // Makes the control paint itself now; a later paint would cover what is drawn next.
    update_window(control);
    draw_rta_display(control, corner1, corner2, dialog);
}

// While polling the loop redraws after every read; a stopped display gets a
// quick repaint of the part uncovered, then a full one 10 ms later.
void paint(HWND dialog) {
    RECT update{};
    // Must be asked before begin_paint, which clears the update area.
    bool stopped = !r().polling && get_update_rect(dialog, &update, FALSE);
    PAINTSTRUCT ps;
    begin_paint(dialog, &ps);
    end_paint(dialog, &ps);
    if (!stopped) return;
    POINT corners[2] = {{update.left, update.top}, {update.right, update.bottom}};
    // The dialog and the display control have different client origins, so the corners travel in
    // screen coordinates.
    for (POINT& p : corners) client_to_screen(dialog, &p);
    refresh_rta_area(get_dlg_item(dialog, focus_id::display), corners[0], corners[1], dialog);
    set_timer(dialog, paint_timer, 10, nullptr);
}

BOOL colours(HWND dialog, WPARAM wParam, LPARAM lParam) {
    auto control = static_cast<HWND>(LOWORD(lParam));
    if (control != 0 && control == get_dlg_item(dialog, focus_id::notice)) {
        // The lit phase is white on red, the other black on white. The brush returned has to go
        // with the background colour set here.
        bool lit = r().blink == 1;
        auto hdc = static_cast<HDC>(wParam);
        set_text_color(hdc, lit ? RGB(255, 255, 255) : RGB(0, 0, 0));
        set_bk_color(hdc, lit ? RGB(255, 0, 0) : RGB(255, 255, 255));
        return static_cast<BOOL>(g_brushes[lit ? 10 : 0]);
    }
    return scope_dialog_colours(dialog, wParam, lParam, focus_id::status, r().last_result == 3);
}

}  // namespace

const char* focus_azimuth_template(int firmware) {
    // The same boundary as attenuation_firmware: 296 gets FOCUS_AZIMUTH2 and 297 FOCUS_AZIMUTH3.
    return firmware > 296 ? focus_azimuth_3_name : focus_azimuth_2_name;
}

// The polling loop reaches the record through this pointer, which is valid only until exit_dialog
// resets it.
rta_dialog_record* focus_azimuth() { return g_rta.get(); }

namespace focus_azimuth_parts {

void show_status(HWND dialog, const std::string& text) {
    // Callers that add dots pass the record's own string, which needs no copy.
    if (&text != &r().status_text) r().status_text = text;
    set_dlg_item_text(dialog, focus_id::status, r().status_text.c_str());
}

void update_analyser(HWND dialog) {
    UPDATE_RTA_DISPLAY(dialog, focus_id::display, r().rta_channel, r().both_channels,
                       r().display_value[r().rta_channel & 1], static_cast<std::int16_t>(r().window.top),
                       static_cast<std::int16_t>(r().window.bottom), g_rta_levels->left.data(),
                       g_rta_levels->right.data());
}

void show_slit_loss(HWND dialog) {
    for (int side = 0; side < 2; ++side) {
        // Left and right ids are consecutive, so side works as an offset. The position is mirrored
        // as in scroll_slit_loss: a value of 0 sits at slit_loss_top.
        set_scroll_pos(get_dlg_item(dialog, focus_id::left_slit_bar + side), SB_CTL, slit_loss_top - slit_index(side),
                       TRUE);
        char text[16];
        format_slit_loss(text, sizeof text, slit_index(side));
        set_dlg_item_text(dialog, focus_id::left_slit_read_out + side, text);
    }
}

void end_analyser_mode() {
    // For older firmware nothing is sent and last_result keeps its value. Both the end of the
    // processor loop and exit_dialog come through here.
    if (g_firmware_number < attenuation_firmware) return;
    r().last_result = main_link(END_RTA_MODE);
    if (r().last_result != 3) message_box(get_focus(), "Stopping RTA", "TEST", MB_OK);
}

}  // namespace focus_azimuth_parts

BOOL FOCUS_AZIMUTH_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        init_dialog(dialog);
        return TRUE;
    }
    // Windows sends some messages before WM_INITDIALOG, and others can follow the end of the
    // dialog; without a record they get default handling.
    if (!g_rta) return FALSE;
    switch (message) {
    case WM_PAINT: paint(dialog); return TRUE;
    case WM_TIMER: on_timer(dialog, wParam); return TRUE;
    case WM_VSCROLL: on_scroll(dialog, wParam, lParam); return TRUE;
    case WM_CTLCOLOR: return colours(dialog, wParam, lParam);
    // exit_dialog may refuse, in which case the message counts as handled and the dialog stays
    // open.
    case WM_CLOSE: exit_dialog(dialog); return TRUE;
    case WM_COMMAND: return command(dialog, static_cast<int>(wParam));
    }
    return FALSE;
}
