// The "DEMO" dialog: its template and its procedure.
#include "demo/demo_dialog.h"

#include <algorithm>
#include <ctime>

#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace demo {
namespace {

// Both timers belong to the same dialog and arrive as WM_TIMER with one of these ids in wParam, so
// the two values must differ.
constexpr UINT clock_timer = 1;
constexpr UINT quit_timer = 2;

// Positions and sizes are in dialog units. The controls keep a margin of 10 at the sides: Exit
// ends at 150 + 40 = 190 of 200, and it and the list both end at 116 of 124. Labels the code never
// addresses share the id -1.
dialog_template demo_template() {
    dialog_template t;
    t.name = "DEMO";
    t.caption = "ZVR platform demonstration";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
    t.x = 20;
    t.y = 20;
    t.cx = 200;
    t.cy = 124;
    t.controls = {
        dlg::ctext("Cinema sound processor set-up", ID_TITLE, 10, 6, 180, 10),
        dlg::ltext("Name:", -1, 10, 22, 32, 8),
        dlg::edit_text(ID_NAME, 45, 20, 145, 12, ES_AUTOHSCROLL),
        dlg::check_box("Surround on", ID_SURROUND, 10, 38, 100, 10),
        dlg::ltext("Level:", -1, 10, 54, 32, 8),
        dlg::scroll_bar(ID_LEVEL, 45, 53, 110, 10, SBS_HORZ | WS_TABSTOP),
        dlg::rtext("0", ID_LEVEL_SHOWN, 160, 54, 30, 8),
        dlg::list_box(ID_CHANNELS, 10, 68, 90, 48),
        dlg::ltext("Time:", -1, 108, 70, 30, 8),
        dlg::ltext("", ID_CLOCK, 140, 70, 50, 8),
        dlg::ltext("Answer:", -1, 108, 84, 30, 8),
        dlg::ltext("", ID_ANSWER, 140, 84, 50, 8),
        dlg::push_button("Message", ID_MESSAGE, 108, 102, 40, 14),
        dlg::def_push_button("Exit", ID_EXIT, 150, 102, 40, 14),
    };
    return t;
}

void show_time(HWND dialog) {
    std::tm now = get_local_time();
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &now);
    set_dlg_item_text(dialog, ID_CLOCK, text);
}

// The level moves only where the program puts it, as scroll bars do.
void scroll_level(HWND dialog, WORD code, int thumb) {
    HWND bar = get_dlg_item(dialog, ID_LEVEL);
    int pos = get_scroll_pos(bar, SB_CTL);
    switch (code) {
    case SB_LINELEFT: --pos; break;
    case SB_LINERIGHT: ++pos; break;
    case SB_PAGELEFT: pos -= 5; break;
    case SB_PAGERIGHT: pos += 5; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = thumb; break;
    case SB_LEFT: pos = level_min; break;
    case SB_RIGHT: pos = level_max; break;
    // Other codes, such as the end of a scroll, leave the bar and the number untouched.
    default: return;
    }
    // Steps may overshoot the range: a page right from 8 gives 13, which becomes 10.
    pos = std::clamp(pos, level_min, level_max);
    set_scroll_pos(bar, SB_CTL, pos, TRUE);
    // TRUE has the value read as signed, so a level of -3 survives the cast to UINT and shows as
    // "-3".
    set_dlg_item_int(dialog, ID_LEVEL_SHOWN, static_cast<UINT>(pos), TRUE);
}

void init(HWND dialog, DWORD quit_after_ms) {
    HWND bar = get_dlg_item(dialog, ID_LEVEL);
    set_scroll_range(bar, SB_CTL, level_min, level_max, FALSE);
    set_scroll_pos(bar, SB_CTL, 0, TRUE);
    for (const char* channel : {"Left", "Centre", "Right", "Surround", "Subwoofer"})
        send_dlg_item_message(dialog, ID_CHANNELS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(channel));
    send_dlg_item_message(dialog, ID_CHANNELS, LB_SETCURSEL, 0, 0);
    // Fills the clock at once; the first tick comes only after a second.
    show_time(dialog);
    set_timer(dialog, clock_timer, 1000, nullptr);
    if (quit_after_ms) set_timer(dialog, quit_timer, static_cast<UINT>(quit_after_ms), nullptr);
}

// The message box is modal, so the answer is written only after it closes. Any result other than
// IDYES shows as "No".
void ask(HWND dialog) {
    int answer = message_box(dialog, "Is the sound all right?", "ZVR demonstration", MB_YESNO | MB_ICONQUESTION);
    set_dlg_item_text(dialog, ID_ANSWER, answer == IDYES ? "Yes" : "No");
}

void command(HWND dialog, int id, WORD code) {
    switch (id) {
    case ID_SURROUND:
        // A plain check box does not toggle itself.
        if (code == BN_CLICKED) check_dlg_button(dialog, ID_SURROUND, !is_dlg_button_checked(dialog, ID_SURROUND));
        break;
    case ID_MESSAGE:
        if (code == BN_CLICKED) ask(dialog);
        break;
    // Unlike the buttons above, this does not look at the notification code: any command with this
    // id ends the program.
    case ID_EXIT:
        destroy_window(dialog);
        post_quit_message(0);
        break;
    default: break;
    }
}

}  // namespace

HINSTANCE register_resources() {
    HINSTANCE module = register_module("ZVRDEMO");
    register_dialog(module, demo_template());
    return module;
}

BOOL demo_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        init(dialog, static_cast<DWORD>(lParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == clock_timer) show_time(dialog);
        if (wParam == quit_timer) {
            // A timer repeats until killed, so without this WM_CLOSE would be posted again at each
            // interval.
            kill_timer(dialog, quit_timer);
            // WM_CLOSE is not handled here; the dialog's default handling turns it into an
            // IDCANCEL command, which is ID_EXIT, so the timed end takes the same path as the
            // button.
            post_message(dialog, WM_CLOSE, 0, 0);
        }
        return TRUE;
    case WM_HSCROLL:
        // The thumb position travels in the low 16 bits of lParam. The signed cast restores
        // negative levels: 65526 becomes -10.
        scroll_level(dialog, wParam, static_cast<std::int16_t>(LOWORD(lParam)));
        return TRUE;
    case WM_COMMAND:
        // The control id comes in wParam and the notification code in the high word of lParam.
        command(dialog, wParam, HIWORD(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace demo
