// ZVR_CONFIGURATION_PROC and NON_SYNC_FADE_PROC: one value each, stored at
// every move of the bar and sent when a port is open; a value the processor
// refuses goes back. Closing never undoes a change.
#include "app/settings/processor/single_setting_dialogs.h"

#include <cstdio>

#include "app/resources/resources.h"
#include "app/settings/processor/setting_bar.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace {

using namespace single_setting_id;

// Runs two dialogs that each edit one global word. A descriptor gives the word's address, its
// range, the function that sends it and its help topic, so both dialog procedures hand the same
// helpers a different descriptor. A scroll message becomes a wanted value, which is stored, sent
// if a port is open and taken back unless accepted; then bar and read-out are redrawn from the
// word. The fade dialog adds a note whose colours follow the current fade time.
constexpr word accepted = 3;
constexpr int button_brush_entry = 7;
constexpr int fade_note_from = 284;
constexpr int automation_help = 27;
constexpr int fade_help = 42;

// The pointer leads to the global itself, so a const descriptor still changes the live setting and
// nothing has to be copied back on closing.
struct single_setting {
    word* value;
    setting_range range;
    word (*send)(word value);
    int help_context;
};

word send_automation_delay(word seconds) { return main_link(SET_AUTOMATION_DELAY, seconds); }
word send_fade_time(word seconds) { return main_link(SET_NON_SYNC_FADE_IN_OUT, seconds); }

const single_setting automation_delay{&g_automation_delay, {0, 30}, send_automation_delay, automation_help};
const single_setting fade_time{&g_non_sync_fade_time, {0, 5}, send_fade_time, fade_help};

void show_setting(win::HWND dialog, const single_setting& s) {
    show_setting_bar(win::get_dlg_item(dialog, bar), s.range, *s.value);
    char text[8];
    std::snprintf(text, sizeof text, "%02d", *s.value);
    win::set_dlg_item_text(dialog, readout, text);
}

void scroll_setting(win::HWND dialog, const single_setting& s, win::WPARAM code, win::LPARAM lParam) {
    if (win::get_dlg_ctrl_id(win::scroll_bar_of(lParam)) != bar) return;
    std::optional<int> wanted = setting_bar_value(s.range, *s.value, code, win::scroll_thumb_of(lParam));
    // Skips the send when nothing changed, as when a step at the end of the range is clamped.
    // Thumb drags are not held back here: each new value they report is sent.
    if (wanted && *wanted != *s.value) {
        const word old = *s.value;
        *s.value = static_cast<word>(*wanted);
        // The port test comes first, so without a connection nothing is sent and the new value
        // stands. With a delay of 10 and one step up, 11 is stored and sent; a refusal puts 10
        // back.
        if (g_port->port_id != -1 && s.send(*s.value) != accepted) *s.value = old;
    }
    // Runs for every scroll code, so the bar returns to the stored value after a refusal or at the
    // end of a scroll.
    show_setting(dialog, s);
    g_modified = 1;
}

// The dialog result is all that differs between OK and Cancel; neither touches the setting.
win::BOOL setting_command(win::HWND dialog, const single_setting& s, win::WPARAM id) {
    if (id == ok) win::end_dialog(dialog, 1);
    if (id == win::IDCANCEL) win::end_dialog(dialog, 0);
    if (id == help) win::win_help(dialog, g_help_file, win::HELP_CONTEXT, s.help_context);
    return win::TRUE;
}

win::BOOL light_grey_colours(win::WPARAM wParam, win::LPARAM lParam) {
    return black_on_dialog_colours(wParam, lParam, light_grey_colour, button_brush_entry);
}

// The fade note warns in yellow on black while a fade time is set.
win::BOOL fade_colours(win::WPARAM wParam, win::LPARAM lParam) {
    // The low word of lParam holds the control's window here, which tells the note from the other
    // parts of the dialog.
    bool note = win::get_dlg_ctrl_id(win::LOWORD(lParam)) == fade_note;
    if (!note || g_non_sync_fade_time <= 0) return light_grey_colours(wParam, lParam);
    auto hdc = static_cast<win::HDC>(wParam);
    win::set_text_color(hdc, yellow_colour);
    // Matches the brush returned below, so the cells behind the letters do not stand out from the
    // rest of the note.
    win::set_bk_color(hdc, black_colour);
    return static_cast<win::BOOL>(g_brushes.at(black_brush_entry));
}

}  // namespace

win::BOOL ZVR_CONFIGURATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        // Opening the dialog with a port open is enough to set this flag; no move of the bar is
        // needed, and closing leaves it set.
        if (g_port->port_id != -1) g_remote_fader_control = 1;
        show_setting(dialog, automation_delay);
        return win::TRUE;
    case win::WM_VSCROLL: scroll_setting(dialog, automation_delay, wParam, lParam); return win::TRUE;
    case win::WM_CTLCOLOR: return light_grey_colours(wParam, lParam);
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return setting_command(dialog, automation_delay, wParam);
    }
    return win::FALSE;
}

win::BOOL NON_SYNC_FADE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: show_setting(dialog, fade_time); return win::TRUE;
    case win::WM_VSCROLL:
        scroll_setting(dialog, fade_time, wParam, lParam);
        // Only the template used from 284 on has the note. It is repainted because its colours
        // depend on the fade time, which the scroll may have moved to or from 0.
        if (g_firmware_number >= fade_note_from)
            win::invalidate_rect(win::get_dlg_item(dialog, fade_note), nullptr, win::TRUE);
        return win::TRUE;
    case win::WM_CTLCOLOR: return fade_colours(wParam, lParam);
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return setting_command(dialog, fade_time, wParam);
    }
    return win::FALSE;
}

void open_non_sync_fade_dialog(win::HWND main) {
    // The same limit as in the scroll handler: 283 opens the template without the note, 284 the
    // one with it.
    const char* name =
        g_firmware_number >= fade_note_from ? non_sync_fade_in_out_dialog_name : non_sync_fade_in_dialog_name;
    run_modal_dialog(g_idle, NON_SYNC_FADE_PROC, name, main, win::WM_COMMAND, cmd::non_sync_fade);
}
