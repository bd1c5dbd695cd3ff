// The program's own message boxes: the large Yes/No box for long texts
// (GENERAL_MESSAGE_DIALOG) and the box that closes itself after six seconds
// (GENERAL_MESSAGE_DIALOG_TWO), with their dialog procedures.
#pragma once

#include "platform/types.h"

// Control ids of both boxes.
constexpr int message_text_id = 100;       // the text
constexpr int message_countdown_id = 101;  // self-closing box: seconds left
constexpr int message_countdown_label_id = 102;
constexpr int message_yes_id = 1;  // also "Continue"
constexpr int message_no_id = 2;

// Modal, lParam = the text. Ends with 1 for YES, 0 for NO or closing.
win::BOOL GENERAL_MESSAGE_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
// Modal, lParam = the text (lines end with "\n"). Always ends with 1.
win::BOOL GENERAL_MESSAGE_TWO_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The boxes opened from the program's module, owned by owner.
int show_general_message(win::HWND owner, const char* text);
int show_self_closing_message(win::HWND owner, const char* text);
