// MICROPHONE_INPUT_CALIBRATION_PROC: microphone one in microphone or line
// level operation, the phantom power of both, their gain bars (-60 to -20 dB,
// position -80 - gain, so the top is -20 dB) or their line calibration
// buttons. The operation and phantom power go out as the microphone's
// configuration, a gain or line choice as its calibration; closing sends the
// active preset's configuration again.
//
// Microphone two has no operation buttons: its operation is the one the
// processor reports, and its line buttons serve while that is line level.
// A bar moved while the dialog waits on the processor is kept as one request
// (the latest) and served when the wait is over, so the gain ends where the
// bar was let go.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/strip/channel_select.h"
#include "app/tests/calibration/calibration_sends.h"
#include "app/tests/calibration/input_calibration.h"
#include "app/tests/dialog_controls.h"
#include "app/tests/dialog_work.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace {

using namespace microphone_id;

constexpr word kind_microphone_first = 5;
constexpr word microphone_operation = 0;
constexpr word line_level = 1;
constexpr word not_in_service = 17;
constexpr int line_buttons = 3;
constexpr int lowest_gain = -60;
constexpr int highest_gain = -20;
constexpr int position_base = -80;  // position = -80 - gain
constexpr int help_context = 33;

struct scroll_request {
    bool pending;
    int bar;
    win::WPARAM code;
    int position;
};

struct microphone_work {
    scroll_request request;
};

dialog_work<microphone_work> g_work;

microphone_calibration_block& microphone(int m) { return g_input_calibration->microphone[m]; }

void select_microphone(int m) {
    g_input_calibration->kind = static_cast<word>(kind_microphone_first + m);
    g_input_calibration->sub_index = 0;
}

int first_line_button(int m) { return line_first + line_buttons * m; }

// Line buttons for line level, the gain bar for microphone operation.
void enable_line_or_bar(win::HWND dialog, int m) {
    bool line = microphone(m).mode == line_level;
    for (int i = 0; i < line_buttons; ++i) enable_item(dialog, first_line_button(m) + i, line);
    if (line) check_one_of(dialog, first_line_button(m), line_buttons, microphone(m).line_index);
    enable_item(dialog, bar_first + m, !line);
}

void show_microphones(win::HWND dialog) {
    microphone_calibration_block& one = microphone(0);
    check_one_of(dialog, operation_first, 2, one.mode);
    if (one.mode == line_level) one.phantom_power = 0;
    enable_item(dialog, phantom_first, one.mode != line_level);
    check_item(dialog, phantom_first, one.phantom_power != 0);
    check_item(dialog, phantom_first + 1, microphone(1).phantom_power != 0);
    for (int m = 0; m < 2; ++m) {
        if (microphone(m).mode != microphone_operation) continue;
        win::set_scroll_pos(win::get_dlg_item(dialog, bar_first + m), win::SB_CTL, position_base - microphone(m).gain,
                            win::TRUE);
        show_number(dialog, readout_first + m, "%3d", microphone(m).gain);
    }
}

// ---- Sends ----------------------------------------------------------------------------

// The configuration (operation and phantom power) of the microphone word 1 names.
void send_microphone_configuration() {
    if (!port_open()) return;
    int m = g_input_calibration->kind - kind_microphone_first;
    g_work.during_wait(
        [m] { return main_link(SET_MICROPHONE_INPUT, word(m), microphone(m).mode, microphone(m).phantom_power); });
}

void send_microphone_calibration(win::HWND dialog) {
    if (!port_open()) return;
    g_work.during_wait([dialog] {
        return send_input_calibration(dialog, "Not able to set microphone input calibration gain",
                                      "Error Microphone Input Calibration Gain");
    });
}

// ---- Opening --------------------------------------------------------------------------

void sense_microphone(win::HWND dialog, int m) {
    select_microphone(m);
    if (!port_open()) return;
    word result = g_work.during_wait(
        [m] { return main_link(SENSE_MICROPHONE_INPUT, word(m), &microphone(m).mode, &microphone(m).phantom_power); });
    if (result == not_in_service) show_number(dialog, status, "Mic #%1d is not in service", m + 1);
}

void open_microphones(win::HWND dialog) {
    for (int m = 0; m < 2; ++m)
        win::set_scroll_range(win::get_dlg_item(dialog, bar_first + m), win::SB_CTL, position_base - highest_gain,
                              position_base - lowest_gain, win::FALSE);
    for (int m = 0; m < 2; ++m) {
        sense_microphone(dialog, m);
        enable_line_or_bar(dialog, m);
    }
    select_microphone(0);
    show_microphones(dialog);
}

// ---- Choices --------------------------------------------------------------------------

void choose_operation(win::HWND dialog, int id) {
    microphone(0).mode = static_cast<word>(id - operation_first);
    select_microphone(0);
    g_modified = 1;
    if (microphone(0).mode == line_level) microphone(0).phantom_power = 0;
    enable_line_or_bar(dialog, 0);
    send_microphone_configuration();
    show_microphones(dialog);
}

void toggle_phantom(win::HWND dialog, int id) {
    int m = id - phantom_first;
    select_microphone(m);
    microphone(m).phantom_power = microphone(m).phantom_power ? 0 : 1;
    g_modified = 1;
    send_microphone_configuration();
    show_microphones(dialog);
}

void choose_line(win::HWND dialog, int id) {
    int m = id >= first_line_button(1) ? 1 : 0;
    select_microphone(m);
    microphone(m).line_index = static_cast<word>(id - first_line_button(m));
    g_modified = 1;
    check_one_of(dialog, first_line_button(m), line_buttons, microphone(m).line_index);
    send_microphone_calibration(dialog);
}

// A bar message counts while the left button is held, for the keyboard, or as a thumb message.
bool counts(win::WPARAM code) {
    return is_left_button_down() || g_keyboard_scroll || code == win::SB_THUMBPOSITION ||
           code == win::SB_THUMBTRACK;
}

void scroll_gain(win::HWND dialog, const scroll_request& r) {
    int m = r.bar - bar_first;
    int gain = microphone(m).gain;
    switch (r.code) {
    case win::SB_LINEUP:
    case win::SB_PAGEUP: ++gain; break;
    case win::SB_LINEDOWN:
    case win::SB_PAGEDOWN: --gain; break;
    case win::SB_THUMBPOSITION:
    case win::SB_THUMBTRACK: gain = position_base - r.position; break;
    case win::SB_TOP: gain = highest_gain; break;
    case win::SB_BOTTOM: gain = lowest_gain; break;
    default: return;
    }
    select_microphone(m);
    microphone(m).gain = static_cast<word>(std::clamp(gain, lowest_gain, highest_gain));
    send_microphone_calibration(dialog);
    show_microphones(dialog);
    g_modified = 1;
}

// None for a message that does not count or comes from no gain bar.
std::optional<scroll_request> scroll_request_of(win::WPARAM code, win::LPARAM lParam) {
    int bar = win::get_dlg_ctrl_id(static_cast<win::HWND>(win::HIWORD(lParam)));
    if ((bar != bar_first && bar != bar_first + 1) || !counts(code)) return std::nullopt;
    return scroll_request{true, bar, code, static_cast<std::int16_t>(win::LOWORD(lParam))};
}

// The bar message that came in while the dialog waited, once it no longer does.
void serve_scroll_request(win::HWND dialog) {
    while (g_work.allocated() && !g_work.waiting() && g_work->request.pending) {
        scroll_request next = g_work->request;
        g_work->request.pending = false;
        scroll_gain(dialog, next);
    }
}

void close_microphones(win::HWND dialog, int result) {
    g_work.during_wait(resend_active_preset);
    win::end_dialog(dialog, result);
}

void microphone_command(win::HWND dialog, int id) {
    if (id >= line_first && id < line_first + 2 * line_buttons) return choose_line(dialog, id);
    switch (id) {
    case operation_first:
    case operation_first + 1: choose_operation(dialog, id); break;
    case phantom_first:
    case phantom_first + 1: toggle_phantom(dialog, id); break;
    case microphone_id::refresh: show_microphones(dialog); break;
    case send_configuration: send_microphone_configuration(); break;
    case send_calibration: send_microphone_calibration(dialog); break;
    case calibration_exit: close_microphones(dialog, 1); break;
    case win::IDCANCEL: close_microphones(dialog, 0); break;
    case calibration_help: show_help(dialog, help_context); break;
    default: break;
    }
}

win::BOOL microphone_message(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_CTLCOLOR: return grey_dialog_colours(wParam, lParam, status);
    case win::WM_VSCROLL:
        if (auto r = scroll_request_of(wParam, lParam)) scroll_gain(dialog, *r);
        return win::TRUE;
    case win::WM_CLOSE: close_microphones(dialog, 0); return win::TRUE;
    case win::WM_COMMAND: microphone_command(dialog, static_cast<int>(wParam)); return win::TRUE;
    }
    return win::FALSE;
}

}  // namespace

win::BOOL MICROPHONE_INPUT_CALIBRATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // A bar moved during a send becomes the request served after it.
    if (msg == win::WM_VSCROLL && g_work.allocated() && g_work.waiting()) {
        if (auto r = scroll_request_of(wParam, lParam)) g_work->request = *r;
        return win::TRUE;
    }
    win::BOOL result = g_work.dispatch(msg, [dialog] { open_microphones(dialog); },
                                       [&] { return microphone_message(dialog, msg, wParam, lParam); });
    serve_scroll_request(dialog);
    return result;
}
