// The training simulator's waveform blocks: a tone of 880 Hz in the shape
// the caller asks for, made without any exchange, stored like a processor's
// block, with channel 0's frequency found by a least-squares fit.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "devlink/commands/instrument_capture.h"
#include "devlink/devlink.h"
#include "platform/kernel/random.h"

namespace {

using namespace devlink::instrument;

constexpr float sample_period = 2.2675737e-05f;  // one sample at 44.1 kHz
constexpr float time_step_increment = 1e-5f;
constexpr double tone_hz = 880.0;
constexpr int full_amplitude = 11;
constexpr std::int16_t simulated_status = 17;
constexpr int half_cycles_per_burst = 6;

const double pi = 4.0 * std::atan(1.0);

// Kept from one call to the next; a call with setting 0 starts it again.
struct simulator_state {
    float t[2] = {sample_period, sample_period};                  // each channel's time, seconds
    float c[2] = {time_step_increment, time_step_increment};      // each channel's time-step accumulator
    std::int16_t burst_channel = 0;  // whose turn it is in the alternating bursts
    std::int16_t half_cycles = 0;
    std::int16_t burst_start = -1;   // the first sample number the channel may play from
    std::int16_t last_amplitude[2] = {0, 0};
};

simulator_state g_simulator;

// A product made a signed 8-bit sample, toward zero; a value beyond the
// range stays at its end instead of wrapping to the other sign.
int sample_of(double value) { return std::clamp(static_cast<int>(std::trunc(value)), -128, 127); }

// Spikes: one sample in 20, on average, takes a random multiplier of 6..11.
int spiked_multiplier() {
    if (win::rand() % 20 != 7) return full_amplitude;
    return 6 + win::rand() % 6;
}

// One channel's share of the alternating bursts: it plays on its turn from
// the burst start on, and hands the turn over after six half-cycles.
int burst_sample(int channel, int sample_number, double sine) {
    simulator_state& s = g_simulator;
    if (s.burst_channel != channel || sample_number < s.burst_start) return 0;
    int amplitude = sample_of(sine * spiked_multiplier());
    s.burst_start = -1;
    if (amplitude * s.last_amplitude[channel] <= 0 && ++s.half_cycles == half_cycles_per_burst) {
        s.half_cycles = 0;
        s.burst_channel = static_cast<std::int16_t>(1 - s.burst_channel);
        s.burst_start = static_cast<std::int16_t>(channel == 0 ? sample_number : -1);
    }
    return amplitude;
}

int shaped_sample(int type, int channel, int sample_number, double sine, const std::int16_t* levels, double offset) {
    switch (type) {
    case 0:
    case 1: {
        int level = (levels[channel] + (channel == 0 ? 3 : 7)) / 5;
        int amplitude = sample_of(sine * (level + offset));
        if (type == 1 && amplitude != 0) amplitude = amplitude > 0 ? full_amplitude : -full_amplitude;
        return amplitude;
    }
    case 2: return sample_of(sine * (channel == 1 ? spiked_multiplier() : full_amplitude));
    default: return burst_sample(channel, sample_number, sine);
    }
}

// One channel's 61 pairs, as a block carries them: time-step byte, amplitude byte.
void generate_channel(int type, int channel, const std::int16_t* levels, double offset, char* pairs) {
    simulator_state& s = g_simulator;
    for (int k = 0; k < pairs_per_channel; ++k) {
        double sine = std::sin(2.0 * pi * tone_hz * s.t[channel]);
        int amplitude = shaped_sample(type, channel, k, sine, levels, offset);
        pairs[2 * k] = static_cast<char>(static_cast<int>(100000.0f * s.c[channel]) & 0xFF);
        pairs[2 * k + 1] = static_cast<char>(amplitude);
        s.last_amplitude[channel] = static_cast<std::int16_t>(amplitude);
        s.t[channel] += sample_period;
        s.c[channel] += time_step_increment;
    }
}

int amplitude_of(const char* pairs, int k) { return static_cast<std::int8_t>(pairs[2 * k + 1]); }

// The candidate of 10..990 Hz whose sine, at the samples' own peak, lies
// closest to them; 10 Hz when none comes within a squared error of 10000.
float fitted_frequency(const char* pairs, float t_start) {
    int peak = 0;
    for (int k = 0; k < pairs_per_channel; ++k) peak = std::max(peak, std::abs(amplitude_of(pairs, k)));
    int best = 10;
    double best_error = 10000.0;
    for (int f = 10; f <= 990; f += 10) {
        double error = 0.0;
        float t = t_start;
        for (int k = 0; k < pairs_per_channel; ++k) {
            double miss = amplitude_of(pairs, k) - std::sin(2.0 * pi * f * t) * peak;
            error += miss * miss;
            t += sample_period;
        }
        if (error < best_error) {
            best_error = error;
            best = f;
        }
    }
    return static_cast<float>(best);
}

}  // namespace

ZVR_EXPORT std::int16_t SENSE_SIMULATED_SIGNAL_DATA(std::int16_t type, std::int16_t /*channel*/,
                                                    std::int16_t setting, std::int16_t* status,
                                                    std::int16_t* index, std::int16_t* times,
                                                    std::int16_t* amplitudes, std::int16_t* levels,
                                                    float* frequencies) {
    if (setting == 0) g_simulator = simulator_state{};
    float t_start = g_simulator.t[0];
    double offset = setting == 7 ? -1.0 : 13.0;

    char pairs[2][2 * pairs_per_channel];
    for (int ch = 0; ch < 2; ++ch) generate_channel(type, ch, levels, offset, pairs[ch]);
    if (type == 0 || type == 1) frequencies[0] = frequencies[1] = static_cast<float>(tone_hz);

    *status = simulated_status;
    capture_arrays capture{index, times, amplitudes};
    for (int ch = 0; ch < 2; ++ch) append_pairs(capture, ch, pairs[ch]);
    frequencies[0] = fitted_frequency(pairs[0], t_start);
    return 3;
}
