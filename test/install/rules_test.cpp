// The installer's rules as tables: the AUTOEXEC.BAT rewrite and its file
// handling, the Program Manager item commands, the sub-directory names.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "install/autoexec_entries.h"
#include "install/directory_picker.h"
#include "install/sender.h"
#include "test/install/install_fixture.h"

namespace install_test {
namespace {

TEST(autoexec_rewrite, lines_in_and_out) {
    struct row {
        const char* directory;
        // Removing the last PATH element leaves its semicolon: C:\DOS;C:\ZVR becomes C:\DOS; with
        // nothing after it. Leading blanks and blank lines go, and a last line without a line end
        // gets a bare \n.
        std::string in, out;
    } rows[] = {
        {"C:\\ZVR", "PATH=C:\\DOS;C:\\ZVR;C:\\WINDOWS\r\n", "PATH=C:\\DOS;C:\\WINDOWS\r\n"},
        {"C:\\ZVR", "PATH=C:\\DOS;C:\\ZVR\r\n", "PATH=C:\\DOS;\r\n"},
        {"C:\\ZVR", "SET ZVRPATH=C:\\ZVR\r\nSET ZVRPATH=C:\\OTHER\r\n", "SET ZVRPATH=C:\\OTHER\r\n"},
        {"C:\\ZVR", "   \r\n\r\n  ECHO OFF\r\n\tPROMPT $P$G", "ECHO OFF\r\nPROMPT $P$G\n"},
        {"C:\\ZVR", "path c:\\dos;c:\\zvr;c:\\bin\n", "path c:\\dos;c:\\bin\n"},
        // Whole elements only: a longer name and a directory below stay in PATH.
        {"C:\\ZVR", "PATH=C:\\ZVRTOOLS;C:\\ZVR\\BIN;C:\\DOS\r\n", "PATH=C:\\ZVRTOOLS;C:\\ZVR\\BIN;C:\\DOS\r\n"},
        {"C:\\ZVR", "C:\\ZVRNET\\START.EXE\r\nC:\\ZVR\\OLD.EXE\r\n", "C:\\ZVRNET\\START.EXE\r\n"},
        // The earlier installation's own directory, wherever it was.
        {"D:\\APPS\\Z", "PATH=D:\\APPS\\Z;C:\\DOS\r\nSET ZVRPATH=D:\\APPS\\Z\r\nSET X=C:\\ZVR\r\n",
         "PATH=C:\\DOS\r\nSET X=C:\\ZVR\r\n"},
        // A PATH line whose head names the directory is not taken as one.
        {"C:\\ZVR", "C:\\ZVR\\PATH.BAT\r\n", ""},
    };
    for (const auto& r : rows) {
        // The trace names the input, as a failure in the loop would not tell which row it was.
        SCOPED_TRACE(r.in);
        EXPECT_EQ(rewrite_autoexec(r.in, r.directory), r.out);
    }
}

// The fixture gives each test a fresh drive C:, so no AUTOEXEC.BAT or backup is left from another
// test.
class autoexec_file : public installer_fixture {};

TEST_F(autoexec_file, the_old_file_is_backed_up_and_rewritten) {
    // D:\Z stands in both PATH and the SET line; the 3000 filler characters push the file past
    // 2047 bytes.
    std::string old = "ECHO OFF\r\nPATH=C:\\DOS;D:\\Z;C:\\WINDOWS\r\nSET ZVRPATH=D:\\Z\r\n" + std::string(3000, 'R') + "\r\n";
    write("drive_c/AUTOEXEC.BAT", old);
    ::setenv("ZVRPATH", "D:\\Z", 1);
    // No directory is passed: D:\Z comes from the environment set above, not from the usual
    // C:\ZVR.
    remove_autoexec_entries();
    EXPECT_TRUE(read("drive_c/autoexec.qc") == old) << "the backup is the old file";
    EXPECT_TRUE(read("drive_c/AUTOEXEC.BAT") == "ECHO OFF\r\nPATH=C:\\DOS;C:\\WINDOWS\r\n" + std::string(3000, 'R') + "\r\n")
        << "a file of more than 2047 bytes is read whole";
    EXPECT_TRUE(drive::message_boxes_shown().empty());
}

TEST_F(autoexec_file, missing_and_empty_files_are_reported_and_the_backup_kept) {
    // There is no AUTOEXEC.BAT yet, which gives one box and no more.
    remove_autoexec_entries();
    EXPECT_EQ(captions(), (std::vector<std::string>{"Removing Application software from the AUTOEXEC.BAT file"}));

    write("drive_c/AUTOEXEC.BAT", "");
    write("drive_c/AUTOEXEC.QC", "the good backup");
    // An empty file must not be copied over an existing backup, or the last good copy would be
    // lost.
    remove_autoexec_entries();
    EXPECT_EQ(captions().back(), "Problem with the AUTOEXEC.BAT file");
    EXPECT_EQ(read("drive_c/AUTOEXEC.QC"), "the good backup");
}

TEST(item_commands, paths_give_their_items) {
    struct row {
        const char* path;
        // In a root directory the path already ends in a backslash, so none is added, and the
        // titles are shorter: ZVR and Install. Drive letters come out in upper case.
        std::vector<std::string> items;
    } rows[] = {
        {"C:\\APPS\\ZVR",
         {"[AddItem(C:\\APPS\\ZVR\\ZVR7100.EXE,ZVR-7100 Setup)]", "[AddItem(C:\\APPS\\ZVR\\INSTALL.EXE,Install & De-install)]",
          "[AddItem(C:\\APPS\\ZVR\\README.TXT,Read Me)]", "[AddItem(C:\\APPS\\ZVR\\ZVR.HLP,Help)]"}},
        {"d:\\",
         {"[AddItem(D:\\ZVR7100.EXE,ZVR)]", "[AddItem(D:\\INSTALL.EXE,Install)]", "[AddItem(D:\\README.TXT,Read Me)]",
          "[AddItem(D:\\ZVR.HLP,Help)]"}},
    };
    for (const auto& r : rows) {
        // The path is handed over in a writable buffer of 257 bytes, so each row is copied out of
        // its literal first.
        char path[257];
        std::strcpy(path, r.path);
        auto items = item_commands(path);
        EXPECT_EQ(std::vector<std::string>(items.begin(), items.end()), r.items);
    }
    // 3 + 200 = 203 characters, which still fits the buffer with its closing zero.
    std::string long_dir = "C:\\" + std::string(200, 'X');
    char long_path[257];
    std::strcpy(long_path, long_dir.c_str());
    // Index 1 is the INSTALL.EXE item, the one with the longest title.
    EXPECT_EQ(item_commands(long_path)[1], "[AddItem(" + long_dir + "\\INSTALL.EXE,Install & De-install)]")
        << "a long path is sent whole";
}

TEST(sub_directory_names, typed_names_are_warned_about_and_repaired) {
    struct row {
        const char* typed;
        // ABCDEFGHI has 9 letters, one too many. An empty name counts as not starting with a
        // letter, and a good name gives an empty text rather than null.
        const char* warning;
    } rows[] = {
        {"ABCDEFGHI", " Sub-directory name cannot exceed 8 characters in length"},
        {"A.B", " Sub-directory name cannot contain periods - use underscore"},
        {"1X", " Sub-directory name must start with a letter (A-Z or a-z)"},
        {"", " Sub-directory name must start with a letter (A-Z or a-z)"},
        {"GOOD", ""},
    };
    for (const auto& r : rows) EXPECT_STREQ(sub_directory_warning(r.typed), r.warning) << r.typed;
    // The leading 1 becomes A, the period an underscore, and ASITE_DAT is cut to 8 characters.
    EXPECT_EQ(repaired_sub_directory("1SITE.DAT"), "ASITE_DA");
    // A name that needs no repair comes back as it is, lower case included.
    EXPECT_EQ(repaired_sub_directory("site"), "site");
}

}  // namespace
}  // namespace install_test
