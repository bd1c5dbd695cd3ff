// The ordered exit of ZVR7100 (File > Exit and the close box): a connected
// processor is put back into normal operation before the port closes, changed
// data is offered for saving, the recovery snapshot goes, the settings file
// is written, and the frame window's end takes the program down.
#include <cstdint>

#include "app/project/file_commands.h"
#include "app/resources/resources.h"
#include "app/shell/globals.h"
#include "app/shell/main_dialog.h"
#include "app/shell/main_link.h"
#include "app/shell/mutes.h"
#include "app/shell/settings_file.h"
#include "app/shell/startup.h"
#include "app/tests/test_signal_routing.h"
#include "platform/comm/comm.h"
// help: #include "platform/help/win_help.h"
#include "platform/kernel/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

constexpr char recovery_snapshot[] = "recover.tmp";
constexpr word oscillator_off = 2;
constexpr word all_channels = 8;
constexpr word accepted = 3;
constexpr word normal_operation = 1;

bool port_open() { return g_port->port_id != -1; }

void close_port(bool flush) {
    if (flush) {
        win::flush_comm(g_port->port_id, 0);
        win::flush_comm(g_port->port_id, 1);
    }
    win::close_comm(g_port->port_id);
    g_port->port_id = -1;
}

void release_master_mute(win::HWND hwnd) {
    if (!g_master->mute) return;
    g_master->mute = 0;
    main_link(SET_MASTER_MUTE, std::int16_t{0});
    win::set_dlg_item_text(hwnd, eq_id::master_mute, "ON");
}

void stop_test_signal(win::HWND hwnd) {
    if (g_oscillator->level == oscillator_off) return;
    g_oscillator->level = oscillator_off;
    main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, oscillator_off);
    win::kill_timer(hwnd, test_signal_blink_timer);
    win::set_dlg_item_text(hwnd, eq_id::test_signal_field, "Test OFF");
    restore_test_signal_routing(g_firmware_number, g_model);
}

void clear_test_mode(win::HWND hwnd) {
    if (main_link(SENSE_TEST_MODE, &g_system_options->test_mode) != accepted)
        win::set_dlg_item_text(hwnd, eq_id::status_line, "Not able to retrieve test mode");
    if (g_system_options->test_mode != 0) return;
    g_system_options->test_mode = normal_operation;
    if (main_link(SET_TEST_MODE, normal_operation) != accepted)
        win::message_box(win::get_focus(), "Not able to clear test mode.  Reconnect and then disconnect",
                         "Clearing Test Mode from ZVR-7100", win::MB_OK);
}

void unmute_channels(win::HWND hwnd) {
    for (word channel = 0; channel < channel_count; ++channel) {
        if (!g_channels[channel].mute) continue;
        g_channels[channel].mute = 0;
        show_channel_mute(hwnd, channel);
        g_selected_channel = channel;
        main_link(SET_CHANNEL_MUTE, channel, std::int16_t{0});
    }
}

void leave_modem_mode() {
    if (g_comm_settings->connection_mode != 1) return;
    win::HCURSOR previous = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    g_comm_settings->connection_mode = 0;
    SET_CONNECTION_MODAL_FLAG(0);
    win::set_cursor(previous);
}

// The processor goes back to normal operation and is locked again.
void restore_processor(win::HWND hwnd) {
    release_master_mute(hwnd);
    stop_test_signal(hwnd);
    clear_test_mode(hwnd);
    unmute_channels(hwnd);
    main_link(SET_LOCK);
    leave_modem_mode();
    close_port(false);
}

void offer_to_save(win::HWND hwnd) {
    if (g_modified != 1) return;
    int answer = win::message_box(hwnd, "Save recently changed data?", "Closing Application",
                                  win::MB_ICONQUESTION | win::MB_YESNO);
    if (answer == win::IDYES) save_project_file(hwnd);
}

}  // namespace

word close_application(win::HWND hwnd) {
    if (g_connection_lost) {
        if (port_open()) close_port(true);
        g_connection_lost = 0;
    }
    if (g_cycling) {
        win::kill_timer(hwnd, cycling_timer);
        g_cycling = 0;
    }
    if (port_open()) restore_processor(hwnd);
    offer_to_save(hwnd);
    win::remove(recovery_snapshot);
    win::kill_timer(hwnd, status_poll_timer);
    // help: win::win_help(hwnd, g_help_file, win::HELP_QUIT, 0);
    save_settings_file();
    win::destroy_window(g_frame_window);
    return 1;
}
