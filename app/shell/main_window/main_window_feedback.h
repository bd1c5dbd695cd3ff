// What retrieving and sending every setting show on the main dialog while
// they run: a notice in its status line, the master gain read-out, and the
// refresh of the whole dialog.
#pragma once

// The text in the main dialog's status line.
void show_status_notice(const char* text);

// The master gain read-out ("<level> dB") from the live master record.
void show_master_gain();

// Sends the main dialog its refresh command.
void refresh_main_dialog();
