// NOMALIZE_PROC and its limits. The bar is inverted: its position is minus
// the offset, its top the upper limit. Execute moves the live gains and sends
// each band; a band the processor refuses keeps its old gain.
#include "app/settings/channels/nominalize_dialog.h"

#include <cstdio>

#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

using namespace nominalize_id;

// Shifts all graphic gains of the selected channel by one common offset, counted in tenths of a
// dB. Opening the dialog works out how far the offset may go, and each scroll message passes
// through nominalize_offset_for, which keeps the offset inside those limits. Execute adds it to
// the live gains, sends them when a port is open, then starts again at offset 0 with limits taken
// from the new gains. The offset, the limits and the bar's brush live in g_nominalize from opening
// until leave, which frees the brush.
constexpr int band_limit = 60;  // +-6.0 dB
constexpr int opening_cap = 120;
constexpr int later_cap = 200;
constexpr int step = 5;  // 0.5 dB
constexpr word accepted = 3;
constexpr int help_context = 21;
constexpr int window_brush_entry = 6;

struct nominalize_state {
    int offset = 0;
    nominalize_limits limits{0, 0};
    win::HBRUSH bar_brush = 0;
};

nominalize_state g_nominalize;

void show_number(win::HWND dialog, int id, int tenths) {
    // Tenths become a decimal number: 35 is shown as 3.5.
    char text[16];
    std::snprintf(text, sizeof text, "%4.1f", tenths / 10.0);
    win::set_dlg_item_text(dialog, id, text);
}

// New limits for the selected channel; the bar spans them, at offset 0.
// Limits that cross leave nothing to choose: the bar is disabled.
void set_limits(win::HWND dialog, int cap, bool redraw) {
    nominalize_limits& l = g_nominalize.limits;
    l = nominalize_limits_for(g_channels[g_selected_channel], cap);
    show_number(dialog, upper_text, l.upper);
    show_number(dialog, lower_text, l.lower);
    win::HWND bar_window = win::get_dlg_item(dialog, bar);
    if (l.crossed())
        win::set_scroll_range(bar_window, win::SB_CTL, 0, 0, redraw);
    else
        win::set_scroll_range(bar_window, win::SB_CTL, -l.upper, -l.lower, redraw);
    win::enable_scroll_bar(bar_window, win::SB_CTL, l.crossed() ? win::ESB_DISABLE_BOTH : win::ESB_ENABLE_BOTH);
    // The position comes after the range, because Windows keeps a scroll position within the range
    // in force when it is set.
    win::set_scroll_pos(bar_window, win::SB_CTL, 0, win::TRUE);
}

bool subwoofer_refused() {
    return (g_model == model_k7100 || g_model == model_k5400) && g_selected_channel == subwoofer_channel;
}

void init_nominalize(win::HWND dialog) {
    g_nominalize = nominalize_state{};
    // Made once per opening and handed out for every colour message. The reset above forgets any
    // earlier handle without deleting it, so each opening has to end through leave.
    g_nominalize.bar_brush = win::create_solid_brush(g_colours[colour_scroll_bar_in_use]);
    char text[40];
    std::snprintf(text, sizeof text, "Channel: %s", channel_name_table[g_selected_channel]);
    win::set_dlg_item_text(dialog, channel_text, text);
    win::set_dlg_item_text(dialog, offset_readout, "  0");
    set_limits(dialog, opening_cap, win::FALSE);
    if (!subwoofer_refused()) return;
    win::message_box(dialog, "This function is not available for the subwoofer channel", "Nominalize Graphic EQ",
                     win::MB_OK);
    // Posted, not called directly, so that initialisation finishes first and the dialog then
    // closes through leave, which deletes the brush.
    win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0);
}

void scroll(win::HWND dialog, win::WPARAM code, int thumb) {
    // A scroll code that is not handled changes neither the bar nor the readout.
    if (!nominalize_offset_for(code, thumb, g_nominalize.limits, g_nominalize.offset)) return;
    win::set_scroll_pos(win::get_dlg_item(dialog, bar), win::SB_CTL, -g_nominalize.offset, win::TRUE);
    show_number(dialog, offset_readout, g_nominalize.offset);
}

void execute_offset(win::HWND dialog) {
    win::HCURSOR cursor = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    const word selected_band = g_selected_band;
    const word channel = g_selected_channel;
    channel_record& ch = g_channels[channel];
    const auto p = static_cast<std::size_t>(g_selected_peq_band);
    for (word band = 0; band < geq_band_count; ++band) {
        word& gain = ch.geq_gain[static_cast<std::size_t>(band)];
        const word old = gain;
        // No range check is needed at this point: an offset within the limits keeps gains of 20
        // and -30 inside +-60, since an offset of 40 makes them 60 and 10.
        gain = static_cast<word>(gain + g_nominalize.offset);
        // Without a port the new gain stands and nothing is sent.
        if (g_port->port_id == -1) continue;
        g_selected_band = band;
        // The command already carries the new gain, so the record is put back afterwards if the
        // result is anything but 3, a 2 included. The bands before and after keep their shift.
        if (main_link(SET_GEQ_GAIN, channel, band, g_selected_peq_band, gain, ch.peq_frequency[p], ch.peq_gain[p],
                      ch.peq_q[p]) != accepted)
            gain = old;
    }
    g_modified = 1;
    // The loop moved the selection from band to band; it is put back before the main dialog is
    // told to refresh.
    g_selected_band = selected_band;
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::refresh_display, 0);
    g_nominalize.offset = 0;
    win::set_dlg_item_text(dialog, offset_readout, " 0");
    // The limits must be worked out anew because the gains have moved: after an offset of 40 on
    // gains of 20 and -30, they change from 40 and -30 to 0 and -70.
    set_limits(dialog, later_cap, win::TRUE);
    win::set_cursor(cursor);
}

const char* model_help_file() {
    switch (g_model) {
    case model_wcn6200: return "wcn.hlp";
    case model_k4200: return "vrax.hlp";
    default: return "zvr.hlp";
    }
}

void leave(win::HWND dialog) {
    // The handle is cleared once deleted, so a second call would not delete it twice.
    if (g_nominalize.bar_brush) win::delete_object(g_nominalize.bar_brush);
    g_nominalize.bar_brush = 0;
    win::end_dialog(dialog, 1);
}

win::BOOL nominalize_colours(win::WPARAM wParam, win::LPARAM lParam) {
    return bars_and_dialog_colours(wParam, lParam, g_colours[colour_scroll_bar_in_use], g_nominalize.bar_brush,
                                   g_colours[colour_window], window_brush_entry);
}

win::BOOL nominalize_command(win::HWND dialog, win::WPARAM id) {
    if (id == execute) execute_offset(dialog);
    if (id == win::IDCANCEL) leave(dialog);
    if (id == help) win::win_help(dialog, model_help_file(), win::HELP_CONTEXT, help_context);
    return win::TRUE;
}

}  // namespace

nominalize_limits nominalize_limits_for(const channel_record& channel, int cap) {
    // Starts from the cap and lets each band narrow it. Gains of 20 and -30 with a cap of 120 give
    // an upper limit of 40, set by the first, and a lower one of -30, set by the second. While the
    // gains lie within +-60 the bands set both limits; the cap counts only for gains beyond that.
    nominalize_limits l{cap, -cap};
    for (word g : channel.geq_gain) {
        if (band_limit - g < l.upper) l.upper = band_limit - g;
        if (-band_limit - g > l.lower) l.lower = -band_limit - g;
    }
    return l;
}

bool nominalize_offset_for(win::WPARAM code, int thumb, const nominalize_limits& limits, int& offset) {
    int wanted = offset;
    switch (code) {
    // Up adds to the offset although the bar's position falls, as the position is the negated
    // offset.
    case win::SB_LINEUP: wanted = offset + step; break;
    case win::SB_LINEDOWN: wanted = offset - step; break;
    case win::SB_THUMBTRACK:
    // The division drops the remainder towards zero: a thumb at -37 gives 35, one at 37 gives -35.
    case win::SB_THUMBPOSITION: wanted = -thumb / step * step; break;
    case win::SB_TOP: wanted = limits.upper; break;
    case win::SB_BOTTOM: wanted = limits.lower; break;
    // Codes not listed, SB_ENDSCROLL among them, leave the offset untouched.
    default: return false;
    }
    // A limit need not be a multiple of the step: with an upper limit of 43, a step up from 40
    // asks for 45 and gets 43, and the next step down gives 38.
    if (limits.crossed())
        wanted = 0;
    else if (wanted > limits.upper)
        wanted = limits.upper;
    else if (wanted < limits.lower)
        wanted = limits.lower;
    offset = wanted;
    return true;
}

win::BOOL NOMALIZE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: init_nominalize(dialog); return win::TRUE;
    // The thumb position arrives as an unsigned 16-bit word, but the upper part of the bar is
    // negative; without the cast, -40 would be read as 65496.
    case win::WM_VSCROLL: scroll(dialog, wParam, static_cast<std::int16_t>(win::LOWORD(lParam))); return win::TRUE;
    case win::WM_CTLCOLOR: return nominalize_colours(wParam, lParam);
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return nominalize_command(dialog, wParam);
    }
    return win::FALSE;
}
