// The in-phase bridge between two captures of one channel.
#include "app/tests/scope/waveform_extension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/shell/records/globals.h"

namespace {

// Inserts a stretch of model sine into the live sample buffer between the old samples and the new.
// The old trace's last zero crossing fixes the model's phase, join_length finds where the new
// capture fits on, and the new samples move up to make room. When a step finds nothing usable, the
// capture is left as it was.
constexpr int packet_samples = 61;
constexpr int model_points = 200;
constexpr double two_pi = 6.2857142857;  // 44 / 7
constexpr double rate = 44100.0;

std::array<float, 2> g_last_frequency{};  // per channel, for captures that found none

struct crossing {
    int at = -1;
    bool falling = false;
};

crossing last_crossing(const std::int16_t* samples, int start) {
    crossing found;
    // Ends at start - 2 so that both samples of a pair are old ones. Later finds replace earlier
    // ones: the pair 5, -3 records the index of the 5 and falling.
    for (int i = std::max(start - packet_samples, 0); i <= start - 2; ++i) {
        int a = samples[i], b = samples[i + 1];
        if (a * b < 0 || a == 0) found = {i, a > 0 || (a == 0 && b < 0)};
    }
    return found;
}

std::vector<int> model_wave(float f, int peak, bool falling) {
    std::vector<int> m(model_points);
    // A falling crossing starts the sine half a period in, where it goes negative: at 441 Hz that
    // is 50 samples.
    double t0 = falling ? 1.0 / (2.0 * f) : 0.0;
    for (int j = 0; j < model_points; ++j) m[j] = static_cast<int>(std::sin(two_pi * f * (t0 + j / rate)) * peak);
    return m;
}

// The join length: one past the model point that meets the new capture's
// first sample going its way, or 0.
int join_length(const std::vector<int>& m, int from, const std::int16_t* samples, int start) {
    int slope = samples[start + 1] - samples[start];
    for (int j = std::max(from + 1, 1); j < model_points; ++j)
        if (std::abs(m[j] - samples[start]) <= 1 && (m[j] - m[j - 1]) * slope >= 0) return j + 1;
    return 0;
}

}  // namespace

void extend_waveform_in_phase(int channel, const std::array<float, 2>& frequency, int start,
                              const std::array<std::int16_t, 2>& shown_peak) {
    if (channel < 0 || channel > 1) return;
    float f = frequency[channel] != 0.0f ? frequency[channel] : g_last_frequency[channel];
    if (f == 0.0f) return;
    g_last_frequency[channel] = f;
    word& count = g_input_calibration->oscope_state[2 + channel];
    std::int16_t* samples = g_input_calibration->samples.data() + channel * capture_samples;
    // join_length reads the first two new samples to get their slope, hence start + 2.
    if (start < 2 || count < start + 2) return;
    crossing z = last_crossing(samples, start);
    if (z.at < 0) return;
    std::vector<int> m = model_wave(f, shown_peak[channel], z.falling);
    // Model point from falls on sample start. With start 100 and the crossing at 90, from is 10; a
    // match at point 14 gives join 15 and bridge 5, so points 10 to 14 fill samples 100 to 104 and
    // the new capture begins at 105.
    int from = start - z.at;
    int join = join_length(m, from, samples, start);
    if (join == 0) return;
    int bridge = join - from;
    // Copied out first, because the bridge is written over the place where these samples lie.
    std::vector<std::int16_t> fresh(samples + start, samples + count);
    fresh.resize(std::min<std::size_t>(fresh.size(), packet_samples));
    if (start + bridge + static_cast<int>(fresh.size()) > capture_samples) return;  // no room: leave it
    for (int k = 0; k < bridge; ++k) samples[start + k] = static_cast<std::int16_t>(m[from + k]);
    std::copy(fresh.begin(), fresh.end(), samples + start + bridge);
    count = static_cast<word>(count + bridge);
}
