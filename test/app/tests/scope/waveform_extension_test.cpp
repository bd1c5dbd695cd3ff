// The in-phase bridge: a new capture that starts elsewhere on the wave is
// joined to the old trace by a stretch of model sine from its last crossing.
#include "app/tests/scope/waveform_extension.h"

#include <cmath>
#include <numbers>

#include "test/app/app_fixture.h"

namespace {

using bridge_test = app_test::main_dialog_fixture;

constexpr double f = 1000.0;
constexpr int peak = 40, packet = 61;

std::int16_t wave(double n, double phase) {
    return static_cast<std::int16_t>(std::lround(peak * std::sin(2.0 * std::numbers::pi * f * n / 44100.0 + phase)));
}

TEST_F(bridge_test, continues_the_old_trace_then_shows_the_new_capture) {
    auto& c = *g_input_calibration;
    for (int n = 0; n < packet; ++n) c.samples[n] = wave(n, 0.0);
    for (int k = 0; k < packet; ++k) c.samples[packet + k] = wave(k, 1.0);  // a capture from another phase
    c.oscope_state[2] = 2 * packet;
    extend_waveform_in_phase(0, {float(f), float(f)}, packet, {peak, peak});
    int bridge = c.oscope_state[2] - 2 * packet;
    ASSERT_GT(bridge, 0);
    for (int k = 0; k < bridge; ++k) EXPECT_NEAR(c.samples[packet + k], wave(packet + k, 0.0), 2) << k;
    for (int k = 0; k < packet; ++k) EXPECT_EQ(c.samples[packet + bridge + k], wave(k, 1.0)) << k;
    // The join meets the new capture's first sample on the way it goes.
    EXPECT_NEAR(c.samples[packet + bridge - 1], c.samples[packet + bridge], 1);
}

TEST_F(bridge_test, leaves_the_capture_alone_without_a_frequency_or_a_crossing) {
    auto& c = *g_input_calibration;
    for (int n = 0; n < 2 * packet; ++n) c.samples[capture_samples + n] = 30;  // never crosses
    c.oscope_state[3] = 2 * packet;
    extend_waveform_in_phase(1, {0.0f, float(f)}, packet, {peak, peak});
    EXPECT_EQ(c.oscope_state[3], 2 * packet);
    extend_waveform_in_phase(2, {float(f), float(f)}, packet, {peak, peak});  // both channels: neither
    EXPECT_EQ(c.oscope_state[3], 2 * packet);
}

}  // namespace
