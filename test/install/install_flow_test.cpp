// The installer run as a person runs it: a new installation, the choices
// for an earlier one, Cancel during the copy, and the failures it reports.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "test/install/install_fixture.h"

namespace install_test {
namespace {

// Runs the installer in-process against a small made-up disk, and judges each run by what it
// leaves behind: files, WIN.INI, Program Manager commands, message boxes and the installer's
// globals. A test first lays out disk and drive C:, then schedules its button presses with at(),
// and last calls run_installer(), which returns when the installer has ended. The presses must
// therefore be scheduled before that call, at virtual times in the order the dialogs appear.
// Locals captured by reference are filled during the run and read after it.
constexpr int install_button = 104, cancel_button = 2;

class install_flow : public installer_fixture {
protected:
    // An earlier installation in C:\ZVR as WIN.INI records it, with a
    // project, another program's files and its group.
    void make_old_installation() {
        // Every installed name holds "old", so a later read tells a replaced file from an
        // untouched one.
        for (const auto& name : split_list(g_source_list_text)) write("drive_c/ZVR/" + installed_name(name), "old");
        write("drive_c/ZVR/zvr.ini", "my settings");
        write("drive_c/ZVR/SITE.ZVR", "project");
        write("drive_c/ZVR/other.exe", "someone else's");
        write("drive_c/ZVR/other.dll", "someone else's");
        win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR");
        // This command is journalled too, so after this setup progman_commands() starts with it
        // and the installer's own commands follow from index 1.
        win::detail::progman_execute("[CreateGroup(ZVR-7100)][AddItem(C:\\ZVR\\ZVR7100.EXE,ZVR-7100 Setup)]");
    }

    // Runs the installer, choosing this button in the options dialog and
    // then pressing Install when the dialog is still there.
    void run_choosing(int button) {
        // The options dialog comes before the main one, hence 20 ms against 60 ms.
        at(20, [button] { click(drive::find_dialog("UPGRADE_OPTIONS"), button); });
        // Abort, for one, leaves no main dialog to press Install in, so the handle is tested when
        // the action runs.
        at(60, [] {
            if (g_install_dialog) press(install_button);
        });
        run_installer();
    }
};

TEST_F(install_flow, a_new_installation_installs_every_file_and_the_group) {
    make_small_disk();
    // The path is typed in lower case on purpose: WIN.INI keeps it as typed, while the group's
    // items carry it in upper case.
    at(20, [] {
        type_target("c:\\apps\\zvr");
        press(install_button);
    });
    run_installer();
    EXPECT_EQ(g_main_window, 0) << "the installer ended";
    // installed_form maps installed names to expanded bytes, so this checks both the renaming and
    // the expansion.
    for (const auto& [name, bytes] : installed_form) EXPECT_EQ(read("drive_c/apps/zvr/" + name), bytes) << name;
    EXPECT_FALSE(exists("drive_c/apps/zvr/zvr7100.ex_"));
    EXPECT_EQ(g_install.fraction, 1.0);
    EXPECT_EQ(ini_value(), "c:\\apps\\zvr");
    // The whole list is compared, so a missing, extra or reordered command fails.
    EXPECT_EQ(progman_commands(),
              (std::vector<std::string>{"[CreateGroup(ZVR-7100)][ShowGroup(ZVR-7100,1)]",
                                        "[AddItem(C:\\APPS\\ZVR\\ZVR7100.EXE,ZVR-7100 Setup)]",
                                        "[AddItem(C:\\APPS\\ZVR\\INSTALL.EXE,Install & De-install)]",
                                        "[AddItem(C:\\APPS\\ZVR\\README.TXT,Read Me)]",
                                        "[AddItem(C:\\APPS\\ZVR\\ZVR.HLP,Help)]"}));
    EXPECT_TRUE(exists("xdg/applications/zvr-7100/zvr7100.desktop"));
    // Exactly one box is expected, so a run that also reported an error would fail here.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Directory Creation"}));
}

// Detection: which markers count, what the options dialog shows, and what
// the choice leaves behind.
TEST_F(install_flow, an_earlier_installation_is_detected_and_offered) {
    make_small_disk();
    // Only the environment's mark, naming a directory that is gone: the
    // dialog shows it and an Upgrade runs as Full.
    ::setenv("ZVRPATH", "C:\\GONE", 1);
    std::string shown;
    at(20, [&shown] {
        win::HWND options = drive::find_dialog("UPGRADE_OPTIONS");
        char text[101] = {};
        win::get_dlg_item_text(options, 104, text, sizeof text);
        shown = text;
        // Upgrade (102) is clicked, yet the choice ends as Full (101), because there is no
        // directory to upgrade.
        click(options, 102);
    });
    // Cancel ends the run once the choice has been handled; g_install keeps its values for the
    // checks below.
    at(60, [] { press(cancel_button); });
    run_installer();
    EXPECT_EQ(shown, "C:\\GONE");
    EXPECT_TRUE(box_shown("Previous Version of Software is Missing"));
    EXPECT_EQ(g_install.choice, 101);
    EXPECT_EQ(g_install.target_path, "C:\\GONE") << "the environment's directory, not NOT_INSTALLED";
}

TEST_F(install_flow, abort_in_the_options_ends_without_touching_anything) {
    make_small_disk();
    make_old_installation();
    run_choosing(2);
    EXPECT_EQ(g_main_window, 0);
    // Still "old" means that no file was copied over the earlier installation.
    EXPECT_EQ(read("drive_c/ZVR/zvr7100.exe"), "old");
    EXPECT_EQ(ini_value(), "C:\\ZVR");
}

TEST_F(install_flow, upgrade_keeps_the_settings_and_replaces_the_programs) {
    make_small_disk();
    make_old_installation();
    run_choosing(102);
    EXPECT_EQ(read("drive_c/ZVR/zvr.ini"), "my settings");
    // The program changes from "old" to the disk's bytes, while zvr.ini beside it keeps its
    // contents.
    EXPECT_EQ(read("drive_c/ZVR/zvr7100.exe"), installed_form["zvr7100.exe"]);
    EXPECT_EQ(g_install.fraction, 1.0) << "the settings file's size still counts";
    EXPECT_TRUE(progman_commands().size() == 1) << "no group asked for: only the one made before";
}

TEST_F(install_flow, deinstall_removes_our_files_and_group_only) {
    make_small_disk();
    make_old_installation();
    run_choosing(103);
    // The source list includes zvr.ini, so de-install takes the settings along with the programs;
    // the project and the other program's files are not on the list and stay.
    for (const auto& name : split_list(g_source_list_text))
        EXPECT_FALSE(exists("drive_c/ZVR/" + installed_name(name))) << name;
    EXPECT_EQ(read("drive_c/ZVR/SITE.ZVR"), "project");
    EXPECT_EQ(read("drive_c/ZVR/other.exe"), "someone else's");
    EXPECT_EQ(read("drive_c/ZVR/other.dll"), "someone else's");
    EXPECT_FALSE(exists("xdg/applications/zvr-7100"));
    // NOT_INSTALLED is also the default ini_value() passes, so a removed entry reads the same as
    // one set to that text.
    EXPECT_EQ(ini_value(), "NOT_INSTALLED");
}

TEST_F(install_flow, full_moves_the_projects_to_the_new_directory) {
    make_small_disk();
    make_old_installation();
    // run_choosing() has no place to type a target before Install, so the two steps are scheduled
    // here.
    at(20, [] { click(drive::find_dialog("UPGRADE_OPTIONS"), 101); });
    at(60, [] {
        type_target("C:\\NEW");
        press(install_button);
    });
    run_installer();
    EXPECT_EQ(read("drive_c/NEW/SITE.ZVR"), "project");
    // Full takes the settings file from the disk; "my settings" is not carried over as the project
    // is.
    EXPECT_EQ(read("drive_c/NEW/zvr.ini"), "zvr.ini contents");
    EXPECT_EQ(read("drive_c/ZVR/other.exe"), "someone else's");
    EXPECT_EQ(ini_value(), "C:\\NEW");
    auto commands = progman_commands();
    // Entry 0 is the group made by the setup, so entry 1 is the installer's first command: the old
    // group goes first.
    EXPECT_EQ(commands.at(1), "[DeleteGroup(ZVR-7100)]");
    EXPECT_TRUE(exists("xdg/applications/zvr-7100/zvr7100.desktop"));
}

TEST_F(install_flow, cancel_during_the_copy_removes_what_this_run_made) {
    // With 2,000,000 bytes of program, one block is a tiny part of the copy; at the default 100
    // bytes the file could be finished before Cancel is seen.
    make_small_disk(2'000'000);
    write("drive_c/ZVR/zvr.ini", "my settings");
    // Cancel waits in the queue and is taken by the copy's pump after its
    // first block.
    at(20, [] {
        // Posting returns at once and keeps the order, so Install starts the copy with Cancel
        // already waiting behind it.
        win::post_message(g_install_dialog, win::WM_COMMAND, install_button, 0);
        win::post_message(g_install_dialog, win::WM_COMMAND, cancel_button, 0);
    });
    run_installer();
    EXPECT_LT(g_install.fraction, 0.01) << "the copy stopped after its first block";
    EXPECT_FALSE(exists("drive_c/ZVR/zvr7100.ex_"));
    // A file that was there before the run must survive the clean-up, which may take away just
    // what this run wrote.
    EXPECT_EQ(read("drive_c/ZVR/zvr.ini"), "my settings") << "not copied yet, so not removed";
    EXPECT_EQ(ini_value(), "NOT_INSTALLED");
}

TEST_F(install_flow, without_program_manager_the_installation_still_completes) {
    make_small_disk();
    for (const char* mode : {"off", "mute"}) {
        SCOPED_TRACE(mode);
        ::setenv("ZVR_PROGMAN", mode, 1);
        if (progman) win::destroy_window(progman);
        progman = 0;
        // Each pass is to be judged by its own journal entries, not those of the mode before.
        win::journal::clear();
        g_group_wait_ms = 3000;
        at(20, [] { press(install_button); });
        run_installer();
        EXPECT_TRUE(box_shown("DDE Communications with Windows Program Manager are Down"));
        EXPECT_EQ(read("drive_c/ZVR/zvr7100.exe"), installed_form["zvr7100.exe"]);
        // A null value deletes the entry; left in place, it would make the second pass find an
        // earlier installation and offer the options.
        win::write_profile_string("ZVR", "ZVRPATH", nullptr);
    }
}

TEST_F(install_flow, a_damaged_compressed_file_is_kept_and_reported) {
    make_small_disk();
    // The header still promises 5000 bytes, but the file is cut to 300, so expansion runs out of
    // data.
    write("disk/devlink.dl_", win::detail::szdd_literal(std::string(5000, 'D')).substr(0, 300));
    at(20, [] { press(install_button); });
    run_installer();
    EXPECT_TRUE(exists("drive_c/ZVR/devlink.dl_"));
    // No half-expanded file stays under the installed name, and the files other than this one are
    // still installed.
    EXPECT_FALSE(exists("drive_c/ZVR/devlink.dll"));
    EXPECT_EQ(read("drive_c/ZVR/qvtamsg.dll"), installed_form["qvtamsg.dll"]);
    EXPECT_TRUE(box_shown("Installing QVTA software"));
}

TEST_F(install_flow, source_problems_stop_before_anything_is_written) {
    make_small_disk();
    // The source directory as the target: refused.
    at(20, [] {
        // The refusal leaves the dialog open, which is what lets the next action type another
        // target.
        type_target("A:\\");
        press(install_button);
    });
    // A source file that cannot be read: stopped, Help tells about the source.
    at(100, [this] {
        fs::remove(host("disk/qvtamsg.dl_"));  // after the disk was verified
        type_target("C:\\ZVR");
        press(install_button);
    });
    std::string help;
    at(200, [&help] {
        press(4);
        // The last box shown is the Help text; field 0 of an entry is its caption and field 1 is
        // read here.
        help = drive::message_boxes_shown().back().fields.at(1);
        press(cancel_button);
    });
    run_installer();
    EXPECT_TRUE(box_shown("Error with Installation Source Directory"));
    EXPECT_TRUE(box_shown("Installing QVTA software"));
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(help.rfind("A:\\ does not contain the installation software. ", 0), 0u) << help;
    // The compressed program on the disk has kept its size, so the refused target did not
    // overwrite the source.
    EXPECT_EQ(read("disk/zvr7100.ex_").size(), win::detail::szdd_literal(installed_form["zvr7100.exe"]).size());
    EXPECT_FALSE(exists("drive_c/ZVR")) << "Cancel removed what was copied and the directory it made";
    EXPECT_EQ(ini_value(), "NOT_INSTALLED");
}

}  // namespace
}  // namespace install_test
