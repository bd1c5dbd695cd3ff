// The control helpers and colours of the test and calibration dialogs.
#include "app/tests/dialog_controls.h"

#include <cstdio>

#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace {

// Lets the dialogs address their controls by id, wrapping the window calls that need a handle, and
// answers their colour messages. The colour functions set the text colours on the device context
// and return a brush from g_brushes, picked by the entries below.
constexpr int buttons_brush_entry = 7;
constexpr int white_brush_entry = 0;

}  // namespace

bool port_open() { return g_port->port_id != -1; }

void check_item(win::HWND dialog, int id, bool on) {
    win::check_dlg_button(dialog, id, on ? win::BST_CHECKED : win::BST_UNCHECKED);
}

void enable_item(win::HWND dialog, int id, bool on) { win::enable_window(win::get_dlg_item(dialog, id), on); }

void check_one_of(win::HWND dialog, int first_id, int count, int index) {
    for (int i = 0; i < count; ++i) check_item(dialog, first_id + i, i == index);
}

void show_number(win::HWND dialog, int id, const char* format, int value) {
    char text[32];
    // snprintf cuts the text to 31 characters and a terminator, so a long format cannot overrun
    // the buffer.
    std::snprintf(text, sizeof text, format, value);
    win::set_dlg_item_text(dialog, id, text);
}

void show_help(win::HWND dialog, int context) {
    win::win_help(dialog, g_help_file, win::HELP_CONTEXT, static_cast<win::DWORD>(context));
}

win::BOOL grey_dialog_colours(win::WPARAM wParam, win::LPARAM lParam) {
    return black_on_dialog_colours(wParam, lParam, light_grey_colour, buttons_brush_entry);
}

win::BOOL grey_dialog_colours(win::WPARAM wParam, win::LPARAM lParam, int status_id) {
    auto control = static_cast<win::HWND>(win::LOWORD(lParam));
    // The high word of lParam is the kind of control and the low word its handle. Anything but the
    // one status static falls back to the grey overload.
    if (win::HIWORD(lParam) != win::CTLCOLOR_STATIC || win::get_dlg_ctrl_id(control) != status_id)
        return grey_dialog_colours(wParam, lParam);
    auto hdc = static_cast<win::HDC>(wParam);
    win::set_text_color(hdc, black_colour);
    win::set_bk_color(hdc, white_colour);
    // The background colour set above lies only behind the characters; the returned brush paints
    // the rest of the control.
    return static_cast<win::BOOL>(g_brushes.at(white_brush_entry));
}
