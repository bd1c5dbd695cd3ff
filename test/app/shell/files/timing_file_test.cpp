// The setup timing file "ver200.bin": its four bytes, the silent defaults
// when it is missing, and the warning when it is damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/shell/files/timing_file.h"
#include "test/app/shell/records/records_fixture.h"

namespace {

using records_test::check_byte;
using records_test::shell_files;
using shell_timing_file = shell_files;

// Starts the program on small timing files and compares the setup record with the times expected.
// A good file has one line of raw bytes and one with their check value. A missing file gives the
// defaults silently, while one that is damaged or unreadable gives the same defaults and one
// message box.
constexpr const char* timing = "drive_c/ZVR/ver200.bin";

// The check value is written as decimal text and, unlike the total in the settings file, has a
// line end after it.
std::string timing_file(const std::string& line_1) { return line_1 + "\n" + std::to_string(check_byte(line_1)) + "\n"; }

// The file's bytes go to main_hold, da_hold, dcm_crossfade and tbc_window in that order;
// acm_crossfade is 35 in each test here.
void expect_times(int main_hold, int da_hold, int dcm, int acm, int tbc) {
    const system_setup_record& s = *g_system_setup;
    EXPECT_EQ(s.main_hold, main_hold);
    EXPECT_EQ(s.da_hold, da_hold);
    EXPECT_EQ(s.dcm_crossfade, dcm);
    EXPECT_EQ(s.acm_crossfade, acm);
    EXPECT_EQ(s.tbc_window, tbc);
}

TEST_F(shell_timing_file, the_four_bytes_give_the_setup_times_and_the_acm_crossfade_is_fixed) {
    // The bytes are 12, 9, 255 and 5. The 255 shows that a byte is taken as unsigned and not as
    // -1.
    write_file(timing, timing_file("\x0c\x09\xff\x05"));
    ASSERT_EQ(init_globals(), 1);
    expect_times(12, 9, 255, 35, 5);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(shell_timing_file, a_missing_file_gives_the_defaults_without_a_word) {
    ASSERT_EQ(init_globals(), 1);
    expect_times(8, 8, 35, 35, 3);
    EXPECT_TRUE(boxes().empty());
}

// A named pipe would hold the start for ever, waiting for a writer.
TEST_F(shell_timing_file, a_named_pipe_gives_the_defaults_and_a_word) {
    ASSERT_EQ(::mkfifo(host(timing).c_str(), 0644), 0);
    ASSERT_EQ(init_globals(), 1);
    expect_times(8, 8, 35, 35, 3);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].fields[0], "Reading the Binary Settings file");
    EXPECT_EQ(boxes()[0].fields[1], "C:\\ZVR\\ver200.bin cannot be read.  System defaults will be used. ");
}

TEST_F(shell_timing_file, a_damaged_file_gives_the_defaults_and_one_warning) {
    // Four acceptable bytes, 12, 9, 32 and 5, all different from the defaults, so a damaged file
    // that was used after all would show.
    const std::string bytes = "\x0c\x09\x20\x05";
    // Where the length or a zero byte is the damage, the check value is right for the line, so the
    // check alone cannot reject it. The first case flips the lowest bit of a correct value. The
    // zero byte needs an explicit length of 4, or the string would end in front of it.
    const std::pair<const char*, std::string> cases[] = {
        {"check value of another line", bytes + "\n" + std::to_string(check_byte(bytes) ^ 1) + "\n"},
        {"no check line", bytes + "\n"},
        {"check line that is no number", bytes + "\nabc\n"},
        {"three bytes", timing_file("\x0c\x09\x20")},
        {"five bytes", timing_file(bytes + "\x01")},
        {"a zero byte", timing_file(std::string("\x0c\x00\x20\x05", 4))},
        {"no line end", bytes},
        {"empty", ""},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        write_file(timing, content);
        win::journal::clear();
        ASSERT_EQ(init_globals(), 1);
        expect_times(8, 8, 35, 35, 3);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].fields[0], "Corrupted Binary File");
        EXPECT_EQ(boxes()[0].fields[1],
                  "ver200.bin is corrupted.  System defaults will be used. Contact your sales representative for "
                  "a new binary file. ");
        release_records();
    }
}

TEST_F(shell_timing_file, the_file_is_found_where_vraxpath_says_or_else_in_the_current_directory) {
    write_file("drive_c/VRAX/ver200.bin", timing_file("\x01\x02\x03\x04"));
    win::write_profile_string("VRAX", "VRAXPATH", "C:\\VRAX");
    ASSERT_EQ(init_globals(), 1);
    expect_times(1, 2, 3, 35, 4);

    release_records();
    write_file("drive_c/ver200.bin", timing_file("\x05\x06\x07\x08"));  // C:\ is the current directory
    // A null value removes the entry. The file in C:\VRAX is still there with 1 to 4, so reading 5
    // to 8 proves that the search has moved to the current directory.
    win::write_profile_string("VRAX", "VRAXPATH", nullptr);
    ASSERT_EQ(init_globals(), 1);
    expect_times(5, 6, 7, 35, 8);
}

}  // namespace
