// The processor's side of a firmware upload: each block's check digits,
// number and records, the forced answers and the re-boot after the upload.
#include "sim/commands/firmware_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/command_line.h"
#include "test/sim/sim_test_frames.h"

namespace sim::test {
namespace {

// Builds firmware blocks the way the PC sends them, feeds them to the processor's code and checks
// both the reply and the processor_state left behind. block() frames the records, and answer()
// hands a frame over and strips the reply. The upload state carries the next number, the current
// file and the stored records from one call to the next. So blocks have to go in order, and a
// reset counts only after a Q block has completed its file.
const std::string record = ":0400100001020304E2";

// A firmware block as the PC frames it.
bytes block(char type, int file, int number, int records) {
    std::string text = std::string("\x03" "00") + type;
    // The file digit goes only into a block that opens a file: an A block, or a Q block numbered
    // 1, which is first and last at once.
    if (type == 'A' || (type == 'Q' && number == 1)) text += static_cast<char>('0' + file);
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(number));
    text += digits;
    for (int i = 0; i < records; ++i) text += record + "\r\n";
    // The length counts the whole frame with its two check digits: five records of 21 characters
    // after an eight-character head give 115, sent as 73. Only two digits are copied, so the frame
    // must stay within 255, which allows eleven records.
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(text.size() + 2));
    text[1] = digits[0];
    text[2] = digits[1];
    return with_check_digits(to_bytes(text));
}

std::string answer(const bytes& frame, processor_state& state) {
    bytes a = answer_firmware_block(frame, state);
    return std::string(a.begin(), a.end() - 2);  // without the check digits
}

struct block_case {
    const char* name;
    bytes frame;
    std::string answer;
};

TEST(firmware_blocks, each_block_is_checked_and_answered) {
    bytes spoilt = block('1', 0, 3, 1);
    spoilt.back() ^= 1;
    bytes bad_record = block('1', 0, 3, 0);
    std::string bad = std::string(bad_record.begin(), bad_record.end() - 2);
    // The record's bytes add up to 1E, so E2 is the right checksum and E3 is one off. The frame is
    // now 8 + 21 + 2 = 31 characters, hence 1F, and gets new check digits so that only the record
    // is wrong.
    bad.insert(8, ":0400100001020304E3\r\n");
    bad[1] = '1', bad[2] = 'F';
    const block_case cases[] = {
        {"next block", block('1', 0, 3, 5), "\x06" "08" "100"},
        {"the same again: its ACK was lost", block('1', 0, 2, 5), "\x06" "08" "100"},
        {"out of sequence", block('1', 0, 5, 5), "\x15" "06" "A"},
        {"bad check digits", spoilt, "\x15" "08" "E05"},
        {"record checksum wrong", with_check_digits(to_bytes(bad)), "\x15" "06" "C"},
    };
    for (const block_case& c : cases) {
        processor_state state;
        state.unlocked = true;
        ASSERT_EQ(answer(block('A', 0, 1, 5), state), "\x06" "08" "A00");
        ASSERT_EQ(answer(block('1', 0, 2, 5), state), "\x06" "08" "100");
        EXPECT_EQ(answer(c.frame, state), c.answer) << c.name;
        // The two opening blocks left ten records. Only a new block adds its five; a repeat is
        // acknowledged but not stored twice, and a refused one adds nothing.
        std::size_t taken = c.answer == "\x06" "08" "100" && c.frame != block('1', 0, 2, 5) ? 15 : 10;
        EXPECT_EQ(state.upload.records[0].size(), taken) << c.name;
    }
}

TEST(firmware_blocks, forced_answers_then_the_block_is_taken) {
    processor_state state;
    state.unlocked = true;
    state.upload.faults.push_back({.answer = "E3", .every = 2, .times = 2});
    EXPECT_EQ(answer(block('A', 1, 1, 1), state), "\x06" "08" "A10");
    EXPECT_EQ(answer(block('1', 1, 2, 1), state), "\x15" "08" "E03");
    EXPECT_EQ(answer(block('1', 1, 2, 1), state), "\x15" "08" "E03");
    // A refused block does not use up its number, so 2 is still due. This block has no file digit;
    // its record joins file 1, which the A block opened.
    EXPECT_EQ(answer(block('Q', 1, 2, 1), state), "\x06" "08" "Q00");
    EXPECT_EQ(state.upload.records[1], (std::vector<std::string>{record, record}));
    EXPECT_TRUE(state.upload.complete[1]);
}

TEST(firmware_blocks, the_coefficient_reset_re_boots_with_the_new_firmware) {
    processor_state state;
    state.unlocked = true;
    state.upload.firmware_after = "301";
    EXPECT_FALSE(reset_after_upload('1', state));  // nothing uploaded
    answer(block('Q', 0, 1, 1), state);
    EXPECT_TRUE(reset_after_upload('0', state));
    EXPECT_TRUE(state.unlocked);  // the program is in RAM; the coefficients follow
    answer(block('Q', 1, 1, 1), state);
    EXPECT_TRUE(reset_after_upload('1', state));
    EXPECT_FALSE(state.unlocked);
    EXPECT_EQ(state.firmware, "301");
    EXPECT_TRUE(state.irregular.restart_ends.has_value());
}

TEST(firmware_blocks, zvrsim_options_for_the_upload) {
    std::vector<std::string_view> args = {"--firmware-after=301", "--reboot=12000", "--block-answer=E5:40:3",
                                          "--block-answer-every=C:10"};
    command_line_result r = parse_command_line(args);
    ASSERT_EQ(r.error, "");
    const firmware_state& s = r.config.state.upload;
    EXPECT_EQ(s.firmware_after, "301");
    EXPECT_EQ(s.reboot_ms, 12000u);
    ASSERT_EQ(s.faults.size(), 2u);
    EXPECT_EQ(s.faults[0].answer, "E5");
    EXPECT_EQ(s.faults[0].block, 40u);
    EXPECT_EQ(s.faults[0].times, 3u);
    EXPECT_EQ(s.faults[1].every, 10u);
    for (std::string_view bad : {"--block-answer=X:1", "--block-answer=E5", "--block-answer-every=A:0"}) {
        std::vector<std::string_view> one = {bad};
        EXPECT_NE(parse_command_line(one).error, "") << bad;
    }
}

}  // namespace
}  // namespace sim::test
