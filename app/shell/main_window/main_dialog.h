// MAIN_PROC, the dialog procedure of the modeless main dialog "EQ", with its
// start-up state, its timers and the ordered exit of the program.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

// Timers of the main dialog.
constexpr win::UINT status_poll_timer = 999;
constexpr win::UINT test_signal_blink_timer = 10;
constexpr win::UINT cycling_timer = 55;
constexpr win::UINT clipping_timer = 1231;
constexpr win::UINT peq_paint_timer = 1000;
constexpr win::UINT peq_invalidate_timer = 1001;
constexpr win::UINT sub_eq_resend_timer = 2003;
constexpr win::UINT notice_clear_timer = 2008;
constexpr win::UINT sub_note_timer = 3333;

extern word g_mute_in_progress;  // channel whose mute command runs, else -1
extern word g_main_minimized;    // 1 while the main dialog is minimized
// The scroll-bar colour and its highlight, made from colours 27 and 28.
extern struct main_dialog_brush_pair main_dialog_brushes;

win::BOOL MAIN_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Exit: closes a lost or open port, offers to save changed data, deletes the
// recovery snapshot, writes the settings file and destroys the frame window
// (which ends the program). Returns 1.
word close_application(win::HWND hwnd);
