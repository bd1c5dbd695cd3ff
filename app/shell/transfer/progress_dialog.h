// The messages both connection progress dialogs (retrieving every setting,
// sending every setting) answer alike: a one-shot start timer that starts
// the work (command 502) or ends the dialog (command 2), WM_CLOSE that ends
// it, the percent bar's paint, one step (504) and the Help box (998). What
// the work and the end are, and the rest of its state, is each dialog's own.
#pragma once

#include <span>

#include "app/shell/records/records.h"
#include "app/shell/transfer/progress_bar.h"
#include "platform/types.h"

inline constexpr win::UINT progress_start_timer = 3;
inline constexpr win::UINT progress_start_delay_ms = 100;

// What every progress dialog keeps; each dialog has a set of its own.
struct progress_dialog_state {
    progress_count progress;
    bool running = false;  // from WM_INITDIALOG until the work has run
};

// A progress dialog's title and heading for one model.
struct progress_titles {
    word model;
    const char* title;
    const char* heading;
};

// One progress dialog: its controls, its titles (the first is used for a
// model not listed), its state, and what commands 502 and 2 do.
struct progress_dialog {
    int heading_id;
    int bar_id;
    int help_id;
    std::span<const progress_titles> titles;
    progress_dialog_state* state;
    void (*run)(win::HWND dialog);
    void (*end)(win::HWND dialog);
};

// The end of WM_INITDIALOG: the title and heading for g_model, and the start timer.
void start_progress_dialog(win::HWND dialog, const progress_dialog& kind);

// Every message but WM_INITDIALOG that both dialogs answer alike; FALSE for
// the others.
win::BOOL progress_dialog_message(win::HWND dialog, win::UINT msg, win::WPARAM wParam, const progress_dialog& kind);

// One step of the percent bar (command 504); messages waiting are dispatched.
void send_progress_step(win::HWND dialog);

// Posts command 2, which ends the dialog.
void post_progress_end(win::HWND dialog);
