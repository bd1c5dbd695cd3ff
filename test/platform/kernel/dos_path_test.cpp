// DOS paths: drive letters and the map file, matching without regard to case,
// paths that try to leave their drive, current directories per drive, the
// directory a program starts in, mkdir and rmdir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"
#include "test/platform/kernel/kernel_fixture.h"

namespace {

using kernel_dos_path = kernel_test;

// Checks how DOS paths become host paths and how the calls for drives and directories keep their
// state. The fixture builds files and drive mappings under a host prefix; dos_to_host then gives
// the host path, or a result that tests false when a path is refused. Each drive remembers its own
// current directory and one drive is current, so the order of _chdir and _chdrive calls matters
// within a test. The helper here turns the current directory into a string, with "(null)" for
// failure, so that it can be compared directly.
std::string cwd() {
    char buf[300];
    return win::_getcwd(buf, sizeof buf) ? buf : "(null)";
}

TEST_F(kernel_dos_path, drive_c_is_in_the_prefix_and_the_map_gives_other_letters) {
    make_dir("floppy");
    make_dir("projects");
    // The lines differ on purpose: a comment, blanks around the equals sign, a trailing slash, a
    // CR LF ending, and both an absolute and a relative host path.
    std::ofstream(host("drives")) << "# the installation disk\n"
                                  << "a = " << host("floppy") << "/\r\n"
                                  << "D=projects\n"        // below the prefix
                                  << "C=/somewhere/else\n";  // C: is always drive_c

    EXPECT_EQ(win::dos_to_host("C:\\ZVR\\ZVR.INI"), host("drive_c/ZVR/ZVR.INI"));
    EXPECT_EQ(win::dos_to_host("A:\\SETUP.EXE"), host("floppy/SETUP.EXE"));
    EXPECT_EQ(win::dos_to_host("d:/Show/one.zvr"), host("projects/Show/one.zvr"));
    EXPECT_EQ(win::dos_to_host("C:\\"), host("drive_c"));
    EXPECT_FALSE(win::dos_to_host("E:\\X"));  // not mapped
    EXPECT_FALSE(win::dos_to_host("1:\\X"));
}

TEST_F(kernel_dos_path, existing_names_are_found_without_regard_to_case_and_new_ones_keep_theirs) {
    write_file("drive_c/ZVR/ZVR.INI", "");
    EXPECT_EQ(win::dos_to_host("c:\\zvr\\zvr.ini"), host("drive_c/ZVR/ZVR.INI"));
    // Only the part that exists takes its spelling from disk: Zvr becomes ZVR, while New.Txt is
    // not there and keeps its own.
    EXPECT_EQ(win::dos_to_host("C:/Zvr/New.Txt"), host("drive_c/ZVR/New.Txt"));
    EXPECT_EQ(win::dos_to_host("c:\\Missing\\Dir\\f.txt"), host("drive_c/Missing/Dir/f.txt"));
    // Single dots, doubled separators and a name followed by ".." drop out, and "sub" need not
    // exist for that.
    EXPECT_EQ(win::dos_full_path("c:\\zvr\\.\\sub\\..\\\\zvr.ini"), "C:\\ZVR\\ZVR.INI");

    // The exact name wins over another spelling that is also there.
    write_file("drive_c/ZVR/zvr.ini", "");
    EXPECT_EQ(win::dos_to_host("C:\\ZVR\\zvr.ini"), host("drive_c/ZVR/zvr.ini"));
}

TEST_F(kernel_dos_path, a_path_never_leaves_its_drive) {
    make_dir("drive_c/ZVR");
    // One link leads out of the drive and the other stays within it; only the first may cause a
    // refusal.
    std::filesystem::create_directory_symlink("/", host("drive_c/OUT"));
    std::filesystem::create_directory_symlink(host("drive_c/ZVR"), host("drive_c/IN"));

    // Climbing above the root is refused, not stopped at the root. C:\ZVR\..\..\x goes down one
    // level and up two, and ..\x fails because the current directory is the root. A colon inside a
    // name is refused as well.
    for (const char* refused : {"C:\\..", "C:\\..\\..\\etc\\passwd", "C:\\ZVR\\..\\..\\x", "..\\x", "C:/../x",
                                "C:\\OUT\\etc\\passwd", "c:\\out", "C:\\ZVR\\a:b", ""}) {
        EXPECT_FALSE(win::dos_to_host(refused)) << refused;
    }
    // A host-absolute spelling is just a path from the current drive's root.
    EXPECT_EQ(win::dos_to_host("//etc/passwd"), host("drive_c/etc/passwd"));
    EXPECT_EQ(win::dos_to_host("C:\\IN\\x"), host("drive_c/IN/x"));  // a link that stays inside
}

TEST_F(kernel_dos_path, each_drive_keeps_its_own_current_directory) {
    make_dir("drive_c/ZVR");
    map_drive('D', "projects");
    make_dir("projects/Work");
    write_file("drive_c/ZVR/FILE.TXT", "");
    EXPECT_EQ(cwd(), "C:\\");
    // Drives are numbered from 1 for A:, so C: is 3.
    EXPECT_EQ(win::_getdrive(), 3);

    EXPECT_EQ(win::_chdir("c:\\zvr"), 0);
    EXPECT_EQ(cwd(), "C:\\ZVR");  // as it is spelled on disk
    EXPECT_EQ(win::_chdir("D:\\WORK"), 0);
    EXPECT_EQ(win::_getdrive(), 3) << "chdir on another drive leaves the current drive";
    EXPECT_EQ(cwd(), "C:\\ZVR");

    // getcurdir takes 0 for the current drive and gives the directory without drive letter or
    // leading backslash.
    char dir[100];
    EXPECT_EQ(win::getcurdir(4, dir, sizeof dir), 0);
    EXPECT_STREQ(dir, "Work");
    EXPECT_EQ(win::getcurdir(0, dir, sizeof dir), 0);
    EXPECT_STREQ(dir, "ZVR");
    EXPECT_EQ(win::getcurdir(1, dir, sizeof dir), -1);  // A: is not mapped

    EXPECT_EQ(win::_chdrive(4), 0);
    EXPECT_EQ(cwd(), "D:\\Work");
    EXPECT_EQ(win::dos_to_host("new.zvr"), host("projects/Work/new.zvr"));
    // Without a backslash after the colon the path starts from the current directory of C:, even
    // while D: is the current drive.
    EXPECT_EQ(win::dos_to_host("C:file.txt"), host("drive_c/ZVR/FILE.TXT"));
    // A leading backslash without a letter means the root of the current drive, now D:.
    EXPECT_EQ(win::dos_to_host("\\top.zvr"), host("projects/top.zvr"));
    EXPECT_EQ(win::_chdir(".."), 0);
    EXPECT_EQ(cwd(), "D:\\");

    // Drive 5 is E:, which is not mapped, and 27 lies beyond Z:. None of the failures from here on
    // may change the current drive, which is checked after them.
    EXPECT_EQ(win::_chdrive(5), -1);
    EXPECT_EQ(win::_chdrive(27), -1);
    EXPECT_EQ(win::_chdir("C:\\NOWHERE"), -1);
    EXPECT_EQ(win::_chdir("C:\\ZVR\\FILE.TXT"), -1);
    EXPECT_EQ(win::_chdir(nullptr), -1);
    EXPECT_EQ(win::_getdrive(), 4);
    EXPECT_EQ(win::_getcwd(dir, 3), nullptr) << "D:\\ needs 4 bytes";
}

TEST_F(kernel_dos_path, start_up_enters_the_directory_the_program_names) {
    EXPECT_EQ(win::start_directory(), "C:\\") << "until a program names one";
    // A refused directory changes neither the current directory nor the recorded start directory,
    // as the lines below check.
    EXPECT_FALSE(win::set_start_directory("C:\\ZVR")) << "C:\\ZVR is not there yet";
    EXPECT_TRUE(std::filesystem::is_directory(host("drive_c/WINDOWS")));
    EXPECT_EQ(cwd(), "C:\\");
    EXPECT_EQ(win::start_directory(), "C:\\");

    make_dir("drive_c/ZVR");
    EXPECT_TRUE(win::set_start_directory("C:\\ZVR"));
    EXPECT_EQ(cwd(), "C:\\ZVR");
    EXPECT_EQ(win::start_directory(), "C:\\ZVR");

    map_drive('E', "elsewhere");
    make_dir("elsewhere/QVTA");
    // Unlike _chdir, this also makes the named drive current.
    EXPECT_TRUE(win::set_start_directory("e:\\qvta"));
    EXPECT_EQ(win::_getdrive(), 5);
    EXPECT_EQ(cwd(), "E:\\QVTA");
    EXPECT_EQ(win::start_directory(), "E:\\QVTA") << "spelt as on disk";

    EXPECT_EQ(win::_chdrive(3), 0);
    EXPECT_EQ(win::start_directory(), "E:\\QVTA") << "moving about later leaves it";
}

TEST_F(kernel_dos_path, mkdir_and_rmdir_work_one_level_at_a_time) {
    EXPECT_EQ(win::_mkdir("C:\\NEW"), 0);
    // The names differ only in case, so they are the same directory.
    EXPECT_EQ(win::_mkdir("c:\\new"), -1) << "already there";
    EXPECT_EQ(win::_mkdir("C:\\A\\B"), -1) << "parent missing";
    EXPECT_EQ(win::_mkdir("C:\\..\\OUT"), -1);
    EXPECT_TRUE(std::filesystem::is_directory(host("drive_c/NEW")));

    // Writing the file gives C:\FULL some content, and a directory that is not empty cannot be
    // removed.
    write_file("drive_c/FULL/x", "");
    EXPECT_EQ(win::_rmdir("C:\\FULL"), -1);
    EXPECT_EQ(win::_rmdir("C:\\"), -1);
    EXPECT_EQ(win::_chdir("C:\\NEW"), 0);
    EXPECT_EQ(win::_rmdir("C:\\NEW"), -1) << "it is the current directory";
    // Once the current directory is the root, the same removal succeeds.
    EXPECT_EQ(win::_chdir("\\"), 0);
    EXPECT_EQ(win::_rmdir("c:\\new"), 0);
    EXPECT_FALSE(std::filesystem::exists(host("drive_c/NEW")));
}

}  // namespace
