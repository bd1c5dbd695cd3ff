// The B-chain self-test (main dialog command 3520, ZVR-K7100): the
// processor's theatre diagnostics of the amplifiers and loudspeakers. A
// common tolerance, each channel's reference footprint (its level at a low
// and a high frequency, edited here and sent by "Set New Reference"), the
// start of a run, and the per-channel results once the run is over.
#pragma once

#include "platform/types.h"

inline constexpr char bchain_self_test_name[] = "BCHAIN_SELF_TEST";

namespace bchain_id {
inline constexpr int tolerance_first = 1112;  // 1112..1118: 0..6 dB
inline constexpr int channel_first = 1120;    // 1120..1127
inline constexpr int refresh = 1200;
inline constexpr int start = 1211;
inline constexpr int clear_reference = 1128;
inline constexpr int low_bar = 1131;
inline constexpr int high_bar = 1132;
inline constexpr int reference_low = 1133;
inline constexpr int reference_high = 1134;
inline constexpr int set_reference = 1135;
inline constexpr int actual_low = 1136;
inline constexpr int actual_high = 1137;
inline constexpr int result_first = 449;  // 449..464: level, then frequency response, per channel
inline constexpr int status = 1202;
inline constexpr int exit_button = 1;
inline constexpr int help = 998;
}  // namespace bchain_id

// The status-bit boxes: box status_box_first + i shows bit i mod 8 of status
// byte 22 + i div 8, for i = 0 to 28.
inline constexpr int status_box_first = 438;
inline constexpr int status_box_count = 29;

inline constexpr win::UINT bchain_status_timer = 50;
// How long the results wait after the processor stops reporting a running test.
inline constexpr win::DWORD bchain_results_wait_ms = 2000;

win::BOOL BCHAIN_SELF_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
