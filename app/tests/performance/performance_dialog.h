// The performance data dialogs "VRAX Status: Performance Data Collection"
// (main dialog command 103): while a film runs they poll the processor's
// error figures, count the DCMs of the P and S tracks, show reel, footage and
// the error meters, and can write the performance log. Without a processor
// answering they run a training simulator. LINEAR_ERROR_DIALOG is the
// privileged one; NON_PRIV_LINEAR_ERROR_DIALOG (ZVR-K7100) and
// NON_PRIV_LINEAR_ERROR_DIALOG_54K (ZVR-K5400, with the track lamps) the others.
#pragma once

#include "platform/types.h"

inline constexpr char linear_error_dialog_name[] = "LINEAR_ERROR_DIALOG";
inline constexpr char non_priv_linear_error_dialog_name[] = "NON_PRIV_LINEAR_ERROR_DIALOG";
inline constexpr char non_priv_linear_error_dialog_54k_name[] = "NON_PRIV_LINEAR_ERROR_DIALOG_54K";
inline constexpr char performance_caption[] = "VRAX Status: Performance Data Collection";

namespace performance_id {
inline constexpr int start_poll = 1;
inline constexpr int exit_button = 2;
inline constexpr int meter = 100;
inline constexpr int status = 101;
inline constexpr int poll_loop = 102;  // posted by Start Poll: the polling loop
inline constexpr int footage = 103;
inline constexpr int reel = 104;
inline constexpr int p_track = 105;
inline constexpr int s_track = 106;
inline constexpr int acm = 107;
inline constexpr int graph = 108;  // privileged: the DCM/ACM picture
inline constexpr int p_count = 109;
inline constexpr int s_count = 110;
inline constexpr int reset_dcm = 111;
inline constexpr int error_file = 112;
inline constexpr int file_text = 113;
inline constexpr int dcm_acm_only = 114;  // privileged: log DCM/ACM data only
inline constexpr int all_data = 115;      // privileged: log every value read
inline constexpr int film_title = 116;
inline constexpr int lamp_first = 117;    // ZVR-K5400: 117..119 P track green, yellow, red; 120..122 S track
inline constexpr int raw_data = 123;      // non-privileged: the unmarked raw-data button
inline constexpr int redraw = 500;
inline constexpr int help = 998;
inline constexpr int redraw_timer = 1000;
}  // namespace performance_id

win::BOOL LINEAR_ERROR_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL NON_PRIV_LINEAR_ERROR_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 103: the dialog the service rights and the model call for, through
// run_modal_dialog.
void run_performance_dialog(win::HWND main);
