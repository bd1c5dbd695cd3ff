// The three service rights (system privilege, oscilloscope privilege, RS-422
// operation), each switched on by its password and off again by a click on
// its hidden spot of the main dialog, and the password prompt that other
// dialogs use for their own passwords too.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char password_prompt_template[] = "PASSWORD_CONTROL_DIALOG";
inline constexpr int password_edit_id = 101;
inline constexpr win::UINT serial_number_item = 7111;

// The prompt, opened with dialog_box_param and lParam a pointer to the request
// text "title|setting|flag" (passwords.h): 1 accepted, 0 cancelled.
win::BOOL PASSWORD_CONTROL_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Commands 2124, 2125 and 2128 of the main dialog: the hidden spots.
void toggle_system_privilege(win::HWND hwnd);
void toggle_oscope_privilege(win::HWND hwnd);
void toggle_rs422_mode(win::HWND hwnd);

// Appends the separators and the serial-number item to a menu's Tools
// pop-up, as granting the system privilege does (also after a model switch).
void append_serial_number_item(win::HMENU menu);
