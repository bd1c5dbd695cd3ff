// The A-chain tests (main dialog commands 3550 to 3553, ZVR-K7100): the
// level, phase, cross-talk and slit-loss EQ self-tests of a projector's PEC
// input. The person picks the projector and the test's tolerances (sent at
// once), starts the test, and a second later the dialog reads the results
// and the processor's verdict. The four dialogs are one family.
#pragma once

#include "platform/types.h"

inline constexpr char achain_level_test_name[] = "ACHAIN_LEVEL_TEST";
inline constexpr char achain_phase_test_name[] = "ACHAIN_PHASE_TEST";
inline constexpr char achain_cross_test_name[] = "ACHAIN_CROSS_TEST";
inline constexpr char achain_slit_loss_test_name[] = "ACHAIN_SLIT_LOSS_TEST";

namespace achain_id {
inline constexpr int pec_first = 1312;  // 1312 PEC #1, 1313 PEC #2
inline constexpr int start = 1200;
inline constexpr int status = 1406;
inline constexpr int exit_button = 1;
inline constexpr int help = 998;
// Tolerance buttons, four to a group.
inline constexpr int level_left_first = 1214;
inline constexpr int level_right_first = 1118;
inline constexpr int phase_first = 1130;
inline constexpr int cross_talk_first = 1122;
inline constexpr int reference_frequency_first = 1212;
inline constexpr int slit_loss_left_first = 1339;
inline constexpr int slit_loss_right_first = 1243;
// Results.
inline constexpr int level_left_result = 1401;
inline constexpr int level_right_result = 1402;
inline constexpr int phase_result = 1403;
inline constexpr int cross_talk_result = 1404;
inline constexpr int slit_loss_left_result = 1411;
inline constexpr int slit_loss_right_result = 1412;
// Verdict boxes.
inline constexpr int level_verdict = 444;
inline constexpr int phase_verdict = 445;
inline constexpr int slit_loss_verdict = 446;
inline constexpr int cross_talk_verdict = 448;
}  // namespace achain_id

inline constexpr win::UINT achain_results_timer = 10;

win::BOOL ACHAIN_LEVEL_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL ACHAIN_PHASE_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL ACHAIN_CROSS_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL ACHAIN_SLIT_LOSS_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
