// The analysis of one oscilloscope capture of the two PEC channels, apart
// from any dialog: the tone's coarse frequency from the analyser's bands, the
// least-squares sine fit over the new samples at 44.1 kHz (a coarse search
// in 10 Hz steps over the neighbouring bands, then 1 Hz steps), the peaks,
// the peak hold that waits one step before showing a jump, the dB read-out
// and which test loop the film carries.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace scope {

constexpr int analyser_bands = 30;
constexpr double capture_rate = 44100.0;
constexpr double fallback_frequency = 1000.0;

// The analyser's band centres, 25 Hz to 20 kHz, in Hz.
extern const std::array<int, analyser_bands> band_centre;

// The band of the tone: the first band with the smallest attenuation below
// 100 dB, or -1. From firmware 2.97 each byte is the band's attenuation in dB;
// before, it is a level (255 = full scale), read as 20 log10(255 / level).
int tone_band(std::span<const std::uint8_t, analyser_bands> readings, int firmware);
// That band's centre, or the fallback frequency when no band qualifies.
double coarse_frequency(std::span<const std::uint8_t, analyser_bands> readings, int firmware);

// What the fit needs of the new samples of one channel.
struct new_samples {
    std::span<const std::int16_t> samples;  // the new samples only
    int sign = 1;       // +1 when the first is 0 or below, -1 when above
    int crossing = 0;   // z: the first zero crossing from the first new sample
    int peak = 0;       // the largest |sample|
};
// s0 is where the new samples start in the channel's array (the model's
// time counts from the array's first sample when no crossing is found).
new_samples describe_new_samples(std::span<const std::int16_t> samples, int s0);

// The fit's search range around a coarse frequency: from the centre of the
// band below to that of the band above; 25..31 Hz for the two lowest bands,
// 16..20 kHz for the top band.
struct search_range {
    int low = 0, high = 0;
};
search_range fit_range(double coarse);

// The squared error of a model sine of frequency f against the samples.
double fit_error(const new_samples& s, double f);
// The coarse search then the fine one: the fitted frequency in Hz.
double fit_frequency(const new_samples& s, double coarse);

// Cross-talk when the two channels' frequencies differ by 100 Hz or more.
bool is_cross_talk(double left, double right);

// The largest |sample| of samples[from..to).
int peak_between(std::span<const std::int16_t> samples, int from, int to);

// One channel's peak hold: a jump of 5 or more waits one step for
// confirmation unless Auto Calibrate runs.
struct peak_hold {
    std::int16_t shown = 0, pending = 0;
};
void hold_peak(peak_hold& hold, int new_peak, bool auto_running);

// "%6.2f" of the level in dB below full scale, or "-00" for a peak of 1 or less.
std::string level_text(int shown_peak);

// The first capture's zoom: the vertical zoom from the left peak (5..127),
// and the horizontal zoom 20 when the left tone is above 100 Hz (0: unchanged).
int auto_vertical_zoom(int left_peak);
int auto_horizontal_zoom(double left_frequency);

}  // namespace scope
