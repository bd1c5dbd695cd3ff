// Disconnecting from the processor, in order.
#include "app/shell/link/disconnect.h"

#include <cstdint>

#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "app/shell/strip/mutes.h"
#include "app/tests/signals/test_signal_routing.h"
#include "platform/comm/comm.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

// Takes the link down in a fixed order: timers stop first, the restoring commands go out through
// main_link while the port is still open, then the port closes and the menu, status line and
// connection state change to disconnected. The mute and test signal helpers go by the live records
// and send nothing for what is already normal, while the test mode is first read from the
// processor. A port id of -1 means closed, and a disconnect then sends no commands.
constexpr word oscillator_off = 2;
constexpr word all_channels = 8;
constexpr word accepted = 3;
constexpr word normal_operation = 1;
constexpr win::UINT connect_dialog_timer = 2;

const char* const lost_link_warning =
    "There is a possibility that the ZVR decoder is still generating a test "
    "signal with various channels muted.  Try connecting again "
    "and make sure the hardware is set to the proper stand-alone state. ";

void release_master_mute(win::HWND hwnd) {
    if (!g_master->mute) return;
    g_master->mute = 0;
    main_link(SET_MASTER_MUTE, std::int16_t{0});
    win::set_dlg_item_text(hwnd, eq_id::master_mute, "ON");
}

// The level is the test for a running signal, so a second call does nothing. The signal type is
// sent back unchanged: type 1 goes out as channel 8, type 1, level 2. The routing is undone only
// after the off command.
void stop_test_signal(win::HWND hwnd) {
    if (g_oscillator->level == oscillator_off) return;
    g_oscillator->level = oscillator_off;
    main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, oscillator_off);
    win::kill_timer(hwnd, test_signal_blink_timer);
    win::set_dlg_item_text(hwnd, eq_id::test_signal_field, "Test OFF");
    restore_test_signal_routing(g_firmware_number, g_model);
}

void clear_test_mode(win::HWND hwnd) {
    // A failed read is reported but does not end the step; the check below then goes by what the
    // record holds.
    if (main_link(SENSE_TEST_MODE, &g_system_options->test_mode) != accepted)
        win::set_dlg_item_text(hwnd, eq_id::status_line, "Not able to retrieve test mode");
    if (g_system_options->test_mode != 0) return;
    g_system_options->test_mode = normal_operation;
    if (main_link(SET_TEST_MODE, normal_operation) != accepted)
        win::message_box(win::get_focus(), "Not able to clear test mode.  Reconnect and then disconnect",
                         "Clearing Test Mode from ZVR-7100", win::MB_OK);
}

void unmute_channels(win::HWND hwnd) {
    word selected = g_selected_channel;
    for (word channel = 0; channel < channel_count; ++channel) {
        // Only a mute of exactly 1 is released; any other value stays as it is and sends nothing.
        if (g_channels[channel].mute != 1) continue;
        g_channels[channel].mute = 0;
        show_channel_mute(hwnd, channel);
        // The selection follows the channel being unmuted, so the user's own selection is saved
        // before the loop and put back after it.
        g_selected_channel = channel;
        main_link(SET_CHANNEL_MUTE, channel, std::int16_t{0});
        win::show_window(win::get_dlg_item(hwnd, eq_id::noise_tone_label_first + channel), win::SW_HIDE);
    }
    g_selected_channel = selected;
}

void show_not_connected(win::HWND hwnd) { show_link_status(hwnd, 1, "Disconnected"); }

void stop_connection_timers(win::HWND hwnd) {
    // Killing a timer that is not running does no harm, so none of the four needs a check first.
    for (win::UINT id : {test_signal_blink_timer, connect_dialog_timer, status_poll_timer, cycling_timer})
        win::kill_timer(hwnd, id);
    if (g_cycling) {
        // This is a toggle, so it may run only while cycling is on; clearing the flag afterwards
        // keeps a second call from switching it back.
        toggle_link_mute_to_channel_select(hwnd);
        g_cycling = 0;
    }
}

}  // namespace

void show_link_status(win::HWND hwnd, word index, const char* field) {
    g_status_index = index;
    SET_STATUS_POINTER(index);
    win::set_dlg_item_text(hwnd, eq_id::status_line, status_text_table[index]);
    if (field) win::set_dlg_item_text(hwnd, eq_id::connection_field, field);
}

void close_program_port() {
    // Queue 0 is the transmit queue and 1 the receive queue; whatever still waits in them is
    // discarded.
    win::flush_comm(g_port->port_id, 0);
    win::flush_comm(g_port->port_id, 1);
    win::close_comm(g_port->port_id);
    g_port->port_id = -1;
}

void return_processor_to_normal(win::HWND hwnd, bool lock) {
    release_master_mute(hwnd);
    stop_test_signal(hwnd);
    clear_test_mode(hwnd);
    unmute_channels(hwnd);
    // The lock goes last, after every restoring command has been sent.
    if (lock) main_link(SET_LOCK);
}

void show_connect_menu_item(win::HWND hwnd, bool connected) {
    const char* text = "&Disconnect from the ZVR";
    if (!connected) {
        text = g_model == model_k4200   ? "&Connect to ZVR..."
               : g_model == model_k5400 ? "&Connect to ZVR-K5400..."
                                        : "&Connect to ZVR-K7100...";
    }
    // The new item takes the same command id as the old one, so the next change can still find it
    // by command.
    win::modify_menu(win::get_menu(hwnd), cmd::connect, win::MF_BYCOMMAND | win::MF_STRING, cmd::connect, text);
}

void disconnect_from_processor(word ask, word) {
    win::HWND hwnd = g_main_dialog;
    stop_connection_timers(hwnd);
    bool port_open = g_port->port_id != -1;
    // Closing here sets the port id to -1, so the restoring block below is skipped and no command
    // goes to a processor that no longer answers.
    if (g_connection_lost && port_open) {
        close_program_port();
        win::message_box(win::get_focus(), lost_link_warning, "Communications Failure", win::MB_ICONEXCLAMATION | win::MB_OK);
    }
    if (!g_connection_lost && ask == 1 &&
        win::message_box(win::get_focus(), "Are you sure you want to disconnect?", "Disconnecting from the hardware",
                         win::MB_ICONQUESTION | win::MB_YESNO) != win::IDYES)
        return;
    win::HCURSOR previous = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    if (g_port->port_id != -1) {
        return_processor_to_normal(hwnd, !g_rs422_mode);
        show_not_connected(hwnd);
        close_program_port();
    }
    g_connect_state = 0;
    g_connection_status = 1;
    show_connect_menu_item(hwnd, false);
    // After a lost link, or with no port open, the block above did not run and this call alone
    // shows the state.
    show_not_connected(hwnd);
    win::enable_menu_item(win::get_menu(hwnd), cmd::change_model, win::MF_BYCOMMAND | win::MF_ENABLED);
    win::set_cursor(previous);
}
