// The ordered exit of ZVR7100 (File > Exit and the close box): a connected
// processor is put back into normal operation before the port closes, changed
// data is offered for saving, the recovery snapshot goes, the settings file
// is written, and the frame window's end takes the program down.
#include "app/project/file_menu/file_commands.h"
#include "app/resources/resources.h"
#include "app/shell/files/settings_file.h"
#include "app/shell/link/disconnect.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/transfer/recovery_snapshot.h"
#include "devlink/devlink.h"
#include "platform/comm/comm.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

bool port_open() { return g_port->port_id != -1; }

void leave_modem_mode() {
    if (g_comm_settings->connection_mode != 1) return;
    win::HCURSOR previous = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    g_comm_settings->connection_mode = 0;
    SET_CONNECTION_MODAL_FLAG(0);
    win::set_cursor(previous);
}

// The processor goes back to normal operation and is locked again.
void restore_processor(win::HWND hwnd) {
    return_processor_to_normal(hwnd, true);
    leave_modem_mode();
    win::close_comm(g_port->port_id);
    g_port->port_id = -1;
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
        if (port_open()) close_program_port();
        g_connection_lost = 0;
    }
    if (g_cycling) {
        win::kill_timer(hwnd, cycling_timer);
        g_cycling = 0;
    }
    if (port_open()) restore_processor(hwnd);
    offer_to_save(hwnd);
    delete_recovery_snapshot();
    win::kill_timer(hwnd, status_poll_timer);
    win::win_help(hwnd, g_help_file, win::HELP_QUIT, 0);
    save_settings_file();
    win::destroy_window(g_frame_window);
    return 1;
}
