// Joins a new capture to the trace before it: from the old trace's last zero
// crossing a model sine of the channel's frequency and shown peak runs on
// until it meets the new capture's first sample going the same way, and that
// stretch of the model is put in front of the new samples, so that the
// display shows one continuous wave.
#pragma once

#include <array>
#include <cstdint>

// Channel c's capture in the live calibration record, new samples from start on.
void extend_waveform_in_phase(int channel, const std::array<float, 2>& frequency, int start,
                              const std::array<std::int16_t, 2>& shown_peak);
