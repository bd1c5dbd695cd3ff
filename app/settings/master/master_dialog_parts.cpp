// The pieces the master dialogs share.
#include "app/settings/master/master_dialog_parts.h"

#include <cstdio>

#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

// Gives the master dialogs scroll arithmetic, colour answers, number formatting and the connection
// test, keeping no state of its own. Scrolling up raises the value and a thumb position is
// subtracted from flip, so the top of the bar is the highest value. The result is not limited to
// the bar's range; callers clamp it.
int scrolled_value(const inverted_bar& bar, int value, win::WPARAM code, int thumb) {
    switch (code) {
    case win::SB_LINEUP: return value + bar.line;
    case win::SB_PAGEUP: return value + bar.page;
    case win::SB_LINEDOWN: return value - bar.line;
    case win::SB_PAGEDOWN: return value - bar.page;
    case win::SB_TOP: return bar.top;
    case win::SB_BOTTOM: return bar.bottom;
    case win::SB_THUMBPOSITION:
    case win::SB_THUMBTRACK: return bar.flip - thumb;
    default: return value;
    }
}


win::BOOL colour_answer(win::WPARAM hdc, win::COLORREF text, win::COLORREF background, win::HBRUSH brush) {
    win::set_text_color(static_cast<win::HDC>(hdc), text);
    win::set_bk_color(static_cast<win::HDC>(hdc), background);
    // The brush handle is itself the answer to WM_CTLCOLOR and paints the control's background.
    return static_cast<win::BOOL>(brush);
}

void warning_beeps(int count) {
    // A type of -1 asks for the plain beep.
    for (int i = 0; i < count; ++i) win::message_beep(static_cast<win::UINT>(-1));
}

bool processor_connected() { return g_port->port_id != -1; }

void show_connected_status() {
    if (processor_connected()) win::set_dlg_item_text(g_main_dialog, eq_id::status_line, " Connected to the ZVR...");
}

void set_item_text(win::HWND dialog, int id, const std::string& text) {
    win::set_dlg_item_text(dialog, id, text.c_str());
}

std::string formatted(const char* format, int value) {
    char text[80];
    // The format must hold one conversion for an int; text beyond 79 characters is cut off.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string formatted(const char* format, double value) {
    char text[80];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
