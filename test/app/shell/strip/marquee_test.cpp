// rotate_marquee_text: the rotation step by step, its period, the cut to the
// width, and buffers of every size left unharmed past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/strip/marquee.h"

namespace {

// What the marquee should show after a call that left the position at p.
std::string expected(const std::string& text, int width, int p) {
    std::string work = text + "     ";
    return (work.substr(p) + work).substr(0, width - 1);
}

TEST(Marquee, Width51OnSeventyCharactersShowsFiftyAndComesRoundAfter75Calls) {
    const std::string text = "Subwoofer output is 10 dB lower if non-VRAX preset format is selected.";
    ASSERT_EQ(text.size(), 70u);
    std::uint16_t position = 1;
    std::vector<std::string> seen;
    for (int call = 1; call <= 150; ++call) {
        char buffer[2 * 70 + 6];
        std::strcpy(buffer, text.c_str());
        rotate_marquee_text(buffer, 51, &position);
        seen.push_back(buffer);
        int p = call % 75 + 1;  // the position moves on from 1 and wraps after 75
        ASSERT_EQ(position, p) << "call " << call;
        ASSERT_EQ(seen.back(), expected(text, 51, p)) << "call " << call;
        ASSERT_EQ(seen.back().size(), 50u);
    }
    EXPECT_EQ(seen[74], expected(text, 51, 1));  // after 75 calls: the starting rotation
    EXPECT_EQ(seen[0], seen[75]);
    EXPECT_EQ(seen[0].substr(0, 10), "bwoofer ou");
    EXPECT_EQ(seen[71].substr(0, 10), "  Subwoofe");  // the last of the five blanks between repetitions
}

TEST(Marquee, NeverWritesPastItsBufferWhateverTheTextsLength) {
    struct row {
        std::string text;
        int width;
        std::size_t buffer_size;  // 0: the size the text needs and no more
    };
    const std::string long_text(300, 'L');
    const row rows[] = {
        {"", 51, 1},
        {"", 51, 11},
        {"Hi", 51, 0},
        {"Hi", 51, 2 * 2 + 6},
        {"Please Wait", 80, 0},
        {long_text, 81, 0},
        {long_text, 1000, 0},
        {long_text, 1000, 2 * 300 + 6},
        {"Hi", 0, 0},
        {"Hi", -5, 0},
    };
    constexpr std::size_t guard = 32;
    for (const row& r : rows) {
        SCOPED_TRACE(r.text.size());
        SCOPED_TRACE(r.width);
        std::size_t size = r.buffer_size ? r.buffer_size : r.text.size() + 1;
        std::uint16_t position = 1;
        for (int call = 0; call < 400; ++call) {
            std::vector<char> memory(size + guard, '#');
            std::memcpy(memory.data(), r.text.c_str(), std::min(size, r.text.size() + 1));
            memory[size - 1] = '\0';
            rotate_marquee_text(memory.data(), size, r.width, &position);
            ASSERT_EQ(std::string(memory.begin() + size, memory.end()), std::string(guard, '#')) << "call " << call;
            std::size_t shown = std::strlen(memory.data());
            ASSERT_LT(shown, size);
            std::string text = r.text.substr(0, size - 1);  // what fitted in the buffer
            std::string want = expected(text, r.width > 1 ? r.width : 1, position);
            ASSERT_EQ(std::string(memory.data()), want.substr(0, size - 1)) << "call " << call;
        }
    }
}

TEST(Marquee, ThePositionWrapsFromAnyStartAndNothingIsDoneWithoutATextOrAPosition) {
    char buffer[32] = "abc";
    std::uint16_t position = 60000;  // far beyond the text: starts again at 1
    rotate_marquee_text(buffer, 51, &position);
    EXPECT_EQ(position, 1);
    EXPECT_STREQ(buffer, "bc     abc     ");
    position = 0;
    std::strcpy(buffer, "abc");
    rotate_marquee_text(buffer, 51, &position);
    EXPECT_EQ(position, 1);

    rotate_marquee_text(buffer, sizeof buffer, 51, nullptr);
    EXPECT_STREQ(buffer, "bc     abc     ");
    rotate_marquee_text(nullptr, 32, 51, &position);
    rotate_marquee_text(buffer, 0, 51, &position);
    EXPECT_EQ(position, 1);
}

}  // namespace
