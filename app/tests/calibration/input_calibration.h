// The calibration dialogs of the processor's analog inputs: the microphones
// (command 3573), the non-sync input (3572) and the AUX inputs (3570; two on
// the ZVR-K7100, one on the ZVR-K5400). Every choice goes to the processor
// the moment it is made; a failed send keeps the new value in the records.
#pragma once

#include "platform/types.h"

inline constexpr char microphone_calibration_name[] = "MICROPHONE_INPUT_CALIBRATION";
inline constexpr char non_sync_calibration_name[] = "NON_SYNC_INPUT_CALIBRATION";
inline constexpr char aux_calibration_name[] = "AUX_INPUT_CALIBRATION";
inline constexpr char aux_5_4k_calibration_name[] = "AUX_5_4K_INPUT_CALIBRATION";

namespace microphone_id {
inline constexpr int operation_first = 1200;  // 1200 microphone operation, 1201 line level (microphone one)
inline constexpr int phantom_first = 1202;    // 1202 microphone one, 1203 microphone two
inline constexpr int line_first = 1230;       // 1230..1232 microphone one, 1233..1235 microphone two
inline constexpr int bar_first = 1240;        // 1240, 1241
inline constexpr int readout_first = 1242;    // 1242, 1243
inline constexpr int status = 1300;
inline constexpr int refresh = 500;
inline constexpr int send_configuration = 1302;
inline constexpr int send_calibration = 1601;
}  // namespace microphone_id

namespace non_sync_id {
inline constexpr int gain_first = 1300;  // 1300..1302: -16, -10, +4 dB
inline constexpr int status = 1308;
}  // namespace non_sync_id

namespace aux_id {
inline constexpr int gain_first = 1400;  // 1400..1403 AUX #1, 1404..1407 AUX #2: 0, +6, +8, +10 dB
inline constexpr int status = 1520;
}  // namespace aux_id

inline constexpr int calibration_exit = 1;
inline constexpr int calibration_help = 998;

win::BOOL MICROPHONE_INPUT_CALIBRATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL NON_SYNC_INPUT_CALIBRATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL AUX_INPUT_CALIBRATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 3570: the AUX dialog of the model, through run_modal_dialog.
void open_aux_calibration(win::HWND main);
