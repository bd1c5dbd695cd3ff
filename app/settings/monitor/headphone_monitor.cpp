// MONITOR_CONTROL_PROC. One poll exchange runs at a time: timer 10 is armed
// again only once its handler is done. Done or Cancel pressed while a poll
// waits on the processor is kept and carried out when the poll ends, so the
// work record outlives every handler that uses it.
#include "app/settings/monitor/headphone_monitor.h"

#include <memory>

#include "app/settings/monitor/grey_dialog.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace monitor_id;

namespace {

constexpr win::UINT poll_timer = 10;
constexpr std::int16_t test_mode_read = 3;
constexpr std::int16_t test_mode_on = 0;
constexpr std::int16_t no_route = -1;

// What the open dialog keeps.
struct monitor_work_record {
    std::array<word, 2> oscillator_monitor;  // the oscillator's two monitor words, given back at Done
    word previous_position = 0;
    bool routes_pending = false;  // clicked routes still to be sent
    std::int16_t hover = no_route;
    bool busy = false;            // a poll is waiting on the processor
    int deferred_close = 0;       // Done or Cancel pressed meanwhile
    win::POINT cursor{};
    route_boxes boxes{};
    std::array<word, headphone_route_count> routes{};
    win::PAINTSTRUCT paint{};
};

std::unique_ptr<monitor_work_record> g_work;

bool k7100() { return g_model == model_k7100; }
bool port_open() { return g_port->port_id != -1; }

void beep(int times) {
    for (int i = 0; i < times; ++i) win::message_beep(0);
}

void redraw(win::HWND dialog) { win::send_message(dialog, win::WM_COMMAND, redraw_command, 0); }

void draw(win::HWND dialog) {
    monitor_work_record& w = *g_work;
    win::begin_paint(dialog, &w.paint);  // the pictures are drawn below; the dialog needs no other paint
    win::end_paint(dialog, &w.paint);
    word position = g_system_options->headphone_position;
    if (k7100()) {
        DRAW_MONITOR_HEADPHONE_KNOB_POSITION(dialog, knob, position);
        for (int i = 0; i < headphone_position_count_k7100; ++i)
            win::check_dlg_button(dialog, position_first + i, i == position ? win::BST_CHECKED : win::BST_UNCHECKED);
    }
    DRAW_MONITOR_HEADPHONE_SIGNAL_ROUTES(dialog, routes, w.boxes.data(), w.hover, w.routes.data());
}

void open_dialog(win::HWND dialog) {
    g_work = std::make_unique<monitor_work_record>();
    center_window(win::get_parent(dialog), dialog, 0);
    g_work->oscillator_monitor = g_oscillator->monitor;
    g_work->routes = g_headphone_monitor->routes;
    redraw(dialog);
    win::set_timer(dialog, poll_timer, 100, nullptr);
}

// The mouse's point in the picture's own coordinates.
win::POINT in_picture(win::HWND dialog, win::LPARAM lParam) {
    win::POINT p{static_cast<std::int16_t>(win::LOWORD(lParam)), static_cast<std::int16_t>(win::HIWORD(lParam))};
    win::client_to_screen(dialog, &p);
    win::screen_to_client(win::get_dlg_item(dialog, routes), &p);
    return p;
}

void hover(win::HWND dialog, win::LPARAM lParam) {
    g_work->cursor = in_picture(dialog, lParam);
    g_work->hover = static_cast<std::int16_t>(hit_route(g_work->boxes, g_work->cursor, k7100()).value_or(no_route));
    redraw(dialog);
}

void toggle_route(win::HWND dialog, win::LPARAM lParam) {
    g_work->cursor = in_picture(dialog, lParam);
    if (auto hit = hit_route(g_work->boxes, g_work->cursor, k7100())) {
        word& route = g_work->routes[*hit];
        route = route ? 0 : 1;
        g_modified = 1;
        if (port_open()) g_work->routes_pending = true;
    }
    redraw(dialog);
}

// The clicked routes go out first. The flag drops before the send, so a click
// while it waits is sent by the next poll.
void exchange_poll() {
    monitor_work_record& w = *g_work;
    if (w.routes_pending) {
        w.routes_pending = false;
        main_link(SET_HEADPHONE_MONITOR_CONFIGURATION, w.routes.data());
    }
}

void show_selector_state(win::HWND dialog, bool reached_test_position) {
    if (reached_test_position) beep(4);
    if (!k7100()) return;
    bool in_test = g_system_options->test_mode == test_mode_on && g_system_options->headphone_position == pc_test_position;
    if (in_test) {
        win::set_dlg_item_text(dialog, status, " Use left mouse button to select channels to monitor...");
        return;
    }
    g_work->oscillator_monitor = {0, -1};
    win::set_dlg_item_text(dialog, status, " Position headphone selector on front panel to position 6...");
    if (port_open()) beep(3);
}

void poll(win::HWND dialog) {
    monitor_work_record& w = *g_work;
    win::kill_timer(dialog, poll_timer);
    w.busy = true;
    bool reached_test_position = false;
    if (port_open()) {
        exchange_poll();
        if (main_link(SENSE_TEST_MODE, &g_system_options->test_mode) != test_mode_read)
            win::set_dlg_item_text(dialog, status, "Not able to retrieve test mode");
        w.previous_position = g_system_options->headphone_position;
        main_link(SENSE_HEADPHONE_POSITION, &g_system_options->headphone_position);
        reached_test_position = g_system_options->headphone_position == pc_test_position &&
                                w.previous_position != pc_test_position;
    }
    show_selector_state(dialog, reached_test_position);
    redraw(dialog);
    w.busy = false;
    if (w.deferred_close)
        win::post_message(dialog, win::WM_COMMAND, static_cast<win::WPARAM>(w.deferred_close), 0);
    else
        win::set_timer(dialog, poll_timer, 100, nullptr);
}

// Done keeps the oscillator's monitor words as the dialog left them; both
// keep the routes in the live record. Routes already sent stay sent.
void close_dialog(win::HWND dialog, int id) {
    if (g_work->busy) {
        g_work->deferred_close = id;
        return;
    }
    if (id == done) g_oscillator->monitor = g_work->oscillator_monitor;
    win::kill_timer(dialog, poll_timer);
    for (int i = 0; i < headphone_route_count; ++i) g_headphone_monitor->routes[i] = g_work->routes[i] ? 1 : 0;
    g_work.reset();
    win::end_dialog(dialog, id == done ? 1 : 0);
}

win::BOOL command(win::HWND dialog, int id) {
    if (id == redraw_command) {
        draw(dialog);
    } else if (id == done || id == win::IDCANCEL) {
        close_dialog(dialog, id);
    } else if (id == help) {
        if (g_work->busy) return win::TRUE;
        win::win_help(dialog, k7100() ? "zvr.hlp" : g_help_file, win::HELP_CONTEXT, k7100() ? 12 : 45);
    } else {
        return win::FALSE;
    }
    return win::TRUE;
}

}  // namespace

std::optional<int> hit_route(const route_boxes& boxes, win::POINT point, bool k7100) {
    for (int i = 0; i < headphone_route_count; ++i) {
        if (!k7100 && (i == 19 || i == 23)) continue;
        const win::RECT& b = boxes[i];
        if (point.x >= b.left && point.x <= b.right && point.y >= b.top && point.y <= b.bottom) return i;
    }
    return std::nullopt;
}

win::BOOL MONITOR_CONTROL_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg != win::WM_INITDIALOG && !g_work) return win::FALSE;
    switch (msg) {
    case win::WM_INITDIALOG:
        open_dialog(dialog);
        return win::TRUE;
    case win::WM_COMMAND:
        return command(dialog, static_cast<int>(wParam));
    case win::WM_MOUSEMOVE:
        hover(dialog, lParam);
        return win::TRUE;
    case win::WM_LBUTTONDOWN:
        toggle_route(dialog, lParam);
        return win::TRUE;
    case win::WM_TIMER:
        if (wParam == poll_timer) poll(dialog);
        return win::TRUE;
    }
    win::BOOL result = win::FALSE;
    grey_dialog_message(dialog, msg, wParam, lParam, &result);
    return result;
}

void open_monitor_control(win::HWND main) {
    run_modal_dialog(g_idle, MONITOR_CONTROL_PROC, k7100() ? monitor_k7100_dialog_name : monitor_k5400_dialog_name,
                     main, win::WM_COMMAND, cmd::monitor_control);
}
