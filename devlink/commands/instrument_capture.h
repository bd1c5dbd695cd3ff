// The caller's capture of waveform samples, filled by the processor's
// waveform blocks and by the training simulator alike.
#pragma once

#include <cstdint>

namespace devlink::instrument {

constexpr int capture_length = 2000;   // samples each channel can hold
constexpr int pairs_per_channel = 61;  // pairs of one channel in one block

// The caller's index words (one per channel), time-step and amplitude
// arrays (channel 1 from capture_length on).
struct capture_arrays {
    std::int16_t* index;
    std::int16_t* times;
    std::int16_t* amplitudes;
};

// Appends one channel's pairs_per_channel pairs (a time-step byte and an
// amplitude byte each, both signed) while the channel has room; the others
// are dropped.
void append_pairs(const capture_arrays& capture, int channel, const char* pairs);

// The frequency in Hz of the channel's signal from its last 60 samples, by
// its zero crossings; 0 when no half-period could be measured.
float estimate_frequency(const capture_arrays& capture, int channel);

}  // namespace devlink::instrument
