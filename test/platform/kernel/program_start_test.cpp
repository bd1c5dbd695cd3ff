// WinExec: Notepad opens the text viewer on the file's host path, without a
// shell; every start is journaled; other programs are not found; a started
// viewer leaves no zombie.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/journal.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/program_start.h"
#include "test/platform/kernel/kernel_fixture.h"

namespace {

// Points the viewer at /bin/true, which ends at once, so a start succeeds without opening a
// window. A test that needs another viewer sets the variable again in its body.
class kernel_program_start : public kernel_test {
protected:
    void SetUp() override {
        // The base comes first: it makes the prefix and clears the journal, so each test counts
        // only its own starts.
        kernel_test::SetUp();
        ::setenv("ZVR_TEXT_VIEWER", "/bin/true", 1);
    }
    void TearDown() override {
        ::unsetenv("ZVR_TEXT_VIEWER");
        kernel_test::TearDown();
    }
};

// Waits, without bounding how soon, for something a started program does.
template <typename Condition>
bool eventually(Condition done) {
    // 500 tries 10 ms apart give about five seconds before it gives up; it returns as soon as the
    // condition holds.
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Children of this process that have ended but not been reaped.
int zombie_children() {
    // Reads the stat file of each entry in /proc. Entries that are not processes, and processes
    // that end during the walk, fail to parse and are skipped.
    int zombies = 0;
    DIR* proc = ::opendir("/proc");
    for (dirent* e; proc && (e = ::readdir(proc));) {
        std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
        std::string pid, name, state;
        long ppid = 0;
        // The name is in parentheses and may hold blanks; state and ppid follow it.
        if (!std::getline(stat, pid, '(') || !std::getline(stat, name, ')') || !(stat >> state >> ppid)) continue;
        // Counts only this process's own children, so zombies of other programs on the machine do
        // not matter.
        zombies += ppid == ::getpid() && state == "Z";
    }
    if (proc) ::closedir(proc);
    return zombies;
}

TEST_F(kernel_program_start, notepad_opens_the_viewer_on_the_host_file_and_is_journaled) {
    make_dir("drive_c/ZVR");
    ASSERT_EQ(win::_chdir("C:\\ZVR"), 0);
    write_file("drive_c/ZVR/SHOW.TXT", "");
    // WinExec gives a value above 31 for a start and an error code up to 31 otherwise.
    EXPECT_GT(win::win_exec("notepad.exe C:\\ZVR\\show.txt", 1), 31);
    EXPECT_GT(win::win_exec("C:\\WINDOWS\\NOTEPAD.EXE new.txt", 1), 31);
    EXPECT_GT(win::win_exec("Notepad", 1), 31);

    auto starts = win::journal::entries_of("exec");
    // An ASSERT, because the lines below index the three entries.
    ASSERT_EQ(starts.size(), 3u);
    // The fields are the command as given and the host path. show.txt takes its case from the file
    // on disk; new.txt does not exist, so it keeps the case given and lands in the current
    // directory; a command without a file has an empty path.
    EXPECT_EQ(starts[0].fields, (std::vector<std::string>{"notepad.exe C:\\ZVR\\show.txt", host("drive_c/ZVR/SHOW.TXT")}));
    EXPECT_EQ(starts[1].fields, (std::vector<std::string>{"C:\\WINDOWS\\NOTEPAD.EXE new.txt", host("drive_c/ZVR/new.txt")}));
    EXPECT_EQ(starts[2].fields, (std::vector<std::string>{"Notepad", ""}));
    EXPECT_TRUE(eventually([] { return zombie_children() == 0; }));
}

TEST_F(kernel_program_start, the_viewer_gets_the_file_as_one_argument_without_a_shell) {
    const std::string script = host("viewer.sh");
    // The script writes each argument it gets on a line of its own, to a file named after itself,
    // so a file name split at its blanks would show as several lines.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n";
    ::chmod(script.c_str(), 0755);
    ::setenv("ZVR_TEXT_VIEWER", (" " + script + "  --new-window ").c_str(), 1);

    // The blanks before and after the file name go, while those inside it stay. A shell would act
    // on the semicolon, the $( ) and the backticks; here they must arrive as plain characters.
    EXPECT_GT(win::win_exec("notepad.exe  C:\\my notes;$(touch pwned) `x`.txt ", 1), 31);
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(script + ".args"); }));
    // A second wait, because the shell creates the output file before printf fills it, so the file
    // may exist and still be empty.
    EXPECT_TRUE(eventually([&] {
        return read_file("viewer.sh.args") == "--new-window\n" + host("drive_c/my notes;$(touch pwned) `x`.txt") + "\n";
    }));
    // A shell would run touch in the directory it was started in, so both the test's own directory
    // and the prefix are checked.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(host("pwned")));
}

TEST_F(kernel_program_start, other_programs_and_bad_files_are_not_started) {
    EXPECT_EQ(win::win_exec("calc.exe", 1), 2);
    // The program's whole name must match; beginning with "notepad.exe" is not enough.
    EXPECT_EQ(win::win_exec("notepad.exe.bak file.txt", 1), 2);
    // A path that leaves the drive, an unknown drive and a null command give 11, apart from the 2
    // for a program that is not found.
    EXPECT_EQ(win::win_exec("notepad.exe C:\\..\\..\\etc\\passwd", 1), 11);
    EXPECT_EQ(win::win_exec("notepad.exe Q:\\X.TXT", 1), 11);
    EXPECT_EQ(win::win_exec(nullptr, 1), 11);
    ::setenv("ZVR_TEXT_VIEWER", "/no/such/viewer", 1);
    EXPECT_EQ(win::win_exec("notepad.exe x.txt", 1), 2) << "Can't find the notepad program";
    // None of the failed calls above, the missing viewer included, leaves an entry: only real
    // starts are journaled.
    EXPECT_TRUE(win::journal::entries_of("exec").empty());
}

}  // namespace
