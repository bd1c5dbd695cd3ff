// Listing the firmware directory by file types, first lines, sizes and time left.
#include "app/tests/firmware/firmware_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/driver.h"

namespace {

class firmware_files : public ::testing::Test {
protected:
    // What is written below drive_c/FW is what the tests address as C:\FW. GoogleTest builds a new
    // fixture for each test, so neither files nor type switches carry over.
    void put(const std::string& name, const std::string& text) { prefix.write_file("drive_c/FW/" + name, text); }
    win::testing::temp_prefix prefix;
    firmware_file_type_list types;
};

TEST_F(firmware_files, types_are_joined_without_case_twins) {
    put("PROG.HEX", ":100000001F1E8\r\n");
    // On a host that tells case apart this is a second file beside PROG.HEX, yet the list may show
    // the name only once.
    put("prog.hex", "x");
    put("COEFF.HEX", "x");
    put("PROG", "x");
    put("DATA.BIN", "x");
    EXPECT_EQ(list_firmware_files("C:\\FW", types), (std::vector<std::string>{"COEFF.HEX", "PROG.HEX"}));
    types.types[all_files_type].enabled = true;
    auto all = list_firmware_files("C:\\FW", types);
    // Names are sorted within each type and the types are joined in turn, so DATA.BIN follows
    // PROG.HEX instead of standing between the two HEX files.
    EXPECT_EQ(all, (std::vector<std::string>{"COEFF.HEX", "PROG.HEX", "DATA.BIN", "PROG"}));
}

TEST_F(firmware_files, all_files_that_found_files_stops_the_later_types) {
    put("A.XYZ", "x");
    types.types[0].enabled = false;
    types.types[all_files_type].enabled = true;
    // No file here matches "*.nothing", so the single name comes from All Files.
    types.types[other_type] = {"*.nothing", "Other", true};
    EXPECT_EQ(list_firmware_files("C:\\FW", types).size(), 1u);
    std::filesystem::remove(prefix.host("drive_c/FW/A.XYZ"));
    types.types[other_type].pattern = "*.xyz";
    EXPECT_TRUE(list_firmware_files("C:\\FW", types).empty());
}

TEST_F(firmware_files, first_lines_kinds_and_sizes) {
    put("PROG.HEX", "PROGRAM CODE\r\n:100000001F1E8\r\n");
    put("COEFF.HEX", ":100000009C367F3AA\r\n");
    put("NOTES.TXT", "hello\r\n");
    EXPECT_EQ(firmware_kind_of_file("C:\\FW\\PROG.HEX"), firmware_kind::program);
    EXPECT_EQ(firmware_kind_of_file("C:\\FW\\COEFF.HEX"), firmware_kind::coefficients);
    EXPECT_EQ(firmware_kind_of_file("C:\\FW\\NOTES.TXT"), firmware_kind::unknown);
    // A missing file is no error in these helpers: its kind is unknown, it contains no text and
    // its size is 0.
    EXPECT_EQ(firmware_kind_of_file("C:\\FW\\GONE.HEX"), firmware_kind::unknown);
    // The automatic choice looks for the record text only.
    EXPECT_FALSE(file_first_line_contains("C:\\FW\\PROG.HEX", ":100000001F1E8"));
    EXPECT_TRUE(file_first_line_contains("C:\\FW\\COEFF.HEX", ":100000009C367F3"));
    EXPECT_FALSE(file_first_line_contains("C:\\FW\\GONE.HEX", ""));
    // Five letters plus CR and LF make 7, so the size counts the line end too.
    EXPECT_EQ(firmware_file_size("C:\\FW\\NOTES.TXT"), 7);
    EXPECT_EQ(firmware_file_size("C:\\FW\\GONE.HEX"), 0);
}

TEST(firmware_estimates, paths_estimates_and_time_left) {
    EXPECT_EQ(firmware_path("C:\\", "A.HEX"), "C:\\A.HEX");
    EXPECT_EQ(firmware_path("C:\\FW", "A.HEX"), "C:\\FW\\A.HEX");
    EXPECT_EQ(block_estimate(0), 1);
    // 9000 bytes over 225 per block give 40, plus one for the last block. The same sum turns an
    // empty file into 1.
    EXPECT_EQ(block_estimate(225 * 40), 41);
    EXPECT_EQ(time_left_text(1000, 1), "03:32");
    EXPECT_EQ(time_left_text(1, 1), "00:00");
    // Past the estimate the time turns negative: -84 seconds split into -1 and -24, because C++
    // division and remainder both round toward zero. In the first case 212 seconds make 03:32.
    EXPECT_EQ(time_left_text(1, 400), "-1:-24");
}

}  // namespace
