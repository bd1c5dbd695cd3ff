// The test-signal warning dialog (its driver and its procedure: the text is
// rewritten every second and blinks between white and yellow on black) and
// the cursor nudge.
#include "devlink/ui/warning.h"

#include <string>

#include "devlink/frame/link_state.h"
#include "platform/core/journal.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"

using namespace win;

extern "C" {
// Asks a yes/no question in a modal box with flashing text, and separately nudges the mouse
// cursor. WARNING_DRIVER opens the box unless the suppress flag is set, and turns the box's result
// into the caller's answer. While it is open, WARNING_PROC gets the messages: initialisation
// creates the brushes and starts the timer, each tick flips the blink phase, and colour requests
// read that phase. The brushes and phase live in g_box, so the brushes are usable only between
// open_box and close_box.
std::int16_t g_warning_never_show = 0;
}

namespace {

constexpr UINT blink_timer = 1;
// This id and never_show_id must match the control ids in the WARNING_BOX template, 100 for the
// text and 101 for the check box.
constexpr int warning_text_id = 100;
constexpr int never_show_id = 101;

constexpr COLORREF light_grey = RGB(192, 192, 192);
constexpr COLORREF yellow = RGB(255, 255, 0);

// The open box's brushes and blink phase; the box is modal, so there is one.
struct warning_box_state {
    HBRUSH grey = 0;
    HBRUSH red = 0;
    HBRUSH black = 0;
    bool blink_on = false;
};
warning_box_state g_box;

constexpr const char* warning_pieces[] = {
    "DANGER: using a 0 or -20dB test signal on more than",
    " one channel may cause permanent damage to human hearing",
    " and to the equipment.  To prevent damage, all channels",
    " will be set to MUTE.  You can then turn each individual",
    " channel to ON or MUTE during the testing phase (i.e., exit",
    " this dialog box and use the channel controls at the top",
    " of the screen).",
    "\n\n\nNOTE: If using headphones to monitor signals,",
    " a short (and strong) signal burst ",
    "will be heard via the headphones.  PLEASE REMOVE YOUR ",
    "HEADPHONES PRIOR TO STARTING THE SIGNAL OSCILLATOR!!!!",
    "\n\nNOTE: When monitoring test signal output via heaphones, ",
    "MASTER MUTE will not mute the signal to the headphone. ",
    "MASTER MUTE will, however, mute signal output from the ZVR-7100",
    "unit.",
    "\n\n\nDo you wish to continue with this ",
    "configuration?",
};

std::string warning_text() {
    std::string text;
    for (const char* piece : warning_pieces) text += piece;
    return text;
}

void open_box(HWND dialog) {
    g_box.grey = create_solid_brush(light_grey);
    g_box.red = create_solid_brush(RGB(255, 0, 0));
    g_box.black = create_solid_brush(RGB(0, 0, 0));
    g_box.blink_on = false;
    // The text first shows 10 ms after opening, then is rewritten every second.
    set_timer(dialog, blink_timer, 10, nullptr);
}

void blink(HWND dialog) {
    // The timer is set anew on each tick, which is how the first 10 ms delay gives way to one of
    // 1000 ms.
    kill_timer(dialog, blink_timer);
    g_box.blink_on = !g_box.blink_on;
    // The phase is flipped before this call because setting the text makes the control repaint and
    // ask for its colours again. As blink_on starts false, the first text is white and the next
    // yellow.
    set_dlg_item_text(dialog, warning_text_id, warning_text().c_str());
    set_timer(dialog, blink_timer, 1000, nullptr);
}

HBRUSH control_colour(HDC hdc, WORD kind) {
    switch (kind) {
    case CTLCOLOR_BTN:
    case CTLCOLOR_DLG:
        set_text_color(hdc, RGB(0, 0, 0));
        set_bk_color(hdc, light_grey);
        // The returned brush paints the background and still belongs to this box, so it must live
        // until close_box deletes it.
        return g_box.grey;
    case CTLCOLOR_STATIC:
        set_text_color(hdc, g_box.blink_on ? RGB(255, 255, 255) : yellow);
        set_bk_color(hdc, RGB(0, 0, 0));
        return g_box.black;
    default: return 0;
    }
}

void close_box(HWND dialog, int result) {
    for (HBRUSH* brush : {&g_box.grey, &g_box.red, &g_box.black}) {
        // Brushes are made anew for each opening, so they are deleted here; the handle is then
        // zeroed so that g_box keeps no stale one.
        delete_object(*brush);
        *brush = 0;
    }
    end_dialog(dialog, result);
}

void command(HWND dialog, int id) {
    switch (id) {
    case IDOK: close_box(dialog, 1); break;
    case IDCANCEL: close_box(dialog, 0); break;
    // Any click counts, even one that clears the box again.
    case never_show_id: g_warning_never_show = 1; break;
    default: break;
    }
}

}  // namespace

ZVR_EXPORT BOOL WARNING_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: open_box(dialog); return TRUE;
    case WM_TIMER:
        if (wParam == blink_timer) blink(dialog);
        return TRUE;
    // The message packs the device context in wParam and the kind of control in the high word of
    // lParam.
    case WM_CTLCOLOR: return control_colour(static_cast<HDC>(wParam), HIWORD(lParam));
    case WM_COMMAND: command(dialog, wParam); return TRUE;
    // Goes through the same IDCANCEL path as the No button, so the brushes are freed by close_box.
    case WM_CLOSE: post_message(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;  // closing answers No
    default: return FALSE;
    }
}

ZVR_EXPORT void WARNING_DRIVER(std::uint16_t owner, std::int16_t* answer) {
    if (g_warning_never_show) return;
    int result = dialog_box(devlink::instance(), "WARNING_BOX", owner, WARNING_PROC);
    // close_box passes 1 only for IDOK; any other result of dialog_box is stored as 0.
    if (answer) *answer = result == 1 ? 1 : 0;
}

ZVR_EXPORT void MOVE_CURSOR() {
    POINT at;
    get_cursor_pos(&at);
    journal::record("cursor_nudge", {std::to_string(at.x), std::to_string(at.y)});
    // From (100, 50) the cursor goes to (101, 51) and then back to the saved position.
    set_cursor_pos(at.x + 1, at.y + 1);
    set_cursor_pos(at.x, at.y);
}
