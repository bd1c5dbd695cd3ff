// Check digits and answer layouts against values worked out by hand.
#include <gtest/gtest.h>

#include "sim/frames.h"
#include "sim_test_frames.h"

namespace sim {
namespace {

// Compares the check digit functions and the frame builders with fixed byte strings. The check
// digits are the low byte of the negated sum, as two hex digits: the first frame adds up to 10C,
// and 100 - 0C gives F4.
TEST(CheckDigits, KnownFrames) {
    EXPECT_EQ(check_digits(bytes{0x02, 0x30, 0x38, 0x40, 0x30, 0x32}), "F4");
    EXPECT_EQ(check_digits(to_bytes("\x02" "0C 100000")), "4A");
    EXPECT_EQ(check_digits(bytes{}), "00");
}

TEST(CheckDigits, EitherCaseIsRead) {
    EXPECT_TRUE(check_digits_ok(to_bytes("\x02" "0C 112345" "3B")));
    EXPECT_TRUE(check_digits_ok(to_bytes("\x02" "0C 112345" "3b")));
    EXPECT_FALSE(check_digits_ok(to_bytes("\x02" "0C 112345" "3C")));
    EXPECT_FALSE(check_digits_ok(to_bytes("\x02" "0C 112345" "3G")));
}

TEST(Answers, Layouts) {
    EXPECT_EQ(model_ack(0x1C), (bytes{0x06, 0x1C, 'D', 'E'}));
    EXPECT_EQ(short_ack(), (bytes{0x06, 0x04, 'F', '6'}));
    EXPECT_EQ(nak_frame('5'), to_bytes("\x15" "065" "50"));
    // Only the first three characters of the command are echoed, so the length is 1 + 2 + 3 + 2 =
    // 8.
    EXPECT_EQ(ack_frame(" 112345", ""), to_bytes("\x06" "08 11" "10"));
    EXPECT_EQ(ack_frame("@02", "123"), test::with_check_digits(to_bytes("\x06" "0B@02123")));
}

TEST(Answers, SpoiledCheckDigitsAreOneOff) {
    bytes frame = model_ack(0x1C);
    spoil_check_digits(frame);
    EXPECT_EQ(frame, (bytes{0x06, 0x1C, 'D', 'F'}));
}

}  // namespace
}  // namespace sim
