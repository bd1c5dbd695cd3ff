// GENERAL_MESSAGE_PROC and GENERAL_MESSAGE_TWO_PROC: the large Yes/No box and
// the self-closing box that counts its six seconds down.
#include "app/shell/messages/message_boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/resources/message_dialogs.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/messages/window_placement.h"
#include "msgpump/qvtamsg.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

const char* text_of(LPARAM lParam) { return lParam ? reinterpret_cast<const char*>(lParam) : ""; }

// Puts the text into the box and records what the person is shown.
void show_text(HWND hwnd, const char* template_name, const char* text) {
    set_dlg_item_text(hwnd, message_text_id, text);
    journal::record("message_dialog", {template_name, text});
}

// ---- The large Yes/No box ----

constexpr static_colours general_message_statics{white_colour, black_colour, black_brush_entry};

// ---- The self-closing box ----

constexpr UINT countdown_timer = 1;
constexpr DWORD countdown_ms = 6000;
constexpr WPARAM countdown_command = 1001;  // the counting loop, posted to itself
constexpr int chars_per_line = 40;
constexpr int pixels_per_line = 11;
constexpr static_colours self_closing_statics{black_colour, light_grey_colour, light_grey_brush_entry};

// The box is modal and open at most once at a time.
struct countdown_record {
    bool counting = false;
    DWORD start = 0;
    DWORD length = 0;
    int shown = 0;  // seconds shown last
};
countdown_record g_countdown;

// Pixels the box grows by for its text: 11 per line beyond two (negative for one).
int text_growth(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    int lines = length / chars_per_line + 1 + static_cast<int>(std::count(text, text + length, '\n'));
    return (lines - 2) * pixels_per_line;
}

// Moves a control down by dy and makes it taller by dh, in the dialog's client area.
void shift_control(HWND dialog, int id, int dy, int dh) {
    HWND control = get_dlg_item(dialog, id);
    if (!control) return;
    RECT r;
    get_window_rect(control, &r);
    POINT corner{r.left, r.top};
    screen_to_client(dialog, &corner);
    move_window(control, corner.x, corner.y + dy, r.right - r.left, r.bottom - r.top + dh, TRUE);
}

// Opens at the mouse, grown to its text.
void place_self_closing_box(HWND hwnd, const char* text) {
    int growth = text_growth(text);
    POINT cursor;
    get_cursor_pos(&cursor);
    RECT r;
    get_window_rect(hwnd, &r);
    move_window(hwnd, cursor.x, cursor.y, r.right - r.left, r.bottom - r.top + growth, FALSE);
    shift_control(hwnd, message_yes_id, growth, 0);
    shift_control(hwnd, message_countdown_id, growth, 0);
    shift_control(hwnd, message_countdown_label_id, growth, 0);
    shift_control(hwnd, message_text_id, 0, growth);
}

void start_countdown(HWND hwnd) {
    g_countdown.length = countdown_ms;
    g_countdown.shown = static_cast<int>(countdown_ms / 1000);  // what the template shows
    g_countdown.counting = true;
    set_timer(hwnd, countdown_timer, countdown_ms, nullptr);
    g_countdown.start = get_tick_count();
    post_message(hwnd, WM_COMMAND, countdown_command, 0);
}

void stop_countdown(HWND hwnd) {
    kill_timer(hwnd, countdown_timer);
    g_countdown.counting = false;
}

// Lets the program run while the seconds are counted down in 101, until the
// timer, a button or the box's end stops the counting.
void run_countdown(HWND hwnd) {
    while (g_countdown.counting) {
        CHECK_MESSAGE();
        auto elapsed = static_cast<std::int32_t>(get_tick_count() - g_countdown.start);
        // Never below 0, even when the timer is taken late.
        int remaining = std::max(0, (static_cast<int>(g_countdown.length) - elapsed) / 1000);
        if (g_countdown.counting && remaining != g_countdown.shown) {
            g_countdown.shown = remaining;
            char digits[12];
            std::snprintf(digits, sizeof digits, "%1d", remaining);
            set_dlg_item_text(hwnd, message_countdown_id, digits);
        }
    }
}

BOOL self_closing_command(HWND hwnd, WPARAM id) {
    switch (id) {
    case countdown_command: run_countdown(hwnd); return TRUE;
    case IDOK:
    case IDCANCEL:
        stop_countdown(hwnd);
        end_dialog(hwnd, 1);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

BOOL GENERAL_MESSAGE_PROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        center_window(g_dialog_windows[0], hwnd, 0);
        show_text(hwnd, "GENERAL_MESSAGE_DIALOG", text_of(lParam));
        return TRUE;
    case WM_COMMAND:
        if (wParam == message_yes_id) end_dialog(hwnd, 1);
        else if (wParam == message_no_id) end_dialog(hwnd, 0);
        else return FALSE;
        return TRUE;
    case WM_CLOSE: post_message(hwnd, WM_COMMAND, message_no_id, 0); return TRUE;
    case WM_CTLCOLOR: return answer_box_colours(wParam, HIWORD(lParam), general_message_statics);
    default: return FALSE;
    }
}

BOOL GENERAL_MESSAGE_TWO_PROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        place_self_closing_box(hwnd, text_of(lParam));
        show_text(hwnd, "GENERAL_MESSAGE_DIALOG_TWO", text_of(lParam));
        start_countdown(hwnd);
        return TRUE;
    case WM_COMMAND: return self_closing_command(hwnd, wParam);
    case WM_TIMER:
        if (wParam != countdown_timer) return FALSE;
        stop_countdown(hwnd);
        post_message(hwnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_CLOSE: post_message(hwnd, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_DESTROY: stop_countdown(hwnd); return FALSE;  // a box taken away under its loop ends the loop
    case WM_CTLCOLOR: return answer_box_colours(wParam, HIWORD(lParam), self_closing_statics);
    default: return FALSE;
    }
}

int show_general_message(HWND owner, const char* text) {
    return dialog_box_param(get_module_handle(zvr7100_module_name), "GENERAL_MESSAGE_DIALOG", owner, GENERAL_MESSAGE_PROC,
                            reinterpret_cast<LPARAM>(text));
}

int show_self_closing_message(HWND owner, const char* text) {
    return dialog_box_param(get_module_handle(zvr7100_module_name), "GENERAL_MESSAGE_DIALOG_TWO", owner, GENERAL_MESSAGE_TWO_PROC,
                            reinterpret_cast<LPARAM>(text));
}
