// The status poll (one value per tick of timer 999, in a cycle of six) and
// the re-connect after the processor stopped answering it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/resources/resources.h"
#include "app/shell/link/connection.h"
#include "app/shell/link/disconnect.h"
#include "app/shell/link/link_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// Keeps the live records in step with the processor by reading one value per call, and rebuilds
// the link once it has gone silent. poll_processor_state advances the caller's step counter and
// sends a sense command through main_link; it returns 0 when a command gives anything but its
// expected code, and 1 otherwise. reconnect_processor has to go in order: close and reopen the
// port, break, start message, acknowledgement, unlock frame. It returns 4 on success and -1 on
// failure, and g_connect_state follows it: 4 while trying, 1 once unlocked, 0 after giving up.
word g_poll_state = 0;

namespace {

constexpr word read_ok = 2;
// The projector read reports success with 3 where the other sense commands here use 2, so
// poll_word takes the good code as an argument.
constexpr word pec_read_ok = 3;
constexpr word accepted = 3;
constexpr word oscillator_off = 2;
constexpr int poll_steps = 6;
// The return value of a completed re-connect. The 4 that reconnect_processor puts into
// g_connect_state is separate and marks an attempt under way.
constexpr word reconnected = 4;
constexpr word dial_up_item = 5101;

// The re-connect gives up after this many silent attempts, or after 120 s:
// the failure box the main dialog shows then speaks of five.
constexpr int reconnect_attempts = 5;
constexpr std::int32_t reconnect_limit_s = 120;

bool non_sync_input(word input) { return input == 6 || input == 9 || input == 10 || input == 11; }

// A changed value reaches the display only while the main dialog is active.
void refresh_if_changed(win::HWND hwnd, word before, word after) {
    // The record already holds the new value here. A change seen while another window is active is
    // therefore kept but not drawn, and the next poll, comparing with the stored value, finds no
    // difference.
    if (before != after && win::get_active_window() == hwnd)
        win::send_message(hwnd, win::WM_COMMAND, cmd::refresh_display, 0);
}

template <class Sense>
word poll_word(win::HWND hwnd, word& value, Sense sense, word good) {
    // The command writes straight into the live record, so the old value has to be saved before
    // the call.
    word before = value;
    if (main_link(sense, &value) != good) return 0;
    refresh_if_changed(hwnd, before, value);
    return 1;
}

// Firmware 252 itself is enough for a K7100 here, and a K5400 passes with any firmware.
bool remote_fader_readable() {
    return g_model == model_k5400 || (g_model == model_k7100 && g_firmware_number >= 252);
}

// A stopped oscillator under a non-sync preset: the processor is made to
// leave the preset for a moment and take it again.
word nudge_non_sync_preset() {
    word kept = g_active_preset;
    int n = g_model == model_k7100 ? 8 : 2;
    // Scales a random number from 0..32767 to a preset from 0 to n - 1: with n = 8, 20000 gives
    // 160000 / 32768 = 4. The product can reach 262136, hence the 32-bit cast. The loop ends
    // because n is at least 2, so a preset other than the kept one exists.
    word other = kept;
    while (other == kept) other = static_cast<word>(static_cast<std::int32_t>(win::rand()) * n / 32768);
    if (main_link(SET_CURRENT_PRESET, other) != accepted) return 0;
    g_active_preset = kept;
    return main_link(SET_CURRENT_PRESET, kept) == accepted ? 1 : 0;
}

// Runs after every successful oscillator read. Setting a timer that already runs under this id
// replaces it, so the 500 ms blink starts afresh each time instead of gaining a second timer.
void show_test_signal_state(win::HWND hwnd) {
    if (g_oscillator->level != oscillator_off) {
        win::set_dlg_item_text(hwnd, eq_id::test_signal_field, test_signal_name_table[g_oscillator->signal_type]);
        win::set_timer(hwnd, test_signal_blink_timer, 500, nullptr);
    } else {
        win::kill_timer(hwnd, test_signal_blink_timer);
        win::set_dlg_item_text(hwnd, eq_id::test_signal_field, "Test OFF");
    }
}

word poll_oscillator(win::HWND hwnd) {
    oscillator_record& osc = *g_oscillator;
    word old_level = osc.level;
    // The routing words as the command writes them: eight channels, then "all".
    std::array<std::int16_t, 9> routing{};
    // Starts the buffer from the present routing, because the command takes nine words in a row
    // while the record keeps the eight channels and the "all" word apart. The routing goes back
    // into the record only after a good read.
    std::copy(osc.routing.begin(), osc.routing.end(), routing.begin());
    routing[8] = osc.all_channels;
    if (main_link(SENSE_OSCILLATOR_CONTROL, &osc.signal_type, &osc.level, routing.data()) != read_ok) return 0;
    std::copy_n(routing.begin(), 8, osc.routing.begin());
    osc.all_channels = routing[8];
    show_test_signal_state(hwnd);
    // True only if the oscillator was running before: a level going from 0 to 2 or from 0 to 1
    // counts, one going from 2 to 0 does not. The result of the nudge then becomes the result of
    // the poll step.
    bool stopped_or_changed = osc.level != old_level && old_level != oscillator_off;
    if (stopped_or_changed && non_sync_input(g_presets[g_active_preset].input)) return nudge_non_sync_preset();
    return 1;
}

// ---- The re-connect ---------------------------------------------------------------

// What the re-connect shows and counts while it runs.
struct reconnect_run {
    // The cursor to put back when the run ends, handed in by the caller of reconnect_processor.
    win::HCURSOR restore;
    std::string status;
    // Taken once in begin_reconnect, so the time limit covers all attempts together.
    win::DWORD started;
};

void status(win::HWND hwnd, const std::string& text) { win::set_dlg_item_text(hwnd, eq_id::status_line, text.c_str()); }

// The dots pile up over the whole run, since the text is set only in begin_reconnect and every new
// attempt shows it as it stands.
void progress_dot(reconnect_run& run) {
    run.status += ".";
    for (int i = 0; i < 4; ++i) win::message_beep(static_cast<win::UINT>(-1));
    status(g_main_dialog, run.status);
}

// The common way out of a failed re-connect. A null text shows no box, and close_port is false
// where there is no open port to close or it is to stay as it is.
word give_up(const reconnect_run& run, const char* text, const char* caption, bool close_port) {
    win::set_cursor(run.restore);
    if (text) win::message_box(win::get_focus(), text, caption, win::MB_ICONEXCLAMATION | win::MB_OK);
    if (close_port && g_port->port_id != -1) close_program_port();
    win::release_capture();
    g_connect_state = 0;
    return -1;
}

// The line stays in the break state until it is cleared, so the wait between the two calls sets
// the length of the break.
void send_break() {
    win::set_comm_break(g_port->port_id);
    wait_ms(200, false);
    win::clear_comm_break(g_port->port_id);
}

// Two polls of a second each, messages let through, dots every 200 ms.
bool answer_to_start(reconnect_run& run, char* answer, std::int16_t& length) {
    for (int poll = 0; poll < 2; ++poll) {
        // A dot needs more than 200 ms since the last one, so a one-second poll shows four at
        // most, at about 201, 402, 603 and 804 ms.
        wait_with_steps(1000, true, 200, [&run] { progress_dot(run); });
        if (READSTRING(g_port->port_id, answer, &length) >= 1) return true;
    }
    return false;
}

// Allows about ten seconds, reading once a second. No messages are let through and no dots appear
// meanwhile.
bool answer_to_unlock(char* answer, std::int16_t& length) {
    for (int poll = 0; poll < 10; ++poll) {
        wait_ms(1000, false);
        if (READSTRING(g_port->port_id, answer, &length) >= 1) return true;
    }
    return false;
}

// The unsigned subtraction stays right when the tick count wraps round. Whole seconds are
// compared, so 120999 ms still counts as 120 and the limit is passed from 121000 ms.
bool past_limit(const reconnect_run& run) {
    return static_cast<std::int32_t>(win::get_tick_count() - run.started) / 1000 > reconnect_limit_s;
}

const char* const cannot_send_start =
    "Not Able to send start communications message to hardware.  It appears that a problem exists with the comm "
    "port in the computer.  Exit the software and confirm the integrity of the hardware.";

word unlock_again(reconnect_run& run) {
    // The serial number comes from the open project; build_unlock_frame cuts it to five characters
    // or fills it up with '0', so "123" goes out as "12300".
    build_unlock_frame(text_view(g_project_header->serial_number));
    if (WRITESTRING(g_port->port_id, &g_port->settings, g_unlock_frame.data(), unlock_frame_length) != 1)
        return give_up(run,
                       "Not able to unlock ZVR port for communications. Possible problem with the comm port in the "
                       "computer. Exit the program and confirm the  configuration and health of the  computer.",
                       "Reconnecting to ZVR", true);
    char answer[300] = {};
    std::int16_t length = 0;
    if (!answer_to_unlock(answer, length))
        return give_up(run,
                       "The ZVR has not replied to an unlock request.  Check the ZVR to see that the ZVR is running "
                       "and the cable between the computer and the ZVR is fully connected. Try reconnecting to the "
                       "ZVR again.",
                       "Attempting to reconnect to the ZVR", true);
    // Done before the switch because the accepted case does not pass through give_up.
    win::set_cursor(run.restore);
    win::release_capture();
    switch (read_unlock_answer(answer, length)) {
    case unlock_answer::accepted:
        g_connect_state = 1;
        show_connect_menu_item(g_main_dialog, true);
        return reconnected;
    case unlock_answer::bad_check:
        return give_up(run, "Incorrect checksum in received message from the ZVR.  Try connecting again",
                       "UNLOCKING the ZVR Port", true);
    // Takes a wrong serial number, a check error reported by the processor and any other refusal.
    // bad_check above is different: there the answer's own length or check digits do not fit.
    default:
        return give_up(run, "Not able to unlock the ZVR. Try powering down the ZVR and reconnecting again",
                       "UNLOCKING the ZVR Port", true);
    }
}

void begin_reconnect(win::HWND hwnd, reconnect_run& run) {
    win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    // While the status line holds the capture, mouse input goes to it and not to the dialog's
    // other controls, although the waits for the start answer let messages through.
    win::set_capture(win::get_dlg_item(hwnd, eq_id::status_line));
    show_connect_menu_item(hwnd, false);
    win::enable_menu_item(win::get_menu(hwnd), dial_up_item, win::MF_BYCOMMAND | win::MF_DISABLED | win::MF_GRAYED);
    run.status = g_model == model_k7100 ? "Attempting to re-connect to the ZVR-K7100..."
                                        : "Attempting to re-connect to the ZVR-K5400...";
    status(hwnd, run.status);
    run.started = win::get_tick_count();
}

}  // namespace

word poll_processor_state(win::HWND hwnd, word& poll_state) {
    // Steps run 1 to 6 and then start over: 0 gives 1, 5 gives 6, 6 gives 1. The counter moves
    // before the read, so a failed step is not repeated at once but comes up again after the other
    // five.
    poll_state = static_cast<word>(poll_state % poll_steps + 1);
    switch (poll_state) {
    case 1: return poll_word(hwnd, g_master->mute, SENSE_MASTER_MUTE, read_ok);
    case 2: return poll_word(hwnd, g_master->gain, SENSE_MASTER_GAIN, read_ok);
    case 3: return poll_word(hwnd, g_active_preset, SENSE_CURRENT_PRESET, read_ok);
    case 4:
        // A step that does not apply to the model counts as good without sending anything, so it
        // cannot pass for a failed read.
        if (!remote_fader_readable()) return 1;
        return main_link(SENSE_REMOTE_FADER_ON_OFF, &g_remote_fader_switch) == read_ok ? 1 : 0;
    case 5:
        if (g_model == model_k5400) return 1;
        return poll_word(hwnd, g_input_calibration->selected_projector, SENSE_PEC_INPUT, pec_read_ok);
    default: return poll_oscillator(hwnd);
    }
}

word reconnect_processor(win::HCURSOR restore_cursor) {
    win::HWND hwnd = g_main_dialog;
    reconnect_run run{restore_cursor, {}, 0};
    begin_reconnect(hwnd, run);
    char answer[300] = {};
    std::int16_t length = 0;
    for (int failed = 0;;) {
        g_connect_state = 4;
        status(hwnd, run.status);
        // The port has to be closed before INITCOMMPORT opens it again; from the second attempt on
        // it is the one opened by the attempt before.
        if (g_port->port_id != -1) close_program_port();
        g_port->port_id = INITCOMMPORT(&g_port->settings);
        if (g_port->port_id < 0) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "Not Able to initialize serial port %s.Try exiting the software (and Windows) and rebooting "
                          "the system.",
                          std::string(text_view(g_comm_settings->port_name)).c_str());
            // Other code tests for a closed port by comparing with -1, so any negative result is
            // turned into that value.
            g_port->port_id = -1;
            return give_up(run, text, "Reconnecting to Hardware", false);
        }
        send_break();
        if (WRITESTRING(g_port->port_id, &g_port->settings, g_start_message.data(), start_message_length) != 1)
            return give_up(run, cannot_send_start, "Reconnect to Hardware", false);
        if (answer_to_start(run, answer, length)) break;
        // An attempt waits about 2.2 s (break 200 ms, two polls of 1000 ms) and 100 ms follow
        // between attempts, so five take some 11.4 s in waits. The time limit matters only when
        // the port calls themselves are slow.
        if (++failed >= reconnect_attempts || past_limit(run)) return give_up(run, nullptr, nullptr, true);
        wait_ms(100, false);
        progress_dot(run);
    }
    if (answer[0] != ack) {
        win::release_capture();
        g_connect_state = 0;
        return -1;
    }
    // The answer is known to begin with an ACK here, so an empty result points to its check
    // digits.
    if (!acknowledged_model(answer, length))
        return give_up(run,
                       "Incorrect checksum in received message from the hardware.  Try connecting again (i.e., click "
                       "the OK button)",
                       "Reconnecting to ZVR", true);
    return unlock_again(run);
}
