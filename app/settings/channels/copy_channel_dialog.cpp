// COPY_CHANNEL_PROC. The dialog copies within the staging channels, which it
// fills from the live ones when it opens, and hands them to the apply step
// after each copy. Choosing the Subwoofer on either side locks the options to
// the trim alone until neither side is the Subwoofer again.
#include "app/settings/channels/copy_channel_dialog.h"

#include <algorithm>
#include <array>

#include "app/project/format/apply_settings.h"
#include "app/resources/resources.h"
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

using namespace copy_channel_id;

// Runs the copy dialog around one global state, g_copy, which init_copy resets at each opening.
// List clicks go to choose_channel, which keeps the two sides different and drives the Subwoofer
// lock; option clicks change the flags, and show_option_buttons redraws them under the rules of
// option_available. A copy passes through run_copy, copy_and_send and copy_in_staging to the apply
// step, and after_copy then makes the dialog usable again. While the apply step runs, the busy
// flag makes copy_command ignore every command, yet the marquee timer is still served.
constexpr word none = -1;
constexpr int marquee_slot = 2;
constexpr int marquee_width = 45;
constexpr int help_context = 8;
constexpr int status_text_size = 80;
constexpr int own_filters_below = 240;

constexpr char from_prompt[] = "Select Channel to Copy From";
constexpr char to_prompt[] = "Select Channel to Copy To";
constexpr char status_prompt[] = "Select from/to channels and then click the COPY key";
constexpr char please_wait[] = " Please Wait  Please Wait  Please Wait  Please Wait";
constexpr char caption[] = "Copy Channel";

struct copy_state {
    word from = none;
    word to = none;
    option_flags flags{};
    // The flags as they were when the Subwoofer lock was set; they come back when the lock is
    // released.
    option_flags saved{};
    bool sub_lock = false;
    bool busy = false;
    // The main dialog's status line as it was before this dialog wrote its own prompt there.
    std::array<char, status_text_size> main_status{};
    channel_marquee banner{please_wait, marquee, marquee_width, marquee_slot};
};

copy_state g_copy;

bool port_open() { return g_port->port_id != -1; }
bool k7100_own_filters() { return g_model == model_k7100 && g_firmware_number < own_filters_below; }
// Later processors keep the low-pass filter in the presets: nothing to copy.
bool filters_option_shown() {
    // A ZVR-K7100 shows the option with firmware 239 and hides it with 240.
    return !(g_model == model_k5400 || (g_model == model_k7100 && g_firmware_number >= own_filters_below));
}
bool is_subwoofer(word channel) { return channel == subwoofer_channel; }
bool subwoofer_chosen() { return is_subwoofer(g_copy.from) || is_subwoofer(g_copy.to); }

win::HWND item(win::HWND dialog, int id) { return win::get_dlg_item(dialog, id); }

// Whether an option can be clicked now. The delay goes only with "all"; the
// Subwoofer lock holds "all" and the equaliser (and on older ZVR-K7100
// firmware the filters) off.
bool option_available(int option) {
    // Under the lock the trim can still be clicked, and so can the filters on models that show
    // them, except a ZVR-K7100 below 240. Because the delay is refused here and its box is hidden,
    // "all" is the only way to copy it.
    switch (option) {
    case option_delay: return false;
    case option_filters: return filters_option_shown() && !(g_copy.sub_lock && k7100_own_filters());
    case option_trim: return true;
    default: return !g_copy.sub_lock;
    }
}

void show_option_buttons(win::HWND dialog) {
    for (int i = 0; i < channel_option_count; ++i)
        win::enable_window(item(dialog, option_first + i), option_available(i));
    show_options(dialog, option_first, g_copy.flags);
}

void enable_controls(win::HWND dialog, bool on) {
    // Switching on goes through show_option_buttons, so options that are locked or unavailable
    // stay disabled instead of being enabled with the rest.
    for (int id : {int{win::IDCANCEL}, done, help, copy, from_list, to_list}) win::enable_window(item(dialog, id), on);
    if (on)
        show_option_buttons(dialog);
    else
        for (int i = 0; i < channel_option_count; ++i) win::enable_window(item(dialog, option_first + i), false);
}

void save_main_status(const char* replacement) {
    // The old text must be read before the replacement is written. Text beyond 79 characters is
    // cut off.
    win::get_dlg_item_text(g_main_dialog, eq_id::status_line, g_copy.main_status.data(), status_text_size);
    win::set_dlg_item_text(g_main_dialog, eq_id::status_line, replacement);
}

void init_copy(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    // The reset comes before the options are loaded, so no channel choice, lock or busy flag
    // survives from an earlier opening.
    g_copy = copy_state{};
    if (!filters_option_shown()) win::show_window(item(dialog, option_first + option_filters), win::SW_HIDE);
    win::show_window(item(dialog, option_first + option_delay), win::SW_HIDE);
    for (int list : {from_list, to_list}) {
        for (int c = 0; c < channel_count; ++c)
            win::send_dlg_item_message(dialog, list, win::LB_ADDSTRING, 0,
                                       reinterpret_cast<win::LPARAM>(channel_name_table[c]));
        // An index of -1 clears the selection, which matches from and to being none.
        win::send_dlg_item_message(dialog, list, win::LB_SETCURSEL, static_cast<win::WPARAM>(-1), 0);
    }
    win::set_dlg_item_text(dialog, prompt, from_prompt);
    std::copy(g_copy_options->options.begin(), g_copy_options->options.end(), g_copy.flags.begin());
    g_copy.saved = g_copy.flags;
    show_option_buttons(dialog);
    // Filled once per opening: a second copy in the same dialog works on staging channels that
    // already hold the first.
    std::copy(g_channels, g_channels + channel_count, g_channels_staging);
    save_main_status(status_prompt);
}

// After a valid choice: the Subwoofer locks the options to the trim; when
// neither side is the Subwoofer any more, the options chosen before the lock
// come back. Options chosen with no lock on stay as they are.
void apply_subwoofer_lock(win::HWND dialog, word chosen) {
    // Example: From = Subwoofer sets the lock and leaves only the trim flag. To = channel 0
    // changes nothing, as From is still the Subwoofer. From = channel 1 then releases the lock and
    // brings the saved flags back. The flags are saved only while no lock is on, otherwise the
    // trim-only set would overwrite them.
    if (is_subwoofer(chosen) && !g_copy.sub_lock) {
        g_copy.saved = g_copy.flags;
        g_copy.sub_lock = true;
        g_copy.flags = {0, 1, 0, 0, 0, 0};
    } else if (subwoofer_chosen() || !g_copy.sub_lock) {
        return;
    } else {
        g_copy.flags = g_copy.saved;
        g_copy.sub_lock = false;
    }
    show_option_buttons(dialog);
}

void choose_channel(win::HWND dialog, int list) {
    bool from_side = list == from_list;
    word& mine = from_side ? g_copy.from : g_copy.to;
    word other = from_side ? g_copy.to : g_copy.from;
    auto selected = static_cast<word>(win::send_dlg_item_message(dialog, list, win::LB_GETCURSEL, 0, 0));
    // No selection gives -1 and counts as invalid, and so does the channel already chosen on the
    // other side. With From = 2, a click on 2 in the To list clears To and asks for it again. This
    // side's choice is dropped, but the lock stays as it is until the next valid choice.
    if (selected < 0 || selected >= channel_count || selected == other) {
        win::send_dlg_item_message(dialog, list, win::LB_SETCURSEL, static_cast<win::WPARAM>(-1), 0);
        mine = none;
        win::set_dlg_item_text(dialog, prompt, from_side ? from_prompt : to_prompt);
        return;
    }
    mine = selected;
    // The prompt moves on only while the other side is still missing; changing one of two valid
    // choices leaves it alone.
    if (other == none) win::set_dlg_item_text(dialog, prompt, from_side ? to_prompt : from_prompt);
    apply_subwoofer_lock(dialog, selected);
}

// The chosen groups from the From channel onto the To channel, in staging.
// The Subwoofer's low-pass filter counts in a table of its own.
void copy_in_staging(win::HWND dialog) {
    // Both indexes must be valid here; run_copy turns away a missing side before it calls this.
    // The two records differ, because choose_channel does not accept the same channel twice.
    const channel_record& from = g_channels_staging[g_copy.from];
    channel_record& to = g_channels_staging[g_copy.to];
    const option_flags& f = g_copy.flags;
    if (option_chosen(f, option_trim)) to.trim = from.trim;
    if (option_chosen(f, option_delay)) to.delay = from.delay;
    if (option_chosen(f, option_filters)) {
        to.hpf_index = from.hpf_index;
        // With the Subwoofer on either side the high-pass index is still copied, and only the
        // low-pass index is left out, with a notice.
        if (!subwoofer_chosen())
            to.lpf_index = from.lpf_index;
        else
            win::message_box(dialog,
                             "Not able to copy Subwoofer low pass"
                             " settings to other channels (or vise "
                             " versa).",
                             "Copy Channel Settings", win::MB_ICONINFORMATION | win::MB_OK);
    }
    if (option_chosen(f, option_eq_switch)) to.geq_switch = from.geq_switch;
    // Only the graphic gains are copied; the To channel keeps its own parametric values.
    if (option_chosen(f, option_eq_bands)) to.geq_gain = from.geq_gain;
}

// The copy itself and the send of every channel, with the marquee running
// and the test signal held off meanwhile.
void copy_and_send(win::HWND dialog) {
    enable_controls(dialog, false);
    // Set before the apply step, during which timer messages reach this dialog and commands could
    // as well. The flag and the disabled controls are undone only in after_copy, so that call has
    // to follow.
    g_copy.busy = true;
    copy_in_staging(dialog);
    g_modified = 1;
    win::show_window(item(dialog, prompt), win::SW_HIDE);
    win::show_window(item(dialog, marquee), win::SW_SHOW);
    apply_channels_with_marquee(dialog, g_copy.banner, please_wait, apply_channel_copy);
    win::show_window(item(dialog, marquee), win::SW_HIDE);
    win::show_window(item(dialog, prompt), win::SW_SHOW);
}

// Whether answered or not, the To side is chosen afresh.
void after_copy(win::HWND dialog) {
    win::send_dlg_item_message(dialog, to_list, win::LB_SETCURSEL, static_cast<win::WPARAM>(-1), 0);
    win::set_dlg_item_text(dialog, prompt, to_prompt);
    // Cleared before the lock is examined, so that only the From side counts. A ZVR-K7100 below
    // 240 releases the lock at once; on other models it stays until the next valid choice.
    g_copy.to = none;
    if (k7100_own_filters() && !subwoofer_chosen() && g_copy.sub_lock) {
        g_copy.flags = g_copy.saved;
        g_copy.sub_lock = false;
    }
    // With a port open, the text now on the status line replaces the one saved earlier, and
    // closing the dialog will put this one back.
    if (port_open()) save_main_status(status_prompt);
    enable_controls(dialog, true);
    g_copy.busy = false;
}

void run_copy(win::HWND dialog) {
    // The two early returns leave both choices standing. Once the overwrite question has been
    // asked, even Cancel goes through after_copy and clears To.
    if (g_copy.from == none || g_copy.to == none) {
        win::message_box(dialog, "A from and to channel is required", caption, win::MB_ICONEXCLAMATION | win::MB_OK);
        return;
    }
    if (!any_option(g_copy.flags)) {
        win::message_box(dialog, " Select a copy option", caption, win::MB_OK);
        return;
    }
    int answer = win::message_box(dialog, "Contents of specified channel will be overwritten", caption,
                                  win::MB_ICONEXCLAMATION | win::MB_OKCANCEL);
    if (answer == win::IDOK) copy_and_send(dialog);
    after_copy(dialog);
}

void put_back_main_status() {
    win::set_dlg_item_text(g_main_dialog, eq_id::status_line, g_copy.main_status.data());
    win::invalidate_rect(g_main_dialog, nullptr, win::TRUE);
}

void finish(win::HWND dialog) {
    // The options are stored as they stand when Done is clicked, before run_copy can swap them for
    // the saved set. Cancel does not store them.
    std::copy(g_copy.flags.begin(), g_copy.flags.end(), g_copy_options->options.begin());
    // With both sides chosen, Done still offers the copy, and the dialog closes whatever the
    // answer. After a finished copy To is none, so Done just closes.
    if (g_copy.from != none && g_copy.to != none) run_copy(dialog);
    put_back_main_status();
    win::end_dialog(dialog, 1);
}

win::BOOL copy_command(win::HWND dialog, win::WPARAM id) {
    if (g_copy.busy) return win::TRUE;
    // Id 113, for example, becomes option 2, the delay.
    if (id >= option_first && id < option_first + channel_option_count) {
        toggle_option(g_copy.flags, static_cast<int>(id) - option_first);
        show_option_buttons(dialog);
    } else if (id == from_list || id == to_list) {
        choose_channel(dialog, static_cast<int>(id));
    } else if (id == copy) {
        run_copy(dialog);
    } else if (id == done) {
        finish(dialog);
    } else if (id == win::IDCANCEL) {
        put_back_main_status();
        win::end_dialog(dialog, 0);
    } else if (id == help) {
        win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context);
    }
    return win::TRUE;
}

}  // namespace

win::BOOL COPY_CHANNEL_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: init_copy(dialog); return win::TRUE;
    case win::WM_TIMER:
        // Handled apart from copy_command, so the busy flag does not stop the marquee.
        if (wParam == marquee_timer) marquee_tick(dialog, g_copy.banner);
        return win::TRUE;
    case win::WM_CTLCOLOR: return channel_dialog_colours(wParam, lParam, marquee);
    // Posted as a Cancel command, so that closing the window during a copy is ignored by the busy
    // test like any other command.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return copy_command(dialog, wParam);
    }
    return win::FALSE;
}
