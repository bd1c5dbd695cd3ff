// The directory picker as the installer's Change buttons run it: OK takes
// the directory shown, Cancel keeps the path, Create Dir makes a repaired
// sub-directory and takes it; and a second installer does not start.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/commdlg/file_dialogs.h"
#include "test/install/install_fixture.h"

namespace install_test {
namespace {

constexpr int change_target = 111, change_source = 105, cancel_button = 2;

class directory_picker : public installer_fixture {
protected:
    void SetUp() override {
        installer_fixture::SetUp();
        make_small_disk();
        fs::create_directories(host("drive_c/ZVR"));
        fs::create_directories(host("drive_c/DATA"));
    }
    // Posted, so that the picker runs in the installer's loop and the
    // scheduled answers reach it.
    static void open_picker(int button) {
        at(20, [button] { win::post_message(g_install_dialog, win::WM_COMMAND, button, 0); });
    }
    static std::string shown(int id) {
        char text[257] = {};
        win::get_dlg_item_text(g_install_dialog, id, text, sizeof text);
        return text;
    }
};

TEST_F(directory_picker, ok_takes_the_directory_the_picker_shows) {
    open_picker(change_target);
    drive::answer_next_file_dialog("C:\\data", 30);   // a directory: the picker goes there
    drive::press_in_next_file_dialog(win::IDOK, 30);  // OK with the focus on it: taken
    std::string target;
    at(400, [&target] {
        target = shown(101);
        press(cancel_button);
    });
    run_installer();
    EXPECT_EQ(target, "C:\\DATA");
}

TEST_F(directory_picker, cancel_keeps_the_path_in_force) {
    open_picker(change_source);
    drive::answer_next_file_dialog("C:\\data", 30);
    drive::press_in_next_file_dialog(win::IDCANCEL, 30);
    std::string source;
    at(400, [&source] {
        source = shown(120);
        press(cancel_button);
    });
    run_installer();
    EXPECT_EQ(source, "A:\\");
    EXPECT_FALSE(box_shown("Installation Source Directory Failure"));
}

TEST_F(directory_picker, create_dir_makes_the_repaired_name_and_takes_it) {
    open_picker(change_target);
    drive::press_in_next_file_dialog(win::pshHelp, 30);
    at(200, [] {
        win::HWND names = drive::find_dialog("PATHNAME_DIALOG");
        win::set_dlg_item_text(names, 400, "1site.dat");
        click(names, win::IDOK);
    });
    std::string target;
    at(600, [&target] {
        target = shown(101);
        press(cancel_button);
    });
    run_installer();
    EXPECT_TRUE(box_shown("Directory Does Not Exist"));
    EXPECT_TRUE(fs::is_directory(host("drive_c/ZVR/Asite_da"))) << "made as repaired, shown upper-cased";
    EXPECT_EQ(target, "C:\\ZVR\\ASITE_DA");
}

TEST_F(directory_picker, a_second_installer_ends_at_once) {
    // Another installer holds the instance lock in the prefix.
    int lock = ::open(host("INSTALL.instance").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    pid_t pid = fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("ZVR_PREFIX", temp->path().c_str(), 1);
        execl(INSTALL_PROGRAM, INSTALL_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(50000);
    if (!WIFEXITED(status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the second installer kept running";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(lock);
}

}  // namespace
}  // namespace install_test
