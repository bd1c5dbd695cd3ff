// The training simulator's exports, which need no port: the waveform shapes,
// the frequency fit, the reset by setting 0, the seeded spikes, the bounds of
// the caller's capture, and the simulated nominal levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "devlink/devlink.h"
#include "platform/kernel/random.h"

namespace {

constexpr int capture_length = 2000;

// The caller's capture, as the PEC dialogs keep it.
struct capture {
    std::int16_t status = 0;
    std::int16_t index[2] = {0, 0};
    std::vector<std::int16_t> times = std::vector<std::int16_t>(2 * capture_length, 0);
    std::vector<std::int16_t> amplitudes = std::vector<std::int16_t>(2 * capture_length, 0);
    std::int16_t levels[2] = {0, 0};
    float frequencies[2] = {0.0f, 0.0f};

    std::int16_t simulate(std::int16_t type, std::int16_t setting) {
        return SENSE_SIMULATED_SIGNAL_DATA(type, 0, setting, &status, index, times.data(), amplitudes.data(), levels,
                                           frequencies);
    }
    // Channel ch's samples of the last call that stored 61 pairs.
    std::vector<int> last_block(int ch) const {
        int end = index[ch];
        const std::int16_t* a = amplitudes.data() + ch * capture_length;
        return std::vector<int>(a + end - 61, a + end);
    }
    int peak(int ch) const {
        int p = 0;
        for (int v : last_block(ch)) p = std::max(p, std::abs(v));
        return p;
    }
};

TEST(instrument_simulator, SineOfEachChannelsLevelAndItsFit) {
    struct {
        const char* name;
        std::int16_t setting;  // of the call after the reset
        std::int16_t levels[2];
        int gains[2];  // (level + 3) / 5 + 13 on channel 0, (level + 7) / 5 + 13 on channel 1; -1 at setting 7
    } const cases[] = {
        {"levels 0", 0, {0, 0}, {13, 14}},
        {"levels 50 and -50", 0, {50, -50}, {23, 5}},
        {"setting 7", 7, {50, 50}, {9, 10}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        capture c;
        c.levels[0] = k.levels[0];
        c.levels[1] = k.levels[1];
        ASSERT_EQ(c.simulate(0, 0), 3);
        if (k.setting != 0) {
            ASSERT_EQ(c.simulate(0, k.setting), 3);
        }
        EXPECT_EQ(c.status, 17);
        // 880 Hz at 44.1 kHz: a period of about 50 samples, so 61 come within
        // truncation of the peak.
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_LE(c.peak(ch), k.gains[ch]);
            EXPECT_GE(c.peak(ch), k.gains[ch] - 1);
        }
        EXPECT_EQ(c.frequencies[0], 880.0f);
        EXPECT_EQ(c.frequencies[1], 880.0f);
    }
}

TEST(instrument_simulator, EachCallAddsOneBlockWithRisingTimeSteps) {
    capture c;
    ASSERT_EQ(c.simulate(0, 0), 3);
    ASSERT_EQ(c.simulate(0, 1), 3);
    EXPECT_EQ(c.index[0], 122);
    EXPECT_EQ(c.index[1], 122);
    // The time step is the low 8 bits of the accumulator in units of 1e-5.
    EXPECT_EQ(c.times[0], 1);
    EXPECT_EQ(c.times[capture_length], 1);
    for (int i = 1; i < 122; ++i) {
        int step = c.times[i] - c.times[i - 1];
        EXPECT_TRUE(step == 1 || step == 0 || step == 2) << i;
    }
    EXPECT_NEAR(c.times[121], 122, 1);
}

TEST(instrument_simulator, SettingZeroStartsTheSignalAgain) {
    capture a;
    a.simulate(0, 0);
    std::vector<int> first = a.last_block(0);
    a.simulate(0, 1);
    EXPECT_NE(a.last_block(0), first);  // the tone goes on
    a.simulate(0, 0);
    EXPECT_EQ(a.last_block(0), first);
}

TEST(instrument_simulator, SquareWaveIsFullAmplitudeOrZero) {
    capture c;
    c.simulate(1, 0);
    for (int ch = 0; ch < 2; ++ch)
        for (int v : c.last_block(ch)) EXPECT_TRUE(v == 11 || v == -11 || v == 0) << v;
    EXPECT_EQ(c.frequencies[1], 880.0f);
}

// Spikes on channel 1 come from the seeded generator: the same seed gives the
// same capture, and channel 0 stays a clean sine.
TEST(instrument_simulator, SpikesFollowTheSeed) {
    auto run = [](unsigned seed) {
        win::srand(seed);
        capture c;
        for (std::int16_t packet = 0; packet < 17; ++packet) c.simulate(2, packet);
        return c;
    };
    capture a = run(7);
    capture b = run(7);
    EXPECT_EQ(a.amplitudes, b.amplitudes);
    EXPECT_EQ(a.index[1], 17 * 61);
    int spikes = 0;
    for (int i = 0; i < a.index[1]; ++i) {
        int v0 = a.amplitudes[i];
        int v1 = a.amplitudes[capture_length + i];
        EXPECT_LE(std::abs(v0), 11);
        EXPECT_LE(std::abs(v1), 11);
        if (v1 != v0) ++spikes;
    }
    // One sample in 20 on average, some of which multiply by 11 anyway.
    EXPECT_GT(spikes, 10);
    EXPECT_LT(spikes, 100);
    EXPECT_EQ(a.frequencies[0], 880.0f);
}

// Bursts alternate: one channel plays at a time, and each burst is six
// half-cycles long, the next channel taking over where the last stopped.
TEST(instrument_simulator, BurstsAlternateBetweenTheChannels) {
    win::srand(3);
    capture c;
    for (std::int16_t packet = 0; packet < 20; ++packet) ASSERT_EQ(c.simulate(3, packet), 3);
    int playing[2] = {0, 0};
    int switches = 0;
    int last = -1;
    for (int i = 0; i < c.index[0]; ++i) {
        bool on0 = c.amplitudes[i] != 0;
        bool on1 = c.amplitudes[capture_length + i] != 0;
        EXPECT_FALSE(on0 && on1) << i;
        if (on0) ++playing[0];
        if (on1) ++playing[1];
        int who = on0 ? 0 : on1 ? 1 : last;
        if (who != last && last != -1) ++switches;
        last = who;
    }
    EXPECT_GT(playing[0], 100);
    EXPECT_GT(playing[1], 100);
    EXPECT_GT(switches, 5);
}

TEST(instrument_simulator, FitOfSilenceIsTenHertz) {
    // Bursts start on channel 0; after its turn a block of channel 0 is all silence.
    win::srand(3);
    capture c;
    c.simulate(3, 0);
    bool found = false;
    for (std::int16_t packet = 1; packet < 40 && !found; ++packet) {
        c.index[0] = c.index[1] = 0;
        c.simulate(3, packet);
        if (c.peak(0) == 0) {
            found = true;
            EXPECT_EQ(c.frequencies[0], 10.0f);
        }
    }
    EXPECT_TRUE(found);
}

TEST(instrument_simulator, FullCaptureKeepsItsSamples) {
    capture c;
    c.index[0] = 1990;
    c.index[1] = capture_length;
    c.simulate(0, 0);
    EXPECT_EQ(c.index[0], capture_length);
    EXPECT_EQ(c.index[1], capture_length);
    EXPECT_EQ(c.amplitudes[capture_length + 1999], 0);
    EXPECT_EQ(c.times[1989], 0);
    EXPECT_EQ(c.times[1990], 1);
    EXPECT_EQ(c.status, 17);
}

TEST(instrument_simulator, NominalLevels) {
    struct {
        std::int16_t input, setting, level;
    } const cases[] = {
        {2, 20, -173}, {3, 10, -193}, {2, 25, -163},
        {5, -40, -173}, {6, -41, -183}, {5, -30, -73},
        {5, 32767, 32767},  // far beyond 16 bits: kept at the end of the range
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "input " << k.input << " setting " << k.setting);
        std::int16_t level = 0;
        EXPECT_EQ(SENSE_SIMULATED_NOMINAL_INPUT_LEVEL(k.input, 0, k.setting, &level), 3);
        EXPECT_EQ(level, k.level);
    }
}

TEST(instrument_simulator, NominalLevelOfOtherInputsIsSeededRandom) {
    win::srand(11);
    int r = win::rand();
    win::srand(11);
    std::int16_t level = 0;
    EXPECT_EQ(SENSE_SIMULATED_NOMINAL_INPUT_LEVEL(0, 1, 0, &level), 3);
    EXPECT_EQ(level, r * 640 / 32768 - 400);
    for (int i = 0; i < 200; ++i) {
        SENSE_SIMULATED_NOMINAL_INPUT_LEVEL(7, 0, 0, &level);
        EXPECT_GE(level, -400);
        EXPECT_LT(level, 240);
    }
}

}  // namespace
