// The connection's life as the main dialog drives it: connecting and
// disconnecting (command 5100), the status poll on timer 999 and the
// re-connect after a lost answer.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

// The step of the status poll's cycle that runs next.
extern word g_poll_state;

// Command 5100: connects when no port is open, else disconnects. Returns 1.
word connect_or_disconnect(win::HWND hwnd);
// One step of the status poll: 0 when the processor did not answer properly.
word poll_processor_state(win::HWND hwnd, word& poll_state);
// Re-opens and unlocks the link: 4 re-connected, -1 failed.
word reconnect_processor(win::HCURSOR restore_cursor);
