// The single-character fields of the irregular requests: a value within its
// field's range goes out as its character; one beyond it is never sent, since
// wrapped round it would reach the processor as another valid character, and
// a read refused so writes nothing. Then the subwoofer low-pass index, which
// reads back as any digit.
#include <algorithm>
#include <functional>

#include "test/devlink/commands/irregular_fixture.h"

namespace {

using irregular_test::acked;
using irregular_test::canned_peer;
using irregular_test::irregular_fixture;

using word = std::int16_t;

class irregular_field_ranges : public irregular_fixture {
public:
    using irregular_fixture::call;

    void SetUp() override {
        // An acknowledgement of nothing sent here: one send, whatever the command.
        peer.answers = {acked("?")};
        open(peer);
        use(3, 296);  // the full preset layout, every input as '0' + code
    }

    word set_preset(word preset, word input, word fallback1, word fallback3, word eq_on, word delay_on,
                    word sub_lpf) {
        char name[13] = "MAIN";
        return call(SET_PRESET_CONFIGURATION, preset, name, input, fallback1, word{8}, fallback3, eq_on, delay_on,
                    word{0}, word{0}, sub_lpf, word{0});
    }
    word sense_preset(word preset) {
        return call(SENSE_PRESET_CONFIGURATION, preset, name, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5],
                    &out[6], &out[7], &out[8], &out[9]);
    }
    word set_geq(word channel, word band, word peq_band, word frequency, word q) {
        return call(SET_GEQ_GAIN, channel, band, peq_band, word{0}, frequency, word{0}, q);
    }
    word sense_geq(word channel, word band, word peq_band) {
        return call(SENSE_GEQ_GAIN, channel, band, peq_band, &out[0], &out[1], &out[2], &out[3]);
    }

    canned_peer peer;
    char name[13] = "old";
    word out[10] = {};
};

struct field_case {
    const char* field;
    std::function<word(irregular_field_ranges&, word)> send;  // the export with the value in that field
    std::size_t at;                                             // the field's byte in the frame
    word low, high;
    int shift = 0;     // the character is '0' + value + shift
    word refused = -1;  // the result when the value is not sent
};

using f = irregular_field_ranges;

TEST_F(irregular_field_ranges, ValuesBeyondTheirFieldsAreNeverSent) {
    const field_case cases[] = {
        {"preset write", [](f& t, word v) { return t.set_preset(v, 0, 8, 8, 1, 1, 6); }, 6, 0, 9},
        {"preset read", [](f& t, word v) { return t.sense_preset(v); }, 6, 0, 9},
        {"input", [](f& t, word v) { return t.set_preset(1, v, 8, 8, 1, 1, 6); }, 19, 0, 11},
        {"fallback 1", [](f& t, word v) { return t.set_preset(1, 0, v, 8, 1, 1, 6); }, 20, 0, 8},
        {"fallback 3", [](f& t, word v) { return t.set_preset(1, 0, 8, v, 1, 1, 6); }, 22, 0, 8},
        {"equaliser on", [](f& t, word v) { return t.set_preset(1, 0, 8, 8, v, 1, 6); }, 23, 0, 1},
        {"surround delay on", [](f& t, word v) { return t.set_preset(1, 0, 8, 8, 1, v, 6); }, 24, 0, 1},
        {"subwoofer low-pass", [](f& t, word v) { return t.set_preset(1, 0, 8, 8, 1, 1, v); }, 30, 0, 9},
        {"gain write channel", [](f& t, word v) { return t.call(SET_CHANNEL_GAIN, v, word{0}); }, 6, 0, 7},
        {"gain read channel", [](f& t, word v) { return t.call(SENSE_CHANNEL_GAIN, v, &t.out[0]); }, 6, 0, 7},
        {"filter write channel", [](f& t, word v) { return t.call(SET_CHANNEL_FILTERS, v, word{1}, word{4}); }, 6,
         0, 7, 0, 21},
        {"high-pass", [](f& t, word v) { return t.call(SET_CHANNEL_FILTERS, word{1}, v, word{4}); }, 7, 1, 7, -1,
         21},
        {"low-pass", [](f& t, word v) { return t.call(SET_CHANNEL_FILTERS, word{1}, word{1}, v); }, 8, 0, 7, 0, 21},
        {"filter read channel", [](f& t, word v) { return t.call(SENSE_CHANNEL_FILTERS, v, &t.out[0], &t.out[1]); },
         6, 0, 7},
        {"equaliser write channel", [](f& t, word v) { return t.set_geq(v, 0, 0, 0, 0); }, 6, 0, 7},
        {"graphic band write", [](f& t, word v) { return t.set_geq(0, v, 0, 0, 0); }, 7, 0, 27},
        {"parametric frequency", [](f& t, word v) { return t.set_geq(5, 0, 0, v, 0); }, 7, 0, 11},
        {"parametric Q", [](f& t, word v) { return t.set_geq(5, 0, 0, 0, v); }, 10, 0, 2},
        {"parametric band write", [](f& t, word v) { return t.set_geq(5, 0, v, 0, 0); }, 11, 0, 2},
        {"equaliser read channel", [](f& t, word v) { return t.sense_geq(v, 0, 0); }, 6, 0, 7},
        {"graphic band read", [](f& t, word v) { return t.sense_geq(0, v, 0); }, 7, 0, 27},
        {"parametric band read", [](f& t, word v) { return t.sense_geq(5, 0, v); }, 7, 0, 2},
        {"reset file", [](f& t, word v) { return t.call(SET_RESET_CODE, 100, v, "12345"); }, 4, 0, 1},
    };
    for (const field_case& c : cases) {
        SCOPED_TRACE(c.field);
        for (word v : {c.low, c.high}) {
            SCOPED_TRACE(v);
            peer.frames.clear();
            c.send(*this, v);
            ASSERT_EQ(peer.frames.size(), 1u);
            ASSERT_GT(peer.frames[0].size(), c.at);
            EXPECT_EQ(peer.frames[0][c.at], static_cast<char>('0' + v + c.shift));
        }
        // One past each end, and one that wraps round to the highest's character.
        for (int v : {c.low - 1, c.high + 1, c.high + 256, -32768}) {
            SCOPED_TRACE(v);
            peer.frames.clear();
            std::fill(std::begin(out), std::end(out), word{77});
            EXPECT_EQ(c.send(*this, static_cast<word>(v)), c.refused);
            EXPECT_TRUE(peer.frames.empty());
            EXPECT_TRUE(std::all_of(std::begin(out), std::end(out), [](word w) { return w == 77; }));
            EXPECT_STREQ(name, "old");
        }
    }
}

// The older filter encoding turns every index into a position of its own, so
// no low-pass index is refused there.
TEST_F(irregular_field_ranges, OlderFilterEncodingSendsEveryLowPassIndex) {
    use(2, 229);
    for (word lpf : {word{-1}, word{9}, word{263}}) {
        SCOPED_TRACE(lpf);
        peer.frames.clear();
        call(SET_CHANNEL_FILTERS, word{5}, word{1}, lpf);
        ASSERT_EQ(peer.frames.size(), 1u);
        EXPECT_EQ(peer.frames[0][8], lpf < 1 ? '0' : '5');
    }
}

struct low_pass_case {
    char sent;
    word result;
    word index;  // the caller's word afterwards
};

// The model switch's templates write 7, one past the frequency table; what a
// processor holds there reads back as the digit it is.
TEST_F(irregular_field_ranges, SubwooferLowPassReadsAsAnyDigit) {
    const low_pass_case cases[] = {{'0', 2, 0}, {'6', 2, 6}, {'7', 2, 7}, {'9', 2, 9}, {':', -1, 77}, {'/', -1, 77}};
    for (const low_pass_case& c : cases) {
        SCOPED_TRACE(c.sent);
        peer.answers = {acked(std::string("\x8D" "00" "1" "    MAIN    " "0" "888" "1" "1" "0023" "0") + c.sent +
                              "00")};
        std::fill(std::begin(out), std::end(out), word{77});
        EXPECT_EQ(sense_preset(1), c.result);
        EXPECT_EQ(out[8], c.index);
    }
}

}  // namespace
