// The PEC level calibration: the input gains of the two PEC channels of
// PEC #1 or PEC #2, set by hand on two bars or by Auto Calibrate (a
// bisection of each gain until both channels show the calibration peak of
// 13) while the oscilloscope shows the PEC signals with their frequencies and
// levels. The processor runs a test preset with a PEC input meanwhile;
// without a processor the dialog runs on the training simulator.
#pragma once

#include <cstdint>

#include "app/tests/calibration/pec_calibration_record.h"
#include "platform/types.h"

inline constexpr char pec_level_calibration_name[] = "PEC_LEVEL_CALIBRATION";

// The shown peak both channels are calibrated to: the meter's "Calibrated" mark.
constexpr int calibration_peak = 13;

extern std::int16_t g_oscope_end_status;  // the last end of oscilloscope mode; 3 accepted

win::BOOL PEC_LEVEL_CALIBRATION_PROC(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// The dialog's record while it is open, else null.
pec_calibration_record* pec_calibration();

// What the polling loop uses of the dialog (pec_level_calibration.cpp).
namespace pec_level_parts {
void show_gain(win::HWND dialog, int channel);
void show_mute_text(win::HWND dialog);
void set_level_calibration(win::HWND dialog, std::int16_t& busy, std::int16_t& pending, int channel, win::DWORD& tick,
                           bool automatic, bool no_send);
void switch_pec_input(win::HWND dialog, bool no_send);
void run_polling_loop(win::HWND dialog);  // pec_level_loop.cpp
}  // namespace pec_level_parts
