// ZVR_MASTER_PROC: the volume bar, the output level, remote fader and hard
// bypass radios, the +4 dBu unlock, and the poll that follows the processor.
//
// The poll reads into a word of its own and takes the value only from a read
// that answered, so a garbled answer never changes the live gain or switches.
// A volume released while an exchange runs is sent once the exchange is over.
#include "app/settings/master/master_settings.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/resources/resources.h"
#include "app/settings/master/master_dialog_parts.h"
#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_window_feedback.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/processor_features.h"
#include "app/shell/records/tables.h"
#include "app/shell/service/passwords.h"
#include "app/shell/service/service_rights.h"
#include "app/shell/startup.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace master_id;

// Runs one modal dialog around a state record that open_dialog creates and close_dialog destroys;
// ZVR_MASTER_PROC hands messages to handlers that work on that record and on the live globals. A
// bar movement goes through scroll_gain, which stores the gain and sends readout_message back to
// the dialog for redrawing. Talk with the processor runs between begin_exchange and end_exchange,
// because messages can arrive while main_link waits and the idle flag keeps a second exchange out.
// The timer-driven poll yields to the bar: a movement stops the timer and the release arms it
// again.
word g_output_level_unlocked = 0;

namespace {

constexpr win::UINT poll_timer = 999;
// The first poll comes 3 s after opening, the next ones 100 ms after the previous one ended, and a
// released bar holds the poll off for 5 s.
constexpr win::UINT first_poll_ms = 3000, poll_ms = 100, poll_after_release_ms = 5000;
constexpr int help_context = 10;
// The reply codes differ by direction: a SET that was taken answers 3, a SENSE that delivered its
// word answers 2.
constexpr word accepted = 3, answered = 2;
constexpr word out_of_range = 21, port_failure = -1;
constexpr word minus_8_2_dbu = 3, minus_10_dbu = 1;
// Gains of 202 and above bring the warning and the red bar; 201 itself does not.
constexpr int headroom_step = 201;
constexpr int red_bar_brush = 10, dialog_brush_entry = 6;
// With a flip of 255 a gain of 255 sits at position 0, the top of the bar, and a gain of 54 at
// position 201.
constexpr inverted_bar gain_bar_range{0, 255, 255};

struct master_settings_state {
    win::HWND dialog = 0;
    bool idle = true;  // no exchange with the processor running
    int displayed_gain = 0;
    // poll_step is 0 until the first poll and then runs from 1 to step_count.
    int poll_step = 0, step_count = 2;
    bool poll_on = false;
    bool gain_touched = false;  // the bar moved during the exchange now running
    bool gain_pending = false;  // released during an exchange: sent when it ends
    win::HBRUSH bar_brush = 0;
};

std::unique_ptr<master_settings_state> g_master_dialog;

// Valid only between open_dialog and close_dialog; ZVR_MASTER_PROC tests the pointer before it
// calls the other handlers.
master_settings_state& state() { return *g_master_dialog; }
win::HWND item(int id) { return win::get_dlg_item(state().dialog, id); }
void set_status(const char* text) { win::set_dlg_item_text(state().dialog, status, text); }
word& output_level() { return g_system_options->output_level; }
bool level_unlocked() { return g_system_privilege || g_output_level_unlocked; }

// Sent rather than posted, so the bar and the read-out are up to date when the call returns.
void show_gain() { win::send_message(state().dialog, readout_message, gain_readout, 0); }

void show_gain_readout() {
    int gain = state().displayed_gain;
    win::set_scroll_pos(item(gain_bar), win::SB_CTL, gain_bar_range.position(gain), win::TRUE);
    std::string text = level_db_text(gain) + " dB";
    set_item_text(state().dialog, gain_readout, text);
    show_master_gain();
    if (gain > headroom_step) {
        set_status(" WARNING: May lose headroom at this setting");
        warning_beeps(4);
    }
}

// The checked id is the first id of a group plus the live value: output level 2 checks 442, a
// remote fader switch of 1 checks 451. The stored values must therefore stay within the ids of
// their group.
void show_switch_radios() {
    win::HWND d = state().dialog;
    win::check_radio_button(d, level_first, level_first + 3, level_first + output_level());
    win::check_radio_button(d, remote_disable, remote_enable, remote_disable + g_remote_fader_switch);
    if (is_k5400()) win::check_radio_button(d, bypass_disable, bypass_enable, bypass_disable + g_hard_bypass);
}

// Takes the gain from the live record at the moment of sending, so a delayed send carries the
// latest value and not the one at release.
void send_gain() {
    if (main_link(SET_MASTER_GAIN, g_master->gain) != accepted) win::message_beep(0);
}

void begin_exchange() { state().idle = false; }

// The end of every exchange: a volume released meanwhile goes out now.
void end_exchange() {
    // The flag drops before the send and idle stays false until the loop ends. A bar released
    // during send_gain sets the flag again and gets another pass instead of being lost.
    while (state().gain_pending) {
        state().gain_pending = false;
        send_gain();
    }
    state().idle = true;
}

void open_dialog(win::HWND dialog) {
    // The state must exist before anything else here, since item() and show_gain() reach the
    // dialog through it.
    g_master_dialog = std::make_unique<master_settings_state>();
    state().dialog = dialog;
    center_window(win::get_parent(dialog), dialog, 0);
    state().bar_brush = win::create_solid_brush(g_colours[colour_scroll_bar_in_use]);
    g_master->legacy_word_8 = 0;
    // The ZVR-K7100 rotates through gain and remote fader; otherwise the hard bypass is the third
    // step.
    state().step_count = is_k7100() ? 2 : 3;
    // A stored level 3 is not kept on the ZVR-K7100: it becomes level 1, and the settings count as
    // modified although nobody touched a control.
    if (is_k7100() && output_level() == minus_8_2_dbu) {
        output_level() = minus_10_dbu;
        g_modified = 1;
    }
    if (!level_unlocked()) win::enable_window(item(level_plus_4), win::FALSE);
    win::set_scroll_range(item(gain_bar), win::SB_CTL, gain_bar_range.bottom, gain_bar_range.top, win::FALSE);
    state().displayed_gain = g_master->gain;
    show_gain();
    if (is_k7100() && firmware() < 250) {
        // Covers ids 450 to 453, the two radios and their two labels.
        for (int id = remote_disable; id <= remote_label_first + 1; ++id) win::enable_window(item(id), win::FALSE);
        set_item_text(dialog, remote_note, "*External Fader (i.e., remote fader) control not available");
    }
    show_switch_radios();
    // Where this stays false no timer is set, neither here nor after a release, so the dialog
    // shows its own values without following the processor.
    state().poll_on = is_k5400() || (is_k7100() && firmware() > 252);
    if (state().poll_on) win::set_timer(dialog, poll_timer, first_poll_ms, nullptr);
}

void scroll_gain(win::WPARAM code, int thumb) {
    // Leaves before the timer is touched, so the poll goes on and can still notice that the fader
    // was switched off at the processor.
    if (g_remote_fader_switch) {
        set_status(" Not able to set master volume if external fader is enabled");
        warning_beeps(4);
        return;
    }
    win::kill_timer(state().dialog, poll_timer);
    // A line or page step near an end can leave the range; a step to 256 is held at 255.
    int gain = std::clamp(scrolled_value(gain_bar_range, state().displayed_gain, code, thumb), 0, 255);
    state().displayed_gain = gain;
    state().gain_touched = true;
    set_status("    ");
    // The live gain follows the bar at once, while the processor hears of it at the release.
    g_master->gain = static_cast<word>(gain);
    show_gain();
    g_modified = 1;
    if (code != win::SB_ENDSCROLL) return;
    if (processor_connected()) {
        if (state().idle) {
            begin_exchange();
            send_gain();
            end_exchange();
        } else {
            // Another exchange is waiting for its answer; its end_exchange sends this gain.
            state().gain_pending = true;
        }
    }
    // Replaces the short poll interval. A poll that is still running sees gain_touched and leaves
    // this longer timer alone.
    if (state().poll_on) win::set_timer(state().dialog, poll_timer, poll_after_release_ms, nullptr);
}

// One read of the rotating poll: the gain, then the remote fader switch, then
// (on the ZVR-K5400) the hard bypass.
void poll_read(int step) {
    word read = 0;
    if (step == 1) {
        if (main_link(SENSE_MASTER_GAIN, &read) != answered || read == g_master->gain) return;
        // poll() cleared gain_touched before this read, so a set flag means the bar moved while
        // the read waited and the answer is older than the value on the bar.
        if (state().gain_touched || state().gain_pending) return;  // the person's value wins
        g_master->gain = read;
        state().displayed_gain = read;
        show_gain();
    } else if (step == 2 && has_fader_switches()) {
        if (main_link(SENSE_REMOTE_FADER_ON_OFF, &read) != answered || read == g_remote_fader_switch) return;
        g_remote_fader_switch = read;
        show_switch_radios();
    } else if (step == 3 && is_k5400()) {
        if (main_link(SENSE_HARD_BYPASS_ON_OFF, &read) != answered || read == g_hard_bypass) return;
        g_hard_bypass = read;
        show_switch_radios();
    }
}

void poll() {
    // Stopped for the length of the exchange, so that a slow answer cannot let a second poll start
    // inside this one.
    win::kill_timer(state().dialog, poll_timer);
    state().gain_touched = false;
    // When another exchange runs, this round is skipped with poll_step unchanged, and the timer is
    // simply armed again.
    if (processor_connected() && !g_connection_lost && state().idle) {
        begin_exchange();
        // With three steps the sequence is 1, 2, 3, 1: after step 3, 3 % 3 + 1 gives 1.
        state().poll_step = state().poll_step % state().step_count + 1;
        poll_read(state().poll_step);
        end_exchange();
    }
    // A bar used meanwhile has stopped the poll; its release starts it again.
    if (!state().gain_touched) win::set_timer(state().dialog, poll_timer, poll_ms, nullptr);
}

void choose_level(int id) {
    win::HWND d = state().dialog;
    win::check_dlg_button(d, level_first + output_level(), win::BST_UNCHECKED);
    // +4 dBu only with the right to it, however the command came.
    if (!state().idle || (id == level_plus_4 && !level_unlocked())) {
        // The click may already have moved the mark, so the radios are set back to the level still
        // in force.
        show_switch_radios();
        return;
    }
    begin_exchange();
    set_status("    ");
    // The id carries the level: 442 - 440 stores 2.
    output_level() = static_cast<word>(id - level_first);
    if (processor_connected()) {
        word result = main_link(SET_MASTER_OUTPUT_LEVEL, output_level());
        if (result == out_of_range) set_status(" Out of range error - no such output level");
        if (result == port_failure) set_status(" Communications problem - not able to set output level");
    }
    g_modified = 1;
    end_exchange();
    show_switch_radios();
}

void choose_switch(int id) {
    if (!state().idle) {
        show_switch_radios();
        return;
    }
    begin_exchange();
    bool remote = id == remote_disable || id == remote_enable;
    // One reference serves both switches, so the value is stored before the send and also without
    // a connection; 456 - 455 stores 1 for the bypass.
    word& value = remote ? g_remote_fader_switch : g_hard_bypass;
    value = static_cast<word>(id - (remote ? remote_disable : bypass_disable));
    if (processor_connected()) {
        word result = remote ? main_link(SET_REMOTE_FADER_ON_OFF, value) : main_link(SET_HARD_BYPASS_ON_OFF, value);
        if (result != accepted) win::message_beep(0);
    }
    g_modified = 1;
    end_exchange();
    show_switch_radios();
}

void unlock_plus_4() {
    if (g_output_level_unlocked) return;
    int given = win::dialog_box_param(g_instance, password_prompt_template, state().dialog, PASSWORD_CONTROL_PROC,
                                      reinterpret_cast<win::LPARAM>(output_level_request));
    // Zero or a negative result, such as a cancelled prompt or one that could not open, leaves the
    // level locked.
    if (given <= 0) return;
    g_output_level_unlocked = 1;
    win::enable_window(item(level_plus_4), win::TRUE);
}

void close_dialog(win::HWND dialog, int result) {
    if (!state().idle) return;  // the person closes again; the poll goes on meanwhile
    win::kill_timer(dialog, poll_timer);
    wait_ms(100, true);
    win::delete_object(state().bar_brush);
    show_connected_status();
    // From here on ZVR_MASTER_PROC answers FALSE to late messages. The brush had to be deleted
    // first, because its handle lives in this record.
    g_master_dialog.reset();
    // The unlock lasts for one opening; the next one asks for the password again.
    g_output_level_unlocked = 0;
    win::end_dialog(dialog, result);
}

win::BOOL dialog_colours(win::WPARAM hdc, win::LPARAM lParam) {
    int kind = win::HIWORD(lParam);
    int id = win::get_dlg_ctrl_id(static_cast<win::HWND>(win::LOWORD(lParam)));
    if (kind == win::CTLCOLOR_SCROLLBAR) {
        // The same limit as the headroom warning, so the red bar and the message appear together.
        if (state().displayed_gain > headroom_step)
            return colour_answer(hdc, white_colour, red_colour, g_brushes[red_bar_brush]);
        return colour_answer(hdc, black_colour, g_colours[colour_scroll_bar_in_use], state().bar_brush);
    }
    if (kind != win::CTLCOLOR_BTN && kind != win::CTLCOLOR_DLG && kind != win::CTLCOLOR_STATIC) return win::FALSE;
    if (id == status) return win::FALSE;
    return colour_answer(hdc, black_colour, g_colours[colour_window], g_brushes[dialog_brush_entry]);
}

win::BOOL dialog_command(win::HWND dialog, int id) {
    if (id >= level_first && id <= level_first + 3) choose_level(id);
    else if (id == remote_disable || id == remote_enable || id == bypass_disable || id == bypass_enable) choose_switch(id);
    else if (id == unlock_spot) unlock_plus_4();
    else if (id == done) close_dialog(dialog, 1);
    else if (id == win::IDCANCEL) close_dialog(dialog, 0);
    else if (id == help) win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context);
    else return win::FALSE;
    return win::TRUE;
}

}  // namespace

win::BOOL ZVR_MASTER_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg == win::WM_INITDIALOG) {
        open_dialog(dialog);
        return win::TRUE;
    }
    // Messages can reach the dialog before WM_INITDIALOG and after close_dialog, when there is no
    // state to work on.
    if (!g_master_dialog) return win::FALSE;
    switch (msg) {
    case readout_message:
        if (wParam == gain_readout) show_gain_readout();
        return win::TRUE;
    case win::WM_VSCROLL:
        if (win::get_dlg_ctrl_id(win::scroll_bar_of(lParam)) == gain_bar) scroll_gain(wParam, win::scroll_thumb_of(lParam));
        return win::TRUE;
    case win::WM_TIMER:
        if (wParam == poll_timer) poll();
        return win::TRUE;
    case win::WM_CTLCOLOR: return dialog_colours(wParam, lParam);
    // Goes through the Cancel command, so the busy check and the clean-up in close_dialog apply
    // here too.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return dialog_command(dialog, static_cast<int>(wParam));
    }
    return win::FALSE;
}

void open_master_dialog(win::HWND main) {
    const char* name = is_k7100() ? master_k7100_dialog_name : master_k5400_dialog_name;
    run_modal_dialog(g_idle, ZVR_MASTER_PROC, name, main, win::WM_COMMAND, cmd::master_model);
}
