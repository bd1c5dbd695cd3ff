// Judging the processor's answers to firmware blocks.
#include "app/tests/firmware/block_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table: result and answer go to judge_block_answer, outcome and error must come
// back. The error is the digit after "08E0" in a refusal that asks for the block again, so
// "08E05xx" gives 5; a digit outside the known ones still means send_again, but with error 0.
struct answer_case {
    const char* name;
    int result;
    std::string answer;
    block_outcome outcome;
    int error;
};

TEST(block_answers, each_answer_of_the_table) {
    const std::string nak = "\x15";
    const answer_case cases[] = {
        {"ACK", 3, "\x06" "08A0012", block_outcome::accepted, 0},
        {"flash 1 erase", -1, nak + "08E01xx", block_outcome::send_again, 1},
        {"data error", -1, nak + "08E05xx", block_outcome::send_again, 5},
        {"unknown digit", -1, nak + "08E09xx", block_outcome::send_again, 0},
        {"corrupt C", -1, nak + "06Cxx", block_outcome::corrupt, 0},
        {"corrupt A", -1, nak + "06Axx", block_outcome::corrupt, 0},
        {"silence", 5, "", block_outcome::no_answer, 0},
        {"other refusal", -1, nak + "067xx", block_outcome::failed, 0},
        // An ACK echoing an 'A' block whose check digits were spoilt is no corrupt file.
        {"ACK with bad check digits", 6, "\x06" "08A00zz", block_outcome::bad_check_digits, 0},
        {"not a NAK, 'A' at byte 3", -1, "\x06" "08A00", block_outcome::failed, 0},
    };
    // The length goes along with the bytes, and an empty answer counts as silence even when result
    // is positive, as the row with result 5 shows.
    for (const answer_case& c : cases) {
        block_answer a = judge_block_answer(c.result, c.answer.data(), c.answer.size());
        EXPECT_EQ(a.outcome, c.outcome) << c.name;
        EXPECT_EQ(a.error, c.error) << c.name;
    }
}

// Known digits map to button 411 plus the digit, so 1 gives 412 and 5 gives 416. Digit 0 has no
// button, while 7 still gets a text about resending.
TEST(block_answers, error_texts_and_buttons) {
    EXPECT_EQ(flash_error_button(1), 412);
    EXPECT_EQ(flash_error_button(5), 416);
    EXPECT_STREQ(flash_error_text(5), "Data Error (Checksum failure, illegal character, etc.) - resending packet...");
    EXPECT_EQ(flash_error_button(0), 0);
    EXPECT_NE(std::string(flash_error_text(7)).find("resending packet"), std::string::npos);
}

}  // namespace
