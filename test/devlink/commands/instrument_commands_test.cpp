// The oscilloscope, analyser and nominal-level commands: their frames on the
// wire and what they decode from exact answers, the refusals and answers of
// the wrong shape, the analyser sets of older firmware, the bounds of the
// caller's capture, and captures from the substitute processor.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;
using link_test::scripted_peer;
using link_test::text_of;
using link_test::unlock_frame;
using link_test::with_check;

// A marker works only where no stored value can equal it. The amplitudes counted in the fill test
// run from -60 to 60, so -77 there can only be an unwritten word.
constexpr std::int16_t untouched = -77;
// The analyser tests send bytes 1, 2 and 150 to 209, so 238 cannot be mistaken for a decoded band.
constexpr std::uint8_t untouched_band = 0xEE;
// It must differ from 0.0, which a decoded block gives when it finds no half-period; -1 therefore
// tells "not written" from "no frequency found".
constexpr float untouched_frequency = -1.0f;
// Words per channel. Channel 1's half begins at this offset in the same array, so a write past the
// end of channel 0 lands on channel 1's first samples.
constexpr int capture_length = 2000;
// Kept as a string of its own and joined at run time, because hex digits written straight after
// \x8A in one literal would be read as part of the escape.
const std::string achain = "\x8A";

// A request frame: STX, length and body given, check digits appended. The
// body is given with explicit bytes, since a setting byte may be 0.
std::string request(std::string length, std::string body) { return with_check("\x02" + length + achain + body); }

// The caller's capture, each word marked so that a stray write shows.
struct capture {
    std::int16_t status = untouched;
    // Input as well as output: a block is appended from this position and the index moves on. It
    // therefore starts at 0 and carries no marker.
    std::int16_t index[2] = {0, 0};
    std::vector<std::int16_t> times = std::vector<std::int16_t>(2 * capture_length, untouched);
    std::vector<std::int16_t> amplitudes = std::vector<std::int16_t>(2 * capture_length, untouched);
    float frequencies[2] = {untouched_frequency, untouched_frequency};
    std::uint8_t first[30];
    std::uint8_t second[30];
    std::int16_t level = untouched;

    // The band arrays are filled here because an initialiser list of one value would mark the
    // first element and leave the others 0.
    capture() {
        std::fill(std::begin(first), std::end(first), untouched_band);
        std::fill(std::begin(second), std::end(second), untouched_band);
    }
    // Holds only for a capture whose indexes started at 0. After a test sets its own start
    // positions this is false even if the command wrote nothing.
    bool nothing_stored() const {
        auto marked = [](const std::vector<std::int16_t>& v) {
            return std::all_of(v.begin(), v.end(), [](std::int16_t w) { return w == untouched; });
        };
        auto marked_bands = [](const std::uint8_t* b) {
            return std::all_of(b, b + 30, [](std::uint8_t x) { return x == untouched_band; });
        };
        return status == untouched && index[0] == 0 && index[1] == 0 && marked(times) && marked(amplitudes) &&
               frequencies[0] == untouched_frequency && frequencies[1] == untouched_frequency &&
               marked_bands(first) && marked_bands(second) && level == untouched;
    }
    std::int16_t amplitude(int channel, int k) const { return amplitudes[channel * capture_length + k]; }
    std::int16_t time(int channel, int k) const { return times[channel * capture_length + k]; }
    // Looks only at the samples below the index, since an unwritten word would count as 77 and
    // beat a true peak of 40. The index must lie within 0 to capture_length, or the scan leaves
    // the channel's half.
    int peak(int channel) const {
        int p = 0;
        for (int i = 0; i < index[channel]; ++i) p = std::max<int>(p, std::abs(amplitude(channel, i)));
        return p;
    }
};

// A waveform block answer: the echo of the parameters, the status byte, and
// each channel's 61 pairs from the given time step and amplitude of pair k.
using pair_maker = std::function<std::pair<int, int>(int channel, int k)>;
// With two parameter bytes the data is 2 + 1 + 2 * 61 * 2 = 247 bytes, all of channel 0 before
// channel 1. The casts keep the low 8 bits, so a status of 0xFD goes out as the byte that reads
// back as -3.
std::string block_answer(const std::string& parameters, int status, const pair_maker& pair) {
    std::string data = parameters;
    data += static_cast<char>(status);
    for (int ch = 0; ch < 2; ++ch)
        for (int k = 0; k < 61; ++k) {
            auto [step, amplitude] = pair(ch, k);
            data += static_cast<char>(step);
            data += static_cast<char>(amplitude);
        }
    return text_of(sim::ack_frame(achain + "04", data));
}

// The ACK of one of these reads with its data.
std::string ack_of(char sub, const std::string& data) {
    // The "0" before the command character marks a read; the refusal test puts a "1" there to
    // build the answer to a write.
    return text_of(sim::ack_frame(achain + "0" + std::string(1, sub), data));
}

// Each case takes a new capture and a new peer, so marks and send counts never carry over from the
// case before. The command wrappers are public because the tables' functions call them through a
// reference from outside the class.
class instrument_command : public link_fixture {
protected:
    // Some tests set the global firmware number to steer the decoding; putting it back keeps that
    // from reaching the tests that follow.
    ~instrument_command() override { g_link_firmware = saved_firmware; }

    // Opens COM1 onto a peer with one canned answer for every send.
    void answer_with(const std::string& answer) {
        // The port must be closed first: it is still attached to the previous peer, which the next
        // assignment destroys.
        close();
        peer = std::make_unique<scripted_peer>();
        peer->answers = {answer};
        open(*peer);
    }
    void close() {
        if (port >= 0) win::close_comm(port);
        // -1 stands for no open port, so a second call skips the close and only detaches again.
        port = -1;
        win::comm::detach_loopback("COM1");
    }

public:
    // The commands with this fixture's capture and context, for the tables.
    std::int16_t signal_data(std::int16_t channel, std::int16_t setting) {
        // The array pointers are taken afresh on each call, because assigning a new capture to c
        // replaces the storage of its vectors.
        return SENSE_SIGNAL_DATA(channel, setting, &c.status, c.index, c.times.data(), c.amplitudes.data(),
                                 c.frequencies, port, &settings, 0, 1601, &link_status, &link_lost);
    }
    std::int16_t raw_signal_data(std::int16_t channel, std::int16_t setting) {
        return SENSE_RAW_SIGNAL_DATA(channel, setting, &c.status, c.index, c.times.data(), c.amplitudes.data(),
                                     c.frequencies, port, &settings, 0, 1601, &link_status, &link_lost);
    }
    std::int16_t end_oscope(std::int16_t channel, std::int16_t setting) {
        return END_OSCOPE_MODE(channel, setting, port, &settings, 0, 1601, &link_status, &link_lost);
    }
    std::int16_t rta() { return SENSE_RTA(c.first, c.second, port, &settings, 0, 1601, &link_status, &link_lost); }
    std::int16_t end_rta() { return END_RTA_MODE(port, &settings, 0, 1601, &link_status, &link_lost); }
    std::int16_t nominal(std::int16_t input, std::int16_t channel) {
        return SENSE_NOMINAL_INPUT_LEVEL(input, channel, &c.level, port, &settings, 0, 1601, &link_status,
                                         &link_lost);
    }

    // Read while the fixture is built, before the test body can change the global.
    std::int16_t saved_firmware = g_link_firmware;
    std::unique_ptr<scripted_peer> peer;
    capture c;
};

// --- Frames on the wire and decoding ------------------------------------------

struct wire_case {
    const char* name;
    std::function<std::int16_t(instrument_command&)> call;
    // The complete frame, length and check digits included. The length counts the whole frame in
    // hex: "0A" is STX, 2 length digits, the 0x8A byte, 4 body bytes and 2 check digits, 10 in
    // all.
    std::string sent;
    std::string answer;
    int result;
    std::function<void(const capture&)> check;
};

TEST_F(instrument_command, FramesOnTheWireAndWhatTheAnswersGive) {
    // Model 2 with firmware below 297 would have the two analyser sets exchanged, and the band
    // checks below would fail; model 3 avoids that.
    g_link_model = 3;
    // Channel 0: time step 1, amplitude k - 30, so that negative bytes show
    // their sign; channel 1: time step 2, amplitude 100 - k.
    pair_maker ramps = [](int ch, int k) { return ch == 0 ? std::pair{1, k - 30} : std::pair{2, 100 - k}; };
    // The setting 0x105 goes out as its low byte, 0x05, while the channel goes out as a digit.
    const std::string channel_1_setting_5 = "1\x05";
    // The zero byte is appended as a character, since a string made from a plain literal would end
    // before it.
    const std::string channel_0_setting_0 = std::string("0") + '\0';
    // In the nominal level case the answer "21ff53" echoes input 2 and channel 1; the rest,
    // 0xFF53, is 65363, and as a signed 16-bit word 65363 - 65536 = -173.
    const wire_case cases[] = {
        {"waveform block, status byte signed, setting's low 8 bits raw",
         [](instrument_command& t) { return t.signal_data(1, 0x105); }, request("0A", "04" + channel_1_setting_5),
         block_answer(channel_1_setting_5, 0xFD, ramps), 3,
         [](const capture& c) {
             // 0xFD is 253 unsigned and 253 - 256 = -3 signed.
             EXPECT_EQ(c.status, -3);
             EXPECT_EQ(c.index[0], 61);
             EXPECT_EQ(c.index[1], 61);
             EXPECT_EQ(c.time(0, 0), 1);
             EXPECT_EQ(c.amplitude(0, 0), -30);
             EXPECT_EQ(c.amplitude(0, 60), 30);
             EXPECT_EQ(c.time(1, 0), 2);
             EXPECT_EQ(c.amplitude(1, 0), 100);
             EXPECT_EQ(c.amplitude(1, 60), 40);
             // Pair 61 would be the first past the block, so this word shows that the copy stops
             // after 61 pairs in each half.
             EXPECT_EQ(c.amplitude(0, 61), untouched);
             EXPECT_EQ(c.amplitude(1, 61), untouched);
             // One crossing in each channel's last 60 samples or none: no half-period.
             EXPECT_EQ(c.frequencies[0], 0.0f);
             // Channel 1 falls from 100 to 40 and never changes sign. The result is 0 rather than
             // the marker, so the frequency was worked out and stored.
             EXPECT_EQ(c.frequencies[1], 0.0f);
         }},
        {"raw waveform block leaves the frequencies",
         [](instrument_command& t) { return t.raw_signal_data(0, 0); }, request("0A", "04" + channel_0_setting_0),
         block_answer(channel_0_setting_0, 17, ramps), 3,
         [](const capture& c) {
             EXPECT_EQ(c.status, 17);
             EXPECT_EQ(c.index[0], 61);
             EXPECT_EQ(c.amplitude(1, 1), 99);
             // The marker is still there, unlike the 0 that the other command stores from the same
             // ramps.
             EXPECT_EQ(c.frequencies[0], untouched_frequency);
             EXPECT_EQ(c.frequencies[1], untouched_frequency);
         }},
        {"end of the oscilloscope mode", [](instrument_command& t) { return t.end_oscope(1, 0); },
         request("0A", std::string("0Q1") + '\0'), ack_of('Q', ""), 3,
         [](const capture& c) { EXPECT_TRUE(c.nothing_stored()); }},
        {"analyser frame", [](instrument_command& t) { return t.rta(); }, request("08", "00"),
         ack_of('0', [] {
             std::string bands;
             for (int i = 0; i < 60; ++i) bands += static_cast<char>(150 + i);  // bytes above 127 stay positive
             return bands;
         }()),
         3,
         [](const capture& c) {
             for (int i = 0; i < 30; ++i) {
                 EXPECT_EQ(c.first[i], 150 + i);
                 // The second set starts at byte 30 of the answer, 150 + 30 = 180. Read as signed,
                 // that byte would come out as -76.
                 EXPECT_EQ(c.second[i], 180 + i);
             }
         }},
        {"end of the analyser mode", [](instrument_command& t) { return t.end_rta(); }, request("08", "0P"),
         ack_of('P', ""), 3, [](const capture& c) { EXPECT_TRUE(c.nothing_stored()); }},
        {"nominal input level, four hex digits of either case", [](instrument_command& t) { return t.nominal(2, 1); },
         request("0A", "0321"), ack_of('3', "21ff53"), 3, [](const capture& c) { EXPECT_EQ(c.level, -173); }},
    };
    for (const auto& w : cases) {
        SCOPED_TRACE(w.name);
        c = capture{};
        answer_with(w.answer);
        EXPECT_EQ(w.call(*this), w.result);
        // Fatal on failure, because the next line reads the first write. It also shows that a good
        // answer ends the command after one send.
        ASSERT_EQ(peer->writes.size(), 1u);
        EXPECT_EQ(peer->writes[0], w.sent);
        w.check(c);
    }
}

// --- Refusals and answers of the wrong shape ------------------------------------

struct command_case {
    const char* name;
    char sub;
    std::function<std::int16_t(instrument_command&)> call;
    // For these commands an empty ACK is the correct answer, so cases that drop the data do not
    // apply to them.
    bool echo_only;  // the answer carries nothing but the echo
};

const command_case commands[] = {
    {"SENSE_SIGNAL_DATA", '4', [](instrument_command& t) { return t.signal_data(0, 0); }, false},
    {"SENSE_RAW_SIGNAL_DATA", '4', [](instrument_command& t) { return t.raw_signal_data(0, 0); }, false},
    {"END_OSCOPE_MODE", 'Q', [](instrument_command& t) { return t.end_oscope(0, 0); }, true},
    {"SENSE_RTA", '0', [](instrument_command& t) { return t.rta(); }, false},
    {"END_RTA_MODE", 'P', [](instrument_command& t) { return t.end_rta(); }, true},
    {"SENSE_NOMINAL_INPUT_LEVEL", '3', [](instrument_command& t) { return t.nominal(0, 0); }, false},
};

struct refusal_case {
    const char* name;
    // Given the command character, because an ACK must echo the command under test to get as far
    // as the check of its data.
    std::function<std::string(char sub)> answer;
    int result;
    // 3 where the command repeats the frame until its sends are used up, 1 where the first answer
    // settles the result.
    std::size_t sends;
    bool data_commands_only;
};

// Runs every command against every refusal. NAK 1 and the unlisted NAK code use up three sends,
// while NAK 5, NAK 6 and ACKs of the wrong shape or with wrong check digits end the command at
// once.
TEST_F(instrument_command, RefusalsAndWrongShapesStoreNothing) {
    g_link_model = 3;
    // The inner function ignores the command character, since these refusals do not name the
    // command. It holds the code by value because it is called after the outer one has returned.
    auto nak = [](char code) { return [code](char) { return text_of(sim::nak_frame(code)); }; };
    const refusal_case cases[] = {
        {"NAK 1: not available, after three sends", nak('1'), 7, 3, false},
        {"NAK 5: not in service", nak('5'), 17, 1, false},
        {"NAK 6: out of range", nak('6'), 21, 1, false},
        {"another NAK code", nak('4'), -1, 3, false},
        {"ACK of another command", [](char) { return ack_of('Z', std::string(240, '0')); }, -1, 1, false},
        {"ACK of a write", [](char sub) { return text_of(sim::ack_frame(achain + "1" + sub, "")); }, -1, 1, false},
        {"short acknowledgement", [](char) { return with_check("\x06\x04"); }, -1, 1, false},
        {"the echo without the data", [](char sub) { return ack_of(sub, ""); }, -1, 1, true},
        {"a frame one byte short", [](char sub) {
             // Each count is one less than the full data: 247 for a waveform block, 60 for the two
             // analyser sets, 6 for the echo and level of the nominal input.
             int data = sub == '4' ? 246 : sub == '0' ? 59 : 5;
             return ack_of(sub, std::string(static_cast<std::size_t>(data), '0'));
         }, -1, 1, true},
        {"wrong check digits", [](char sub) {
             // With right check digits this empty ACK would give -1 for the data commands and 3
             // for the others. Getting 6 for both shows that the digits are judged before the
             // shape.
             sim::bytes frame = sim::ack_frame(achain + "0" + sub, "");
             sim::spoil_check_digits(frame);
             return text_of(frame);
         }, 6, 1, false},
    };
    for (const auto& cmd : commands) {
        for (const auto& r : cases) {
            if (r.data_commands_only && cmd.echo_only) continue;
            SCOPED_TRACE(std::string(cmd.name) + ": " + r.name);
            c = capture{};
            answer_with(r.answer(cmd.sub));
            EXPECT_EQ(cmd.call(*this), r.result);
            EXPECT_EQ(peer->writes.size(), r.sends);
            EXPECT_TRUE(c.nothing_stored());
        }
    }
}

// Both answers have the right length, so only their content can refuse them: the echo must match
// input 2, channel 1, and all four level digits must be hex.
TEST_F(instrument_command, NominalLevelOfTheWrongShape) {
    const std::pair<const char*, std::string> cases[] = {
        {"other digits echoed", "12FF53"},
        {"level not hex", "21FG53"},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        c = capture{};
        answer_with(ack_of('3', data));
        EXPECT_EQ(nominal(2, 1), -1);
        EXPECT_EQ(c.level, untouched);
    }
}

TEST_F(instrument_command, SilenceStoresNothing) {
    answer_with("");
    EXPECT_EQ(signal_data(0, 0), 5);
    // Silence is met by repeating the frame, three sends in all, before the command gives up with
    // 5.
    EXPECT_EQ(peer->writes.size(), 3u);
    EXPECT_TRUE(c.nothing_stored());
}

// --- The analyser sets of older firmware -------------------------------------------

TEST_F(instrument_command, ZvrK7100BeforeFirmware297SendsTheSetsTheOtherWayRound) {
    struct {
        std::int16_t model, firmware;
        // True only for model 2 below 297. The pairs 296 and 297 stand on either side of the
        // limit, and models 1 and 3 with low numbers show that firmware alone does not decide.
        bool swapped;
    } const cases[] = {{2, 296, true}, {2, 297, false}, {2, 252, true}, {3, 296, false}, {1, 200, false}};
    std::string bands(30, '\x01');
    bands += std::string(30, '\x02');
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "model " << k.model << " firmware " << k.firmware);
        g_link_model = k.model;
        g_link_firmware = k.firmware;
        c = capture{};
        answer_with(ack_of('0', bands));
        EXPECT_EQ(rta(), 3);
        EXPECT_EQ(c.first[0], k.swapped ? 2 : 1);
        // The last band is checked as well as the first, so that a set exchanged only in part
        // would fail.
        EXPECT_EQ(c.first[29], k.swapped ? 2 : 1);
        EXPECT_EQ(c.second[0], k.swapped ? 1 : 2);
        EXPECT_EQ(c.second[29], k.swapped ? 1 : 2);
    }
}

// --- The caller's capture -------------------------------------------------------------

// A block whose pair k has amplitude k on channel 0 and -k on channel 1.
const pair_maker numbered = [](int ch, int k) { return std::pair{1, ch == 0 ? k : -k}; };

// A block of 61 pairs at 1990 would end at 2051, so only the first 10 go in and the index stops at
// 2000. The command still returns 3: dropped pairs are no error.
TEST_F(instrument_command, BlocksFillTheCaptureUpToItsEndAndNoFurther) {
    struct {
        const char* name;
        std::int16_t start[2];
        std::int16_t end[2];
    } const cases[] = {
        {"room for 10 pairs each", {1990, 1990}, {2000, 2000}},
        {"channel 0 full, channel 1 empty", {2000, 0}, {2000, 61}},
        {"both full", {2000, 2000}, {2000, 2000}},
        // Index words that are no position: nothing goes in, nothing is read outside.
        {"negative and far beyond", {-5, 30000}, {-5, 30000}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = capture{};
        c.index[0] = k.start[0];
        c.index[1] = k.start[1];
        answer_with(block_answer(std::string("0") + '\0', 17, numbered));
        EXPECT_EQ(signal_data(0, 0), 3);
        EXPECT_EQ(c.index[0], k.end[0]);
        EXPECT_EQ(c.index[1], k.end[1]);
        for (int ch = 0; ch < 2; ++ch) {
            int stored = 0;
            for (int i = 0; i < capture_length; ++i) {
                if (c.amplitude(ch, i) == untouched) continue;
                // The pairs go in from the first, and channel 1's from its own bytes.
                EXPECT_EQ(c.amplitude(ch, i), ch == 0 ? stored : -stored);
                // Stored words must follow each other from the start position. Pairs spilling out
                // of channel 0 would appear at the start of channel 1's half and fail here.
                EXPECT_EQ(i, k.start[ch] + stored);
                ++stored;
            }
            // For a full channel or an index that is no position, start and end are equal and the
            // count must be 0.
            EXPECT_EQ(stored, std::max(0, k.end[ch] - k.start[ch]));
        }
    }
}

// A sine of 441 Hz sampled at 44.1 kHz with time steps of 1: a half-period
// of 50 samples. Its zeros fall between samples 4 and 5 and 54 and 55, so
// that two crossings lie within the last 60 samples.
int sine_441(int k) { return static_cast<int>(std::lround(100 * std::sin(std::numbers::pi * (k + 45.5) / 50.0))); }

// The sine's crossings lie 50 samples apart, which gives 44100 / (2 * 50) = 441 Hz. The constant
// channel has no crossing and gives 0, so a mix-up of the channels would show.
TEST_F(instrument_command, FrequencyFromTheHalfPeriodsOfTheLast60Samples) {
    struct {
        const char* name;
        int tone_channel;  // the other holds a constant positive signal
        float expected[2];
    } const cases[] = {
        {"441 Hz on channel 0", 0, {441.0f, 0.0f}},
        {"441 Hz on channel 1", 1, {0.0f, 441.0f}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = capture{};
        int tone = k.tone_channel;
        answer_with(block_answer(std::string("0") + '\0', 17,
                                 [tone](int ch, int i) { return std::pair{1, ch == tone ? sine_441(i) : 5}; }));
        EXPECT_EQ(signal_data(0, 0), 3);
        EXPECT_NEAR(c.frequencies[0], k.expected[0], 0.5);
        EXPECT_NEAR(c.frequencies[1], k.expected[1], 0.5);
    }
}

TEST_F(instrument_command, FrequencyOfAFullCaptureUsesItsLastSamples) {
    // No room is left, so the frequency can only come from samples already held. The block sent
    // below never changes sign and could not give 441 Hz.
    c.index[0] = c.index[1] = capture_length;
    // The last 60 samples already held carry the 441 Hz sine; the block itself is dropped.
    for (int i = 0; i < 61; ++i)
        for (int ch = 0; ch < 2; ++ch) {
            // The 61 samples go to positions 1939 to 1999, the very end of each channel's half.
            c.times[ch * capture_length + capture_length - 61 + i] = 1;
            c.amplitudes[ch * capture_length + capture_length - 61 + i] = static_cast<std::int16_t>(sine_441(i));
        }
    answer_with(block_answer(std::string("0") + '\0', 17, numbered));
    EXPECT_EQ(signal_data(0, 0), 3);
    EXPECT_NEAR(c.frequencies[0], 441.0f, 0.5);
    EXPECT_NEAR(c.frequencies[1], 441.0f, 0.5);
}

// --- Through the substitute processor ------------------------------------------------------

class instrument_processor : public instrument_command {
protected:
    void start(sim::processor_state state = {}) {
        // As with the canned peer, the port is closed before the processor it is attached to is
        // replaced.
        close();
        proc = std::make_unique<sim::loopback_processor>(std::move(state));
        open(*proc);
        // Without the unlock the commands would be refused with 17, as the test of the locked
        // processor shows. A failure here leaves only this function; the calling test goes on.
        ASSERT_EQ(cmd_process(unlock_frame()), 2);
    }
    // Refers to the state of the present processor, so a reference kept across another start()
    // would dangle.
    sim::instrument_state& inst() { return proc->state().instrument; }

    std::unique_ptr<sim::loopback_processor> proc;
};

TEST_F(instrument_processor, CaptureOfOnePacketCountDecodedIntoTheArrays) {
    start();
    inst().signal[0] = {.frequency_hz = 1000.0, .peak = 40};
    inst().signal[1] = {.frequency_hz = 2000.0, .peak = 90};
    int packet = 0;
    // Any value above 0 would do to enter the loop, since the status word of the first block
    // replaces it.
    std::int16_t count = 10;  // what the caller starts with, until the first block tells
    while (packet < count) {
        proc->forget_log();
        ASSERT_EQ(signal_data(1, static_cast<std::int16_t>(packet)), 3) << "packet " << packet;
        count = c.status;
        // The arrays hold exactly the bytes of the block on the wire.
        const sim::bytes& block = proc->answers_sent().back();
        // 6 bytes before the data, 247 of data and 2 check digits.
        ASSERT_EQ(block.size(), 255u);
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < 61; ++k) {
                int at = packet * 61 + k;
                // The first pair follows the 6 leading bytes, the 2 echoed parameters and the
                // status, hence 9. Channel 1 starts 61 * 2 = 122 bytes later, and its last
                // amplitude is byte 10 + 122 + 120 = 252, just before the check digits.
                EXPECT_EQ(c.time(ch, at), static_cast<std::int8_t>(block[9 + 122 * ch + 2 * k]));
                EXPECT_EQ(c.amplitude(ch, at), static_cast<std::int8_t>(block[10 + 122 * ch + 2 * k]));
            }
        ++packet;
    }
    EXPECT_EQ(count, 17);
    // 1037 samples, well below the 2000 that fit, so no block was cut short and every position
    // compared above was really written.
    EXPECT_EQ(c.index[0], 17 * 61);
    EXPECT_EQ(c.index[1], 17 * 61);
    EXPECT_EQ(c.peak(0), 40);
    EXPECT_EQ(c.peak(1), 90);
    EXPECT_NEAR(c.frequencies[0], 1000.0f, 50.0f);
    EXPECT_NEAR(c.frequencies[1], 2000.0f, 100.0f);
    EXPECT_TRUE(inst().oscope_mode);

    // A packet beyond the count is out of range.
    EXPECT_EQ(signal_data(1, count), 21);
    EXPECT_EQ(end_oscope(1, 0), 3);
    EXPECT_FALSE(inst().oscope_mode);
}

TEST_F(instrument_processor, AnalyserShowsEachChannelsToneInItsOwnSet) {
    struct {
        const char* firmware_text;
        std::int16_t firmware;
        bool attenuations;  // 2.97 on: the loudest band has the smallest byte
    } const cases[] = {{"2.97", 297, true}, {"2.96", 296, false}, {"2.52", 252, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.firmware_text);
        g_link_model = 2;
        // Must match the version text given to the processor: this number steers how the sets are
        // decoded, the text how the processor sends them.
        g_link_firmware = k.firmware;
        sim::processor_state state;
        state.firmware = k.firmware_text;
        state.instrument.signal[0].frequency_hz = 1000.0;  // band 16
        state.instrument.signal[1].frequency_hz = 40.0;    // band 2
        start(state);
        ASSERT_EQ(rta(), 3);
        // Returns the position of the loudest band within its set, 0 to 29, taking the smallest or
        // largest byte according to the firmware's scale.
        auto loudest = [&](const std::uint8_t* set) {
            const std::uint8_t* band = k.attenuations ? std::min_element(set, set + 30) : std::max_element(set, set + 30);
            return static_cast<int>(band - set);
        };
        // The same for all three versions: channel 0's tone must end up in the first set even
        // where the older firmware sends it second.
        EXPECT_EQ(loudest(c.first), 16);
        EXPECT_EQ(loudest(c.second), 2);
    }
}

TEST_F(instrument_processor, EndsOfModeFromFirmware297) {
    struct {
        const char* firmware_text;
        int result;
    } const cases[] = {{"2.97", 3}, {"3.01", 3}, {"2.96", 7}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.firmware_text);
        sim::processor_state state;
        state.firmware = k.firmware_text;
        start(state);
        // Both modes are entered first; otherwise the flags would be false from the start and
        // prove nothing about the commands that end them.
        ASSERT_EQ(rta(), 3);
        ASSERT_EQ(signal_data(0, 0), 3);
        EXPECT_EQ(end_rta(), k.result);
        EXPECT_EQ(end_oscope(0, 0), k.result);
        // A refused end, result 7, must leave the mode on.
        EXPECT_EQ(inst().rta_mode, k.result != 3);
        EXPECT_EQ(inst().oscope_mode, k.result != 3);
    }
}

TEST_F(instrument_processor, NominalLevelAndItsRange) {
    sim::processor_state state;
    state.instrument.nominal_level[4][1] = -200;
    start(state);
    EXPECT_EQ(nominal(4, 1), 3);
    EXPECT_EQ(c.level, -200);
    // Marked again so that the two refused reads below can be seen to leave the level alone.
    c.level = untouched;
    EXPECT_EQ(nominal(4, 2), 21);  // there are two channels
    EXPECT_EQ(nominal(12, 0), 21);
    EXPECT_EQ(c.level, untouched);
}

// This model refuses the whole table with 7, the result that NAK 1 gives, and no command may touch
// the capture on the way.
TEST_F(instrument_processor, ZvrK4200HasNone) {
    sim::processor_state state;
    state.model = sim::model::k4200;
    start(state);
    for (const auto& cmd : commands) {
        SCOPED_TRACE(cmd.name);
        c = capture{};
        EXPECT_EQ(cmd.call(*this), 7);
        EXPECT_TRUE(c.nothing_stored());
    }
}

TEST_F(instrument_processor, LockedProcessorRefusesAsNotInService) {
    close();
    // Built by hand because start() would unlock the processor, and the refusal before the unlock
    // is what is tested.
    proc = std::make_unique<sim::loopback_processor>();
    open(*proc);
    EXPECT_EQ(signal_data(0, 0), 17);
    EXPECT_EQ(rta(), 17);
    EXPECT_TRUE(c.nothing_stored());
}

TEST_F(instrument_processor, InputGainScalesTheCapturedPeakOfItsProjector) {
    sim::processor_state state;
    state.instrument.signal[0] = {.frequency_hz = 1000.0, .peak = 40};
    state.instrument.signal[1] = {.frequency_hz = 1000.0, .peak = 40};
    // 150 is the zero point and a step is 0.1 dB. +6.0 dB is a factor of about 1.995, so 40
    // becomes 80; -6.0 dB is about 0.501 and gives 20.
    state.program_frames.calibrations[{2, 0}] = {150 + 60, 0};  // projector 1, left: +6.0 dB
    state.program_frames.calibrations[{2, 1}] = {150 - 60, 0};  // projector 1, right: -6.0 dB
    // Were this -15.0 dB applied, the peaks would fall far below the 80 and 20 expected.
    state.program_frames.calibrations[{3, 0}] = {150 - 150, 0};  // projector 2 is not captured
    start(state);
    ASSERT_EQ(signal_data(0, 0), 3);
    EXPECT_EQ(c.peak(0), 80);
    EXPECT_EQ(c.peak(1), 20);
}

TEST_F(instrument_processor, PecOutOfServiceRefusesToBeChosen) {
    sim::processor_state state;
    state.instrument.pec_in_service[1] = false;
    start(state);
    EXPECT_EQ(SET_PEC_INPUT(0, port, &settings, 0, 1601, &link_status, &link_lost), 3);
    EXPECT_EQ(SET_PEC_INPUT(1, port, &settings, 0, 1601, &link_status, &link_lost), 17);
    // The refused choice leaves input 0, chosen just before, in force.
    EXPECT_EQ(proc->state().regular.pec_input, 0);
    // Being out of service bars input 1 only from being chosen; its slit loss value can still be
    // set and is stored.
    EXPECT_EQ(SET_SLIT_LOSS_EQ(1, 0, 40, port, &settings, 0, 1601, &link_status, &link_lost), 3);
    EXPECT_EQ(proc->state().regular.slit_loss[1][0], 40);
}

}  // namespace
