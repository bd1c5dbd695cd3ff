// Appending waveform pairs to the caller's capture and estimating a
// channel's frequency from its zero crossings.
#include "devlink/commands/instrument_capture.h"

#include <algorithm>

namespace devlink::instrument {
namespace {

constexpr int estimate_window = 60;
constexpr int half_periods_counted = 10;
// Half-periods of 3 time steps or less are taken for noise at a crossing.
constexpr int shortest_half_period = 3;
// One sample at 44.1 kHz, the unit of the time steps.
constexpr double sample_period = 2.2675736961451248e-05;

// The samples a channel holds: its index word, kept to the array, since the
// word is the caller's and may say anything.
int samples_held(const capture_arrays& capture, int channel) {
    return std::clamp<int>(capture.index[channel], 0, capture_length);
}

}  // namespace

void append_pairs(const capture_arrays& capture, int channel, const char* pairs) {
    std::int16_t& next = capture.index[channel];
    int base = channel * capture_length;
    for (int k = 0; k < pairs_per_channel; ++k) {
        // A negative index is no position at all: nothing goes in.
        if (next < 0 || next >= capture_length) continue;
        capture.times[base + next] = static_cast<std::int8_t>(pairs[2 * k]);
        capture.amplitudes[base + next] = static_cast<std::int8_t>(pairs[2 * k + 1]);
        ++next;
    }
}

float estimate_frequency(const capture_arrays& capture, int channel) {
    int end = samples_held(capture, channel);
    int begin = std::max(0, end - estimate_window);
    if (begin == end) return 0.0f;
    const std::int16_t* times = capture.times + channel * capture_length;
    const std::int16_t* amplitudes = capture.amplitudes + channel * capture_length;

    bool counting = false;
    int sum = 0;
    int recorded = 0;
    long total = 0;
    int previous = amplitudes[begin];
    for (int k = begin; k < end; ++k) {
        int amplitude = amplitudes[k];
        if (amplitude * previous <= 0) {
            if (!counting) {
                counting = true;  // the first crossing starts the count
            } else if (sum > shortest_half_period) {
                if (recorded < half_periods_counted) {
                    total += sum + times[k];
                    ++recorded;
                }
                sum = 0;
            }
        } else if (counting) {
            sum += times[k];
        }
        previous = amplitude;
    }
    if (recorded == 0) return 0.0f;
    double mean = static_cast<double>(total) / recorded;
    // Negative time steps could make the mean meaningless; no frequency then.
    if (mean <= 0.0) return 0.0f;
    return static_cast<float>(1.0 / (mean * 2.0 * sample_period));
}

}  // namespace devlink::instrument
