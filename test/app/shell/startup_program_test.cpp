// ZVR7100 from start to end, as a person meets it: the hidden frame and the
// visible main dialog with its menu, leaving through File > Exit or the close
// box with and without changed data, and a start without memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/resources/resources.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/global_memory.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

namespace fs = std::filesystem;
using win::testing::answer_next_message_box;
using win::testing::choose_menu;
using win::testing::find_dialog;
using win::testing::message_boxes_shown;
using win::testing::schedule;

std::string text_of(win::HWND hwnd) {
    char buf[256] = "";
    win::get_window_text(hwnd, buf, sizeof buf);
    return buf;
}

class ProgramRun : public ::testing::Test {
protected:
    win::testing::temp_prefix prefix;
    fs::path installation;

    void SetUp() override {
        win::testing::use_virtual_time();
        installation = fs::path(prefix.path()) / "drive_c" / "ZVR";
        fs::create_directories(installation);
        win::journal::clear();
    }
    void TearDown() override { win::testing::cancel_scheduled(); }

    // Runs the program to its end with the action scheduled inside its loop.
    int run(std::function<void()> inside) {
        schedule(200, std::move(inside));
        return WINMAIN(prepare_program(), 0, "", win::SW_SHOWNORMAL);
    }
    // A person's choice of the menu item from inside the loop; the driver
    // pumps after it and keeps a quit it meets, which belongs to the program.
    static bool choose(win::HWND hwnd, win::UINT id) {
        bool chosen = choose_menu(hwnd, id);
        if (auto code = win::testing::take_quit_code()) win::post_quit_message(*code);
        return chosen;
    }
    void touch(const char* name) { std::ofstream(installation / name) << "x"; }
    bool exists(const char* name) { return fs::exists(installation / name); }
};

TEST_F(ProgramRun, StartsWithAHiddenFrameOwningTheVisibleMainDialogAndItsMenu) {
    win::HWND frame = 0, eq = 0;
    std::string frame_title, eq_title, status;
    bool frame_visible = true, eq_visible = false, has_menu = false;
    int code = run([&] {
        frame = g_frame_window;
        eq = find_dialog("EQ");
        frame_title = text_of(frame);
        eq_title = text_of(eq);
        frame_visible = win::is_window_visible(frame);
        eq_visible = win::is_window_visible(eq);
        has_menu = win::get_menu(eq) != 0;
        status = text_of(win::get_dlg_item(eq, eq_id::status_line));
        EXPECT_EQ(win::get_window_owner(eq), frame);
        EXPECT_EQ(g_main_dialog, eq);
        EXPECT_EQ(g_dialog_windows[0], eq);
        EXPECT_FALSE(win::is_window_visible(win::get_dlg_item(eq, eq_id::surround_delay_bar)));
        EXPECT_TRUE(choose(eq, cmd::exit));
    });
    EXPECT_EQ(code, 0);
    ASSERT_NE(eq, 0);
    EXPECT_EQ(frame_title, "ZVR-K7100 System Setup - Project Title: New Project");
    EXPECT_EQ(eq_title, "ZVR-K7100 System Setup - Project Title: New Project");
    EXPECT_FALSE(frame_visible);
    EXPECT_TRUE(eq_visible);
    EXPECT_TRUE(has_menu);
    EXPECT_EQ(status, "Not Connected to the ZVR");
    // The frame and its dialog are gone, the records freed, the settings written.
    EXPECT_FALSE(win::is_window(frame));
    EXPECT_FALSE(win::is_window(eq));
    EXPECT_EQ(g_port, nullptr);
    EXPECT_TRUE(exists("zvr.ini"));
    EXPECT_TRUE(message_boxes_shown().empty());
}

// File > Exit and the close box leave the same way: unsaved changes are
// offered for saving, the recovery snapshot goes, the loop ends with 0.
struct exit_case {
    const char* name;
    bool close_box;
    word modified;
};

class ProgramExit : public ProgramRun, public ::testing::WithParamInterface<exit_case> {};

TEST_P(ProgramExit, AsksAboutChangedDataDeletesTheSnapshotAndEnds) {
    const exit_case& c = GetParam();
    int code = run([&] {
        win::HWND eq = find_dialog("EQ");
        touch("recover.tmp");
        g_modified = c.modified;
        if (c.modified) answer_next_message_box(win::IDNO);
        if (c.close_box)
            win::post_message(eq, win::WM_CLOSE, 0, 0);
        else
            EXPECT_TRUE(choose(eq, cmd::exit));
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(exists("recover.tmp"));
    auto boxes = message_boxes_shown();
    if (c.modified) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].fields[0], "Closing Application");
        EXPECT_EQ(boxes[0].fields[1], "Save recently changed data?");
        EXPECT_EQ(boxes[0].fields[3], std::to_string(win::IDNO));
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    g_modified = 0;
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramExit,
                         ::testing::Values(exit_case{"MenuModified", false, 1}, exit_case{"MenuUnchanged", false, 0},
                                           exit_case{"CloseBoxModified", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// File > Exit from the keyboard, the focus on a control of the main dialog:
// its menu takes the keys once Alt has opened it, the arrows too, which are
// the channel strip's accelerators otherwise.
struct keyboard_exit {
    const char* name;
    std::vector<std::pair<int, bool>> strokes;  // a key, with Alt held or not
};

class ProgramKeyboardExit : public ProgramRun, public ::testing::WithParamInterface<keyboard_exit> {};

TEST_P(ProgramKeyboardExit, TheMenuTakesTheKeysAndTheProgramEnds) {
    bool still_running = false;
    int code = run([&] {
        win::HWND eq = find_dialog("EQ");
        win::set_focus(win::get_dlg_item(eq, eq_id::trim_bar));
        for (auto [vk, alt] : GetParam().strokes) win::testing::queue_key(vk, false, false, alt);
        // Had the keys not reached the menu, the program would still be running here.
        schedule(1000, [&] {
            still_running = win::is_window(g_main_dialog);
            if (still_running) choose(g_main_dialog, cmd::exit);
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(still_running);
    EXPECT_FALSE(win::is_window(g_frame_window));
    EXPECT_TRUE(message_boxes_shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramKeyboardExit,
    ::testing::Values(keyboard_exit{"AltFThenX", {{'F', true}, {'X', false}}},
                      keyboard_exit{"AltAloneThenArrows",
                                    {{win::VK_MENU, false}, {win::VK_DOWN, false}, {win::VK_UP, false},
                                     {win::VK_RETURN, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramRun, ExitWhileACommandRunsWaitsForIt) {
    bool open_while_busy = false;
    int code = run([&] {
        // A command that waits 300 ms on the processor, pumping as every wait does.
        g_idle = 0;
        win::post_message(find_dialog("EQ"), win::WM_COMMAND, cmd::exit, 0);
        for (win::DWORD start = win::get_tick_count(); win::get_tick_count() - start < 300;) {
            win::MSG m;
            if (win::peek_message(&m, 0, 0, 0, win::PM_REMOVE)) win::dispatch_message(&m);
        }
        open_while_busy = win::is_window(g_main_dialog);
        g_idle = 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(open_while_busy);
    EXPECT_FALSE(win::is_window(g_frame_window));
}

// ZVR7100 starts where WIN.INI's [ZVR] ZVRPATH says it is installed, and in
// C:\ZVR when that names nothing there.
TEST_F(ProgramRun, StartsInTheInstallationDirectoryWinIniNames) {
    fs::create_directories(fs::path(prefix.path()) / "elsewhere" / "QVTA");
    prefix.write_file("drives", "E=elsewhere\n");
    struct start {
        const char* win_ini;
        const char* directory;
    };
    for (start s : {start{nullptr, "C:\\ZVR"}, start{"[zvr]\r\nzvrpath=e:\\qvta\r\n", "E:\\QVTA"},
                    start{"[ZVR]\r\nZVRPATH=NOT_INSTALLED\r\n", "C:\\ZVR"},
                    start{"[ZVR]\r\nZVRPATH=C:\\MISSING\r\n", "C:\\ZVR"}}) {
        SCOPED_TRACE(s.win_ini ? s.win_ini : "no WIN.INI");
        fs::remove(fs::path(prefix.path()) / "drive_c" / "WINDOWS" / "WIN.INI");
        if (s.win_ini) prefix.write_file("drive_c/WINDOWS/WIN.INI", s.win_ini);
        win::_chdrive(3);
        win::_chdir("C:\\");
        prepare_program();
        char current[80];
        EXPECT_STREQ(win::_getcwd(current, sizeof current), s.directory);
        EXPECT_EQ(win::start_directory(), s.directory);
    }
}

TEST_F(ProgramRun, AStartWithoutMemoryShowsItsBoxAndMakesNoWindow) {
    win::detail::fail_next_global_allocs(1);
    answer_next_message_box(win::IDOK);
    int code = WINMAIN(prepare_program(), 0, "", win::SW_SHOWNORMAL);
    win::detail::fail_next_global_allocs(0);
    EXPECT_EQ(code, 0);
    auto boxes = message_boxes_shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].fields[0], "Global Memory Error");
    EXPECT_EQ(boxes[0].fields[1], "Not able to allocate global Memory - reboot");
    EXPECT_EQ(find_dialog("EQ"), 0);
}

// The accelerator keys go through the program's own loop before the dialog
// keys, so they reach their commands whatever control has the focus.
TEST_F(ProgramRun, AnAcceleratorReachesItsCommandWhateverHasTheFocus) {
    word selected = -1, linked = -1;
    int code = run([&] {
        win::HWND eq = find_dialog("EQ");
        win::set_focus(win::get_dlg_item(eq, eq_id::trim_bar));
        win::testing::queue_key(win::VK_NEXT);  // PageDown: next channel
        schedule(50, [&, eq] {
            selected = g_selected_channel;
            win::set_focus(win::get_dlg_item(eq, eq_id::channel_mute_first + 3));
            win::testing::queue_key('L', false, false, true);  // Alt+L: link the mutes to the channel select
            schedule(50, [&, eq] {
                linked = g_link_mute;
                EXPECT_TRUE(choose(eq, cmd::exit));
            });
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(linked, 1);
}

}  // namespace

