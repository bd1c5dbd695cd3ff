// The headphone monitor dialog of main dialog command 102: which of the 24
// sources the processor's headphone output carries, chosen by clicking their
// boxes on a picture, while the dialog watches the front panel's headphone
// selector and the test mode every 100 ms. MONITOR_K7100_DIALOG also shows
// the selector's knob; MONITOR_K5400_DIALOG serves the other models.
#pragma once

#include <array>
#include <optional>

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char monitor_k7100_dialog_name[] = "MONITOR_K7100_DIALOG";
inline constexpr char monitor_k5400_dialog_name[] = "MONITOR_K5400_DIALOG";

namespace monitor_id {
inline constexpr int routes = 1208;          // the picture of the sources
inline constexpr int knob = 1207;            // ZVR-K7100: the selector's knob
inline constexpr int position_first = 1114;  // ZVR-K7100: 1114..1119, one box per selector position
inline constexpr int status = 1120;
inline constexpr int done = 501;
inline constexpr int help = 998;
inline constexpr int redraw_command = 500;  // the dialog's own
}  // namespace monitor_id

inline constexpr int headphone_position_count_k7100 = 6;
inline constexpr word pc_test_position = 5;  // the selector's sixth position, "PC Test Mode"

// The sources' boxes on the picture, in the picture control's client
// coordinates, as the drawing reports them.
using route_boxes = std::array<win::RECT, headphone_route_count>;

// The first source whose box holds the point, edges included; none when no
// box does. On the ZVR-K5400 sources 19 and 23 have no box to hit.
std::optional<int> hit_route(const route_boxes& boxes, win::POINT point, bool k7100);

win::BOOL MONITOR_CONTROL_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 102: the dialog of the model through run_modal_dialog.
void open_monitor_control(win::HWND main);
