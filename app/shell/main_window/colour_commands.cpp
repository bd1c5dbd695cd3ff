// One row per colour command: the entry it changes, the entry in use that
// follows it, the brush it replaces and what has to show the change.
#include "app/shell/main_window/colour_commands.h"

#include "app/resources/resources.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/records/globals.h"
#include "platform/commdlg/choose_color.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"

namespace {

// Lets the user pick a display colour and passes the choice on to everything drawn with it.
// change_display_colour turns the command id into a table row and runs the colour dialog on a
// copy, so cancelling changes none of the row's colours or brushes. After OK it updates the user's
// entry, the copy in use and the brush, and only then calls show_change, so that the redraw finds
// the new values.
enum class afterwards { repaint, refresh, connection_field, nothing };

struct colour_row {
    int entry;           // the user's colour
    int in_use;          // its copy in use, or -1
    int brush;           // the brush made from it, or -1
    bool keep_apart;     // the scroll bar and its highlight must differ
    afterwards then;
};

constexpr int none = -1;
// The rows must stay in the order of the command ids, since the id less the first one is the
// index: 109 - 106 = 3 is the highlight row.
constexpr colour_row colour_rows[] = {
    {colour_scroll_bar, colour_scroll_bar_in_use, none, true, afterwards::repaint},  // 106
    {colour_buttons, none, 7, false, afterwards::repaint},                          // 107
    {colour_window, none, 6, false, afterwards::repaint},                           // 108
    {colour_highlight, colour_highlight_in_use, none, true, afterwards::refresh},   // 109
    {colour_alert, colour_alert_in_use, 1, false, afterwards::connection_field},    // 110
    {colour_warning, colour_warning_in_use, 2, false, afterwards::nothing},         // 111
};

bool choose(win::HWND hwnd, win::COLORREF& colour) {
    win::CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = hwnd;
    cc.rgbResult = colour;
    // The dialog reads and writes sixteen custom colours here, so that many entries must follow
    // colour_custom_first.
    cc.lpCustColors = &g_colours[colour_custom_first];
    cc.Flags = win::CC_RGBINIT | win::CC_FULLOPEN;
    if (!win::choose_color(&cc)) return false;
    colour = cc.rgbResult;
    return true;
}

void replace_brush(int index, win::COLORREF colour) {
    // The old brush is deleted before its slot is overwritten, as its handle would otherwise be
    // lost and the brush leak.
    win::delete_object(g_brushes[index]);
    g_brushes[index] = win::create_solid_brush(colour);
}

void show_change(win::HWND hwnd, afterwards then) {
    switch (then) {
    case afterwards::repaint: win::invalidate_rect(hwnd, nullptr, win::TRUE); break;
    case afterwards::refresh: win::send_message(hwnd, win::WM_COMMAND, cmd::refresh_display, 0); break;
    case afterwards::connection_field:
        // The wording follows the port and not the colour; setting the text again makes the field
        // redraw itself in the new colour.
        win::set_dlg_item_text(hwnd, eq_id::connection_field, g_port->port_id == -1 ? "Disconnected" : "Connected");
        break;
    case afterwards::nothing: break;
    }
}

}  // namespace

void change_display_colour(win::HWND hwnd, win::WPARAM id) {
    // The id must be one of the six colour commands, because it is used as an index without a
    // check.
    const colour_row& row = colour_rows[id - cmd::colour_first];
    win::COLORREF colour = g_colours[row.entry];
    if (!choose(hwnd, colour)) return;
    g_colours[row.entry] = colour;
    if (row.in_use != none) g_colours[row.in_use] = colour;
    // Has to follow the copy into the entry in use and come before the redraw, so that the colours
    // shown are the separated ones.
    if (row.keep_apart) separate_highlight_colour();
    if (row.brush != none) replace_brush(row.brush, colour);
    show_change(hwnd, row.then);
}
