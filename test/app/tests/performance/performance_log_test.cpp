// The performance log's lines in their three forms, its repeated header, the
// marks where simulated data begin and end, and a log file that is created
// once and then continued, never emptied.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/tests/performance/performance_log.h"
#include "platform/kernel/clock.h"
#include "test/app/app_fixture.h"

namespace {

// Tests the log's text functions first on one fixed set of figures, then through a real file in
// the emulated ZVR directory. The first three tests compare literal strings, and the file tests
// build their expected contents from those same functions. Each file test opens the log, writes,
// and closes it before reading it back. The figures are 12 feet 4 frames with a P DCM and no S
// DCM.
log_figures dcm_figures() { return {12, 4, 1, 0, {11136, 11136, 0, 0}, {11136, 0, 0, 0}}; }

// The same figures give 0012:04, 1 and 0 in all three forms. Raw adds the eight values in five
// digits (11136), privileged in seven (0011136).
TEST(performance_log_lines, EachFormatAsTheLogShowsIt) {
    struct row {
        log_format format;
        const char* line;
    } rows[] = {
        {{}, " 0012:04       1       0\n"},
        {{.raw = true}, " 0012:04       1       0  11136 11136 00000 00000   11136 00000 00000 00000\n"},
        {{.privileged = true},
         " 0012:04       1       0    0011136  0011136  0000000   0000000    0011136  0000000  0000000   0000000\n"},
    };
    for (const row& r : rows) EXPECT_EQ(log_data_line(r.format, dcm_figures()), r.line);
}

TEST(performance_log_lines, OnlyDcmsAreLoggedUnlessEveryValueIsAskedFor) {
    log_figures quiet = dcm_figures();
    // The S flag is already 0, so clearing P leaves a line without a DCM.
    quiet.p_dcm = 0;
    EXPECT_FALSE(log_line_wanted({}, quiet));
    EXPECT_TRUE(log_line_wanted({}, dcm_figures()));
    EXPECT_TRUE(log_line_wanted({.raw = true}, quiet));
    EXPECT_FALSE(log_line_wanted({.privileged = true, .raw = true}, quiet));  // raw is the other dialog's
    EXPECT_TRUE(log_line_wanted({.privileged = true, .all_data = true}, quiet));
}

TEST(performance_log_lines, TheModeLineIsTheSameAtTheOpeningAndAtEveryRepeat) {
    log_format all{.privileged = true, .all_data = true};
    EXPECT_EQ(log_opening_header(all), log_repeated_header(all));
    EXPECT_NE(log_opening_header(all).find("All Error Data Collected from the ZVR-7100 is Reported"), std::string::npos);
    EXPECT_EQ(log_repeated_header({.raw = true}),
              "\n\n  Footage     P DCM   S DCM         s1...s4                  p1...p4\n\n");
    // In raw form the two headers differ: the opening has only the plain columns, and the repeat
    // also names s1...s4 and p1...p4.
    EXPECT_EQ(log_opening_header({.raw = true}), "\n\n Footage     P DCM   S DCM\n\n");
}

// In the program's installation directory, its current directory.
class performance_log_file : public app_test::main_dialog_fixture {
protected:
    performance_log_file() { open_main_dialog = false; }
    void TearDown() override {
        // Closes a log left open by a failed ASSERT or a last open_log; after the other tests it
        // is a second close.
        close_log(log);
        main_dialog_fixture::TearDown();
    }
    // Needs the name open_log put into the log, which is still there after close_log.
    std::string contents() { return prefix.read_file("drive_c/ZVR/" + log.name); }
    performance_log log;
    bool created = false;
};

TEST_F(performance_log_file, TheFortyFirstLineComesAfterTheHeaderAgain) {
    ASSERT_TRUE(open_log(log, win::get_local_time(), created));
    log_format f{.raw = true};
    for (int i = 0; i < 41; ++i) ASSERT_TRUE(write_log_line(log, f, dcm_figures(), false));
    close_log(log);
    std::string text = contents();
    std::string line = log_data_line(f, dcm_figures());
    std::size_t header = text.find(log_repeated_header(f));
    ASSERT_NE(header, std::string::npos);
    // find gives the first match, so this offset also proves that no header precedes the first 40
    // lines.
    EXPECT_EQ(header, 40 * line.size());
    EXPECT_EQ(text.substr(header + log_repeated_header(f).size()), line);
}

TEST_F(performance_log_file, SimulatedDataAreMarkedWhereTheyBeginAndEnd) {
    ASSERT_TRUE(open_log(log, win::get_local_time(), created));
    log_format f;
    write_log_line(log, f, dcm_figures(), false);
    write_log_line(log, f, dcm_figures(), true);
    write_log_line(log, f, dcm_figures(), true);
    write_log_line(log, f, dcm_figures(), false);
    close_log(log);
    std::string line = log_data_line(f, dcm_figures());
    // A mark is written only where the flag changes: none before the first measured line, none
    // between the two simulated ones.
    EXPECT_EQ(contents(), line + log_simulated_mark() + line + line + log_measured_mark() + line);
}

TEST_F(performance_log_file, ANameAlreadyTakenIsContinuedNotEmptied) {
    std::tm now = win::get_local_time();
    std::string name = log_file_name(now);
    // Only hour and minute are in the name (09:05 gives qc_09_05.err), so logs of different days
    // can meet in one file.
    char expected[16];
    std::snprintf(expected, sizeof expected, "qc_%02d_%02d.err", now.tm_hour, now.tm_min);
    EXPECT_EQ(name, expected);
    prefix.write_file("drive_c/ZVR/" + name, "an older log\n");

    ASSERT_TRUE(open_log(log, now, created));
    EXPECT_FALSE(created);
    write_log(log, "more\n");
    close_log(log);
    EXPECT_EQ(contents(), "an older log\nmore\n");

    std::tm later = now;
    // Another minute, wrapping 59 to 0, so a name made afresh would differ from the first.
    later.tm_min = (now.tm_min + 1) % 60;
    ASSERT_TRUE(open_log(log, later, created));  // the name is made once
    EXPECT_EQ(log.name, name);
    EXPECT_FALSE(created);
}

TEST_F(performance_log_file, AFreshNameIsCreated) {
    ASSERT_TRUE(open_log(log, win::get_local_time(), created));
    EXPECT_TRUE(created);
    write_log(log, "x");
    close_log(log);
    EXPECT_EQ(contents(), "x");
}

}  // namespace
