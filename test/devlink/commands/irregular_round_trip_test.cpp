// Each irregular SET and its SENSE through the substitute processor, for the
// models and firmware versions whose layouts differ: what is written comes
// back as the layout and encoding allow. Then what the processor lacks, and
// its restart after a reset frame.
#include <cstdlib>
#include <cstring>

#include "test/devlink/commands/irregular_fixture.h"

namespace {

using irregular_test::irregular_fixture;
using link_test::unlock_frame;

// The model is given twice because the substitute and the library each keep their own. The two
// must agree: the tests pair k7100 with 2, k5400 with 3 and k4200 with 0.
struct processor_case {
    sim::model model;
    std::int16_t link_model;  // what the main program tells the library
    const char* firmware;     // the processor's firmware text
};

// What a preset write carries: first leaves out fallbacks 2 and 3, low-pass and delay, second
// leaves out only fallback 3, and full carries all ten values.
enum class preset_layout { first, second, full };

// Each helper writes values and reads them back through the same open line, so connect must run
// first. The helpers use EXPECT, so one mismatch does not hide the later ones, and SCOPED_TRACE
// names the step that failed.
class irregular_round_trip : public irregular_fixture {
protected:
    // Opens the line, unlocks the processor and reads its system information,
    // which gives the library the processor's firmware.
    void connect(const processor_case& c) {
        // Model and firmware go into the state before the system information is read, since that
        // reply is where the library gets its firmware number.
        proc.state().model = c.model;
        proc.state().firmware = c.firmware;
        open(proc);
        ASSERT_EQ(cmd_process(unlock_frame()), 2);
        // The system information supplies the firmware but not the model, so the model is set by
        // hand, as the main program would.
        g_link_model = c.link_model;
        // Room for five serial digits and for four firmware characters, each with its terminator;
        // a text such as 2.52 just fits.
        char serial[6], firmware[5];
        std::int16_t w[4];
        ASSERT_EQ(call(GET_SYSTEM_INFO, serial, firmware, &w[0], &w[1], &w[2], &w[3]), 2);
    }

    // Works from the library's globals, so it is valid only after connect. Model 2 gives first at
    // 235, second at 250 and full at 285; model 3 gives full even at 220.
    preset_layout layout() const {
        if (g_link_model == 2 && g_link_firmware < 240) return preset_layout::first;
        if (g_link_model == 2 && g_link_firmware < 280) return preset_layout::second;
        return preset_layout::full;
    }

    // All seven values differ, so two fields swapped on the way out or back would show.
    void system_setup() {
        SCOPED_TRACE("system setup");
        const std::int16_t lip[2] = {40, 41};
        EXPECT_EQ(call(SET_SYSTEM_SETUP, lip, 9, 10, 30, 31, 4), 3);
        std::int16_t back[2] = {}, w[5] = {};
        EXPECT_EQ(call(SENSE_SYSTEM_SETUP, back, &w[0], &w[1], &w[2], &w[3], &w[4]), 2);
        EXPECT_EQ(back[0], 40);
        EXPECT_EQ(back[1], 41);
        EXPECT_EQ(std::vector<std::int16_t>(w, w + 5), (std::vector<std::int16_t>{9, 10, 30, 31, 4}));
    }

    // The four words are never set here: they are what the substitute reports from its own state.
    // Only the serial number is expected to change.
    void serial_number() {
        SCOPED_TRACE("serial number");
        EXPECT_EQ(call(SET_SERIAL_NUMBER, "54321"), 3);
        EXPECT_EQ(call(MOVE_SN_TO_ROM), 3);
        char serial[6] = {}, firmware[5] = {};
        std::int16_t w[4] = {};
        EXPECT_EQ(call(GET_SYSTEM_INFO, serial, firmware, &w[0], &w[1], &w[2], &w[3]), 2);
        EXPECT_STREQ(serial, "54321");
        EXPECT_EQ(std::vector<std::int16_t>(w, w + 4), (std::vector<std::int16_t>{1234, 7, 456, 78}));
    }

    // The list is cleared first so that the count read later comes from these two entries alone.
    // Each call takes the whole tables and an index, and handles just that entry.
    void fader_list() {
        SCOPED_TRACE("fader automation");
        char titles[devlink::fader_automation_entries][devlink::fader_title_slot] = {};
        std::int16_t reels[devlink::fader_automation_entries] = {3, 4};
        std::int16_t offsets[devlink::fader_automation_entries] = {-10, 9};
        std::strcpy(titles[0], "FEATURE REEL 1");
        std::strcpy(titles[1], "TRAILER");
        EXPECT_EQ(call(CLEAR_FADER_AUTOMATION), 3);
        for (std::int16_t i = 0; i < 2; ++i) EXPECT_EQ(call(SET_VRAX_FADER_AUTOMATION, &titles[0][0], reels, offsets, i), 3);

        char read[devlink::fader_automation_entries][devlink::fader_title_slot] = {};
        std::int16_t read_reels[devlink::fader_automation_entries] = {}, read_offsets[devlink::fader_automation_entries] = {};
        std::int16_t count = 0;
        for (std::int16_t i = 0; i < 2; ++i)
            EXPECT_EQ(call(SENSE_VRAX_FADER_AUTOMATION, &count, &read[0][0], read_reels, read_offsets, i), 2);
        EXPECT_EQ(count, 2);
        // Compares the whole table, including the bytes after each title and the rows not used.
        // This holds only because both tables start zeroed.
        EXPECT_EQ(std::memcmp(read, titles, sizeof read), 0);
        // Offsets run from -35 to +10 dB.
        offsets[2] = 11;
        EXPECT_EQ(call(SET_VRAX_FADER_AUTOMATION, &titles[0][0], reels, offsets, std::int16_t{2}), -1);
        EXPECT_EQ(read_reels[1], 4);
        EXPECT_EQ(read_offsets[0], -10);
        EXPECT_EQ(read_offsets[1], 9);

        EXPECT_EQ(call(CLEAR_FADER_AUTOMATION), 3);
        // An empty list is still a successful read: the call returns 2 and reports a count of 0.
        EXPECT_EQ(call(SENSE_VRAX_FADER_AUTOMATION, &count, &read[0][0], read_reels, read_offsets, std::int16_t{0}), 2);
        EXPECT_EQ(count, 0);
    }

    // input, fallbacks 1-3, equaliser, surround delay, trim, matrix, low-pass, delay
    using preset_words = std::array<std::int16_t, 10>;

    // Writes preset 1 and reads it back. The name is copied first because the SET call rewrites
    // the caller's buffer, and copying at most 12 characters keeps the last zero as terminator.
    // Fields that the layout does not carry come back as 77, the value filled in before the read.
    preset_words preset_through(const preset_words& v, const char* name_given, std::string& name_read) {
        char name[13] = {};
        std::strncpy(name, name_given, 12);
        EXPECT_EQ(call(SET_PRESET_CONFIGURATION, std::int16_t{1}, name, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                       v[7], v[8], v[9]),
                  3);
        preset_words back;
        back.fill(77);
        char read[13] = {};
        EXPECT_EQ(call(SENSE_PRESET_CONFIGURATION, std::int16_t{1}, read, &back[0], &back[1], &back[2], &back[3],
                       &back[4], &back[5], &back[6], &back[7], &back[8], &back[9]),
                  2);
        name_read = read;
        return back;
    }

    void preset_configuration() {
        SCOPED_TRACE("preset configuration");
        std::string name;
        preset_words back = preset_through({4, 2, 3, 5, 0, 1, -3, 12, 2, 25}, " LOBBY ", name);
        // The blanks given are trimmed and the name is centred in 12 places: LOBBY leaves 7
        // blanks, 3 before and 4 after.
        EXPECT_EQ(name, "   LOBBY    ");
        switch (layout()) {
        case preset_layout::first: EXPECT_EQ(back, (preset_words{4, 2, 77, 77, 0, 1, -3, 12, 77, 77})); break;
        case preset_layout::second: EXPECT_EQ(back, (preset_words{4, 2, 3, 77, 0, 1, -3, 12, 2, 25})); break;
        case preset_layout::full: EXPECT_EQ(back, (preset_words{4, 2, 3, 5, 0, 1, -3, 12, 2, 25})); break;
        }
        // No fallback: the first layout knows only 0 for it.
        back = preset_through({11, 8, 8, 8, 1, 1, 0, 0, 6, 0}, "VRAX", name);
        EXPECT_EQ(back[1], layout() == preset_layout::first ? 0 : 8);
        // Input 11 travels as 'A' from 2.97 and as ';' before it, yet must read back as 11 in
        // both.
        EXPECT_EQ(back[0], 11);
        // The model switch's VRAX template: low-pass index 7, one past the
        // frequency table, is kept and read back.
        back = preset_through({0, 1, 8, 8, 1, 0, 0, 0, 7, 0}, "VRAX", name);
        EXPECT_EQ(back[8], layout() == preset_layout::first ? 77 : 7);
    }

    // The gains are multiples of ten because the word counts steps of 5 or of 2 up from -100,
    // depending on model and firmware. For -20 the distance is 80, exactly 16 coarse or 40 fine
    // steps. A gain of -15 would come back as -14 or -16.
    void channel_gain() {
        SCOPED_TRACE("channel gain");
        for (std::int16_t gain : {-20, 60, -100}) {
            EXPECT_EQ(call(SET_CHANNEL_GAIN, std::int16_t{3}, gain), 3);
            std::int16_t back = 1;
            EXPECT_EQ(call(SENSE_CHANNEL_GAIN, std::int16_t{3}, &back), 2);
            EXPECT_EQ(back, gain);
        }
    }

    void channel_filters() {
        SCOPED_TRACE("channel filters");
        std::int16_t hpf = 0, lpf = 0;
        EXPECT_EQ(call(SET_CHANNEL_FILTERS, std::int16_t{5}, std::int16_t{1}, std::int16_t{4}), 3);
        EXPECT_EQ(call(SENSE_CHANNEL_FILTERS, std::int16_t{5}, &hpf, &lpf), 2);
        EXPECT_EQ(hpf, 1);  // the subwoofer has no high-pass filter
        EXPECT_EQ(lpf, 4);
        // From 2.30 the ZVR-K7100 keeps no filters for the other channels.
        if (g_link_model == 2 && g_link_firmware >= 230) return;
        EXPECT_EQ(call(SET_CHANNEL_FILTERS, std::int16_t{1}, std::int16_t{3}, std::int16_t{5}), 3);
        EXPECT_EQ(call(SENSE_CHANNEL_FILTERS, std::int16_t{1}, &hpf, &lpf), 2);
        EXPECT_EQ(hpf, 3);
        EXPECT_EQ(lpf, 5);
    }

    // With 0 as third argument the gain is checked, with 1 the f, g and q values. The gains all
    // differ and none is 0, so a value left from the previous pass cannot match.
    void equaliser() {
        SCOPED_TRACE("equaliser gains");
        std::int16_t gain = 0, f = 0, g = 0, q = 0;
        for (auto [band, value] : {std::pair<std::int16_t, std::int16_t>{10, -45}, {27, 95}, {0, -100}}) {
            EXPECT_EQ(call(SET_GEQ_GAIN, std::int16_t{0}, band, std::int16_t{0}, value, 0, 0, 0), 3);
            EXPECT_EQ(call(SENSE_GEQ_GAIN, std::int16_t{0}, band, std::int16_t{0}, &gain, &f, &g, &q), 2);
            EXPECT_EQ(gain, value);
        }
        EXPECT_EQ(call(SET_GEQ_GAIN, std::int16_t{5}, std::int16_t{3}, std::int16_t{1}, std::int16_t{0},
                       std::int16_t{11}, std::int16_t{35}, std::int16_t{2}),
                  3);
        EXPECT_EQ(call(SENSE_GEQ_GAIN, std::int16_t{5}, std::int16_t{3}, std::int16_t{1}, &gain, &f, &g, &q), 2);
        EXPECT_EQ(f, 11);
        EXPECT_EQ(g, 35);
        EXPECT_EQ(q, 2);
    }

    void link_frames() {
        SCOPED_TRACE("link frames");
        std::int16_t state = 0;
        EXPECT_EQ(call(SENSE_RS_232C_ACTIVE, &state), 2);
        EXPECT_EQ(state, 1);
        // The length counts the whole frame: start byte, two length digits, four characters of
        // command and channel, and two check digits make 9.
        const std::string frame = link_test::with_check("\x02" "09" "A00" "3");
        char reply[256] = {};
        EXPECT_EQ(call(SEND_ZVR_MESSAGE, std::int16_t{0}, 0, frame.c_str(), static_cast<std::int16_t>(frame.size()),
                       reply),
                  3);
        // The command follows the start byte and length digits in the frame sent, and the reply is
        // compared from that same offset, 3.
        EXPECT_EQ(std::string(reply + 3, 4), "A003");
        EXPECT_EQ(call(STOP_COMM), 3);
    }

    sim::loopback_processor proc;
};

// The versions lie on both sides of each change: 220 and 235 share the first layout but differ in
// gain and filter encoding, 250 has the second layout, and 285 and 297 share the full one but
// differ in input characters.
TEST_F(irregular_round_trip, EveryPairInEachLayout) {
    const processor_case cases[] = {
        {sim::model::k7100, 2, "220"}, {sim::model::k7100, 2, "235"}, {sim::model::k7100, 2, "250"},
        {sim::model::k7100, 2, "285"}, {sim::model::k7100, 2, "297"}, {sim::model::k5400, 3, "220"},
        {sim::model::k5400, 3, "297"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model == sim::model::k7100 ? "ZVR-K7100 at " : "ZVR-K5400 at ") + c.firmware);
        // The reset must come before connect, which puts the model and firmware into this state;
        // afterwards it would wipe them.
        proc.state() = sim::processor_state{};
        connect(c);
        // atoi suffices because these texts are digits only; it would read 2.52 as 2, so that form
        // has its own test.
        EXPECT_EQ(g_link_firmware, std::atoi(c.firmware));
        system_setup();
        serial_number();
        fader_list();
        preset_configuration();
        channel_gain();
        channel_filters();
        equaliser();
        link_frames();
        // The next pass opens the line again through connect, so the port and the loopback are
        // released here.
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }
}

// The point must drop out of the number: 2.52 becomes 252, which selects the second layout for
// this model.
TEST_F(irregular_round_trip, FirmwareWrittenWithItsPoint) {
    connect({sim::model::k7100, 2, "2.52"});
    EXPECT_EQ(g_link_firmware, 252);
    system_setup();
    preset_configuration();
}

TEST_F(irregular_round_trip, WhatTheModelLacks) {
    // The ZVR-K4200 has no system setup: not available, after three sends.
    connect({sim::model::k4200, 0, "297"});
    std::int16_t lip[2] = {}, w[5] = {};
    EXPECT_EQ(call(SENSE_SYSTEM_SETUP, lip, &w[0], &w[1], &w[2], &w[3], &w[4]), 7);
    // The buffers started at 0, so 32 and 1 show that the call fills its outputs even when it
    // returns 7.
    EXPECT_EQ(lip[0], 32);
    EXPECT_EQ(w[4], 1);
    EXPECT_EQ(call(SET_SYSTEM_SETUP, lip, 8, 8, 35, 35, 3), 7);
    win::close_comm(port);
    port = -1;
    win::comm::detach_loopback("COM1");

    // The ZVR-K5400 has two presets.
    proc.state() = sim::processor_state{};
    connect({sim::model::k5400, 3, "297"});
    char name[13] = "THIRD";
    // Presets count from 0, so 2 is the third. The result is -1, unlike the 7 for a command the
    // model does not have.
    EXPECT_EQ(call(SET_PRESET_CONFIGURATION, std::int16_t{2}, name, 0, 8, 8, 8, 1, 1, 0, 0, 6, 0), -1);
    std::int16_t v[10] = {};
    EXPECT_EQ(call(SENSE_PRESET_CONFIGURATION, std::int16_t{2}, name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                   &v[6], &v[7], &v[8], &v[9]),
              -1);
    // ... and two parametric bands on the subwoofer.
    EXPECT_EQ(call(SET_GEQ_GAIN, 5, 0, 2, 0, 1, 0, 0), -1);
}

TEST_F(irregular_round_trip, ResetRestartsTheProcessorLocked) {
    connect({sim::model::k7100, 2, "297"});
    EXPECT_EQ(call(SET_RESET_CODE, 1000, std::int16_t{1}, "12345"), 3);
    // The length 0C is 12: start byte, two length digits, the command, the 1 passed as second
    // argument, five serial digits and two check digits.
    EXPECT_EQ(link_test::text_of(proc.frames_received().back()), link_test::with_check("\x13" "0C" "a" "1" "12345"));
    EXPECT_FALSE(proc.state().unlocked);
    EXPECT_TRUE(proc.state().irregular.restarting(win::clock::now()));
    // The test moves its own clock instead of waiting. After exactly restart_ms the restart counts
    // as over.
    win::clock::advance(proc.state().irregular.restart_ms);
    EXPECT_FALSE(proc.state().irregular.restarting(win::clock::now()));
    // Locked again: refused until the unlock frame comes.
    std::int16_t gain = 5;
    EXPECT_EQ(call(SENSE_CHANNEL_GAIN, std::int16_t{3}, &gain), -1);
    // The line stays open across the restart, so the unlock frame alone is enough for the same
    // read to succeed.
    ASSERT_EQ(cmd_process(unlock_frame()), 2);
    EXPECT_EQ(call(SENSE_CHANNEL_GAIN, std::int16_t{3}, &gain), 2);
}

TEST_F(irregular_round_trip, ResetWithAnotherSerialNumberIsRefused) {
    connect({sim::model::k7100, 2, "297"});
    EXPECT_EQ(call(SET_RESET_CODE, 1000, std::int16_t{0}, "99999"), -1);
    // The processor staying unlocked shows that no restart took place, since an accepted reset
    // locks it.
    EXPECT_TRUE(proc.state().unlocked);
}

}  // namespace
