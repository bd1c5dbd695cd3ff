// RESET_CHANNELS_PROC. The staging channels are filled from the live ones
// when the dialog opens; a reset changes the selected channel's staging
// record and hands the table to the apply step.
#include "app/settings/channels/reset_channel_dialog.h"

#include <algorithm>
#include <cstdio>

#include "app/project/format/apply_settings.h"
#include "app/settings/channels/channel_options.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace {

using namespace reset_channel_id;

// Lets the user tick groups of settings and puts those groups of the selected channel back to
// fixed defaults. Opening the dialog loads the last used ticks into g_reset and copies the live
// channels to g_channels_staging. Commands then toggle ticks or start the reset, which edits only
// the selected channel's staging record before the whole staging table is applied. The ticks, the
// busy flag and the marquee banner live in g_reset between messages, so the procedure serves one
// open dialog at a time.
constexpr int marquee_slot = 3;
constexpr int marquee_width = 40;
constexpr int help_context = 9;
constexpr int preset_filters_from = 260;
constexpr word hpf_off = 1;
constexpr word lpf_top = 7;
constexpr word sub_lpf_top = 6;  // the Subwoofer's own table: 330 Hz
constexpr word eq_in = 1;
constexpr char please_wait[] = " Please Wait   Please Wait";
constexpr char caption[] = "Reset Channel";

struct reset_state {
    option_flags flags{};
    bool busy = false;
    channel_marquee banner{please_wait, status, marquee_width, marquee_slot};
};

reset_state g_reset;

bool subwoofer_selected() { return g_selected_channel == subwoofer_channel; }
// Later processors keep the filters in the presets: nothing to reset here.
bool filters_in_presets() {
    // On the K7100 the firmware number decides: 259 still offers the filter reset, 260 does not.
    // The K5400 never offers it.
    return g_model == model_k5400 || (g_model == model_k7100 && g_firmware_number >= preset_filters_from);
}

win::HWND item(win::HWND dialog, int id) { return win::get_dlg_item(dialog, id); }

// The selected channel's values and every other channel's, as the live table holds them.
void fill_staging() {
    for (int c = 0; c < channel_count; ++c) {
        const channel_record& live = g_channels[c];
        channel_record& staged = g_channels_staging[c];
        // Clearing the record first gives every field not copied below its default value instead
        // of one left from an earlier use of the staging table.
        staged = channel_record{};
        staged.trim = live.trim;
        staged.delay = live.delay;
        staged.mute = live.mute;
        staged.hpf_index = live.hpf_index;
        staged.lpf_index = live.lpf_index;
        staged.geq_switch = live.geq_switch;
        staged.geq_gain = live.geq_gain;
        // Only the subwoofer's parametric bands are carried over; the other channels keep the
        // cleared values in these fields.
        if (c != subwoofer_channel) continue;
        staged.peq_frequency = live.peq_frequency;
        staged.peq_gain = live.peq_gain;
        staged.peq_q = live.peq_q;
    }
}

void init_reset(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    // Starting from a fresh state also clears busy and rewinds the banner. It must come before the
    // saved ticks are copied in, or they would be lost.
    g_reset = reset_state{};
    std::copy(g_reset_options->options.begin(), g_reset_options->options.end(), g_reset.flags.begin());
    win::HWND delay = item(dialog, option_first + option_delay);
    win::enable_window(delay, false);
    win::show_window(delay, win::SW_HIDE);
    if (filters_in_presets()) {
        win::HWND filters = item(dialog, option_first + option_filters);
        win::enable_window(filters, false);
        win::show_window(filters, win::SW_HIDE);
        // With the filters gone, the subwoofer opens with trim alone ticked (index 1, control 434)
        // whatever was saved, and the button for all groups is disabled.
        if (subwoofer_selected()) {
            g_reset.flags = {0, 1, 0, 0, 0, 0};
            win::enable_window(item(dialog, option_first + option_all), false);
        }
    }
    show_options(dialog, option_first, g_reset.flags);
    char text[60];
    std::snprintf(text, sizeof text, "Current Channel:  %s", channel_name_table[g_selected_channel]);
    win::set_dlg_item_text(dialog, channel_text, text);
    fill_staging();
}

// The chosen groups of the selected channel back to their defaults.
void reset_in_staging() {
    // Requires fill_staging to have run, because groups that are not chosen must go out with their
    // live values.
    channel_record& ch = g_channels_staging[g_selected_channel];
    const option_flags& f = g_reset.flags;
    bool sub = subwoofer_selected();
    if (option_chosen(f, option_trim)) {
        ch.trim = 0;
        // The subwoofer's trim has a second part outside the channel record. It is zeroed directly
        // in the input calibration, not in a staging copy.
        if (sub) g_input_calibration->vrax_sub_offset = 0;
    }
    if (option_chosen(f, option_delay)) ch.delay = 0;
    if (option_chosen(f, option_filters)) {
        ch.hpf_index = hpf_off;
        ch.lpf_index = sub ? sub_lpf_top : lpf_top;
    }
    if (option_chosen(f, option_eq_switch)) ch.geq_switch = eq_in;
    if (option_chosen(f, option_eq_bands)) {
        ch.geq_gain.fill(0);
        if (sub) {
            ch.peq_frequency.fill(0);
            ch.peq_gain.fill(0);
            ch.peq_q.fill(0);
        }
    }
}

void reset_and_send(win::HWND dialog) {
    reset_in_staging();
    // The ticks are saved only after the user has confirmed, so a cancelled dialog leaves the
    // previous choice for the next opening.
    std::copy(g_reset.flags.begin(), g_reset.flags.end(), g_reset_options->options.begin());
    apply_channels_with_marquee(dialog, g_reset.banner, please_wait, apply_channel_reset);
    win::set_dlg_item_text(dialog, status, " Select Options");
    g_modified = 1;
}

void run_reset(win::HWND dialog) {
    // With nothing ticked the dialog stays open and usable, since busy has not been set yet.
    if (!any_option(g_reset.flags)) {
        win::message_box(dialog, "Select a reset option", caption, win::MB_OK);
        return;
    }
    // Set before the question appears, so that commands reaching the dialog during the question or
    // the send are dropped by reset_command.
    g_reset.busy = true;
    // These buttons are not enabled again because the dialog ends below whichever answer is given.
    for (int id : {reset, cancel, help}) win::enable_window(item(dialog, id), false);
    int answer = win::message_box(dialog, "Specified channel settings will be reset", caption,
                                  win::MB_ICONINFORMATION | win::MB_OKCANCEL);
    if (answer == win::IDOK) reset_and_send(dialog);
    win::invalidate_rect(g_main_dialog, nullptr, win::TRUE);
    g_reset.busy = false;
    win::end_dialog(dialog, 1);
}

win::BOOL reset_command(win::HWND dialog, win::WPARAM id) {
    // This also swallows the IDCANCEL that WM_CLOSE posts, so the dialog cannot end in the middle
    // of a reset.
    if (g_reset.busy) return win::TRUE;
    if (id >= option_first && id < option_first + channel_option_count) {
        // The control id less option_first is the index of the flag: 437 - 433 = 4, the EQ bands.
        toggle_option(g_reset.flags, static_cast<int>(id) - option_first);
        show_options(dialog, option_first, g_reset.flags);
    } else if (id == reset) {
        run_reset(dialog);
    } else if (id == win::IDCANCEL) {
        win::end_dialog(dialog, 0);
    } else if (id == help) {
        win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context);
    }
    return win::TRUE;
}

}  // namespace

win::BOOL RESET_CHANNELS_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: init_reset(dialog); return win::TRUE;
    case win::WM_TIMER:
        // Timer messages are not held back by busy, so the banner can still move while a reset
        // runs.
        if (wParam == marquee_timer) marquee_tick(dialog, g_reset.banner);
        return win::TRUE;
    case win::WM_CTLCOLOR: return channel_dialog_colours(wParam, lParam, status);
    // Closing is turned into a Cancel command so that it passes the same busy test as the button.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return reset_command(dialog, wParam);
    }
    return win::FALSE;
}
