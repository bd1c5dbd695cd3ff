// The frame builder and the answer view that DEVLINK and ZVR7100 share,
// held against the substitute processor's own frame code.
#include <gtest/gtest.h>

#include <string>

#include "devlink/frame/answer_view.h"
#include "devlink/frame/frame_builder.h"
#include "test/devlink/link_fixture.h"

namespace {

using link_test::text_of;
using link_test::with_check;

// Both sides are built in the table: one by the shared builder, the other by the test's helper or
// written out in full.
struct frame_case {
    const char* what;
    std::string built;
    std::string expected;
};

TEST(frame_builder, LaysOutStartLengthBodyAndCheckDigits) {
    // The length is two hex digits and counts the whole frame: start byte, the digits themselves,
    // body and check digits. The unlock body has 7 characters, so 1 + 2 + 7 + 2 = 12 gives 0C, and
    // its bytes add up to 0x1B6, which leaves 4A. The stop frame has no length field and only gets
    // check digits added.
    const frame_case cases[] = {
        {"status read", devlink::framed("P0"), with_check("\x02" "07P0")},
        {"unlock frame", devlink::framed(" 100000"), "\x02" "0C 100000" "4A"},
        {"bytes above 0x7F", devlink::framed("\x8A" "05" "1"), with_check("\x02" "09\x8A" "051")},
        {"reset frame", devlink::framed("a012345", '\x13'), with_check("\x13" "0Ca012345")},
        {"stop frame", devlink::with_check_digits("\x04" "VRAX"), with_check("\x04" "VRAX")},
    };
    for (const frame_case& c : cases) EXPECT_EQ(c.built, c.expected) << c.what;
}

// Hands over a pointer into the string, so the string has to live as long as the view is used. A
// temporary is fine only within a single expression.
devlink::answer_view view_of(const std::string& bytes) {
    return {bytes.data(), static_cast<int>(bytes.size())};
}

TEST(answer_view, ReadsTheFieldsOfAGoodAckUpToItsCheckDigits) {
    // Bytes that came after the frame are not part of its data.
    std::string answer = text_of(sim::ack_frame("\x8A" "05", "1234")) + "99";
    devlink::answer_view a = view_of(answer);
    // The frame is 1 + 2 + 3 + 4 + 2 = 12 bytes long; the two 9s behind it must not change that.
    int length = static_cast<int>(answer.size()) - 2;
    EXPECT_TRUE(a.starts_with(devlink::ack));
    EXPECT_EQ(a.frame_length(), length);
    EXPECT_TRUE(a.check_digits_at(length - 2));
    EXPECT_TRUE(a.echoes("\x8A" "05"));
    EXPECT_FALSE(a.echoes("\x8A" "06"));
    EXPECT_EQ(a.field(6, 4), "1234");
    // The data starts at 6, after the start byte, length and echo. A fifth character would reach
    // into the check digits, so the view gives nothing instead of a shorter field.
    EXPECT_EQ(a.field(6, 5), std::nullopt);
    EXPECT_EQ(a.refusal(), std::nullopt);
}

TEST(answer_view, TrustsNoDamagedLengthAndNoDamagedCheckDigits) {
    std::string good = text_of(sim::ack_frame("P0", "1234"));
    sim::bytes spoiled = sim::to_bytes(good);
    sim::spoil_check_digits(spoiled);
    // The blank case has the right number of bytes, 11 or 0B, and fails only because a blank is
    // not a hex digit. The first case announces one byte more than has arrived.
    const std::pair<const char*, std::string> untrusted[] = {
        {"cut short", good.substr(0, good.size() - 1)},
        {"below the smallest frame", "\x06" "04" "P0"},
        {"blank for a digit", "\x06" " B" "P01234" + good.substr(good.size() - 2)},
        {"no length yet", "\x06" "0"},
    };
    for (const auto& [what, bytes] : untrusted) {
        devlink::answer_view a = view_of(bytes);
        // Zero stands for a length that cannot be used, and the data and the echo are then refused
        // along with it.
        EXPECT_EQ(a.frame_length(), 0) << what;
        EXPECT_EQ(a.data(), "") << what;
        EXPECT_FALSE(a.echoes("P0")) << what;
    }
    std::string bad_check = text_of(spoiled);
    EXPECT_FALSE(view_of(bad_check).check_digits_at(static_cast<int>(bad_check.size()) - 2));
    // The check digits would need positions 2 and 3, but only three bytes are there, so the answer
    // is no without reading past the end.
    EXPECT_FALSE(view_of("\x06\x1c" "D").check_digits_at(2));  // the digits have not all arrived
}

TEST(answer_view, GivesANaksRefusalCode) {
    EXPECT_EQ(view_of(text_of(sim::nak_frame('6'))).refusal(), '6');
    // Two characters after the NAK byte are not a complete refusal, so no code is given, just as
    // for an ACK.
    EXPECT_EQ(view_of("\x15" "06").refusal(), std::nullopt);
    EXPECT_EQ(view_of(text_of(sim::ack_frame("P0", ""))).refusal(), std::nullopt);
}

}  // namespace
