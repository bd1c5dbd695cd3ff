// Profile strings: reading with defaults and truncation, integers, writes that
// create, replace and delete while keeping every other line, and failed writes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/kernel/profile.h"
#include "test/platform/kernel/kernel_fixture.h"

namespace {

using kernel_profile = kernel_test;

// A path below the prefix for the fixture's file helpers; the profile calls know the same file as
// C:\WINDOWS\WIN.INI.
const char* const win_ini = "drive_c/WINDOWS/WIN.INI";

// Also checks on each read that the result is the length stored, without the terminator. size must
// be 1 to 100: more would pass the end of buf, and 0 would leave it unfilled for strlen.
std::string profile(const char* app, const char* key, const char* def, int size = 100) {
    char buf[100];
    int n = win::get_profile_string(app, key, def, buf, size);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
    return buf;
}

TEST_F(kernel_profile, reads_sections_and_keys_without_regard_to_case) {
    // The commented ZVRPATH comes before the real one, so a result of C:\ZVR shows that comment
    // lines are skipped. The blanks around the real key and value must go as well.
    write_file("drive_c/windows/win.ini",  // found whatever its case on disk
               "[windows]\r\nload=\r\n\r\n[Zvr]\r\n; ZVRPATH=C:\\OLD\r\n  ZvrPath = C:\\ZVR  \r\n"
               "Count=42abc\r\nNeg=-5\r\nText=abc\r\n[VRAX]\nVRAXPATH=C:\\VRAX\n");
    EXPECT_EQ(profile("ZVR", "ZVRPATH", "NOT_INSTALLED"), "C:\\ZVR");
    EXPECT_EQ(profile("vrax", "vraxpath", "NOT_INSTALLED"), "C:\\VRAX") << "LF-only lines too";
    EXPECT_EQ(profile("ZVR", "MISSING", "NOT_INSTALLED"), "NOT_INSTALLED");
    EXPECT_EQ(profile("NOSECTION", "ZVRPATH", "dflt  "), "dflt") << "trailing blanks of the default go";
    // A null default does no harm when the key is found, and counts as an empty string when it is
    // not.
    EXPECT_EQ(profile("ZVR", "ZVRPATH", nullptr), "C:\\ZVR");
    EXPECT_EQ(profile("ZVR", "MISSING", nullptr), "");
    EXPECT_EQ(profile("windows", "load", "x"), "") << "an empty value is a value";

    // The number ends at the first character that is not a digit, so "42abc" gives 42. A negative
    // value or plain text gives 0; the default of 7 is only for a missing key.
    EXPECT_EQ(win::get_profile_int("zvr", "count", 7), 42u);
    EXPECT_EQ(win::get_profile_int("ZVR", "Neg", 7), 0u);
    EXPECT_EQ(win::get_profile_int("ZVR", "Text", 7), 0u);
    EXPECT_EQ(win::get_profile_int("ZVR", "Missing", 7), 7u);
}

TEST_F(kernel_profile, a_value_is_cut_to_the_buffer) {
    write_file(win_ini, "[ZVR]\r\nZVRPATH=C:\\ZVR\r\n");
    // The size counts the terminator: 4 leaves room for the three characters of "C:\", and 1 for
    // none. A default is cut the same way, so 5 gives "NOT_".
    EXPECT_EQ(profile("ZVR", "ZVRPATH", "", 4), "C:\\");
    EXPECT_EQ(profile("ZVR", "ZVRPATH", "", 1), "");
    EXPECT_EQ(profile("ZVR", "NONE", "NOT_INSTALLED", 5), "NOT_");
    char untouched[2] = {'x', 'y'};
    // With size 0 there is no room even for a terminator, so nothing may be stored. This calls the
    // function directly because the helper needs a terminated buffer.
    EXPECT_EQ(win::get_profile_string("ZVR", "ZVRPATH", "", untouched, 0), 0);
    EXPECT_EQ(untouched[0], 'x');
}

TEST_F(kernel_profile, writes_create_replace_and_delete_keeping_other_lines) {
    EXPECT_TRUE(win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR"));
    EXPECT_EQ(read_file(win_ini), "[ZVR]\r\nZVRPATH=C:\\ZVR\r\n") << "the file and C:\\WINDOWS are made";

    write_file(win_ini, "[windows]\r\nload=\r\n\r\n[zvr]\r\n; installed\r\nzvrpath=C:\\OLD\r\n\r\n[Fonts]\nA=1\n");
    EXPECT_TRUE(win::write_profile_string("ZVR", "ZVRPATH", "D:\\NEW"));
    EXPECT_TRUE(win::write_profile_string("ZVR", "Build", "12"));
    EXPECT_TRUE(win::write_profile_string("VRAX", "VRAXPATH", "C:\\VRAX"));
    // The replaced key keeps its place and its spelling on disk. Build goes after the section's
    // last key, before the blank line that parts it from [Fonts], and the new section goes to the
    // end after a blank line. The LF-only lines come out with CR LF, since the write gives every
    // line the same end.
    EXPECT_EQ(read_file(win_ini),
              "[windows]\r\nload=\r\n\r\n[zvr]\r\n; installed\r\nzvrpath=D:\\NEW\r\nBuild=12\r\n\r\n"
              "[Fonts]\r\nA=1\r\n\r\n[VRAX]\r\nVRAXPATH=C:\\VRAX\r\n");

    // A null value deletes the one key; a null key, as in the next call, deletes the whole section
    // with its heading.
    EXPECT_TRUE(win::write_profile_string("zvr", "zvrpath", nullptr));
    EXPECT_TRUE(win::write_profile_string("fonts", nullptr, nullptr));
    EXPECT_TRUE(win::write_profile_string("NONE", nullptr, nullptr)) << "nothing to delete is no failure";
    EXPECT_EQ(read_file(win_ini),
              "[windows]\r\nload=\r\n\r\n[zvr]\r\n; installed\r\nBuild=12\r\n\r\n[VRAX]\r\nVRAXPATH=C:\\VRAX\r\n");
}

TEST_F(kernel_profile, private_files_are_dos_paths_or_names_in_the_windows_directory) {
    // A bare name goes to C:\WINDOWS, so the full path read below reaches the same file.
    EXPECT_TRUE(win::write_private_profile_string("COMM PORT", "Port", "2", "ZVR.INI"));
    EXPECT_EQ(read_file("drive_c/WINDOWS/ZVR.INI"), "[COMM PORT]\r\nPort=2\r\n");
    EXPECT_EQ(win::get_private_profile_int("comm port", "port", 1, "C:\\windows\\zvr.ini"), 2u);

    make_dir("drive_c/ZVR");
    EXPECT_TRUE(win::write_private_profile_string("S", "K", "V", "C:\\ZVR\\SET.INI"));
    char buf[10];
    EXPECT_EQ(win::get_private_profile_string("s", "k", "", buf, sizeof buf, "c:\\zvr\\set.ini"), 1);
    EXPECT_STREQ(buf, "V");
}

TEST_F(kernel_profile, a_failed_write_is_reported_and_leaves_nothing_behind) {
    // Only the Windows directory is made when missing; a missing directory in a given path is a
    // failure.
    EXPECT_FALSE(win::write_private_profile_string("S", "K", "V", "C:\\NODIR\\X.INI"));
    EXPECT_FALSE(win::write_private_profile_string("S", "K", "V", "C:\\..\\X.INI"));
    // Written as it stands, the line break would start a new section in the file.
    EXPECT_FALSE(win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR\r\n[EVIL]"));
    // With "=" in the key the line would be A=B=C, which reads back as key A with the value "B=C".
    EXPECT_FALSE(win::write_profile_string("ZVR", "A=B", "C"));

    make_dir(win_ini);  // the rename into place cannot succeed
    EXPECT_FALSE(win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR"));
    EXPECT_TRUE(std::filesystem::is_directory(host(win_ini)));
    // The one entry is the WIN.INI directory itself, so a temporary file left by the failed write
    // would make the count 2.
    auto left = std::distance(std::filesystem::directory_iterator(host("drive_c/WINDOWS")),
                              std::filesystem::directory_iterator());
    EXPECT_EQ(left, 1) << "no new file left beside";
}

}  // namespace
