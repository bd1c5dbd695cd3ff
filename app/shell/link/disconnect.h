// Ending a connection: the processor is returned to its normal stand-alone
// state (master unmuted, test signal off and its routing undone, test mode
// cleared, every channel unmuted, locked again) before the port closes; and
// the connect menu item's texts for both states of the link.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr word serial_line_variant = 15;

// Command 5100 while connected: asks first when ask is 1. After a lost link
// it only closes the port and warns that the processor may still be in a
// test state.
void disconnect_from_processor(word ask, word variant);

// The restoring commands, shared with the program's exit; lock = false keeps
// the processor unlocked (RS-422 operation). Results are not checked but
// for the test mode's two texts.
void return_processor_to_normal(win::HWND hwnd, bool lock);

// Menu item 5100 of the main dialog: "&Disconnect from the ZVR" while
// connected, else the connect text of the model.
void show_connect_menu_item(win::HWND hwnd, bool connected);

// The status line 1601 shows entry `index` of status_text_table (DEVLINK is
// told the index too); the connection field 1600 shows `field` when given.
void show_link_status(win::HWND hwnd, word index, const char* field = nullptr);

// Flushes both queues, closes the program's port and marks it closed.
void close_program_port();
