// The signal generation dialog TESTDLG (main dialog command 101): the
// processor's test oscillator with a signal, a level and one channel, all
// eight or channel cycling, each choice sent at once. The first loud start on
// several channels in an opening goes through the library's warning and
// mutes every channel.
#pragma once

#include "platform/types.h"

inline constexpr char signal_generation_dialog_name[] = "TestDlg";

namespace signal_id {
inline constexpr int signal_first = 601;   // 601..604: pink noise, 100 Hz, 1 kHz, 10 kHz
inline constexpr int level_first = 650;    // 650..652: 0 dB, -20 dB, off
inline constexpr int channel_first = 670;  // 670..677
inline constexpr int all_on = 171;
inline constexpr int all_off = 172;
inline constexpr int manual = 173;
inline constexpr int cycle = 174;
inline constexpr int interval_bar = 175;
inline constexpr int interval_readout = 176;
inline constexpr int status = 4000;
inline constexpr int exit_button = 501;
inline constexpr int apply = 502;
inline constexpr int help = 998;
}  // namespace signal_id

win::BOOL SIGNAL_GENERATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 101: the dialog under the busy flag with the poll and cycling
// timers stopped, then the main dialog's test-signal labels, status text and
// blink timer set from what the oscillator now does.
void run_signal_generation(win::HWND main);
