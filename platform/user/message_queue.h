// The one message queue of the process: send, post, get, peek, translate and
// dispatch. Order of retrieval: posted messages and input in arrival order,
// then paint, then timers; a message posted while a dispatch is running (the
// busy guard's re-post) waits until the input, paint and timers that were
// queued before it have had a turn, so it cannot starve them.
#pragma once

#include "platform/types.h"

namespace win {

BOOL get_message(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max);  // FALSE on WM_QUIT
BOOL peek_message(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove);
// Sent to HWND_BROADCAST, a message goes to every top-level window in turn.
constexpr HWND HWND_BROADCAST = 0xFFFF;
BOOL post_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT send_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void post_quit_message(int exit_code);
BOOL translate_message(const MSG* msg);  // key-downs yield WM_CHAR, taken next
LRESULT dispatch_message(const MSG* msg);
DWORD get_message_time();
DWORD get_message_pos();  // screen position of the mouse at the current message, packed

}  // namespace win

namespace win::detail {

// Puts input (from the backend or the test driver) into the queue.
void queue_input(const MSG& msg);
// Nothing waiting, no paint and no timer due now?
bool queue_idle();
// How deep dispatches are nested right now (0 outside any dispatch).
int dispatch_depth();
// Drops every queued message of a window that is being destroyed.
void drop_messages_of(HWND hwnd);
// Called by get_message in virtual time when nothing at all is left to wait
// for; returns true when it queued something (a test's script). Without one,
// the program would wait for ever, so the layer reports and aborts.
using starved_hook = bool (*)();
void set_starved_hook(starved_hook hook);

}  // namespace win::detail
