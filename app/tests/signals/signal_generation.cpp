// SIGNAL_GENERATION_PROC and command 101. The dialog works on a copy of the
// live oscillator record that Exit hands back; Cancel leaves the live record
// holding only the level and signal last sent.
#include "app/tests/signals/signal_generation.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/shell/link/main_link.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "app/shell/strip/mutes.h"
#include "app/tests/signals/test_signal_routing.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

using namespace signal_id;

// Runs the test signal dialog and keeps the live oscillator record, the processor and the main
// dialog in step with it. A click on a level, signal or channel changes the working choice,
// redraws the radios and sends apply, which writes level and signal to the live record and, with a
// port open, to the processor. The exit button alone also stores the channel routing and starts
// cycling. Presets are rearranged at opening if the oscillator is off, and put back at closing if
// it is off then, so the rearrangement outlives the dialog while a signal runs.
constexpr word pink_noise = 0;
constexpr word level_0_db = 0;
constexpr word level_20_db = 1;
constexpr word level_off = oscillator_level_off;
constexpr word all_channels = 8;
// The answer from main_link that counts as success; other values are treated as a refusal.
constexpr word accepted = 3;
constexpr word lpf_off = 7;
constexpr word lpf_330_hz = 6;
// Stands in when no port is open or the firmware text holds no number. Being above 252, it makes
// the routing rearrange the active preset itself.
constexpr word offline_firmware = 253;
constexpr int shortest_interval = 500;  // 10 ms units: 5.00 s
constexpr int longest_interval = 3000;
constexpr int help_context = 11;

// The dialog's working copy, reset from the live record at each opening.
struct signal_choice {
    word signal = 0;
    word level = level_off;
    std::array<word, channel_count> channels{};
    word all = 0;
    // Number of channels set in channels; above 1 a loud start needs the warning. It must change
    // together with channels and all.
    word count = 0;
    word warning_accepted = 0;
    word firmware = offline_firmware;
};

signal_choice g_choice;

bool port_open() { return g_port->port_id != -1; }

// The result decides which routing is used, so it is taken once per opening and kept in g_choice;
// routing and restoring then work from the same number.
word firmware_for_routing() {
    int number = offline_firmware;
    if (port_open() && std::sscanf(g_system_info->firmware.data(), "%d", &number) != 1) number = offline_firmware;
    return static_cast<word>(number);
}

void check(win::HWND dialog, int id, bool on) {
    win::check_dlg_button(dialog, id, on ? win::BST_CHECKED : win::BST_UNCHECKED);
}

void enable(win::HWND dialog, int id, bool on) { win::enable_window(win::get_dlg_item(dialog, id), on); }

// Each group shows exactly the current choice.
void mark_choice(win::HWND dialog) {
    // Each comparison gives true for one button at most, so a group can be redrawn from the choice
    // whatever was checked before.
    for (int s = 0; s < 4; ++s) check(dialog, signal_first + s, s == g_choice.signal);
    for (int l = 0; l < 3; ++l) check(dialog, level_first + l, l == g_choice.level);
    for (int c = 0; c < channel_count; ++c) check(dialog, channel_first + c, g_choice.channels[c] != 0);
}

// Keeps all, count and channels consistent: 1 gives count 8 and every channel 1, 0 clears all
// three.
void set_all_channels(word on) {
    g_choice.all = on;
    g_choice.count = on ? channel_count : 0;
    g_choice.channels.fill(on);
}

void take_live_oscillator(win::HWND dialog) {
    g_choice.signal = g_oscillator->signal_type;
    g_choice.level = g_oscillator->level;
    // Pink noise and 0 dB exclude each other, so whichever is in force disables the button of the
    // other. The same rule is kept by choose_level and choose_signal.
    enable(dialog, level_first + level_0_db, g_choice.signal != pink_noise);
    enable(dialog, signal_first + pink_noise, g_choice.level != level_0_db);
    g_choice.count = 0;
    for (int c = 0; c < channel_count; ++c) {
        // Reduced to 0 or 1 so that the sum in count is a number of channels: routing on channels
        // 2 and 5 gives count 2.
        g_choice.channels[c] = g_oscillator->routing[c] ? 1 : 0;
        g_choice.count = static_cast<word>(g_choice.count + g_choice.channels[c]);
    }
    // The all-channels flag overrides the single routings: count becomes 8 even if none of them is
    // set.
    if (g_oscillator->all_channels) set_all_channels(1);
    g_choice.all = g_oscillator->all_channels ? 1 : 0;
    mark_choice(dialog);
}

// A test signal must never reach a subwoofer without its low-pass filter.
void make_subwoofer_low_pass_safe(win::HWND dialog) {
    // The subwoofer is the selected channel during the exchanges. The user's selection is put back
    // before refresh_display is sent, because send_message runs that handler at once.
    word selected = g_selected_channel;
    g_selected_channel = subwoofer_channel;
    channel_record& sub = g_channels[subwoofer_channel];
    // Refreshes the record from the processor first, so that the test below judges the filter
    // really in use. Off line the record's own value is judged.
    if (port_open()) main_link(SENSE_CHANNEL_FILTERS, word{subwoofer_channel}, &sub.hpf_index, &sub.lpf_index);
    if (sub.lpf_index == lpf_off) {
        sub.lpf_index = lpf_330_hz;
        if (port_open() &&
            main_link(SET_CHANNEL_FILTERS, word{subwoofer_channel}, sub.hpf_index, lpf_330_hz) != accepted) {
            // The processor did not take the filter, so the record goes back to off rather than
            // showing a filter that is not there.
            sub.lpf_index = lpf_off;
            win::message_box(dialog,
                             "WARNING...Not able to set the sub woofer low pass "
                             "filter to 330Hz.  The filter is currently set to OFF. "
                             "There is a high probability that hearing and equipment "
                             "damage will result if pink noise or one of the tone "
                             "signals is turned on. ",
                             "Subwoofer Low Pass Filter", win::MB_OK | win::MB_ICONEXCLAMATION);
        }
    }
    g_selected_channel = selected;
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::refresh_display, 0);
}

// The period counts 10 ms units, so dividing by 100 gives seconds: 500 shows as 5.00 and 3000 as
// 30.00.
void show_interval(win::HWND dialog) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.2f", g_cycle_period / 100.0);
    win::set_dlg_item_text(dialog, interval_readout, text);
}

void enable_interval_bar(win::HWND dialog, bool on) {
    win::enable_scroll_bar(win::get_dlg_item(dialog, interval_bar), win::SB_CTL,
                           on ? win::ESB_ENABLE_BOTH : win::ESB_DISABLE_BOTH);
}

void init_signal_generation(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    g_choice.firmware = firmware_for_routing();
    g_choice.warning_accepted = 0;
    take_live_oscillator(dialog);
    // A running signal means that an earlier opening left its routing in force, so the filter
    // check and the routing are done only from off.
    bool off = g_oscillator->level == level_off;
    if (off) make_subwoofer_low_pass_safe(dialog);
    win::set_window_text(dialog, "ZVR Test Signal Generator");
    // Cycling left on by an earlier opening is ended here: the link mute is toggled and the mode
    // returns to manual, which is what the radio and the disabled bar below show.
    if (g_cycling) {
        toggle_link_mute_to_channel_select(g_main_dialog);
        g_cycling = 0;
    }
    check(dialog, manual, true);
    win::HWND bar = win::get_dlg_item(dialog, interval_bar);
    // The range starts at 0 although scroll_interval accepts nothing below 500, so a thumb dragged
    // further left is set back to 500. Redrawing is left to the set_scroll_pos that follows.
    win::set_scroll_range(bar, win::SB_CTL, 0, longest_interval, win::FALSE);
    win::set_scroll_pos(bar, win::SB_CTL, g_cycle_period, win::TRUE);
    show_interval(dialog);
    enable_interval_bar(dialog, false);
    // Comes last, after the subwoofer's low-pass filter has been dealt with.
    if (off) route_test_signal(g_choice.firmware);
}

void refuse_pink_at_0_db(win::HWND dialog, int id) {
    win::message_box(dialog, "Pink Noise requires a 20 dB test signal (or OFF)", "Signal Generation",
                     win::MB_OK | win::MB_ICONINFORMATION);
    // Only the clicked button is cleared. The choice is unchanged, and mark_choice, called by
    // choose afterwards, shows it again.
    check(dialog, id, false);
}

// The id's offset is the level: 651 gives 1, which is -20 dB. The refusal must come before the
// assignment, or 0 dB pink noise would be applied.
void choose_level(win::HWND dialog, int id) {
    if (id == level_first + level_0_db && g_choice.signal == pink_noise) return refuse_pink_at_0_db(dialog, id);
    enable(dialog, signal_first + pink_noise, id != level_first + level_0_db);
    check(dialog, level_first + g_choice.level, false);
    g_choice.level = static_cast<word>(id - level_first);
}

// Pink noise starts at -20 dB, also from off: 0 dB pink noise is never allowed.
void choose_signal(win::HWND dialog, int id) {
    bool pink = id == signal_first + pink_noise;
    if (pink && g_choice.level == level_0_db) return refuse_pink_at_0_db(dialog, id);
    enable(dialog, level_first + level_0_db, !pink);
    // Overwrites whatever level was chosen, so a click on pink noise while the level is off starts
    // it at once through apply.
    if (pink) g_choice.level = level_20_db;
    check(dialog, signal_first + g_choice.signal, false);
    g_choice.signal = static_cast<word>(id - signal_first);
}

// A channel click replaces the whole selection: 673 leaves just channel 3 set, with count 1.
// Several channels therefore come only from the all-on button or from the live record.
void choose_channel(int id) {
    set_all_channels(0);
    g_choice.channels[id - channel_first] = 1;
    g_choice.count = 1;
}

// Sends the off command itself and updates the live record, which is why choose does not send
// apply for this button. The signal type is kept for the next start.
void turn_signal_off(win::HWND dialog) {
    set_all_channels(0);
    check(dialog, level_first + g_choice.level, false);
    g_choice.level = level_off;
    g_oscillator->level = level_off;
    g_oscillator->signal_type = g_choice.signal;
    if (port_open()) main_link(SET_OSCILLATOR_CONTROL, all_channels, g_choice.signal, level_off);
}

void choose_mode(win::HWND dialog, int id) {
    // Must run before the assignment, since the old g_cycling value names the radio to clear: 0 is
    // manual, 1 is cycle.
    check(dialog, manual + g_cycling, false);
    // Only the flag changes here. The timer that steps the channels starts when the exit button
    // closes the dialog.
    g_cycling = static_cast<word>(id - manual);
    check(dialog, id, true);
    enable_interval_bar(dialog, g_cycling != 0);
}

// Works on the records and the main dialog even off line; the port decides only whether the mutes
// are sent. The selection follows the loop and is put back afterwards.
void mute_every_channel() {
    word selected = g_selected_channel;
    for (word c = 0; c < channel_count; ++c) {
        g_channels[c].mute = 1;
        show_channel_mute(g_main_dialog, c);
        g_selected_channel = c;
        if (port_open()) main_link(SET_CHANNEL_MUTE, c, word{1});
    }
    g_selected_channel = selected;
}

bool loud(word level) { return level == level_0_db || level == level_20_db; }

// The warning before a loud start on several channels; false when refused.
bool warned_and_muted(win::HWND dialog) {
    // No warning is needed for a single channel, while cycling, for level off, or once it was
    // accepted in this opening. For example, count 8 at -20 dB in manual mode warns the first time
    // only.
    if (g_choice.count <= 1 || g_cycling || !loud(g_choice.level) || g_choice.warning_accepted) return true;
    std::int16_t answer = 1;  // stays 1 while the warning is suppressed
    WARNING_DRIVER(dialog, &answer);
    if (answer == 0) return false;
    g_choice.warning_accepted = 1;
    mute_every_channel();
    // The call toggles, so it is made only while the master is not muted; otherwise it would lift
    // the mute.
    if (!g_master->mute) toggle_master_mute(g_main_dialog);
    return true;
}

void start_on_all_channels() {
    word kept_level = g_oscillator->level, kept_signal = g_oscillator->signal_type;
    g_oscillator->level = g_choice.level;
    g_oscillator->signal_type = g_choice.signal;
    if (!port_open()) return;
    // The live record was written before sending; on a refusal both values go back, so that it
    // does not report a signal the processor never started.
    if (main_link(SET_OSCILLATOR_CONTROL, all_channels, g_choice.signal, g_choice.level) != accepted) {
        g_oscillator->level = kept_level;
        g_oscillator->signal_type = kept_signal;
        return;
    }
    if (g_choice.level == level_off) return;
    mute_every_channel();
    toggle_master_mute(g_main_dialog);
}

// Sends one command for each chosen channel. Off line the live record alone changes.
void start_on_chosen_channels() {
    g_oscillator->level = g_choice.level;
    g_oscillator->signal_type = g_choice.signal;
    if (!port_open()) return;
    for (word c = 0; c < channel_count; ++c)
        if (g_choice.channels[c]) main_link(SET_OSCILLATOR_CONTROL, c, g_choice.signal, g_choice.level);
}

void apply_choice(win::HWND dialog) {
    if (!warned_and_muted(dialog)) return;
    // Cycling drives the oscillator on all eight channels even if a single one is chosen.
    if (g_choice.all || g_cycling)
        start_on_all_channels();
    else
        start_on_chosen_channels();
}

// The timer belongs to the main dialog because this dialog is about to close. The period is
// converted from 10 ms units to milliseconds, so 500 becomes 5000.
void start_cycling() {
    if (!g_link_mute) toggle_link_mute_to_channel_select(g_main_dialog);
    win::set_timer(g_main_dialog, cycling_timer, static_cast<win::UINT>(g_cycle_period) * 10u, nullptr);
    win::set_dlg_item_text(g_main_dialog, eq_id::link_field, "Cycled");
    win::invalidate_rect(g_main_dialog, nullptr, win::TRUE);
}

// The channel routing and the all-channels flag reach the live record only here; level and signal
// were mostly written by apply already.
void keep_choice(win::HWND dialog) {
    g_oscillator->signal_type = g_choice.signal;
    g_oscillator->level = g_choice.level;
    for (int c = 0; c < channel_count; ++c) g_oscillator->routing[c] = g_choice.channels[c];
    g_oscillator->all_channels = g_choice.all;
    g_modified = 1;
    // Cycling needs a signal: with the level off the flag is cleared and no timer is started.
    if (g_cycling && g_oscillator->level != level_off)
        start_cycling();
    else if (g_cycling)
        g_cycling = 0;
    if (g_oscillator->level == level_off) restore_test_signal_routing(g_choice.firmware, g_model);
    win::end_dialog(dialog, 1);
}

// Looks at the live level, not the working choice, because that is what was last sent. A signal
// still running keeps running, and its preset routing stays in force.
void cancel(win::HWND dialog) {
    g_cycling = 0;
    if (g_oscillator->level == level_off) restore_test_signal_routing(g_choice.firmware, g_model);
    win::end_dialog(dialog, 0);
}

void scroll_interval(win::HWND dialog, win::WPARAM code, win::LPARAM lParam) {
    int value = g_cycle_period;
    switch (code) {
    case win::SB_LINELEFT:
    // Arrow and page clicks both move one unit, which is 10 ms.
    case win::SB_PAGELEFT: --value; break;
    case win::SB_LINERIGHT:
    case win::SB_PAGERIGHT: ++value; break;
    case win::SB_THUMBPOSITION:
    case win::SB_THUMBTRACK: value = static_cast<std::int16_t>(win::LOWORD(lParam)); break;
    case win::SB_TOP: value = longest_interval; break;
    case win::SB_BOTTOM: value = 0; break;
    default: return;
    }
    // Applies to every code handled above: SB_BOTTOM gives 0 and ends at 500, and a thumb value
    // below 500 does the same.
    value = std::clamp(value, shortest_interval, longest_interval);
    g_cycle_period = static_cast<word>(value);
    win::set_scroll_pos(win::get_dlg_item(dialog, interval_bar), win::SB_CTL, value, win::TRUE);
    show_interval(dialog);
}

// The upper end is excluded: with first 650 and count 3, 652 belongs and 653 does not.
bool in(int id, int first, int count) { return id >= first && id < first + count; }

// A radio or button of the choice; false for other ids.
bool choose(win::HWND dialog, int id) {
    if (in(id, level_first, 3))
        choose_level(dialog, id);
    else if (in(id, signal_first, 4))
        choose_signal(dialog, id);
    else if (in(id, channel_first, channel_count))
        choose_channel(id);
    else if (id == all_on)
        set_all_channels(1);
    else if (id == all_off)
        turn_signal_off(dialog);
    else
        return false;
    mark_choice(dialog);
    // send_message returns only after apply_choice has run, so the choice has been acted on when
    // choose returns. turn_signal_off has already sent its own command.
    if (id != all_off) win::send_message(dialog, win::WM_COMMAND, apply, 0);
    return true;
}

win::BOOL signal_command(win::HWND dialog, int id) {
    if (choose(dialog, id)) return win::TRUE;
    switch (id) {
    case manual:
    case cycle: choose_mode(dialog, id); break;
    case apply: apply_choice(dialog); break;
    case exit_button: keep_choice(dialog); break;
    case win::IDCANCEL: cancel(dialog); break;
    case help: win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context); break;
    default: return win::FALSE;
    }
    return win::TRUE;
}

// After the dialog: the labels of the channels that carry the signal.
bool label_shown(int channel) {
    // While cycling, the selected channel is the one that carries the label; its mute is not
    // looked at.
    if (g_cycling) return channel == g_selected_channel;
    bool routed = g_oscillator->all_channels || g_oscillator->routing[channel];
    return routed && g_channels[channel].mute == 0;
}

void show_noise_tone_labels(win::HWND main, bool any) {
    for (int c = 0; c < channel_count; ++c)
        win::show_window(win::get_dlg_item(main, eq_id::noise_tone_label_first + c),
                         any && label_shown(c) ? win::SW_SHOW : win::SW_HIDE);
}

// Reads the live record, so it must run after the dialog has ended. The signal type indexes the
// name table and must lie within it.
void show_test_signal_state(win::HWND main) {
    bool off = g_oscillator->level == level_off;
    if (off) {
        win::kill_timer(main, test_signal_blink_timer);
        win::set_dlg_item_text(main, eq_id::test_signal_field, "Test OFF");
    } else {
        win::set_dlg_item_text(main, eq_id::test_signal_field, test_signal_name_table[g_oscillator->signal_type]);
        win::set_timer(main, test_signal_blink_timer, 500, nullptr);
    }
    show_noise_tone_labels(main, !off);
}

}  // namespace

win::BOOL SIGNAL_GENERATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        init_signal_generation(dialog);
        return win::TRUE;
    case win::WM_HSCROLL:
        scroll_interval(dialog, wParam, lParam);
        return win::TRUE;
    case win::WM_CTLCOLOR:
        return black_on_dialog_colours(wParam, lParam, g_colours[colour_window], 6);
    case win::WM_CLOSE:
        // Closing the window goes through the cancel path, so an unused routing is put back there
        // too.
        win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0);
        return win::TRUE;
    case win::WM_COMMAND:
        return signal_command(dialog, static_cast<int>(wParam));
    }
    return win::FALSE;
}

void run_signal_generation(win::HWND main) {
    if (!g_idle) {
        // Another operation holds the busy flag, so the command is queued again and retried when
        // the message comes round.
        win::post_message(main, win::WM_COMMAND, cmd::signal_generation, 0);
        return;
    }
    // Held for as long as the modal dialog is open. It must be set back on the way out, or later
    // commands would keep requeueing themselves.
    g_idle = 0;
    stop_poll_and_cycling(main);
    show_noise_tone_labels(main, false);
    win::dialog_box(g_instance, signal_generation_dialog_name, main, SIGNAL_GENERATION_PROC);
    show_test_signal_state(main);
    g_idle = 1;
    // The poll timer was stopped before the dialog; it starts again only if polling is currently
    // wanted.
    if (poll_condition()) win::set_timer(main, status_poll_timer, 100, nullptr);
}
