// Frequency, peaks and read-outs of one oscilloscope capture.
#include "app/tests/scope/capture_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace scope {

// Estimates a tone's frequency from the analyser's band readings and a block of samples, and
// derives peaks, read-outs and zooms for display. The band with the least attenuation gives the
// coarse frequency; describe_new_samples reduces the block to a sign, a zero crossing and a peak;
// fit_frequency then searches near the coarse value for the sine with the smallest squared error.
// Nothing is kept between calls: the peak hold's memory is in the record its caller passes in.
const std::array<int, analyser_bands> band_centre = {
    25,   31,   40,   50,   63,   80,   100,  125,  160,  200,  250,  310,   400,   500,   630,
    800,  1000, 1250, 1600, 2000, 2500, 3100, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

namespace {

constexpr int attenuation_firmware = 297;
constexpr double no_tone_db = 100.0;
constexpr double coarse_start_error = 100000.0, fine_start_error = 10000.0;
constexpr int coarse_step = 10, fine_reach = 9;
constexpr int cross_talk_hz = 100;
constexpr int hold_jump = 5;
constexpr int full_scale = 127;

// Older firmware sends levels, so 255 gives 0 dB and 128 about 6 dB. A level of 0 becomes
// infinite, which can't win in tone_band.
double attenuation_db(std::uint8_t reading, int firmware) {
    if (firmware >= attenuation_firmware) return reading;
    if (reading == 0) return HUGE_VAL;
    return 20.0 * std::log10(255.0 / reading);
}

int nearest_band(double frequency) {
    int best = 0;
    for (int b = 1; b < analyser_bands; ++b)
        if (std::abs(band_centre[b] - frequency) < std::abs(band_centre[best] - frequency)) best = b;
    return best;
}

}  // namespace

int tone_band(std::span<const std::uint8_t, analyser_bands> readings, int firmware) {
    int band = -1;
    double smallest = no_tone_db;
    for (int b = 0; b < analyser_bands; ++b) {
        double a = attenuation_db(readings[b], firmware);
        // The strict comparison gives a tie to the lower band: attenuations 12, 7, 7 pick the
        // second band.
        if (a < smallest) {
            smallest = a;
            band = b;
        }
    }
    return band;
}

double coarse_frequency(std::span<const std::uint8_t, analyser_bands> readings, int firmware) {
    int band = tone_band(readings, firmware);
    return band < 0 ? fallback_frequency : band_centre[band];
}

new_samples describe_new_samples(std::span<const std::int16_t> samples, int s0) {
    new_samples d;
    d.samples = samples;
    // Stays in force when no crossing is found; fit_error then starts its sine at the phase of
    // sample s0.
    d.crossing = -s0;
    if (samples.empty()) return d;
    d.sign = samples[0] <= 0 ? 1 : -1;
    for (std::int16_t v : samples) d.peak = std::max(d.peak, std::abs(int(v)));
    if (samples[0] == 0) return d;
    int last = samples[0];
    for (std::size_t k = 1; k < samples.size(); ++k) {
        // A sample of exactly 0 counts as the crossing too: 5, 3, -2 and 5, 3, 0 both give 2.
        if (samples[k] * last <= 0) {
            d.crossing = static_cast<int>(k);
            break;
        }
        last = samples[k];
    }
    return d;
}

search_range fit_range(double coarse) {
    int b = nearest_band(coarse);
    if (b <= 1) return {band_centre[0], band_centre[1]};
    if (b == analyser_bands - 1) return {band_centre[b - 1], band_centre[b]};
    return {band_centre[b - 1], band_centre[b + 1]};
}

double fit_error(const new_samples& s, double f) {
    // The model's sine by rotation from one sample to the next (one sin and
    // cos per candidate, not per sample), made a whole number by truncation
    // toward zero both ways.
    double step = 2.0 * std::numbers::pi * f / capture_rate;
    // The phase starts crossing steps before zero, so the model passes through 0 at the crossing
    // sample.
    double sin_t = std::sin(-s.crossing * step), cos_t = std::cos(-s.crossing * step);
    double sin_step = std::sin(step), cos_step = std::cos(step);
    double error = 0.0;
    for (std::int16_t sample : s.samples) {
        double d = sample - static_cast<int>(sin_t * s.sign * s.peak);
        error += d * d;
        // Both products need the old sine and cosine, so sin_t is replaced only after cos_t has
        // been computed.
        double next_sin = sin_t * cos_step + cos_t * sin_step;
        cos_t = cos_t * cos_step - sin_t * sin_step;
        sin_t = next_sin;
    }
    return error;
}

double fit_frequency(const new_samples& s, double coarse) {
    search_range r = fit_range(coarse);
    double frequency = coarse;
    // Also a threshold: if no candidate's error is below it, the coarse frequency stands. For 25
    // Hz the range is 25..31, the first candidate would be 35, and only the fine search runs.
    double best = coarse_start_error;
    for (int f = r.low + coarse_step; f < r.high; f += coarse_step) {
        double e = fit_error(s, f);
        if (e < best) {
            best = e;
            frequency = f;
        }
    }
    int centre = static_cast<int>(frequency);
    // The limit is reset to a stricter one, so the coarse winner stays unless a 1 Hz candidate,
    // itself included, comes in under 10000.
    best = fine_start_error;
    for (int f = centre - fine_reach; f <= centre + fine_reach; ++f) {
        double e = fit_error(s, f);
        if (e < best) {
            best = e;
            frequency = f;
        }
    }
    return frequency;
}

bool is_cross_talk(double left, double right) { return std::abs(left - right) >= cross_talk_hz; }

int peak_between(std::span<const std::int16_t> samples, int from, int to) {
    int peak = 0;
    for (int k = std::max(from, 0); k < to && k < static_cast<int>(samples.size()); ++k)
        peak = std::max(peak, std::abs(int(samples[k])));
    return peak;
}

void hold_peak(peak_hold& hold, int new_peak, bool auto_running) {
    // With 10 shown, a peak of 20 sets pending to 21 and leaves 10 on show. The next call finds
    // pending and shown different and accepts whatever peak it brings, so pending only marks the
    // wait.
    if (!auto_running && std::abs(new_peak - hold.shown) >= hold_jump && hold.pending == hold.shown) {
        hold.pending = static_cast<std::int16_t>(new_peak + 1);
        return;
    }
    hold.shown = hold.pending = static_cast<std::int16_t>(new_peak);
}

std::string level_text(int shown_peak) {
    // Keeps zero and negative peaks away from the logarithm. A peak of 127 reads 0.00 and 64 reads
    // -5.95.
    if (shown_peak <= 1) return "-00";
    char text[32];
    std::snprintf(text, sizeof text, "%6.2f", 20.0 * std::log10(shown_peak / double(full_scale)));
    return text;
}

int auto_vertical_zoom(int left_peak) { return std::clamp(left_peak + 2, 5, full_scale); }

int auto_horizontal_zoom(double left_frequency) { return left_frequency > 100.0 ? 20 : 0; }

}  // namespace scope
