// Focus, activation, capture, the cursor and its position, key state as of the
// current message, input blocking, and the entry points through which the
// backend and the test driver hand in a person's input.
#pragma once

#include "platform/types.h"

namespace win {

HWND set_focus(HWND hwnd);  // 0 takes the focus away; returns the previous focus window
HWND get_focus();
HWND set_active_window(HWND hwnd);
HWND get_active_window();
HWND set_capture(HWND hwnd);
void release_capture();
HWND get_capture();

HCURSOR set_cursor(HCURSOR cursor);  // returns the previous cursor
HCURSOR load_cursor(HINSTANCE instance, resource_id name);  // instance 0: the stock cursors
BOOL get_cursor_pos(POINT* pt);
void set_cursor_pos(int x, int y);

short get_key_state(int vk);        // as of the message being handled; bit 15 down, bit 0 toggled
short get_async_key_state(int vk);  // as of now
BOOL enable_hardware_input(BOOL enable);  // returns the previous state

}  // namespace win

namespace win::detail {

// A person's input, in screen coordinates. Mouse input goes to the capture
// window or the window under the point (statics and disabled controls let it
// through to their parent); keys go to the focus window, else the active one.
void input_mouse(UINT msg, POINT screen_pt);
void input_key(UINT msg, int vk);
// Key and button state the input reports, for get_async_key_state.
void set_async_key(int vk, bool down);
// Updates get_key_state from a message as it is taken from the queue.
void note_message_taken(const MSG& msg);
// Alt or F10 pressed and let go with no other key or click between them (the
// menu key) selects the menu bar. True once, while the message being handled
// is such a release; forget_menu_key drops a press the accelerators used up.
bool take_menu_key_release();
void forget_menu_key();
bool is_button_down(UINT msg);  // a press or double click of either button
// The stock cursor a cursor handle stands for (IDC_ARROW, IDC_WAIT, ...).
int cursor_shape(HCURSOR cursor);
void forget_window(HWND hwnd);  // focus, capture and activation let go of it

}  // namespace win::detail
