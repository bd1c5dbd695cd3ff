// MICROPHONE_SPEAKER_CONFIG: which speakers carry the microphone, chosen by
// radio button and sent at once, over an animated picture of the auditorium.
// The preset editors open it from a microphone preset's Matrix button.
#pragma once

#include "platform/types.h"

inline constexpr char microphone_speaker_dialog_name[] = "MICROPHONE_SPEAKER_CONFIG";

namespace microphone_speaker_id {
inline constexpr int routing_first = 1112;  // 1112..1116, mic_route_name_table order
inline constexpr int routing_count = 5;
inline constexpr int picture = 1117;
inline constexpr int status = 1118;
inline constexpr int exit_button = 1;
inline constexpr int help = 998;
inline constexpr int redraw_command = 1119;  // the dialog's own
inline constexpr int send_command = 1120;
}  // namespace microphone_speaker_id

win::BOOL MICROPHONE_SPEAKER_CONFIG_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
