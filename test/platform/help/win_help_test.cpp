// Help requests: every one journaled; HELP_QUIT nothing more; a help file in
// the current or the program's start-up directory opens in the viewer; a
// missing one is reported, each time it is asked for.
#include "platform/help/win_help.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "platform/core/journal.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/testing/driver.h"

using namespace win;
namespace drive = win::testing;

namespace {

// Sends help requests against a temporary DOS prefix and judges them by the return value, the
// journal and the message boxes shown. SetUp makes C:\ZVR the start-up directory and names a
// viewer that simply succeeds, through an environment variable. A file that opens leaves one
// "exec" entry carrying its host path; a request that fails returns FALSE and shows a box. The
// journal is emptied at the end of the setting up, so the entries a test reads are its own.
class win_help_test : public ::testing::Test {
protected:
    void SetUp() override {
        temp.emplace();
        // The directory has to exist before set_start_directory, which refuses one that is not
        // there.
        std::filesystem::create_directories(temp->host("drive_c/ZVR"));
        detail::reset_dos_directories();
        set_start_directory("C:\\ZVR");
        journal::clear();
        ::setenv("ZVR_TEXT_VIEWER", "/bin/true", 1);
    }
    void TearDown() override {
        ::unsetenv("ZVR_TEXT_VIEWER");
        // The directory state is not part of the fixture object, so it is reset here, before the
        // prefix it refers to goes away.
        detail::reset_dos_directories();
        temp.reset();
    }

    // Reduces the entries of one kind to their fields, in order, so that a single comparison
    // checks the number, order and content of the requests.
    static std::vector<std::vector<std::string>> fields_of(const char* kind) {
        std::vector<std::vector<std::string>> out;
        for (const auto& e : journal::entries_of(kind)) out.push_back(e.fields);
        return out;
    }

    std::optional<drive::temp_prefix> temp;
};

TEST_F(win_help_test, quit_is_journaled_and_nothing_more) {
    EXPECT_EQ(win_help(0, "zvr.hlp", HELP_QUIT, 0), TRUE);
    // The fields are the file name as given, the name of the command and the data as decimal text.
    EXPECT_EQ(fields_of("help"), (std::vector<std::vector<std::string>>{{"zvr.hlp", "HELP_QUIT", "0"}}));
    EXPECT_TRUE(drive::message_boxes_shown().empty());
    EXPECT_TRUE(journal::entries_of("exec").empty());
}

TEST_F(win_help_test, a_missing_help_file_is_reported_every_time) {
    EXPECT_EQ(win_help(0, "zvr.hlp", HELP_CONTEXT, 18), FALSE);
    // The same file is asked for again: the first failure must not silence the second.
    EXPECT_EQ(win_help(0, "zvr.hlp", HELP_CONTEXT, 2), FALSE);
    EXPECT_EQ(fields_of("help"), (std::vector<std::vector<std::string>>{{"zvr.hlp", "HELP_CONTEXT", "18"},
                                                                        {"zvr.hlp", "HELP_CONTEXT", "2"}}));
    auto boxes = drive::message_boxes_shown();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.fields[0], "Help");
        // The message shows the name in capitals, while the journal keeps it as it was passed.
        EXPECT_EQ(box.fields[1], "Cannot find the help file ZVR.HLP. Help is not installed.");
    }
    EXPECT_TRUE(journal::entries_of("exec").empty());
}

// Found from the current directory (names match without regard to case), or
// a bare name in the start-up directory when the current one is elsewhere.
TEST_F(win_help_test, a_help_file_there_opens_in_the_viewer) {
    temp->write_file("drive_c/ZVR/ZVR.HLP", "help");
    struct request {
        const char* current;
        const char* file;
    };
    // Three ways to the same file: in the current directory, by bare name through the start-up
    // directory, and by a path relative to the current directory.
    for (request r : {request{"C:\\ZVR", "zvr.hlp"}, request{"C:\\", "zvr.hlp"}, request{"C:\\", "ZVR\\Zvr.Hlp"}}) {
        SCOPED_TRACE(std::string(r.current) + " " + r.file);
        journal::clear();
        // Moves only the current directory; the start-up directory stays C:\ZVR from SetUp.
        _chdir(r.current);
        EXPECT_EQ(win_help(0, r.file, HELP_INDEX, 0), TRUE);
        auto exec = fields_of("exec");
        ASSERT_EQ(exec.size(), 1u);
        // The viewer gets the host path spelled as on disk, whatever case was asked for.
        EXPECT_EQ(exec[0][1], temp->host("drive_c/ZVR/ZVR.HLP"));
        EXPECT_TRUE(drive::message_boxes_shown().empty());
    }
}

// The program says where it started; what WIN.INI says about it is the program's business.
TEST_F(win_help_test, a_bare_name_is_looked_for_where_the_program_started) {
    temp->write_file("drive_c/WINDOWS/WIN.INI", "[ZVR]\r\nZVRPATH=C:\\ZVR\r\n");
    temp->write_file("drive_c/K7100/ZVR.HLP", "help");
    set_start_directory("C:\\ZVR");
    _chdir("C:\\");
    // Neither the current directory nor the start-up directory holds the file, which lies in
    // C:\K7100.
    EXPECT_EQ(win_help(0, "zvr.hlp", HELP_CONTEXT, 4), FALSE);
    set_start_directory("C:\\K7100");
    // set_start_directory also enters the directory, so the test moves away again; otherwise the
    // file would be found as a current-directory name.
    _chdir("C:\\");
    EXPECT_EQ(win_help(0, "zvr.hlp", HELP_CONTEXT, 4), TRUE);
    auto exec = fields_of("exec");
    // Two requests but one launch: the failed one started nothing.
    ASSERT_EQ(exec.size(), 1u);
    EXPECT_EQ(exec[0][1], temp->host("drive_c/K7100/ZVR.HLP"));
}

TEST_F(win_help_test, only_a_bare_name_is_looked_for_in_the_start_up_directory) {
    temp->write_file("drive_c/ZVR/ZVR.HLP", "help");
    _chdir("C:\\");
    // The last part of this path does exist in C:\ZVR, but a name with a directory is not cut down
    // to try it there.
    EXPECT_EQ(win_help(0, "C:\\OTHER\\ZVR.HLP", HELP_CONTEXT, 4), FALSE);
    // A bare name does get the second look, but this file is in neither place.
    EXPECT_EQ(win_help(0, "vrax.hlp", HELP_CONTEXT, 16), FALSE);
    auto boxes = drive::message_boxes_shown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].fields[1], "Cannot find the help file C:\\OTHER\\ZVR.HLP. Help is not installed.");
    EXPECT_EQ(boxes[1].fields[1], "Cannot find the help file VRAX.HLP. Help is not installed.");
}

TEST_F(win_help_test, without_a_viewer_the_person_is_told) {
    temp->write_file("drive_c/ZVR/ZVR.HLP", "help");
    ::setenv("ZVR_TEXT_VIEWER", "/nonexistent/viewer", 1);
    // The file is found this time and only the viewer is missing, so the message differs from the
    // one for a missing file.
    EXPECT_EQ(win_help(0, "zvr.hlp", HELP_CONTEXT, 11), FALSE);
    auto boxes = drive::message_boxes_shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].fields[1], "Cannot open the help file ZVR.HLP. No viewer is available.");
}

}  // namespace
