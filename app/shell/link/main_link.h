// The main dialog's connection context: every device command the main
// dialog's handlers issue goes out on the program's port, reports its link
// state into g_connection_status and g_connection_lost and shows its status
// in the main dialog's status line 1601.
#pragma once

#include "app/resources/resources.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "devlink/devlink.h"

// Calls a DEVLINK command export with its own arguments followed by the main
// dialog's context: main_link(SET_CHANNEL_MUTE, channel, 1).
template <class Command, class... Args>
std::int16_t main_link(Command command, Args... args) {
    return command(args..., g_port->port_id, &g_port->settings, g_dialog_windows[0],
                   static_cast<std::uint16_t>(eq_id::status_line), &g_connection_status, &g_connection_lost);
}
