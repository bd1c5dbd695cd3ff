// The regular device commands against the substitute processor on the
// loopback line: what a fresh processor reports, that a SENSE returns what
// its SET wrote, and what the processor refuses by model and firmware.
#include <functional>
#include <sstream>

#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;
using link_test::unlock_frame;

// The port is copied into a context, so one made before the port was opened again is stale. status
// and lost are addresses of the fixture's own variables. run() therefore builds a new context for
// each call.
struct context {
    std::int16_t port;
    const port_settings_record* settings;
    std::int16_t* status;
    std::int16_t* lost;
};
// The last six arguments of the exports called here. The macro reads a variable named c, so the
// lambdas name their parameter c, and a test that calls an export directly declares a context c
// first.
#define LINK c.port, c.settings, 0, 1601, c.status, c.lost

// A result and the values a call gave, as "2 180 -5".
template <typename... Values>
std::string shown(int result, const Values&... values) {
    // The values come in by reference, and this matters: in shown(SENSE_MASTER_GAIN(&g, LINK), g)
    // the order of the two arguments is not fixed, but g is only read here, after the call has
    // filled it. Taken by value, g could still be the -1 it started with. Each value gets a blank
    // before it, so an empty text leaves its blank and shown(3, "") is "3 ".
    std::ostringstream s;
    s << result;
    ((s << ' ' << values), ...);
    return s.str();
}

// The indexes of the words that are set.
std::string set_words(const std::int16_t* words, int count) {
    // A nonzero word counts as set, also a -1 that the caller put there and the command did not
    // overwrite. Words 0, 5 and 23 give "0 5 23"; none gives an empty text.
    std::string s;
    for (int i = 0; i < count; ++i)
        if (words[i]) s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
}

using command = std::function<std::string(const context&)>;

// The defaults are what {} stands for in the tables, a k7100 with firmware 2.97. A case that names
// only the model keeps the 2.97.
struct processor_settings {
    sim::model model = sim::model::k7100;
    const char* firmware = "2.97";
};

class regular_processor : public link_fixture {
protected:
    // saved_firmware was read when the fixture was built, before connect() could change the
    // global, so tests that run later find the number as it was.
    ~regular_processor() override { g_link_firmware = saved_firmware; }

    // A processor of that model and firmware, connected and unlocked, with
    // the library set to the same.
    void connect(const processor_settings& p) {
        // The state is set before open(), so the processor has its model and firmware from the
        // first byte on. Only these two members are touched, which lets ErrorDataReportsTheFilm
        // fill in other state before it connects.
        proc.state().model = p.model;
        proc.state().firmware = p.firmware;
        // The library knows the models by number: 3 for k5400, 2 for k7100, 1 for any other.
        // Processor and library must agree, since the library itself chooses by model and
        // firmware, for instance whether a channel delay goes by channel or by preset.
        CHANGE_HARDWARE_FLAG(p.model == sim::model::k5400 ? 3 : p.model == sim::model::k7100 ? 2 : 1);
        // The text becomes hundredths, "2.97" giving 297. The 0.5 rounds to the nearest: 2.30 *
        // 100 comes out just under 230 in binary floating point, and the cast alone would cut it
        // to 229.
        g_link_firmware = static_cast<std::int16_t>(std::stod(p.firmware) * 100 + 0.5);
        open(proc);
        // A failed ASSERT_EQ returns from connect() alone, which is also why connect() has to
        // return void; the test that called it goes on to its next line.
        ASSERT_EQ(cmd_process(unlock_frame()), 2);
    }

    std::string run(const command& c) { return c({port, &settings, &link_status, &link_lost}); }

    sim::loopback_processor proc;
    std::int16_t saved_firmware = g_link_firmware;
};

// One command pair: the sense runs, then the set, then the same sense again. The expected texts
// are in the form shown() gives, the call's result first, so "2 180" is result 2 and the value
// 180.
struct round_trip {
    const char* name;
    command sense;
    std::string fresh;  // what a fresh processor reports
    command set;        // gives its result
    // Differs from fresh in each case, so a SET that changed nothing would not pass.
    std::string after;  // what the sense then reports
    // Left out, it is the default processor; a case names one only where the answer depends on the
    // firmware.
    processor_settings processor = {};
};

// The commands capture nothing, so one table serves any port. Most of them start their variables
// at -1 or "?", so a value that the SENSE did not write shows up in the text.
const std::vector<round_trip>& round_trips() {
    // Two cases share SENSE_CHANNEL_DELAY and differ in firmware. With 2.97 the delay is set for
    // channel 7, preset 3 and read for channel 6, preset 3: 25 comes back, as only the preset
    // counts. With 2.30 it is set for channel 6, preset 3 and read for channel 6, preset 0: 25
    // again, as only the channel counts.
    static const std::vector<round_trip> cases = {
        {"master gain",
         [](const context& c) { std::int16_t g = -1; return shown(SENSE_MASTER_GAIN(&g, LINK), g); }, "2 201",
         [](const context& c) { return shown(SET_MASTER_GAIN(180, LINK)); }, "2 180"},
        {"master lip sync",
         [](const context& c) {
             std::int16_t lip[2] = {-1, -1};
             return shown(SENSE_MASTER_LIP(lip, LINK), lip[0], lip[1]);
         },
         "2 0 0",
         [](const context& c) {
             // One value of each sign. On the wire each goes out as value + 99 in two hex digits,
             // so -5 travels as 94 (5E) and 12 as 111 (6F).
             std::int16_t lip[2] = {-5, 12};
             return shown(SET_MASTER_LIP(lip, LINK));
         },
         "2 -5 12"},
        {"master mute",
         [](const context& c) { std::int16_t m = -1; return shown(SENSE_MASTER_MUTE(&m, LINK), m); }, "2 0",
         [](const context& c) { return shown(SET_MASTER_MUTE(1, LINK)); }, "2 1"},
        {"headphone position",
         [](const context& c) { std::int16_t p = -1; return shown(SENSE_HEADPHONE_POSITION(&p, LINK), p); }, "2 0",
         [](const context& c) { return shown(SET_HEADPHONE_POSITION(5, LINK)); }, "2 5"},
        {"test mode", [](const context& c) { std::int16_t m = -1; return shown(SENSE_TEST_MODE(&m, LINK), m); },
         "3 1", [](const context& c) { return shown(SET_TEST_MODE(0, LINK)); }, "3 0"},
        {"output level",
         [](const context& c) { std::int16_t l = -1; return shown(SENSE_MASTER_OUTPUT_LEVEL(&l, LINK), l); }, "2 0",
         [](const context& c) { return shown(SET_MASTER_OUTPUT_LEVEL(2, LINK)); }, "2 2"},
        {"slit-loss equaliser",
         [](const context& c) { std::int16_t v = -1; return shown(SENSE_SLIT_LOSS_EQ(1, 1, &v, LINK), v); }, "3 40",
         [](const context& c) { return shown(SET_SLIT_LOSS_EQ(1, 1, 52, LINK)); }, "3 52"},
        {"microphone input",
         [](const context& c) {
             std::int16_t mode = -1, phantom = -1;
             return shown(SENSE_MICROPHONE_INPUT(1, &mode, &phantom, LINK), mode, phantom);
         },
         "3 0 0", [](const context& c) { return shown(SET_MICROPHONE_INPUT(1, 12, 1, LINK)); }, "3 12 1"},
        {"PEC input", [](const context& c) { std::int16_t i = -1; return shown(SENSE_PEC_INPUT(&i, LINK), i); },
         "3 0", [](const context& c) { return shown(SET_PEC_INPUT(1, LINK)); }, "3 1"},
        // The processor reports the projector it was given; the library turns it
        // into the calibration kind (projector + 2).
        {"A-chain self-test",
         [](const context& c) {
             // The SET writes projector 1 and code 4, and the sense gives 1 + 2 = 3 and the code
             // as it was. A fresh projector 0 reads as 2 by the same sum.
             std::int16_t test = -1, code = -1;
             return shown(SENSE_ACHAIN_CURRENT_SELF_TEST(&test, &code, LINK), test, code);
         },
         "3 2 0", [](const context& c) { return shown(SET_ACHAIN_CURRENT_SELF_TEST(1, 4, 0, LINK)); }, "3 3 4"},
        {"subwoofer offset",
         [](const context& c) { std::int16_t o = -1; return shown(SENSE_VRAX_SUB_WOOFER_OFFSET(&o, LINK), o); },
         "3 10", [](const context& c) { return shown(SET_VRAX_SUB_WOOFER_OFFSET(7, LINK)); }, "3 7"},
        {"channel mute",
         [](const context& c) { std::int16_t m = -1; return shown(SENSE_CHANNEL_MUTE(6, &m, LINK), m); }, "2 0",
         [](const context& c) { return shown(SET_CHANNEL_MUTE(6, 1, LINK)); }, "2 1"},
        {"channel delay by preset",
         [](const context& c) { std::int16_t d = -1; return shown(SENSE_CHANNEL_DELAY(6, 3, &d, LINK), d); }, "2 0",
         [](const context& c) { return shown(SET_CHANNEL_DELAY(7, 3, 25, LINK)); }, "2 25"},
        {"channel delay by channel",
         [](const context& c) { std::int16_t d = -1; return shown(SENSE_CHANNEL_DELAY(6, 0, &d, LINK), d); }, "2 0",
         [](const context& c) { return shown(SET_CHANNEL_DELAY(6, 3, 25, LINK)); }, "2 25",
         {sim::model::k7100, "2.30"}},
        {"graphic equaliser switch",
         [](const context& c) { std::int16_t s = -1; return shown(SENSE_GEQ_SWITCH(4, &s, LINK), s); }, "2 1",
         [](const context& c) { return shown(SET_GEQ_SWITCH(4, 0, LINK)); }, "2 0"},
        {"monitor control",
         [](const context& c) {
             std::int16_t a = -1, b = -1;
             return shown(SENSE_MONITOR_CONTROL(&a, &b, LINK), a, b);
         },
         "2 0 0", [](const context& c) { return shown(SET_MONITOR_CONTROL(3, 10, LINK)); }, "2 3 10"},
        {"headphone monitor routes",
         [](const context& c) {
             std::int16_t r[24];
             // Filled with -1 rather than 0, so a route word that the command leaves alone would
             // be listed as set and spoil the empty list expected of a fresh processor.
             std::fill(std::begin(r), std::end(r), -1);
             // The result is kept in a variable first because set_words() reads r while the
             // arguments of shown() are worked out. With the call among those arguments too, the
             // words could be read before the command wrote them.
             std::int16_t result = SENSE_HEADPHONE_MONITOR_CONFIGURATION(r, LINK);
             return shown(result, set_words(r, 24));
         },
         "3 ",
         [](const context& c) {
             std::int16_t r[24] = {};
             // Word n is bit n of a 24-bit number sent as six hex digits, so 0 and 23 are its two
             // ends. These three words make 800021.
             r[0] = r[5] = r[23] = 1;
             return shown(SET_HEADPHONE_MONITOR_CONFIGURATION(r, LINK));
         },
         "3 0 5 23"},
        {"oscillator",
         [](const context& c) {
             // Of the nine routing words an answer sets one. Fresh is signal 0, level 2, route 8.
             // SET_OSCILLATOR_CONTROL takes the route first, so its (3, 2, 0) reads back as signal
             // 2, level 0, route 3.
             std::int16_t signal = -1, level = -1, routing[9] = {};
             std::int16_t result = SENSE_OSCILLATOR_CONTROL(&signal, &level, routing, LINK);
             return shown(result, signal, level, set_words(routing, 9));
         },
         "2 0 2 8", [](const context& c) { return shown(SET_OSCILLATOR_CONTROL(3, 2, 0, LINK)); }, "2 2 0 3"},
        {"meter display",
         [](const context& c) { std::int16_t d = -1; return shown(SENSE_METER_DISPLAY(&d, LINK), d); }, "3 0",
         [](const context& c) { return shown(SET_METER_DISPLAY(1, LINK)); }, "3 1"},
        {"change-over triggers",
         [](const context& c) {
             std::int16_t d[2] = {-1, -1};
             return shown(SENSE_CHANGE_OVER_TRIGGER(d, LINK), d[0], d[1]);
         },
         "3 70 70",
         [](const context& c) {
             std::int16_t d[2] = {55, 90};
             return shown(SET_CHANGE_OVER_TRIGGER(d, LINK));
         },
         "3 55 90"},
        {"calendar",
         [](const context& c) {
             // The sizes are exact: six characters and the terminator for the time, since a wrong
             // answer writes "00:00 " there, and ten and the terminator for the date. A time of
             // four characters goes out with a blank in front, and still has to read back as
             // "9:05".
             char time[7] = "?", date[11] = "?";
             return shown(SENSE_CALENDER(time, date, LINK), time, date);
         },
         "2 12:00 01/01/1995", [](const context& c) { return shown(SET_CALENDER("9:05", "21/06/1996", LINK)); },
         "2 9:05 21/06/1996"},
        {"B-chain tolerance",
         [](const context& c) { std::int16_t t = -1; return shown(SENSE_BCHAIN_SELF_TEST_TOLERANCE(&t, LINK), t); },
         "3 3", [](const context& c) { return shown(SET_BCHAIN_SELF_TEST_TOLERANCE(5, LINK)); }, "3 5"},
        {"B-chain reference footprint",
         [](const context& c) {
             // The levels are signed numbers in a byte, so the -30 and -40 that the SET takes read
             // back as 256 - 30 = 226 and 256 - 40 = 216.
             std::uint8_t low = 0, high = 0;
             std::int16_t result = SENSE_BCHAIN_SELF_TEST_FOOTPRINT(2, 0, &low, &high, LINK);
             // The braces turn each byte into an int, as a stream would print a std::uint8_t as a
             // character. They also read the bytes on the spot, so the call has to be finished on
             // the line before.
             return shown(result, int{low}, int{high});
         },
         "3 236 236", [](const context& c) { return shown(SET_BCHAIN_SELF_TEST_FOOTPRINT(2, -30, -40, LINK)); },
         "3 226 216"},
        {"hard bypass",
         [](const context& c) { std::int16_t s = -1; return shown(SENSE_HARD_BYPASS_ON_OFF(&s, LINK), s); }, "2 0",
         [](const context& c) { return shown(SET_HARD_BYPASS_ON_OFF(1, LINK)); }, "2 1"},
        {"microphone speakers",
         [](const context& c) {
             std::int16_t s = -1;
             return shown(SENSE_MICROPHONE_SPEAKER_CONFIG(&s, LINK), s);
         },
         "2 0", [](const context& c) { return shown(SET_MICROPHONE_SPEAKER_CONFIG(4, LINK)); }, "2 4"},
        {"current preset",
         [](const context& c) { std::int16_t p = -1; return shown(SENSE_CURRENT_PRESET(&p, LINK), p); }, "2 0",
         [](const context& c) { return shown(SET_CURRENT_PRESET(5, LINK)); }, "2 5"},
        {"fader automation",
         [](const context& c) {
             std::int16_t op = -1;
             return shown(SENSE_VRAX_FADER_AUTOMATION_OPERATION(&op, LINK), op);
         },
         "3 0", [](const context& c) { return shown(SET_VRAX_FADER_AUTOMATION_OPERATION(1, LINK)); }, "3 1"},
        {"fader automation enabled by its older name",
         [](const context& c) {
             // The same sense as in the case above, on a state that was reset in between:
             // ENABLE_VRAX_FADER_AUTOMATION has to leave the same mark as the SET.
             std::int16_t op = -1;
             return shown(SENSE_VRAX_FADER_AUTOMATION_OPERATION(&op, LINK), op);
         },
         "3 0", [](const context& c) { return shown(ENABLE_VRAX_FADER_AUTOMATION(1, LINK)); }, "3 1"},
        {"wake-up mode 255",
         [](const context& c) { std::int16_t m = -1; return shown(SENSE_WAKE_UP_MODE(&m, LINK), m); }, "3 0",
         [](const context& c) { return shown(SET_WAKE_UP_MODE(255, LINK)); }, "3 255"},
        {"wake-up mode",
         [](const context& c) { std::int16_t m = -1; return shown(SENSE_WAKE_UP_MODE(&m, LINK), m); }, "3 0",
         [](const context& c) { return shown(SET_WAKE_UP_MODE(2, LINK)); }, "3 2"},
        {"automation delay",
         [](const context& c) { std::int16_t d = -1; return shown(SENSE_AUTOMATION_DELAY(&d, LINK), d); }, "2 0",
         [](const context& c) { return shown(SET_AUTOMATION_DELAY(30, LINK)); }, "2 30"},
        {"non-sync fade",
         [](const context& c) { std::int16_t f = -1; return shown(SENSE_NON_SYNC_FADE_IN_OUT(&f, LINK), f); }, "2 0",
         [](const context& c) { return shown(SET_NON_SYNC_FADE_IN_OUT(4, LINK)); }, "2 4"},
        {"passwords",
         [](const context& c) {
             char first[5] = "?", second[5] = "?";
             return shown(SENSE_PASSWORDS(first, second, LINK), first, second);
         },
         "3 KWOD ZIRF", [](const context& c) { return shown(SET_PASSWORDS("ABCD", "WXYZ", LINK)); }, "3 ABCD WXYZ"},
        {"remote fader",
         [](const context& c) { std::int16_t s = -1; return shown(SENSE_REMOTE_FADER_ON_OFF(&s, LINK), s); }, "2 0",
         [](const context& c) { return shown(SET_REMOTE_FADER_ON_OFF(1, LINK)); }, "2 1"},
    };
    return cases;
}

TEST_F(regular_processor, EachSenseReturnsWhatItsSetWrote) {
    for (const round_trip& t : round_trips()) {
        SCOPED_TRACE(t.name);
        // A new state for each case, so no SET of an earlier case shows in a later fresh value.
        // The reset has to come before connect(), which puts the model and firmware into this
        // state.
        proc.state() = {};
        connect(t.processor);
        EXPECT_EQ(run(t.sense), t.fresh);
        // Each SET in the table gives 3 for success, so the cases do not state it. A SENSE gives 2
        // or 3 depending on the command, so theirs do.
        EXPECT_EQ(run(t.set), "3");
        EXPECT_EQ(run(t.sense), t.after);
        // connect() opens the line anew for the next case, so the port and the loopback are
        // released here. The -1 keeps the fixture from holding the number of a closed port.
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }
}

// Commands without a SENSE of their own leave their mark in the processor.
TEST_F(regular_processor, WritesWithoutARead) {
    connect({});
    // Made after connect(), since the port number is copied into it.
    context c{port, &settings, &link_status, &link_lost};
    EXPECT_EQ(ENABLE_REMOTE_FADER_CONTROL(1, LINK), 3);
    EXPECT_EQ(ENABLE_RT_60_CONTROL(1, LINK), 3);
    EXPECT_EQ(SET_BCHAIN_SELF_TEST_INTERNAL_FOOTPRINT(3, LINK), 3);
    // A reference to the processor's live state, not a copy, so the comparisons further down also
    // see what the diagnostics start changed.
    const sim::regular_state& r = proc.state().regular;
    EXPECT_EQ(r.remote_fader_control, 1);
    EXPECT_EQ(r.rt_60_control, 1);
    EXPECT_EQ(r.internal_footprint, 3);

    // A test started with "clear reference" makes its levels the reference.
    std::uint8_t low = 0, high = 0;
    EXPECT_EQ(START_BCHAIN_THEATER_DIAGNOSTICS(1, 1, LINK), 3);
    // The second argument 0 asks for the reference, the pair that SET_BCHAIN_SELF_TEST_FOOTPRINT
    // writes in the round trips. It has to equal the processor's own actual_footprint at the same
    // index 5.
    EXPECT_EQ(SENSE_BCHAIN_SELF_TEST_FOOTPRINT(5, 0, &low, &high, LINK), 3);
    EXPECT_EQ(low, r.actual_footprint[5][0]);
    EXPECT_EQ(high, r.actual_footprint[5][1]);
}

// After SET_LOCK the processor serves nothing until it is unlocked again.
TEST_F(regular_processor, LockRefusesWhatFollows) {
    connect({});
    context c{port, &settings, &link_status, &link_lost};
    EXPECT_EQ(SET_LOCK(LINK), 3);
    // The locked processor answers NAK '5'. SET_PEC_INPUT has a result for that code, 17;
    // SENSE_MASTER_GAIN below has none, so it gives -1 and writes its fallback 0 over the mark.
    EXPECT_EQ(SET_PEC_INPUT(1, LINK), 17);
    std::int16_t gain = -1;
    EXPECT_EQ(SENSE_MASTER_GAIN(&gain, LINK), -1);
    EXPECT_EQ(gain, 0);
    // ASSERT, as the checks below mean nothing on a locked processor. The gain is then the fresh
    // 201 again: the lock changed no setting.
    ASSERT_EQ(cmd_process(unlock_frame()), 2);
    EXPECT_EQ(SENSE_MASTER_GAIN(&gain, LINK), 2);
    EXPECT_EQ(gain, 201);
}

TEST_F(regular_processor, ErrorDataReportsTheFilm) {
    sim::regular_state& r = proc.state().regular;
    r.reel = 3;
    r.feet = 1234;
    r.frames = 15;
    r.dcm_flags = {1, 0, 1};
    // 11136 is 2B80 in the four hex digits that a counter has on the wire, and 0x7FFF is the
    // largest value its signed 16-bit variable holds.
    r.error_values = {11136, 0, 1, 2, 3, 4, 5, 0x7FFF};
    connect({});
    context c{port, &settings, &link_status, &link_lost};

    // p takes the fourteen outputs in the order of the parameters: reel, feet, frames, three
    // flags, eight counters. One comparison then covers both the values and their order.
    std::int16_t p[14] = {};
    EXPECT_EQ(SENSE_LINEAR_ERROR_DATA(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                                      p + 11, p + 12, p + 13, LINK),
              2);
    EXPECT_EQ(std::vector<int>(p, p + 14), (std::vector<int>{3, 1234, 15, 1, 0, 1, 11136, 0, 1, 2, 3, 4, 5, 0x7FFF}));

    // The extended form returns the same state in other portions: the first two of the three
    // flags, and the eight counters as two groups of four.
    std::int16_t reel = 0, feet = 0, frames = 0, p_flag = -1, s_flag = -1, first[4] = {}, second[4] = {};
    EXPECT_EQ(SENSE_EXTENDED_ERROR_DATA(&reel, &feet, &frames, &p_flag, &s_flag, first, second, LINK), 2);
    // The reel stands where shown() takes a result, so the text begins with the reel number.
    EXPECT_EQ(shown(reel, feet, frames, p_flag, s_flag), "3 1234 15 1 0");
    EXPECT_EQ(std::vector<int>(first, first + 4), (std::vector<int>{11136, 0, 1, 2}));
    EXPECT_EQ(std::vector<int>(second, second + 4), (std::vector<int>{3, 4, 5, 0x7FFF}));
}

// What the model or its firmware lacks is refused with NAK '1', a value it
// does not take with NAK '6'; each reaches the caller as the command maps it.
TEST_F(regular_processor, RefusalsByModelAndFirmware) {
    using sim::model;
    // seen holds the variables as well as the result, which shows whether a refusal touched them:
    // "7 0" means that the fallback 0 was written, "9 -1 -1" that both marks were left.
    struct refusal_case {
        const char* name;
        processor_settings processor;
        command call;
        std::string seen;
    };
    auto sense_pec = [](const context& c) { std::int16_t i = -1; return shown(SENSE_PEC_INPUT(&i, LINK), i); };
    // Both delays are within range, so only the model and firmware decide between 3 and 9.
    auto set_trigger = [](const context& c) {
        std::int16_t d[2] = {50, 50};
        return shown(SET_CHANGE_OVER_TRIGGER(d, LINK));
    };
    auto sense_trigger = [](const context& c) {
        std::int16_t d[2] = {-1, -1};
        return shown(SENSE_CHANGE_OVER_TRIGGER(d, LINK), d[0], d[1]);
    };
    auto set_output_3 = [](const context& c) { return shown(SET_MASTER_OUTPUT_LEVEL(3, LINK)); };
    // 15 lies between the two limits in the table, 10 and 20, so one call tells which of them the
    // processor applies.
    auto set_offset_15 = [](const context& c) { return shown(SET_VRAX_SUB_WOOFER_OFFSET(15, LINK)); };
    auto sense_speakers = [](const context& c) {
        std::int16_t s = -1;
        return shown(SENSE_MICROPHONE_SPEAKER_CONFIG(&s, LINK), s);
    };
    // 7 and 9 are what a command makes of NAK '1', 21 is what it makes of NAK '6', and -1 comes
    // from commands without a result of their own for the code. The firmware cases stand on either
    // side of a change: 2.40 and 2.50 for the triggers, 2.52 and 2.62 for the offset.
    const refusal_case cases[] = {
        {"K5400 has no PEC input to report", {model::k5400}, sense_pec, "7 0"},
        {"K5400 takes the PEC input", {model::k5400}, [](const context& c) { return shown(SET_PEC_INPUT(1, LINK)); },
         "3"},
        {"K5400 has no A-chain self-test", {model::k5400},
         [](const context& c) { return shown(SET_ACHAIN_CURRENT_SELF_TEST(0, 1, 0, LINK)); }, "7"},
        {"K5400 has no internal footprint", {model::k5400},
         [](const context& c) { return shown(SET_BCHAIN_SELF_TEST_INTERNAL_FOOTPRINT(1, LINK)); }, "7"},
        {"K5400 has no microphone speakers", {model::k5400}, sense_speakers, "7 0"},
        {"K7100 2.40 has no change-over triggers", {model::k7100, "2.40"}, sense_trigger, "9 -1 -1"},
        {"K7100 2.40 cannot set them", {model::k7100, "2.40"}, set_trigger, "9"},
        {"K7100 2.50 has them", {model::k7100, "2.50"}, set_trigger, "3"},
        {"K5400 always has them", {model::k5400, "2.00"}, set_trigger, "3"},
        {"K7100 has no output level 3", {model::k7100}, set_output_3, "21"},
        {"K5400 has output level 3", {model::k5400}, set_output_3, "3"},
        {"K7100 2.52 offsets to 10 dB", {model::k7100, "2.52"}, set_offset_15, "21"},
        {"K7100 2.62 offsets to 20 dB", {model::k7100, "2.62"}, set_offset_15, "3"},
        {"K5400 offsets to 20 dB", {model::k5400, "2.00"}, set_offset_15, "3"},
        {"tolerance above 6 dB", {}, [](const context& c) { return shown(SET_BCHAIN_SELF_TEST_TOLERANCE(7, LINK)); },
         "21"},
        {"a third microphone", {}, [](const context& c) { return shown(SET_MICROPHONE_INPUT(2, 0, 0, LINK)); }, "21"},
        {"K5400 has two presets", {model::k5400}, [](const context& c) { return shown(SET_CURRENT_PRESET(2, LINK)); },
         "-1"},
        {"a gain above step 255", {}, [](const context& c) { return shown(SET_MASTER_GAIN(256, LINK)); }, "-1"},
        {"fine lip sync beyond 99 ms", {},
         [](const context& c) {
             // The library sends 100 as 100 + 99 = 199, which still fits two hex digits, so it is
             // the processor that refuses the value.
             std::int16_t lip[2] = {100, 0};
             return shown(SET_MASTER_LIP(lip, LINK));
         },
         "-1"},
        {"change-over below 4.0 s", {model::k7100, "2.50"},
         [](const context& c) {
             // Only the first delay is out of range here, at the lower end; in the next case it is
             // only the second, at the upper end.
             std::int16_t d[2] = {39, 50};
             return shown(SET_CHANGE_OVER_TRIGGER(d, LINK));
         },
         "21"},
        {"change-over above 10.0 s", {model::k5400},
         [](const context& c) {
             std::int16_t d[2] = {50, 101};
             return shown(SET_CHANGE_OVER_TRIGGER(d, LINK));
         },
         "21"},
        {"remote fader is on or off", {}, [](const context& c) { return shown(SET_REMOTE_FADER_ON_OFF(2, LINK)); }, "-1"},
        {"hard bypass is on or off", {}, [](const context& c) { return shown(SET_HARD_BYPASS_ON_OFF(2, LINK)); }, "-1"},
        {"fader automation is on or off", {},
         [](const context& c) { return shown(SET_VRAX_FADER_AUTOMATION_OPERATION(3, LINK)); }, "-1"},
        {"a ninth channel", {},
         [](const context& c) {
             // Channels count from 0, so 8 is the ninth. The mark -1 stays because this command
             // has -1 as its listed result for NAK '6', and a listed refusal writes no fallback
             // here.
             std::int16_t s = -1;
             return shown(SENSE_GEQ_SWITCH(8, &s, LINK), s);
         },
         "-1 -1"},
    };
    for (const refusal_case& t : cases) {
        SCOPED_TRACE(t.name);
        proc.state() = {};
        connect(t.processor);
        EXPECT_EQ(run(t.call), t.seen);
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }
}

}  // namespace
