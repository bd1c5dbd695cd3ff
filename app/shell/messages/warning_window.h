// The modeless warning windows (TEST_WARNING_MESSAGE) in their numbered slots:
// each slot has at most one window, a show flag that its "Don't show this
// warning again" box clears, and the place where the person last put it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

constexpr int warning_slot_count = 10;  // slots 1 .. 10

// [0] = the main dialog; [n] = the window of warning slot n; 0 where none.
extern std::array<win::HWND, warning_slot_count + 1> g_dialog_windows;
// [n] = show flag of slot n (nonzero: callers may open its window); [0] unused.
extern std::array<std::uint16_t, warning_slot_count + 1> g_warning_show;

// Control ids of the window, and the command that gives it a new text.
constexpr int warning_close_id = 1;
constexpr int warning_text_id = 100;
constexpr int warning_dont_show_id = 101;
constexpr int warning_frame_id = 102;
constexpr win::WPARAM warning_update_command = 100;  // lParam = the new text, up to a "|"

bool is_warning_slot(int slot);

// Modeless, lParam = the text "NN|title|message" with NN the slot (01 .. 10).
// A text with no valid slot makes no window.
win::BOOL GENERAL_WARNING_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Opens the warning window of the slot the text names, owned by owner, keeps
// it in g_dialog_windows, shows and updates it. Nothing happens (0) when the
// slot is not valid, already has a window or its show flag is clear.
win::HWND open_warning_window(win::HWND owner, const char* text);
