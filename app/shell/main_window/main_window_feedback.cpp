// The main dialog's status line, master gain read-out and refresh, as the
// retrieve and send sequences set them.
#include "app/shell/main_window/main_window_feedback.h"

#include <string>

#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"

using namespace win;

void show_status_notice(const char* text) { set_dlg_item_text(g_main_dialog, eq_id::status_line, text); }

void show_master_gain() {
    std::string text = level_db_text(g_master->gain) + " dB";
    set_dlg_item_text(g_main_dialog, eq_id::master_gain, text.c_str());
}

void refresh_main_dialog() { send_message(g_main_dialog, WM_COMMAND, cmd::refresh_display, 0); }
