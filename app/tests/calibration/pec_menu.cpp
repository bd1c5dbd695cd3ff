// PEC_ADJUSTMENT_PROC, its pointer tracking and its items; and the main
// dialog's way into it.
#include "app/tests/calibration/pec_menu.h"

#include <array>
#include <memory>
#include <string>

#include "app/resources/resources.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/tests/calibration/easy_achain.h"
#include "app/tests/calibration/pec_level_calibration.h"
#include "app/tests/scope/focus_azimuth.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Keeps one menu record from WM_INITDIALOG until the menu closes, holding each item's rectangle,
// its text and the lit item. Mouse moves pick the lit item, and a 100 ms timer puts it out once
// the pointer is outside the column. Changing the lit item repaints the texts, and the colour
// handler then paints that item red. A click becomes the lit item's command, so clicks and button
// commands share one path. The timer is stopped while an item's dialog runs and before the record
// is freed.
constexpr UINT track_timer = 1;
constexpr int item_count = 5;
constexpr int help_context = 29;
constexpr int hot_brush_entry = 1, plain_brush_entry = 7;

constexpr const char* item_texts[item_count] = {"EZ Input Calibration/Slit-loss EQ Adjustment",
                                                "Level Adjustments, Oscilloscope",
                                                "Focus/Azimuth and Slit-loss EQ Adjustments", "Help", "Exit"};

struct pec_menu_item {
    RECT rect;  // in the dialog's client coordinates
    std::string text;
};

struct pec_menu_record {
    // Index into items, or -1 for none. It starts at 0, so the first item is lit on opening until
    // a mouse move or the timer changes it.
    int hot_item = 0;
    POINT cursor;
    std::array<pec_menu_item, item_count> items;
};

// Null while the menu is closed; the dialog procedure relies on this to ignore early and late
// messages.
std::unique_ptr<pec_menu_record> g_menu;

// Relies on the five control ids being consecutive and in the order of item_texts.
void init_menu(HWND dialog) {
    g_menu = std::make_unique<pec_menu_record>();
    for (int i = 0; i < item_count; ++i) {
        HWND item = get_dlg_item(dialog, pec_menu_id::easy + i);
        RECT r;
        get_client_rect(item, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        // Each corner goes through screen coordinates from the item to the dialog: for an item
        // placed at (40, 60), its own (0, 0) becomes (40, 60), which can be compared with mouse
        // positions.
        for (POINT& p : corners) {
            client_to_screen(item, &p);
            screen_to_client(dialog, &p);
        }
        g_menu->items[i] = {RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, item_texts[i]};
    }
    set_timer(dialog, track_timer, 100, nullptr);
}

// Setting the same text again makes the controls redraw, and each redraw asks the dialog for its
// colours.
void repaint_items(HWND dialog) {
    for (int i = 0; i < item_count; ++i)
        set_dlg_item_text(dialog, pec_menu_id::easy + i, g_menu->items[i].text.c_str());
}

void track_pointer(HWND dialog, LPARAM lParam) {
    kill_timer(dialog, track_timer);
    // The signed casts keep negative coordinates: 0xFFFF becomes -1, not 65535.
    g_menu->cursor = {static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
    g_menu->hot_item = -1;
    for (int i = 0; i < item_count; ++i) {
        const RECT& r = g_menu->items[i].rect;
        POINT p = g_menu->cursor;
        // The comparisons are strict, so a pointer exactly on an item's edge lights nothing.
        if (r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom) g_menu->hot_item = i;
    }
    repaint_items(dialog);
    set_timer(dialog, track_timer, 100, nullptr);
}

// The pointer has left the menu column: nothing stays lit.
void check_pointer(HWND dialog) {
    // Mouse moves stop reaching the dialog once the pointer is outside it, so the position is
    // polled here.
    kill_timer(dialog, track_timer);
    POINT p;
    get_cursor_pos(&p);
    screen_to_client(dialog, &p);
    const RECT& first = g_menu->items[0].rect;
    const RECT& last = g_menu->items[item_count - 1].rect;
    // The column runs from the top of the first item to the bottom of the last, with the first
    // item's left and right edges. A pointer in a gap between items counts as inside, and
    // track_pointer deals with that case.
    if (p.x < first.left || p.x > first.right || p.y < first.top || p.y > last.bottom) {
        g_menu->hot_item = -1;
        repaint_items(dialog);
    }
    set_timer(dialog, track_timer, 100, nullptr);
}

// dialog_box returns when the item's dialog closes, so pointer checks rest for that whole time.
void run_item(HWND dialog, const char* template_name, DLGPROC procedure) {
    kill_timer(dialog, track_timer);
    dialog_box(g_instance, template_name, dialog, procedure);
    set_timer(dialog, track_timer, 100, nullptr);
}

// The timer goes first and the record second; messages that arrive during end_dialog then find
// g_menu null and are left unhandled.
void close_menu(HWND dialog, int result) {
    kill_timer(dialog, track_timer);
    g_menu.reset();
    end_dialog(dialog, result);
}

BOOL command(HWND dialog, WPARAM id) {
    switch (id) {
    case pec_menu_id::easy: run_item(dialog, easy_achain_dialog_name, EASY_ACHAIN_PROC); break;
    case pec_menu_id::level: run_item(dialog, pec_level_calibration_name, PEC_LEVEL_CALIBRATION_PROC); break;
    case pec_menu_id::focus: run_item(dialog, focus_azimuth_template(g_firmware_number), FOCUS_AZIMUTH_PROC); break;
    case pec_menu_id::help:
        kill_timer(dialog, track_timer);
        win_help(dialog, g_help_file, HELP_CONTEXT, help_context);
        set_timer(dialog, track_timer, 100, nullptr);
        break;
    case pec_menu_id::exit:
    case IDCANCEL: close_menu(dialog, 0); break;
    case IDOK: close_menu(dialog, 1); break;
    default: return FALSE;
    }
    return TRUE;
}

BOOL colours(HWND dialog, WPARAM wParam, LPARAM lParam) {
    auto control = static_cast<HWND>(LOWORD(lParam));
    // A zero control handle is refused first, since a failed item lookup could also give zero and
    // match it.
    if (g_menu->hot_item >= 0 && control != 0 && control == get_dlg_item(dialog, pec_menu_id::easy + g_menu->hot_item)) {
        set_text_color(static_cast<HDC>(wParam), black_colour);
        set_bk_color(static_cast<HDC>(wParam), RGB(255, 0, 0));
        return static_cast<BOOL>(g_brushes[hot_brush_entry]);
    }
    return black_on_dialog_colours(wParam, lParam, light_grey_colour, plain_brush_entry);
}

}  // namespace

int pec_menu_hot_item() { return g_menu ? g_menu->hot_item : -1; }

BOOL PEC_ADJUSTMENT_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        init_menu(dialog);
        return TRUE;
    }
    // Covers messages that come before WM_INITDIALOG or after close_menu, when the handlers below
    // would have no record to use.
    if (!g_menu) return FALSE;
    switch (message) {
    case WM_MOUSEMOVE: track_pointer(dialog, lParam); return TRUE;
    case WM_TIMER: check_pointer(dialog); return TRUE;
    case WM_LBUTTONDOWN:
        // Item ids follow the index: hot item 2 sends 3579 + 2 = 3581, the focus command.
        if (g_menu->hot_item != -1) send_message(dialog, WM_COMMAND, pec_menu_id::easy + g_menu->hot_item, 0);
        return TRUE;
    case WM_CTLCOLOR: return colours(dialog, wParam, lParam);
    // Posted rather than sent, so the menu closes after this message has been handled.
    case WM_CLOSE: post_message(dialog, WM_COMMAND, pec_menu_id::exit, 0); return TRUE;
    case WM_COMMAND: return command(dialog, wParam);
    }
    return FALSE;
}

void open_pec_adjustments(HWND main) {
    if (g_oscope_privilege)
        run_modal_dialog(g_idle, PEC_ADJUSTMENT_PROC, pec_adjustment_dialog_name, main, WM_COMMAND, cmd::pec_inputs);
    else
        run_modal_dialog(g_idle, EASY_ACHAIN_PROC, easy_achain_dialog_name, main, WM_COMMAND, cmd::pec_inputs);
}
