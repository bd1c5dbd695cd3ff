// The analysis of one capture: the sine fit on a 61-sample window, its
// search ranges, the analyser's tone band, loop detection, the peak hold and
// the dB read-outs.
#include "app/tests/scope/capture_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int window = 61;

std::vector<std::int16_t> tone(double f, int peak, double phase = 0.0, int count = window) {
    std::vector<std::int16_t> s(count);
    for (int n = 0; n < count; ++n)
        s[n] = static_cast<std::int16_t>(std::lround(peak * std::sin(2.0 * std::numbers::pi * f * n / 44100.0 + phase)));
    return s;
}

double fitted(const std::vector<std::int16_t>& s, double coarse) {
    return scope::fit_frequency(scope::describe_new_samples(s, 0), coarse);
}

// A tone rising from a zero at the window's first sample, at each band centre
// from 200 Hz up and 5% to either side of it, started from its band.
TEST(sine_fit, finds_a_known_tone_within_two_percent_from_200_hz_up) {
    for (int b = 9; b < scope::analyser_bands - 1; ++b) {
        double centre = scope::band_centre[b];
        for (double f : {centre, centre * 1.05, centre * 0.95}) {
            double result = fitted(tone(f, 100), centre);
            EXPECT_NEAR(result, f, 0.02 * f) << "band " << centre << " tone " << f;
        }
    }
}

TEST(sine_fit, describes_sign_crossing_and_peak_of_the_new_samples) {
    std::vector<std::int16_t> s = {5, 9, 3, -2, -8, 4};
    scope::new_samples d = scope::describe_new_samples(s, 100);
    EXPECT_EQ(d.sign, -1);
    EXPECT_EQ(d.crossing, 3);
    EXPECT_EQ(d.peak, 9);
    std::vector<std::int16_t> starts_at_zero = {0, 5, 9};
    EXPECT_EQ(scope::describe_new_samples(starts_at_zero, 100).crossing, -100);
    std::vector<std::int16_t> no_crossing = {-3, -5, -9};
    d = scope::describe_new_samples(no_crossing, 40);
    EXPECT_EQ(d.sign, 1);
    EXPECT_EQ(d.crossing, -40);
}

TEST(sine_fit, search_ranges_at_the_ends_and_the_fallback) {
    struct row {
        double coarse;
        int low, high;
    } rows[] = {{1000, 800, 1250}, {25, 25, 31}, {31, 25, 31}, {20000, 16000, 20000}, {200, 160, 250}};
    for (const row& r : rows) {
        scope::search_range range = scope::fit_range(r.coarse);
        EXPECT_EQ(range.low, r.low) << r.coarse;
        EXPECT_EQ(range.high, r.high) << r.coarse;
    }
}

TEST(sine_fit, the_lowest_bands_have_no_coarse_candidate) {
    // 25..31 Hz leaves no 10 Hz step, so only the fine search moves the result.
    for (double coarse : {25.0, 31.0}) {
        double result = fitted(tone(coarse, 100), coarse);
        EXPECT_LE(std::abs(result - coarse), 9.0) << coarse;
    }
}

TEST(sine_fit, the_fallback_band_finds_a_1000_hz_tone) {
    std::array<std::uint8_t, scope::analyser_bands> silent;
    silent.fill(120);  // no band below 100 dB
    double coarse = scope::coarse_frequency(silent, 297);
    EXPECT_EQ(coarse, 1000.0);
    EXPECT_NEAR(fitted(tone(1100, 100), coarse), 1100, 22);
}

TEST(analyser_band, the_tone_is_the_smallest_attenuation_or_the_highest_level) {
    std::array<std::uint8_t, scope::analyser_bands> bands;
    bands.fill(60);
    bands[12] = 10;
    bands[20] = 10;  // a tie: the first band wins
    EXPECT_EQ(scope::tone_band(bands, 297), 12);
    EXPECT_EQ(scope::coarse_frequency(bands, 297), 400.0);
    std::array<std::uint8_t, scope::analyser_bands> levels{};
    levels[16] = 200;  // firmware before 2.97 reports levels: loud is high
    levels[3] = 20;
    EXPECT_EQ(scope::tone_band(levels, 296), 16);
    levels.fill(0);
    EXPECT_EQ(scope::coarse_frequency(levels, 296), 1000.0);
}

TEST(test_loop, cross_talk_when_the_channels_differ_by_100_hz) {
    EXPECT_FALSE(scope::is_cross_talk(1000, 1000));
    EXPECT_TRUE(scope::is_cross_talk(1000, 40));
    EXPECT_TRUE(scope::is_cross_talk(1000, 900));
    EXPECT_FALSE(scope::is_cross_talk(1000, 901));
}

TEST(peak_hold, a_jump_waits_one_step_unless_auto_runs) {
    scope::peak_hold h{40, 40};
    scope::hold_peak(h, 80, false);
    EXPECT_EQ(h.shown, 40);
    scope::hold_peak(h, 41, false);
    EXPECT_EQ(h.shown, 41);  // the jump was not confirmed
    scope::hold_peak(h, 80, false);
    scope::hold_peak(h, 80, false);
    EXPECT_EQ(h.shown, 80);  // held for two steps: shown on the second
    scope::hold_peak(h, 20, true);
    EXPECT_EQ(h.shown, 20);  // Auto Calibrate shows every peak at once
}

TEST(read_outs, level_in_db_and_peaks) {
    EXPECT_EQ(scope::level_text(13), "-19.80");
    EXPECT_EQ(scope::level_text(127), "  0.00");
    EXPECT_EQ(scope::level_text(1), "-00");
    EXPECT_EQ(scope::level_text(0), "-00");
    std::vector<std::int16_t> s = {3, -90, 7, 12, -5};
    EXPECT_EQ(scope::peak_between(s, 2, 5), 12);
    EXPECT_EQ(scope::peak_between(s, 0, 5), 90);
    EXPECT_EQ(scope::auto_vertical_zoom(40), 42);
    EXPECT_EQ(scope::auto_vertical_zoom(0), 5);
    EXPECT_EQ(scope::auto_vertical_zoom(127), 127);
    EXPECT_EQ(scope::auto_horizontal_zoom(440), 20);
    EXPECT_EQ(scope::auto_horizontal_zoom(100), 0);
}

}  // namespace
