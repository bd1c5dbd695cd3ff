// One poll step of the PEC level calibration's oscilloscope: a capture of
// the two PEC channels, their frequencies, peaks and levels shown, and the
// buffers kept within the display's width. With a processor the frequency is
// fitted to the samples from the analyser's loudest band; the training
// simulator gives its own.
#pragma once

#include "app/tests/calibration/pec_calibration_record.h"
#include "platform/types.h"

// The simulator's waveform: a sine on each channel shaped by the PEC gains.
constexpr int simulated_waveform_type = 0;

void poll_oscope_data(win::HWND dialog, pec_calibration_record& r);
void poll_oscope_simulated(win::HWND dialog, pec_calibration_record& r);
