// The layouts and encodings that change with the library's model and
// firmware: the three preset layouts and their input characters, the preset
// name, the channel gain and filter encodings, and the firmware version that
// GET_SYSTEM_INFO hands to all of them.
#include <algorithm>
#include <cstring>

#include "test/devlink/commands/irregular_fixture.h"

namespace {

using irregular_test::acked;
using irregular_test::canned_peer;
using irregular_test::irregular_fixture;
using link_test::with_check;

class irregular_layouts : public irregular_fixture {
protected:
    void SetUp() override {
        peer.answers = {""};
        open(peer);
    }

    // The frame of the last write, with the answer given.
    std::string last_frame() const { return peer.frames.empty() ? std::string() : peer.frames.back(); }

    std::int16_t set_preset(char* name, std::int16_t input, std::int16_t fallback1) {
        return call(SET_PRESET_CONFIGURATION, std::int16_t{1}, name, input, fallback1, std::int16_t{2},
                    std::int16_t{3}, std::int16_t{1}, std::int16_t{1}, std::int16_t{-2}, std::int16_t{11},
                    std::int16_t{5}, std::int16_t{40});
    }

    std::int16_t write_preset(std::int16_t input = 4, std::int16_t fallback1 = 8) {
        char name[13] = "MAIN";
        peer.answers = {acked("\x8D" "10")};
        return set_preset(name, input, fallback1);
    }

    canned_peer peer;
};

// From byte 19: the fields each layout carries after the name.
struct write_layout_case {
    std::int16_t model;
    std::int16_t firmware;
    std::string fields;
    const char* length;
};

TEST_F(irregular_layouts, PresetWriteLayouts) {
    const write_layout_case cases[] = {
        // input, fallbacks, equaliser, surround delay, trim + 35, matrix, low-pass, delay
        {2, 230, "4" "0" "1" "1" "0021" "B", "1E"},                      // fallback 8 goes out as 0
        {2, 239, "4" "0" "1" "1" "0021" "B", "1E"},
        {2, 240, "4" "8" "2" "1" "1" "0021" "B" "5" "28", "22"},
        {2, 279, "4" "8" "2" "1" "1" "0021" "B" "5" "28", "22"},
        {2, 280, "4" "8" "2" "3" "1" "1" "0021" "B" "5" "28", "23"},
        {2, 297, "4" "8" "2" "3" "1" "1" "0021" "B" "5" "28", "23"},
        {3, 230, "4" "8" "2" "3" "1" "1" "0021" "B" "5" "28", "23"},  // the ZVR-K5400: always the full layout
        {0, 230, "4" "8" "2" "3" "1" "1" "0021" "B" "5" "28", "23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " at " + std::to_string(c.firmware));
        use(c.model, c.firmware);
        EXPECT_EQ(write_preset(), 3);
        std::string frame = std::string("\x02") + c.length + "\x8D" "10" "1" "    MAIN    " + c.fields;
        EXPECT_EQ(last_frame(), with_check(frame));
    }
}

struct input_case {
    std::int16_t model;
    std::int16_t firmware;
    std::int16_t input;
    char sent;
};

TEST_F(irregular_layouts, PresetInputCharacters) {
    const input_case cases[] = {
        {2, 297, 11, 'A'}, {2, 297, 10, '@'}, {2, 296, 11, ';'}, {2, 296, 10, ':'},
        {3, 297, 11, 'A'},  // the firmware alone decides
        {3, 296, 11, ';'},
        {2, 282, 8, '3'},  // one Academy-filtered PEC input only
        {2, 283, 8, '8'},  {3, 250, 8, '8'}, {2, 297, 9, '9'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " at " + std::to_string(c.firmware) + ", input " +
                     std::to_string(c.input));
        use(c.model, c.firmware);
        EXPECT_EQ(write_preset(c.input), 3);
        ASSERT_GT(last_frame().size(), 19u);
        EXPECT_EQ(last_frame()[19], c.sent);
    }
}

struct read_layout_case {
    std::int16_t model;
    std::int16_t firmware;
    std::string fields;  // from byte 19
    std::string decoded;  // input, fallbacks 1-3, equaliser, surround delay, trim, matrix, low-pass, delay
};

TEST_F(irregular_layouts, PresetReadLayouts) {
    const read_layout_case cases[] = {
        // Fields a layout does not carry keep the caller's 77.
        {2, 230, "4" "1" "1" "0" "0021" "B", "4 1 77 77 1 0 -2 11 77 77"},
        {2, 250, "4" "1" "2" "1" "0" "0021" "B" "5" "28", "4 1 2 77 1 0 -2 11 5 40"},
        {2, 280, "4" "1" "2" "3" "1" "0" "0021" "B" "5" "28", "4 1 2 3 1 0 -2 11 5 40"},
        {2, 297, "A" "1" "2" "3" "1" "0" "0021" "B" "5" "28", "11 1 2 3 1 0 -2 11 5 40"},
        {2, 297, "@" "1" "2" "3" "1" "0" "0021" "B" "5" "28", "10 1 2 3 1 0 -2 11 5 40"},
        {2, 296, ";" "1" "2" "3" "1" "0" "0021" "B" "5" "28", "11 1 2 3 1 0 -2 11 5 40"},
        // The ZVR-K5400 from 2.97 reads back the letters it was sent.
        {3, 297, "A" "1" "2" "3" "1" "0" "0021" "B" "5" "28", "11 1 2 3 1 0 -2 11 5 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " at " + std::to_string(c.firmware));
        use(c.model, c.firmware);
        peer.answers = {acked("\x8D" "00" "1" "    MAIN    " + c.fields)};
        char name[13] = {};
        std::int16_t v[10];
        std::fill(std::begin(v), std::end(v), std::int16_t{77});
        EXPECT_EQ(call(SENSE_PRESET_CONFIGURATION, std::int16_t{1}, name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                       &v[6], &v[7], &v[8], &v[9]),
                  2);
        std::string decoded;
        for (auto value : v) decoded += std::to_string(value) + " ";
        decoded.pop_back();
        EXPECT_EQ(decoded, c.decoded);
        EXPECT_STREQ(name, "    MAIN    ");
    }
}

TEST_F(irregular_layouts, PresetWithLettersIsRefusedBeforeTheyAreKnown) {
    // Before 2.97 '@' is no input at all: the read fails and writes nothing.
    use(3, 296);
    peer.answers = {acked("\x8D" "00" "1" "    MAIN    " "@" "1" "2" "3" "1" "0" "0021" "B" "5" "28")};
    char name[13] = "old";
    std::int16_t input = 77, other = 77;
    EXPECT_EQ(call(SENSE_PRESET_CONFIGURATION, std::int16_t{1}, name, &input, &other, &other, &other, &other, &other,
                   &other, &other, &other, &other),
              -1);
    EXPECT_STREQ(name, "old");
    EXPECT_EQ(input, 77);
}

struct name_case {
    const char* given;
    const char* kept;  // the caller's buffer afterwards
    const char* sent;
};

TEST_F(irregular_layouts, PresetNameIsTrimmedAndCentred) {
    const name_case cases[] = {
        {"  MAIN  ", "    MAIN", "    MAIN    "},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {" ABCDEFGHIJK", "ABCDEFGHIJK", "ABCDEFGHIJK "},
        {"NR 1", "    NR 1", "    NR 1    "},
        {"MONO1 ", "   MONO1", "   MONO1    "},
        {"   ", "      ", "            "},
        {"", "      ", "            "},
    };
    use(3, 297);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        char name[13] = {};
        std::strncpy(name, c.given, 12);
        peer.answers = {acked("\x8D" "10")};
        EXPECT_EQ(set_preset(name, 0, 8), 3);
        EXPECT_STREQ(name, c.kept);
        EXPECT_EQ(last_frame().substr(7, 12), c.sent);
    }
}

struct gain_case {
    std::int16_t model;
    std::int16_t firmware;
    std::int16_t gain;
    const char* sent;
    std::int16_t read_back;  // of the value sent
};

TEST_F(irregular_layouts, ChannelGainEncodings) {
    const gain_case cases[] = {
        // Coarse steps: a model other than the ZVR-K5400 before 2.30.
        {2, 220, -15, "0011", -14},
        {2, 229, -13, "0011", -14},  // 87: remainder 2, rounded down
        {2, 220, -12, "0012", -10},  // 88: remainder 3, rounded up
        {2, 220, 0, "0014", 0},
        {2, 220, 100, "0028", 100},
        {0, 220, -15, "0011", -14},
        // Fine steps.
        {3, 220, -15, "002A", -16},
        {2, 230, -15, "002A", -16},
        {2, 230, -100, "0000", -100},
        {0, 297, 100, "0064", 100},
        // Below the scale: the word carries it in two's complement.
        {3, 297, -300, "FF9C", -300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " at " + std::to_string(c.firmware) + ", " + std::to_string(c.gain));
        use(c.model, c.firmware);
        peer.answers = {acked("A10")};
        EXPECT_EQ(call(SET_CHANNEL_GAIN, std::int16_t{3}, c.gain), 3);
        EXPECT_EQ(last_frame(), with_check(std::string("\x02" "0D" "A10" "3") + c.sent));
        peer.answers = {acked(std::string("A00" "3") + c.sent)};
        std::int16_t gain = 1;
        EXPECT_EQ(call(SENSE_CHANNEL_GAIN, std::int16_t{3}, &gain), 2);
        EXPECT_EQ(gain, c.read_back);
    }
}

struct filter_case {
    std::int16_t model;
    std::int16_t firmware;
    std::int16_t channel;
    std::int16_t hpf;
    std::int16_t lpf;
    const char* sent;  // h and l, or nothing when the command is not sent
};

TEST_F(irregular_layouts, ChannelFilterEncodings) {
    const filter_case cases[] = {
        // The older encoding: low-pass positions from 0; 7 and above are off.
        {2, 229, 1, 3, 7, "20"},
        {2, 229, 5, 3, 7, "05"},  // the subwoofer: high-pass always '0'
        {2, 229, 1, 3, 9, "20"},
        {2, 229, 1, 3, 1, "20"},
        {2, 229, 1, 3, 6, "25"},
        {2, 229, 1, 3, 0, "20"},
        // From 2.30 the ZVR-K7100 sends the subwoofer alone.
        {2, 230, 5, 3, 4, "04"},
        {2, 230, 0, 3, 4, ""},
        {2, 297, 7, 3, 4, ""},
        // Every other case: the low-pass index as it is.
        {3, 229, 1, 3, 4, "24"},
        {3, 297, 5, 3, 4, "04"},
        {0, 229, 1, 3, 4, "24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " at " + std::to_string(c.firmware) + ", channel " +
                     std::to_string(c.channel));
        use(c.model, c.firmware);
        peer.frames.clear();
        peer.answers = {acked("B10")};
        EXPECT_EQ(call(SET_CHANNEL_FILTERS, c.channel, c.hpf, c.lpf), 3);
        if (*c.sent)
            EXPECT_EQ(last_frame(),
                      with_check(std::string("\x02" "0B" "B10") + static_cast<char>('0' + c.channel) + c.sent));
        else
            EXPECT_TRUE(peer.frames.empty());
    }
}

TEST_F(irregular_layouts, SystemInformationChoosesTheLayouts) {
    use(2, 297);
    peer.answers = {acked("\x22" "0" "12345" "252 " "     1" "     2" "     3" "     4")};
    char serial[6], firmware[5];
    std::int16_t w[4];
    ASSERT_EQ(call(GET_SYSTEM_INFO, serial, firmware, &w[0], &w[1], &w[2], &w[3]), 2);
    EXPECT_EQ(g_link_firmware, 252);
    EXPECT_EQ(write_preset(), 3);
    EXPECT_EQ(last_frame().size(), 34u);
    g_link_model = 3;
    EXPECT_EQ(write_preset(), 3);
    EXPECT_EQ(last_frame().size(), 35u);
}

// Fields wider than their values allow would shift the rest of the frame:
// two-digit fields are held to 00..FF, one-digit ones to 0..F.
TEST_F(irregular_layouts, ValuesBeyondTheirFieldsKeepTheFrameWhole) {
    use(3, 297);
    peer.answers = {acked("#1")};
    const std::int16_t lip[2] = {-1, 70000 - 65536};
    EXPECT_EQ(call(SET_SYSTEM_SETUP, lip, 300, -4, 35, 35, 16), 3);
    EXPECT_EQ(last_frame(), with_check("\x02" "18" "#1" "FFFF" "1170" "FF" "00" "23" "23" "F"));

    peer.answers = {acked("C10")};
    EXPECT_EQ(call(SET_GEQ_GAIN, 0, 3, 0, 1500, 0, 0, 0), 3);
    EXPECT_EQ(last_frame(), with_check("\x02" "0E" "C10" "0" "3" "FF" "00"));

    char name[13] = "MAIN";
    peer.answers = {acked("\x8D" "10")};
    EXPECT_EQ(call(SET_PRESET_CONFIGURATION, std::int16_t{1}, name, 0, 8, 8, 8, 1, 1, 0, 16, 6, 400), 3);
    EXPECT_EQ(last_frame().size(), 35u);
    EXPECT_EQ(last_frame().substr(29, 4), "F6ff");
}

}  // namespace
