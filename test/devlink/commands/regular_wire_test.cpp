// The regular device commands on the wire, one table for the family: the
// frame each export sends, the values it takes from an answer, the result of
// each refusal code, and what a wrong answer leaves in the caller's variables.
// The far end is a peer that records the frame and returns canned bytes.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;
using link_test::scripted_peer;
using link_test::text_of;
using link_test::with_check;

// The caller's variables, filled with marks that show what a call wrote.
constexpr std::int16_t unset_word = 7777;
// A call that writes exactly 7777 or 0x77 (119) would pass for one that wrote nothing, so the
// values in the tables must keep clear of both marks.
constexpr std::uint8_t unset_byte = 0x77;

// A test that looks at changes() makes a new object for each call, since the comparison is with
// the marks and not with an earlier state. The 24 words are what the largest answer here needs,
// the monitor routes; other commands use the first few.
struct outputs {
    outputs() {
        w.fill(unset_word);
        b.fill(unset_byte);
        std::strcpy(t1, "?");
        std::strcpy(t2, "?");
    }
    std::array<std::int16_t, 24> w;
    std::array<std::uint8_t, 2> b;
    char t1[16];
    char t2[16];
};

// What the call changed, as "w0=1 b1=236 t1='12:00'".
std::string changes(const outputs& o) {
    // Words come first, then bytes, then texts, each in rising order, and the expected texts in
    // the tables have to keep to that order. An untouched object gives an empty text, which is how
    // a case says that nothing was written.
    std::string s;
    auto add = [&s](const std::string& item) { s += (s.empty() ? "" : " ") + item; };
    for (std::size_t i = 0; i < o.w.size(); ++i)
        if (o.w[i] != unset_word) add("w" + std::to_string(i) + "=" + std::to_string(o.w[i]));
    for (std::size_t i = 0; i < o.b.size(); ++i)
        if (o.b[i] != unset_byte) add("b" + std::to_string(i) + "=" + std::to_string(o.b[i]));
    if (std::strcmp(o.t1, "?") != 0) add("t1='" + std::string(o.t1) + "'");
    if (std::strcmp(o.t2, "?") != 0) add("t2='" + std::string(o.t2) + "'");
    return s;
}

// Every route word written: the listed ones 1, the others 0.
std::string routes(std::initializer_list<int> set) {
    // The zeros are listed too, because a 0 that the command wrote differs from the mark and so
    // appears in changes(). routes({0, 23}) gives "w0=1 w1=0" and so on up to "w23=1".
    std::string s;
    for (int i = 0; i < 24; ++i) {
        bool on = std::find(set.begin(), set.end(), i) != set.end();
        s += (i ? " w" : "w") + std::to_string(i) + (on ? "=1" : "=0");
    }
    return s;
}

std::string hex2(std::size_t n) {
    // Two digits and the terminator. A count of 256 or more would lose a digit here, as snprintf
    // cuts to the size of t; the longest frame in these tests has 56 bytes.
    char t[3];
    std::snprintf(t, sizeof t, "%02X", static_cast<unsigned>(n));
    return t;
}

// A whole frame from the request bytes of a command's layout (byte 3 on).
std::string request(const std::string& shown) { return with_check("\x02" + hex2(shown.size() + 5) + shown); }
// The count covers the whole frame: the start byte, the two count digits, the shown bytes and the
// two check digits, hence the 5. The three bytes "@12" make a frame of 8, so its count is 08.
// request() counts in the same way.
std::string ack(const std::string& shown) { return with_check("\x06" + hex2(shown.size() + 5) + shown); }
std::string nak(char code) { return text_of(sim::nak_frame(code)); }

// Filled by exchange() once the port is open, and good for the one call made on that port.
struct context {
    std::int16_t port;
    const port_settings_record* settings;
    std::int16_t* status;
    std::int16_t* lost;
};
// Works only where a context named c is in scope, as in the lambdas of the tables.
#define LINK c.port, c.settings, 0, 1601, c.status, c.lost

using call = std::function<std::int16_t(outputs&, const context&)>;

// One row serves three tests: the right answer, the four NAK codes, and an ACK with another group
// byte. The defaults describe the plainest command, one that lists no refusal, writes nothing on a
// wrong answer and shows no box.
struct command_case {
    const char* name;
    call run;
    std::string request;       // the bytes shown from byte 3, before the check digits
    // ack() adds the start byte, the count and the check digits, so the frame is well formed
    // whatever bytes stand here.
    std::string answer;        // the ACK's bytes from byte 3: echo and data
    int result;                // for that answer
    std::string decoded = {};  // what it writes
    // A code that is not listed counts as a wrong answer and must give -1. Listing "6=-1" still
    // differs from leaving it out: the result is the same, but the fallback is then not written
    // unless fallback_on_refusal is set.
    const char* refusals = ""; // "6=21 5=17 1=7": the results of the NAK codes listed
    std::string fallback = {}; // what a wrong answer writes
    // True where a listed refusal writes the fallback too. SENSE_PEC_INPUT does so: NAK '1' gives
    // 7 and puts 0 in its variable. SENSE_CHANGE_OVER_TRIGGER does not, and leaves both its words
    // alone.
    bool fallback_on_refusal = false;
    // Searched for each mark, so "wrong 6" sets both. The 6 counts only where the command also
    // lists a result for NAK '6'; unlisted, that code falls under the wrong answers.
    const char* box = "";      // "wrong": a wrong answer shows the check-digit warning; "6": NAK '6' too
    // Set for the two password commands. They accept an ACK without comparing its echo, so the
    // result is that of a right answer even when nothing is decoded.
    bool any_ack = false;      // every ACK is accepted
};

// The literals are split after a byte such as \x8A because a hex escape takes in every hex digit
// that follows it; with 0B joined on, the three bytes would be read as one escape. Some answers
// use small hex digits, as c9 for 201, and must decode like the capitals.
const std::vector<command_case>& command_cases() {
    static const std::vector<command_case> cases = {
        // Master group '@'.
        {"SENSE_MASTER_GAIN", [](outputs& o, const context& c) { return SENSE_MASTER_GAIN(&o.w[0], LINK); }, "@00",
         "@0000c9", 2, "w0=201", "", "w0=0"},
        {"SET_MASTER_GAIN", [](outputs&, const context& c) { return SET_MASTER_GAIN(201, LINK); }, "@1000C9", "@10",
         3},
        {"SENSE_MASTER_LIP", [](outputs& o, const context& c) { return SENSE_MASTER_LIP(&o.w[0], LINK); }, "@01",
         "@016364", 2, "w0=0 w1=1", "", "w0=0 w1=0"},
        {"SET_MASTER_LIP",
         [](outputs&, const context& c) {
             // Each value is sent as value + 99: -99 becomes 00 and 0 becomes 63, which is 99 in
             // hex. The answer in the case above runs the other way, 63 and 64 giving 0 and 1.
             std::int16_t lip[2] = {-99, 0};
             return SET_MASTER_LIP(lip, LINK);
         },
         "@110063", "@11", 3},
        {"SENSE_MASTER_MUTE", [](outputs& o, const context& c) { return SENSE_MASTER_MUTE(&o.w[0], LINK); }, "@02",
         "@021", 2, "w0=1", "", "w0=0"},
        {"SET_MASTER_MUTE", [](outputs&, const context& c) { return SET_MASTER_MUTE(1, LINK); }, "@121", "@12", 3},
        {"SENSE_HEADPHONE_POSITION",
         [](outputs& o, const context& c) { return SENSE_HEADPHONE_POSITION(&o.w[0], LINK); }, "@03", "@03a", 2,
         "w0=10"},
        {"SET_HEADPHONE_POSITION", [](outputs&, const context& c) { return SET_HEADPHONE_POSITION(5, LINK); }, "@135",
         "@13", 3},
        {"SENSE_TEST_MODE", [](outputs& o, const context& c) { return SENSE_TEST_MODE(&o.w[0], LINK); }, "@04",
         "@04B", 3, "w0=11"},
        {"SET_TEST_MODE", [](outputs&, const context& c) { return SET_TEST_MODE(1, LINK); }, "@141", "@14", 3},

        // Output group 0x8A.
        {"SENSE_MASTER_OUTPUT_LEVEL",
         [](outputs& o, const context& c) { return SENSE_MASTER_OUTPUT_LEVEL(&o.w[0], LINK); }, "\x8A" "0B",
         "\x8A" "0B2", 2, "w0=2", "", "w0=0"},
        {"SET_MASTER_OUTPUT_LEVEL", [](outputs&, const context& c) { return SET_MASTER_OUTPUT_LEVEL(2, LINK); },
         "\x8A" "1B2", "\x8A" "1B", 3, "", "6=21"},
        {"SENSE_SLIT_LOSS_EQ", [](outputs& o, const context& c) { return SENSE_SLIT_LOSS_EQ(1, 0, &o.w[0], LINK); },
         "\x8A" "0210", "\x8A" "02102d", 3, "w0=45"},
        {"SET_SLIT_LOSS_EQ", [](outputs&, const context& c) { return SET_SLIT_LOSS_EQ(1, 0, 45, LINK); },
         "\x8A" "12102d", "\x8A" "12", 3, "", "6=21"},
        {"SENSE_MICROPHONE_INPUT",
         [](outputs& o, const context& c) { return SENSE_MICROPHONE_INPUT(1, &o.w[0], &o.w[1], LINK); },
         "\x8A" "091", "\x8A" "091" "c1", 3, "w0=12 w1=1", "6=21 5=17", "w0=0 w1=0", false, "wrong"},
        {"SET_MICROPHONE_INPUT", [](outputs&, const context& c) { return SET_MICROPHONE_INPUT(1, 3, 1, LINK); },
         "\x8A" "19131", "\x8A" "19", 3, "", "6=21", "", false, "wrong 6"},
        {"SENSE_PEC_INPUT", [](outputs& o, const context& c) { return SENSE_PEC_INPUT(&o.w[0], LINK); }, "\x8A" "0A",
         "\x8A" "0A1", 3, "w0=1", "6=21 5=17 1=7", "w0=0", true},
        {"SET_PEC_INPUT", [](outputs&, const context& c) { return SET_PEC_INPUT(1, LINK); }, "\x8A" "1A1",
         "\x8A" "1A", 3, "", "6=21 5=17"},
        {"SENSE_ACHAIN_CURRENT_SELF_TEST",
         [](outputs& o, const context& c) { return SENSE_ACHAIN_CURRENT_SELF_TEST(&o.w[0], &o.w[1], LINK); },
         "\x8A" "06", "\x8A" "0614", 3, "w0=3 w1=4", "6=21 5=17"},
        {"SET_ACHAIN_CURRENT_SELF_TEST",
         [](outputs&, const context& c) { return SET_ACHAIN_CURRENT_SELF_TEST(1, 4, 9, LINK); }, "\x8A" "1614",
         "\x8A" "16", 3, "", "6=21 5=17 1=7"},
        {"SENSE_VRAX_SUB_WOOFER_OFFSET",
         [](outputs& o, const context& c) { return SENSE_VRAX_SUB_WOOFER_OFFSET(&o.w[0], LINK); }, "\x8A" "0C",
         "\x8A" "0C:", 3, "w0=10", "6=21 5=17"},
        {"SET_VRAX_SUB_WOOFER_OFFSET", [](outputs&, const context& c) { return SET_VRAX_SUB_WOOFER_OFFSET(10, LINK); },
         "\x8A" "1C:", "\x8A" "1C", 3, "", "6=21 5=17 1=7"},

        // Channel 'A', equaliser 'C', monitor 'D', oscillator 'F', meter 'G'. The
        // channel delay goes by the preset (model 2, firmware 2.97).
        {"SENSE_CHANNEL_MUTE", [](outputs& o, const context& c) { return SENSE_CHANNEL_MUTE(3, &o.w[0], LINK); },
         "A023", "A0231", 2, "w0=1", "", "w0=0"},
        {"SET_CHANNEL_MUTE", [](outputs&, const context& c) { return SET_CHANNEL_MUTE(3, 1, LINK); }, "A1231", "A12",
         3},
        {"SENSE_CHANNEL_DELAY", [](outputs& o, const context& c) { return SENSE_CHANNEL_DELAY(6, 2, &o.w[0], LINK); },
         "A012", "A0121E", 2, "w0=30", "", "w0=0"},
        {"SET_CHANNEL_DELAY", [](outputs&, const context& c) { return SET_CHANNEL_DELAY(6, 2, 30, LINK); }, "A1121E",
         "A11", 3, "", "6=21", "", false, "wrong"},
        {"SENSE_GEQ_SWITCH", [](outputs& o, const context& c) { return SENSE_GEQ_SWITCH(4, &o.w[0], LINK); }, "C014",
         "C0141", 2, "w0=1", "6=-1", "w0=0"},
        {"SET_GEQ_SWITCH", [](outputs&, const context& c) { return SET_GEQ_SWITCH(4, 0, LINK); }, "C1140", "C11", 3},
        {"SENSE_MONITOR_CONTROL",
         [](outputs& o, const context& c) { return SENSE_MONITOR_CONTROL(&o.w[0], &o.w[1], LINK); }, "D00",
         "D003a0001", 2, "w0=3 w1=10", "1=9", "w0=0 w1=0", true, "wrong"},
        {"SET_MONITOR_CONTROL", [](outputs&, const context& c) { return SET_MONITOR_CONTROL(3, 10, LINK); }, "D103:",
         "D10", 3, "", "1=9", "", false, "wrong"},
        {"SENSE_HEADPHONE_MONITOR_CONFIGURATION",
         [](outputs& o, const context& c) { return SENSE_HEADPHONE_MONITOR_CONFIGURATION(&o.w[0], LINK); }, "D00",
         "D00" "a04001", 3, routes({0, 14, 21, 23}), "6=21 5=17 1=7"},
        {"SET_HEADPHONE_MONITOR_CONFIGURATION",
         [](outputs&, const context& c) {
             // Word n is bit n of a 24-bit number, written as six hex digits with the highest
             // first, so words 23 and 0 make 800001. In the answer of the case above, a04001 has
             // bits 23, 21, 14 and 0 set, which are the routes listed there.
             std::int16_t r[24] = {};
             r[0] = r[23] = 1;
             return SET_HEADPHONE_MONITOR_CONFIGURATION(r, LINK);
         },
         "D10" "800001", "D10", 3, "", "6=21 5=17"},
        {"SENSE_OSCILLATOR_CONTROL",
         [](outputs& o, const context& c) { return SENSE_OSCILLATOR_CONTROL(&o.w[0], &o.w[1], &o.w[2], LINK); }, "F00",
         "F00103", 2, "w0=1 w1=0 w5=1", "5=17", "w0=1 w1=2 w10=1", true},
        {"SET_OSCILLATOR_CONTROL", [](outputs&, const context& c) { return SET_OSCILLATOR_CONTROL(8, 2, 0, LINK); },
         "F10208", "F10", 3, "", "5=17", "", false, "wrong"},
        {"SENSE_METER_DISPLAY", [](outputs& o, const context& c) { return SENSE_METER_DISPLAY(&o.w[0], LINK); }, "G0",
         "G01", 3, "w0=1", "", "w0=0"},
        {"SET_METER_DISPLAY", [](outputs&, const context& c) { return SET_METER_DISPLAY(1, LINK); }, "G11", "G11", 3},

        // Set-up '#', '$', '!'.
        {"SENSE_CHANGE_OVER_TRIGGER",
         [](outputs& o, const context& c) { return SENSE_CHANGE_OVER_TRIGGER(&o.w[0], LINK); }, "#0h", "#0h4650", 3,
         "w0=70 w1=80", "6=21 1=9", "w0=0 w1=0", false, "wrong"},
        {"SET_CHANGE_OVER_TRIGGER",
         [](outputs&, const context& c) {
             // Each delay goes out as two hex digits: 70 is 46 and 80 is 50.
             std::int16_t delays[2] = {70, 80};
             return SET_CHANGE_OVER_TRIGGER(delays, LINK);
         },
         "#1h4650", "#1h", 3, "", "6=21 1=9", "", false, "wrong"},
        {"SENSE_CALENDER", [](outputs& o, const context& c) { return SENSE_CALENDER(o.t1, o.t2, LINK); }, "$0",
         "$014:05 21/06/1996", 2, "t1='14:05' t2='21/06/1996'", "", "t1='00:00 ' t2='00/00/0000'"},
        {"SET_CALENDER", [](outputs&, const context& c) { return SET_CALENDER("14:05", "21/06/1996", LINK); },
         "$114:05 21/06/1996", "$11", 3},
        {"SET_LOCK", [](outputs&, const context& c) { return SET_LOCK(LINK); }, "!1", "!1", 3},

        // B-chain 0x8B.
        {"SENSE_BCHAIN_SELF_TEST_TOLERANCE",
         [](outputs& o, const context& c) { return SENSE_BCHAIN_SELF_TEST_TOLERANCE(&o.w[0], LINK); }, "\x8B" "01",
         "\x8B" "0104", 3, "w0=4", "6=21 5=17", "w0=3", true, "wrong"},
        {"SET_BCHAIN_SELF_TEST_TOLERANCE",
         [](outputs&, const context& c) { return SET_BCHAIN_SELF_TEST_TOLERANCE(4, LINK); }, "\x8B" "1104",
         "\x8B" "11", 3, "", "6=21 5=17", "", false, "wrong"},
        {"START_BCHAIN_THEATER_DIAGNOSTICS",
         [](outputs&, const context& c) { return START_BCHAIN_THEATER_DIAGNOSTICS(1, 0, LINK); }, "\x8B" "1210",
         "\x8B" "12", 3, "", "6=21 5=17", "", false, "wrong"},
        {"SET_BCHAIN_SELF_TEST_INTERNAL_FOOTPRINT",
         [](outputs&, const context& c) { return SET_BCHAIN_SELF_TEST_INTERNAL_FOOTPRINT(2, LINK); }, "\x8B" "132",
         "\x8B" "13", 3, "", "6=21 5=17 1=7"},
        {"SENSE_BCHAIN_SELF_TEST_FOOTPRINT",
         [](outputs& o, const context& c) { return SENSE_BCHAIN_SELF_TEST_FOOTPRINT(5, 1, &o.b[0], &o.b[1], LINK); },
         "\x8B" "0415", "\x8B" "0415ECea", 3, "b0=236 b1=234", "6=21 5=17"},
        {"SET_BCHAIN_SELF_TEST_FOOTPRINT",
         [](outputs&, const context& c) { return SET_BCHAIN_SELF_TEST_FOOTPRINT(5, -20, -22, LINK); },
         "\x8B" "145ECEA", "\x8B" "14", 3, "", "6=21 5=17"},
        {"SENSE_HARD_BYPASS_ON_OFF",
         [](outputs& o, const context& c) { return SENSE_HARD_BYPASS_ON_OFF(&o.w[0], LINK); }, "\x8B" "05",
         "\x8B" "051", 2, "w0=1", "", "w0=0"},
        {"SET_HARD_BYPASS_ON_OFF", [](outputs&, const context& c) { return SET_HARD_BYPASS_ON_OFF(1, LINK); },
         "\x8B" "151", "\x8B" "15", 3},

        // Speaker 0x8D, preset 0x8E.
        {"SENSE_MICROPHONE_SPEAKER_CONFIG",
         [](outputs& o, const context& c) { return SENSE_MICROPHONE_SPEAKER_CONFIG(&o.w[0], LINK); }, "\x8D" "01",
         "\x8D" "013", 2, "w0=3", "1=7", "w0=0", true},
        {"SET_MICROPHONE_SPEAKER_CONFIG",
         [](outputs&, const context& c) { return SET_MICROPHONE_SPEAKER_CONFIG(3, LINK); }, "\x8D" "113",
         "\x8D" "11", 3, "", "6=21 1=7"},
        {"SENSE_CURRENT_PRESET", [](outputs& o, const context& c) { return SENSE_CURRENT_PRESET(&o.w[0], LINK); },
         "\x8E" "0", "\x8E" "04", 2, "w0=4"},
        {"SET_CURRENT_PRESET", [](outputs&, const context& c) { return SET_CURRENT_PRESET(4, LINK); }, "\x8E" "14",
         "\x8E" "14", 3},

        // The single-value groups 0x91 to 0x99.
        {"SENSE_VRAX_FADER_AUTOMATION_OPERATION",
         [](outputs& o, const context& c) { return SENSE_VRAX_FADER_AUTOMATION_OPERATION(&o.w[0], LINK); },
         "\x91" "0", "\x91" "01", 3, "w0=1"},
        {"SET_VRAX_FADER_AUTOMATION_OPERATION",
         [](outputs&, const context& c) { return SET_VRAX_FADER_AUTOMATION_OPERATION(1, LINK); }, "\x91" "11",
         "\x91" "11", 3},
        {"ENABLE_VRAX_FADER_AUTOMATION",
         [](outputs&, const context& c) { return ENABLE_VRAX_FADER_AUTOMATION(1, LINK); }, "\x91" "11", "\x91" "11",
         3},
        {"ENABLE_REMOTE_FADER_CONTROL", [](outputs&, const context& c) { return ENABLE_REMOTE_FADER_CONTROL(1, LINK); },
         "\x92" "11", "\x92" "11", 3},
        {"ENABLE_RT_60_CONTROL", [](outputs&, const context& c) { return ENABLE_RT_60_CONTROL(0, LINK); },
         "\x93" "10", "\x93" "10", 3},
        {"SENSE_WAKE_UP_MODE", [](outputs& o, const context& c) { return SENSE_WAKE_UP_MODE(&o.w[0], LINK); },
         "\x94" "0", "\x94" "03", 3, "w0=3", "", "w0=255"},
        {"SET_WAKE_UP_MODE", [](outputs&, const context& c) { return SET_WAKE_UP_MODE(255, LINK); }, "\x94" "1\xFF",
         "\x94" "1\xFF", 3},
        {"SENSE_AUTOMATION_DELAY", [](outputs& o, const context& c) { return SENSE_AUTOMATION_DELAY(&o.w[0], LINK); },
         "\x95" "0", "\x95" "01E", 2, "w0=30", "", "w0=15"},
        {"SET_AUTOMATION_DELAY", [](outputs&, const context& c) { return SET_AUTOMATION_DELAY(30, LINK); },
         "\x95" "11e", "\x95" "11", 3},
        {"SENSE_NON_SYNC_FADE_IN_OUT",
         [](outputs& o, const context& c) { return SENSE_NON_SYNC_FADE_IN_OUT(&o.w[0], LINK); }, "\x97" "0",
         "\x97" "05", 2, "w0=5"},
        {"SET_NON_SYNC_FADE_IN_OUT", [](outputs&, const context& c) { return SET_NON_SYNC_FADE_IN_OUT(5, LINK); },
         "\x97" "15", "\x97" "15", 3},
        {"SENSE_PASSWORDS", [](outputs& o, const context& c) { return SENSE_PASSWORDS(o.t1, o.t2, LINK); },
         "\x98" "0", "\x98" "0ABCDWXYZ", 3, "t1='ABCD' t2='WXYZ'", "", "", false, "", true},
        {"SET_PASSWORDS", [](outputs&, const context& c) { return SET_PASSWORDS("ABCD", "WXYZ", LINK); },
         "\x98" "1ABCDWXYZ", "\x98" "1A", 3, "", "", "", false, "", true},
        {"SENSE_REMOTE_FADER_ON_OFF",
         [](outputs& o, const context& c) { return SENSE_REMOTE_FADER_ON_OFF(&o.w[0], LINK); }, "\x99" "0",
         "\x99" "01", 2, "w0=1", "", "w0=0"},
        {"SET_REMOTE_FADER_ON_OFF", [](outputs&, const context& c) { return SET_REMOTE_FADER_ON_OFF(1, LINK); },
         "\x99" "11", "\x99" "11", 3},

        // Performance data: reel, feet, frames, three flags, eight counters.
        {"SENSE_LINEAR_ERROR_DATA",
         [](outputs& o, const context& c) {
             // Fourteen outputs in a row. In the answer the reel, feet and frames are decimal,
             // with 2, 4 and 2 digits; the three flags have one digit each; the counters are eight
             // groups of four hex digits, taken as signed 16-bit numbers. So 2B80 is 11136 and
             // FFFF is -1.
             auto* w = o.w.data();
             return SENSE_LINEAR_ERROR_DATA(w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 6, w + 7, w + 8, w + 9, w + 10,
                                            w + 11, w + 12, w + 13, LINK);
         },
         "p0", "p0" "03" "1234" "15" "101" "2B80" "0000" "0001" "FFFF" "0010" "0100" "1000" "00ff", 2,
         "w0=3 w1=1234 w2=15 w3=1 w4=0 w5=1 w6=11136 w7=0 w8=1 w9=-1 w10=16 w11=256 w12=4096 w13=255", "", "", false,
         "wrong"},
    };
    return cases;
}

// Each call on a fresh line to a peer that gives the answers in turn.
class regular_wire : public link_fixture {
protected:
    // Member initialisers run before this body, so saved_firmware already holds the number from
    // before the 297. The channel-delay rows of the table depend on this pair; a test that needs
    // another one sets the globals again in its own body.
    regular_wire() {
        g_link_model = 2;
        g_link_firmware = 297;
    }
    ~regular_wire() override { g_link_firmware = saved_firmware; }

    // Each call gets its own peer and its own opening of COM1, so nothing left over from an
    // earlier exchange can reach it. The caller finds the decoded values in o and the frames sent
    // in writes, which holds those of the latest exchange only.
    std::int16_t exchange(const call& run, const std::string& answer, outputs& o) {
        scripted_peer peer;
        peer.answers = {answer};
        win::comm::attach_loopback("COM1", &peer);
        port = INITCOMMPORT(&settings);
        // Drops what opening the port entered in the journal. The message boxes checked after
        // exchange() then belong to this one call, also in a loop over many.
        win::journal::clear();
        std::int16_t result = run(o, {port, &settings, &link_status, &link_lost});
        // Copied out, because the peer ends with this method.
        writes = peer.writes;
        win::close_comm(port);
        port = -1;
        // The line was given the address of the local peer, so it must let go of it before the
        // return.
        win::comm::detach_loopback("COM1");
        return result;
    }

    std::vector<std::string> writes;
    std::int16_t saved_firmware = g_link_firmware;
};

std::map<char, int> listed(const char* refusals) {
    std::map<char, int> m;
    // Looks for a character followed by '=' and takes the number after it; other characters are
    // passed over. atoi stops at the blank, so "6=21 5=17" gives 21 for '6' and 17 for '5'. At the
    // last character p[1] is the terminator, so the look ahead stays inside the text.
    for (const char* p = refusals; *p; ++p) {
        if (p[1] != '=') continue;
        m[*p] = std::atoi(p + 2);
    }
    return m;
}

bool shows_box(const command_case& c, const std::string& when) {
    return std::string(c.box).find(when) != std::string::npos;
}

TEST_F(regular_wire, EachCommandSendsItsFrameAndDecodesItsAnswer) {
    for (const command_case& c : command_cases()) {
        SCOPED_TRACE(c.name);
        outputs o;
        EXPECT_EQ(exchange(c.run, ack(c.answer), o), c.result);
        // Exactly one frame: a right answer must not lead to a second send.
        EXPECT_EQ(writes, std::vector<std::string>{request(c.request)});
        EXPECT_EQ(changes(o), c.decoded);
        EXPECT_TRUE(box_texts().empty());
    }
}

// NAK '5' and '6' come back after one send, '1' and any other code after
// three; a code the command does not list is a wrong answer.
TEST_F(regular_wire, RefusalsGiveTheCommandsResults) {
    for (const command_case& c : command_cases()) {
        std::map<char, int> results = listed(c.refusals);
        // No row lists '4', so each command goes through its wrong-answer path at least once.
        for (char code : {'6', '5', '1', '4'}) {
            SCOPED_TRACE(std::string(c.name) + " NAK " + code);
            bool is_listed = results.count(code) != 0;
            outputs o;
            EXPECT_EQ(exchange(c.run, nak(code), o), is_listed ? results[code] : -1);
            EXPECT_EQ(writes.size(), code == '5' || code == '6' ? 1u : 3u);
            // With SENSE_GEQ_SWITCH both '6', which is listed as -1, and '4', which is not listed,
            // give the result -1. Only the variable tells them apart: untouched for '6', 0 for
            // '4'.
            bool writes_fallback = !is_listed || c.fallback_on_refusal;
            EXPECT_EQ(changes(o), writes_fallback ? c.fallback : "");
            // Two rows show the rule. SET_MICROPHONE_INPUT has "wrong 6" and lists only '6', so it
            // shows the box for all four codes. SENSE_MICROPHONE_INPUT has "wrong" and lists '6'
            // and '5', so it shows the box for '1' and '4' alone.
            bool box = is_listed ? code == '6' && shows_box(c, "6") : shows_box(c, "wrong");
            EXPECT_EQ(box_captions(), box ? std::vector<std::string>{"CHECKSUM Error"} : std::vector<std::string>{});
        }
    }
}

// An ACK of another command (another group byte) is no answer to this one.
TEST_F(regular_wire, AnAckWithAnotherEchoIsAWrongAnswer) {
    for (const command_case& c : command_cases()) {
        SCOPED_TRACE(c.name);
        std::string other = c.answer;
        // Flipping the lowest bit turns '@' into 'A', for example. ack() then works out the check
        // digits for the altered bytes, so the echo is all that is wrong with the frame.
        other[0] = static_cast<char>(other[0] ^ 0x01);
        outputs o;
        EXPECT_EQ(exchange(c.run, ack(other), o), c.any_ack ? c.result : -1);
        // The password commands report success here but must take nothing from the answer, so even
        // then the variables keep their marks.
        EXPECT_EQ(changes(o), c.any_ack ? "" : c.fallback);
        EXPECT_EQ(box_texts().size(), !c.any_ack && shows_box(c, "wrong") ? 1u : 0u);
    }
}

}  // namespace

// --- Single cases ------------------------------------------------------------------

namespace {

TEST_F(regular_wire, MasterMuteFrameCarriesItsCheckDigits) {
    outputs o;
    EXPECT_EQ(exchange([](outputs&, const context& c) { return SET_MASTER_MUTE(1, LINK); }, ack("@12"), o), 3);
    // The count 09 is the start byte, two count digits, the four bytes @121 and two check digits.
    // The bytes before the check digits add up to 13F in hex, and C1 brings the low byte to zero:
    // 3F + C1 = 100. The expected frame is written out in full, so it does not lean on
    // with_check() as request() does.
    EXPECT_EQ(writes, std::vector<std::string>{"\x02" "09@121C1"});
}

// The routing digit picks one of nine words; any other digit would write
// outside them, so the answer is a wrong one and gets the documented values.
TEST_F(regular_wire, OscillatorRoutingOutsideTheNineWordsIsAWrongAnswer) {
    // Characters just outside '0' to '8': 9 is one too high, the colon follows '9' in ASCII, and
    // the slash comes right before '0', where a plain subtraction would give the index -1.
    for (const char* routing : {"9", ":", "/"}) {
        SCOPED_TRACE(routing);
        outputs o;
        auto sense = [](outputs& out, const context& c) {
            return SENSE_OSCILLATOR_CONTROL(&out.w[0], &out.w[1], &out.w[2], LINK);
        };
        EXPECT_EQ(exchange(sense, ack(std::string("F0010") + routing), o), -1);
        // w10 is w[2 + 8], the routing word 8. The answer said level 0, yet w1 is 2, so not even
        // the answer's good fields were taken.
        EXPECT_EQ(changes(o), "w0=1 w1=2 w10=1");
    }
}

// Answers whose fields are not all there or not of their kind: nothing of
// them is taken.
TEST_F(regular_wire, AnswersWithoutTheirFieldsAreWrongAnswers) {
    // Unlike in command_case, answer is a whole frame, so a case can also give one that is too
    // short to hold an echo.
    struct malformed {
        const char* name;
        call run;
        std::string answer;
        int result;
        std::string left;
    };
    auto gain = [](outputs& o, const context& c) { return SENSE_MASTER_GAIN(&o.w[0], LINK); };
    auto lip = [](outputs& o, const context& c) { return SENSE_MASTER_LIP(&o.w[0], LINK); };
    auto mute = [](outputs& o, const context& c) { return SENSE_MASTER_MUTE(&o.w[0], LINK); };
    auto calendar = [](outputs& o, const context& c) { return SENSE_CALENDER(o.t1, o.t2, LINK); };
    auto passwords = [](outputs& o, const context& c) { return SENSE_PASSWORDS(o.t1, o.t2, LINK); };
    auto preset = [](outputs& o, const context& c) { return SENSE_CURRENT_PRESET(&o.w[0], LINK); };
    auto set_preset = [](outputs&, const context& c) { return SET_CURRENT_PRESET(4, LINK); };
    auto errors = [](outputs& o, const context& c) {
        auto* w = o.w.data();
        return SENSE_LINEAR_ERROR_DATA(w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 6, w + 7, w + 8, w + 9, w + 10,
                                       w + 11, w + 12, w + 13, LINK);
    };
    // The check digits are right in each frame, so it is the command that has to refuse it. The
    // gain needs four hex digits. The feet need four decimal ones, which the a of 12a4 rules out,
    // and the counters need 8 * 4 = 32 digits, of which one case has 31. A preset answer must be 8
    // bytes long. The passwords stand apart: the result stays 3 and the texts are just not
    // written.
    const malformed cases[] = {
        {"gain of two digits", gain, ack("@000C"), -1, "w0=0"},
        {"gain not hex", gain, ack("@000G00"), -1, "w0=0"},
        {"one lip field", lip, ack("@0163"), -1, "w0=0 w1=0"},
        {"mute missing", mute, ack("@02"), -1, "w0=0"},
        {"short acknowledgement", mute, with_check("\x06\x04"), -1, "w0=0"},
        {"calendar without its texts", calendar, ack("$0    "), -1, "t1='00:00 ' t2='00/00/0000'"},
        {"calendar with the time alone", calendar, ack("$012:00"), -1, "t1='00:00 ' t2='00/00/0000'"},
        {"passwords cut short", passwords, ack("\x98" "0ABCDWX"), 3, ""},
        {"preset answer of 9 bytes", preset, ack("\x8E" "045"), -1, ""},
        {"preset write answered in 9 bytes", set_preset, ack("\x8E" "14 "), -1, ""},
        {"feet not decimal", errors, ack("p0" "03" "12a4" "15" "101" + std::string(32, '0')), -1, ""},
        {"counters cut short", errors, ack("p0" "03" "1234" "15" "101" + std::string(31, '0')), -1, ""},
    };
    for (const malformed& c : cases) {
        SCOPED_TRACE(c.name);
        outputs o;
        EXPECT_EQ(exchange(c.run, c.answer, o), c.result);
        EXPECT_EQ(changes(o), c.left);
    }
}

// Fixed-width fields hold what the caller gives them: two hex digits carry
// the nearest of 0..255, four the value's 16 bits, texts are cut at their
// width (and a short one fills it with blanks).
TEST_F(regular_wire, FieldsKeepTheirWidth) {
    struct width_case {
        const char* name;
        call run;
        std::string request;
    };
    // The footprint bytes do not go to the nearest value: 0x1EC keeps its low eight bits, EC, and
    // -1 goes out as FF. Blanks fill a short time or date in front, as in " 1:05", and a short
    // password behind, as in "AB  ".
    const width_case cases[] = {
        {"lip beyond both ends",
         [](outputs&, const context& c) {
             // The limit is applied after the 99 is added: 200 + 99 = 299 is held at 255, or FF,
             // and -150 + 99 = -51 at 00.
             std::int16_t lip[2] = {200, -150};
             return SET_MASTER_LIP(lip, LINK);
         },
         "@11FF00"},
        {"negative gain", [](outputs&, const context& c) { return SET_MASTER_GAIN(-1, LINK); }, "@10FFFF"},
        {"delay above 255", [](outputs&, const context& c) { return SET_CHANNEL_DELAY(6, 2, 300, LINK); }, "A112FF"},
        {"negative automation delay", [](outputs&, const context& c) { return SET_AUTOMATION_DELAY(-5, LINK); },
         "\x95" "100"},
        {"trigger delays", [](outputs&, const context& c) {
             // 256 is held at 255, so the two delays go out alike. Cut to its low eight bits it
             // would have been 00.
             std::int16_t delays[2] = {256, 255};
             return SET_CHANGE_OVER_TRIGGER(delays, LINK);
         },
         "#1hFFFF"},
        {"footprint bytes beyond 8 bits",
         [](outputs&, const context& c) { return SET_BCHAIN_SELF_TEST_FOOTPRINT(0, 0x1EC, -1, LINK); },
         "\x8B" "140ECFF"},
        {"calendar texts too long",
         [](outputs&, const context& c) { return SET_CALENDER("12:34:56", "21/06/1996 extra", LINK); },
         "$112:34 21/06/1996"},
        {"calendar texts too short", [](outputs&, const context& c) { return SET_CALENDER("1:05", "1/6/1996", LINK); },
         "$1 1:05   1/6/1996"},
        {"passwords of other lengths", [](outputs&, const context& c) { return SET_PASSWORDS("AB", "WXYZ12", LINK); },
         "\x98" "1AB  WXYZ"},
    };
    for (const width_case& c : cases) {
        SCOPED_TRACE(c.name);
        outputs o;
        // The result is left aside, as only the frame sent counts here. The first three bytes of
        // the request serve as the echo in the answer.
        exchange(c.run, ack(c.request.substr(0, 3)), o);
        EXPECT_EQ(writes, std::vector<std::string>{request(c.request)});
    }
}

TEST_F(regular_wire, WakeUpByteFFReadsAs255) {
    outputs o;
    auto sense = [](outputs& out, const context& c) { return SENSE_WAKE_UP_MODE(&out.w[0], LINK); };
    // 255 is also what this command writes on a wrong answer, so the result 3 is what shows that
    // the byte was decoded. Read as a signed character, FF would have given -1.
    EXPECT_EQ(exchange(sense, ack("\x94" "0\xFF"), o), 3);
    EXPECT_EQ(changes(o), "w0=255");
}

// The send routine's own failures come back as they are, and nothing is
// written, not even a read's fallback.
TEST_F(regular_wire, SendFailuresPassThroughWithNothingWritten) {
    auto gain = [](outputs& o, const context& c) { return SENSE_MASTER_GAIN(&o.w[0], LINK); };
    outputs silent;
    // No answer at all gives 5. A wrong answer would have given -1 and put 0 in the variable.
    EXPECT_EQ(exchange(gain, "", silent), 5);
    EXPECT_EQ(changes(silent), "");
    std::string spoiled = ack("@0000C9");
    // Changes the last check digit whatever it is, so the frame differs from a good one in that
    // digit only. The failure is then 6.
    spoiled.back() = spoiled.back() == '0' ? '1' : '0';
    outputs bad_check;
    EXPECT_EQ(exchange(gain, spoiled, bad_check), 6);
    EXPECT_EQ(changes(bad_check), "");
    EXPECT_TRUE(box_texts().empty());
}

// The delay belongs to the channel on the ZVR-K7100 below firmware 2.40, and
// to the preset everywhere else.
TEST_F(regular_wire, ChannelDelayIndexFollowsModelAndFirmware) {
    struct layout {
        std::int16_t model, firmware;
        const char* sense;
        const char* set;
    };
    // The calls use channel 6 and preset 2, so the last digit of the sense frame tells which of
    // the two was sent. 239 and 240 are the two sides of the limit, and models 3 and 1 at 200 show
    // that it holds for model 2 alone. The 0A at the end of the set frame is the delay 10.
    const layout cases[] = {
        {2, 239, "A016", "A1160A"},
        {2, 240, "A012", "A1120A"},
        {3, 200, "A012", "A1120A"},
        {1, 200, "A012", "A1120A"},
    };
    for (const layout& l : cases) {
        SCOPED_TRACE(std::to_string(l.model) + " " + std::to_string(l.firmware));
        g_link_model = l.model;
        g_link_firmware = l.firmware;
        outputs o;
        // The answer is the bare echo without a delay. Neither the result nor the variable is
        // looked at, only the frame, so the same outputs can serve both calls.
        exchange([](outputs& out, const context& c) { return SENSE_CHANNEL_DELAY(6, 2, &out.w[0], LINK); },
                 ack(l.sense), o);
        EXPECT_EQ(writes, std::vector<std::string>{request(l.sense)});
        exchange([](outputs&, const context& c) { return SET_CHANNEL_DELAY(6, 2, 10, LINK); }, ack("A11"), o);
        EXPECT_EQ(writes, std::vector<std::string>{request(l.set)});
    }
}

// Extended error data goes out with the expected-count routine, which waits
// for 56 bytes: a short NAK is never taken, and after three sends nothing
// usable came back.
TEST_F(regular_wire, ExtendedErrorDataWaitsForItsFiftySixBytes) {
    auto sense = [](outputs& o, const context& c) {
        auto* w = o.w.data();
        // w + 5 and w + 9 each receive four words, so the outputs fill w0 to w12 without a gap:
        // reel, feet, frames, two flags, two groups of counters.
        return SENSE_EXTENDED_ERROR_DATA(w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 9, LINK);
    };
    // The data is not in the order of the parameters. The first four counters go to the last
    // output (w9 to w12), the next four to the one before it (w5 to w8). The flags are crossed
    // too: the 1 goes to w4, the 0 to w3. Then come reel 02, feet 0345 and frames 07 in decimal,
    // and six digits that reach no variable. With the echo and the framing this makes 3 + 48 + 5 =
    // 56 bytes.
    std::string data = "0001" "0002" "0003" "0004" "2B80" "2b80" "0000" "0000" "1" "0" "02" "0345" "07" "000000";
    outputs good;
    EXPECT_EQ(exchange(sense, ack("x04" + data), good), 2);
    EXPECT_EQ(writes, std::vector<std::string>{request("x04")});
    EXPECT_EQ(changes(good), "w0=2 w1=345 w2=7 w3=0 w4=1 w5=11136 w6=11136 w7=0 w8=0 w9=1 w10=2 w11=3 w12=4");

    outputs refused;
    // In the table NAK '6' ends a command after one send. Here the code is not seen at all, so its
    // result is 1, neither a mapped refusal nor the -1 of a wrong answer.
    EXPECT_EQ(exchange(sense, nak('6'), refused), 1);
    EXPECT_EQ(writes.size(), 3u);
    EXPECT_EQ(changes(refused), "");

    outputs other;
    // Full length but with the echo x14: the frame is received, and the command then turns it down
    // with -1. It has no fallback, so the variables keep their marks.
    EXPECT_EQ(exchange(sense, ack("x14" + data), other), -1);
    EXPECT_EQ(changes(other), "");
}

}  // namespace
