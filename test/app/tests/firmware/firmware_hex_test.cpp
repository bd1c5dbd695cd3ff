// The firmware files: the whole-file check, the kind marks and the block frames.
#include "app/tests/firmware/firmware_hex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devlink/devlink.h"
#include "test/app/tests/firmware/hex_files.h"

namespace {

using firmware_test::end_record;
using firmware_test::hex_record;
using firmware_test::hex_records;
using firmware_test::join_lines;

// A text as a stream, the way the upload reads its files.
struct text_stream {
    // tmpfile opens in binary mode, so CR LF reaches the reader unchanged. The rewind is needed
    // before the stream may change from writing to reading, and it puts the reader at the first
    // line.
    explicit text_stream(const std::string& text) : file(std::tmpfile()) {
        std::fputs(text.c_str(), file);
        std::rewind(file);
    }
    // Closing also deletes the temporary file. The object owns its stream, so it must not be
    // copied, or two destructors would close the same file.
    ~text_stream() { std::fclose(file); }
    std::FILE* file;
};

hex_file_check check(const std::string& text) {
    text_stream s(text);
    return check_hex_file(s.file);
}

// Cuts a whole text into blocks. The stream keeps its position between calls, so each block starts
// where the one before stopped, and numbers run from 1. The loop ends only with a block marked
// last; the empty test comes first because back() needs an element.
std::vector<firmware_block> blocks_of(const std::string& text, int digit = 0) {
    text_stream s(text);
    std::vector<firmware_block> blocks;
    for (int n = 1; blocks.empty() || !blocks.back().last; ++n) blocks.push_back(build_firmware_block(s.file, digit, n));
    return blocks;
}

const std::string good_record = hex_record(0x0010, {1, 2, 3, 4});

// The line counts from 1 and must match exactly, so a check that refuses the right file for the
// wrong line still fails the test.
struct check_case {
    const char* name;
    std::string text;
    int line;  // 0: accepted
};

TEST(firmware_file_check, refuses_damaged_files_with_the_line_at_fault) {
    std::string bad_checksum = good_record;
    // The last digit becomes 0, or 1 if it was 0 already, so it differs whatever the checksum
    // happens to be.
    bad_checksum.back() = bad_checksum.back() == '0' ? '1' : '0';
    // The long record has 18 data bytes and takes 49 characters with its CR LF. Five of those and
    // 11 bytes of frame make 256, one more than the two hexadecimal length digits can hold.
    const check_case cases[] = {
        {"header, blank lines, records, END", "PROGRAM CODE\r\n\r\n" + good_record + "\r\n\r\n" + end_record + "\r\nEND\r\n", 0},
        {"anything after the end record", good_record + "\r\n" + end_record + "\r\ngarbage :zz\r\n", 0},
        {"bad record checksum", good_record + "\r\n" + bad_checksum + "\r\n" + end_record + "\r\n", 2},
        {"stray line in the middle", good_record + "\r\nEND\r\n" + good_record + "\r\n" + end_record + "\r\n", 2},
        {"header after the records", good_record + "\r\nPROGRAM CODE\r\n" + end_record + "\r\n", 2},
        {"record too long", hex_record(0, std::vector<unsigned>(18, 0xAA)) + "\r\n" + end_record + "\r\n", 1},
        {"length byte wrong", ":05001000010203041C\r\n" + end_record + "\r\n", 1},
        {"not hexadecimal", ":0400100001G2030404\r\n" + end_record + "\r\n", 1},
    };
    for (const check_case& c : cases) {
        hex_file_check result = check(c.text);
        EXPECT_EQ(result.ok, c.line == 0) << c.name << ": " << result.reason;
        EXPECT_EQ(result.line, c.line) << c.name;
    }
}

// Here no single line is at fault, so the reason is checked instead of a line number. An empty
// file fails in the same way.
TEST(firmware_file_check, a_file_without_its_end_record_is_refused) {
    hex_file_check result = check(good_record + "\r\n" + good_record + "\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "no end-of-file record");
    EXPECT_FALSE(check("").ok);
}

TEST(firmware_kind, first_lines_name_the_kind_and_a_program_mark_wins) {
    EXPECT_EQ(firmware_kind_of_line("PROGRAM CODE"), firmware_kind::program);
    EXPECT_EQ(firmware_kind_of_line(":100000001F1E8AB"), firmware_kind::program);
    EXPECT_EQ(firmware_kind_of_line("COEFFICIENT CODE v2"), firmware_kind::coefficients);
    EXPECT_EQ(firmware_kind_of_line(":100000009C367F3"), firmware_kind::coefficients);
    // The program mark wins even when the coefficient mark stands first in the line.
    EXPECT_EQ(firmware_kind_of_line("COEFFICIENT CODE / PROGRAM CODE"), firmware_kind::program);
    EXPECT_EQ(firmware_kind_of_line(":10000000FFFF"), firmware_kind::unknown);
}

// types and records_per_block hold one entry per expected block and must have the same length, as
// both are read with the same index.
struct layout_case {
    const char* name;
    int records;
    std::vector<std::string> types;        // type of each block
    std::vector<int> records_per_block;
};

// The first block has type 'A' and the last 'Q'; a file that fits in one block is sent as 'Q'
// alone. With exactly 10 records the second block is full before the end is noticed, so an empty
// 'Q' block closes the file.
TEST(firmware_blocks, files_cut_into_numbered_blocks_of_five_records) {
    const layout_case cases[] = {
        {"12 records", 12, {"A", "1", "Q"}, {5, 5, 2}},
        {"exactly 10", 10, {"A", "1", "Q"}, {5, 5, 0}},
        {"3 records", 3, {"Q"}, {3}},
    };
    for (const layout_case& c : cases) {
        auto blocks = blocks_of("PROGRAM CODE\r\n" + join_lines(hex_records(c.records)) + "END\r\n");
        // This has to stop the test on a mismatch, because the loop indexes the expected lists by
        // block number.
        ASSERT_EQ(blocks.size(), c.types.size()) << c.name;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const std::string& f = blocks[i].frame;
            EXPECT_EQ(std::string(1, blocks[i].type), c.types[i]) << c.name << " block " << i + 1;
            // The lead byte, two length digits, the type and four number digits make 8. The first
            // block carries one more digit, which tells program from coefficients.
            std::size_t header = i == 0 ? 9 : 8;
            long records_bytes = blocks[i].record_bytes;
            EXPECT_EQ(f.size(), header + static_cast<std::size_t>(records_bytes) + 2) << c.name;
            // The length counts the whole frame, lead byte and check digits included: a frame of
            // 236 bytes says EC.
            EXPECT_EQ(std::stoi(f.substr(1, 2), nullptr, 16), static_cast<int>(f.size())) << c.name;
            char number[5];
            std::snprintf(number, sizeof number, "%04X", static_cast<unsigned>(i + 1));
            EXPECT_EQ(f.substr(header - 4, 4), number) << c.name;
            int lines = 0;
            for (std::size_t at = f.find("\r\n"); at != std::string::npos; at = f.find("\r\n", at + 2)) ++lines;
            EXPECT_EQ(lines, c.records_per_block[i]) << c.name;
        }
    }
}

TEST(firmware_blocks, first_block_frame_is_exact) {
    auto records = hex_records(12);
    auto blocks = blocks_of("PROGRAM CODE\r\n" + join_lines(records));
    // The literal is split because a hexadecimal escape takes in every hex digit after it; in one
    // piece, "\x03" would swallow the E, C and A.
    std::string body = std::string("\x03" "ECA00001");
    for (int i = 0; i < 5; ++i) body += records[i] + "\r\n";
    char check[3];
    // The check digits cover everything before them, from the lead byte to the last CR LF.
    std::snprintf(check, sizeof check, "%02X",
                  static_cast<unsigned>(CALCULATECHECKSUM(body.data(), static_cast<std::int16_t>(body.size()))));
    EXPECT_EQ(blocks[0].frame, body + check);
    // 9 bytes of header, five records of 45 with their CR LF and 2 check digits make 236. The
    // second block lacks the file digit and so has 235.
    EXPECT_EQ(blocks[0].frame.size(), 236u);
    EXPECT_EQ(blocks[1].frame.size(), 235u);
}

TEST(firmware_blocks, empty_last_block_blank_lines_and_the_coefficient_digit) {
    auto records = hex_records(10);
    std::string spaced;
    // Empty lines and lines of spaces must not count as records: the ten records still give two
    // full blocks and the empty last one.
    for (const std::string& r : records) spaced += r + "\r\n\r\n  \r\n";
    auto blocks = blocks_of("COEFFICIENT CODE\r\n" + spaced, 1);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].frame.substr(0, 5), "\x03" "ECA1");
    // The empty block is only its 8 header bytes and 2 check digits, hence the length 0A.
    EXPECT_EQ(blocks[2].frame.substr(0, 8), "\x03" "0AQ0003");
    EXPECT_EQ(blocks[2].frame.size(), 10u);
}

TEST(firmware_blocks, nothing_after_the_end_record_is_sent) {
    // Three records leave room for two more in the block, so only the end record can keep the
    // extra one out.
    auto blocks = blocks_of(join_lines(hex_records(3)) + good_record + "\r\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].frame.find(good_record), std::string::npos);
    EXPECT_NE(blocks[0].frame.find(end_record), std::string::npos);
}

}  // namespace
