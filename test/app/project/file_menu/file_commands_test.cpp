// The File menu's project commands driven through the main dialog's menu as a
// person would: the file on disk, the title, the greying of Save and Project
// Info, g_modified, and what is attached after each command.
#include <gtest/gtest.h>

#include <functional>

#include "app/project/file_menu/comments_file.h"
#include "app/project/format/project_format.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/kernel/files/directory.h"
#include "platform/user/menus/menu.h"
#include "test/app/project/project_file_fixture.h"

namespace {

using project_test::project_lines;
using win::testing::answer_next_file_dialog;
using win::testing::answer_next_message_box;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::type_text;

constexpr const char* overwrite_caption = "Reading Project Configuration";

class file_menu : public project_test::project_file {
protected:
    void SetUp() override {
        project_file::SetUp();
        g_project_attached = 0;  // as at a fresh start
        set_text(g_comm_settings->serial_number, "54321");
    }

    // The live records of the fixture with no test signal running, which
    // would refuse Open and Save.
    static void fill_records() {
        fill_live_records();
        g_oscillator->level = oscillator_level_off;
    }

    static std::string title() {
        char text[256] = "";
        win::get_window_text(g_main_dialog, text, sizeof text);
        return text;
    }
    static bool enabled(win::UINT id) {
        return (win::get_menu_state(win::get_menu(g_main_dialog), id, win::MF_BYCOMMAND) & win::MF_GRAYED) == 0;
    }
    static bool choose(win::UINT id) { return win::testing::choose_menu(g_main_dialog, id); }

    // Acts on a dialog made from this template once it is open.
    static void when_open(const char* name, std::function<void(win::HWND)> act) {
        win::testing::schedule(20, [name, act] {
            if (win::HWND d = find_dialog(name))
                act(d);
            else
                when_open(name, act);
        });
    }
    static void type_into(win::HWND dialog, int id, const std::string& text) {
        type_text(win::get_dlg_item(dialog, id), text);
    }
    // NEW_DIALOG filled in and OK pressed.
    static void fill_new_dialog(const std::string& name, const std::string& file_name = "") {
        when_open("NEW_DIALOG", [=](win::HWND d) {
            type_into(d, 433, name);
            if (!file_name.empty()) type_into(d, 434, file_name);
            type_into(d, 436, "J. Smith");
            type_into(d, 437, "Odeon 4");
            type_into(d, 438, "4");
            click(d, 400);
        });
    }
    static void press_in(const char* name, int id) {
        when_open(name, [id](win::HWND d) { click(d, id); });
    }
    std::string host_file(const std::string& below) { return prefix.read_file("drive_c/" + below); }

    // Opens a file through File > Open, the reader's questions answered.
    void open_through_menu(const std::string& dos_path, std::vector<int> answers) {
        answer_next_file_dialog(dos_path);
        for (int a : answers) answer_next_message_box(a);
        ASSERT_TRUE(choose(cmd::open_project));
    }
};

// New makes the file named after the project in the current directory; Save
// writes the change; Close detaches and greys; Open brings the settings back.
TEST_F(file_menu, new_save_close_and_open_round_trip) {
    fill_records();
    fill_new_dialog("Main Screen One");
    ASSERT_TRUE(choose(cmd::new_project));
    EXPECT_EQ(host_file("ZVR/Main.zvr"), project_data_text(project_file_mode));
    EXPECT_EQ(title(), "ZVR-K7100 System Setup - Project Title: Main Screen One");
    EXPECT_TRUE(enabled(cmd::save_project));
    EXPECT_TRUE(enabled(cmd::project_info));
    EXPECT_EQ(g_project_attached, 1);
    EXPECT_EQ(text_view(g_project_header->path), "C:\\ZVR\\Main.zvr");

    g_channels[2].trim = 55;
    g_modified = 1;
    ASSERT_TRUE(choose(cmd::save_project));
    EXPECT_EQ(g_modified, 0);
    std::string saved = host_file("ZVR/Main.zvr");
    EXPECT_EQ(saved, project_data_text(project_file_mode));

    ASSERT_TRUE(choose(cmd::close_project));
    EXPECT_EQ(title(), "ZVR-K7100 System Setup - Project Title: New Project");
    EXPECT_FALSE(enabled(cmd::save_project));
    EXPECT_FALSE(enabled(cmd::project_info));
    EXPECT_EQ(g_project_attached, 0);
    EXPECT_EQ(text_view(g_project_header->name), "");

    g_channels[2].trim = -30;
    open_through_menu("C:\\ZVR\\Main.zvr", {win::IDYES});
    EXPECT_EQ(g_channels[2].trim, 55);
    EXPECT_EQ(title(), "ZVR-K7100 System Setup - Project Title: Main Screen One");
    EXPECT_TRUE(enabled(cmd::save_project));
    EXPECT_EQ(g_project_attached, 1);
    EXPECT_EQ(g_modified, 0);
    EXPECT_EQ(host_file("ZVR/Main.zvr"), saved);  // reading changes nothing on disk
    for (const std::string& text : box_texts()) EXPECT_EQ(text.find("cannot be"), std::string::npos) << text;
}

TEST_F(file_menu, save_with_nothing_changed_says_so_and_an_oscillator_refuses_it) {
    fill_new_dialog("Hall", "HALL");
    ASSERT_TRUE(choose(cmd::new_project));
    ASSERT_TRUE(choose(cmd::save_project));
    EXPECT_EQ(box_texts().back(), "There is no data to save");
    g_oscillator->level = 0;
    g_modified = 1;
    std::string before = host_file("ZVR/HALL.zvr");
    g_channels[0].trim = 20;
    ASSERT_TRUE(choose(cmd::save_project));
    EXPECT_EQ(box_texts().back(), "Not able to save project file while signal oscillator is running");
    EXPECT_EQ(host_file("ZVR/HALL.zvr"), before);
    EXPECT_EQ(g_modified, 1);
}

// A dotted directory keeps its name: only the file's extension is replaced,
// and a typed .txt becomes the model's .zvr.
TEST_F(file_menu, save_as_into_a_dotted_directory_replaces_only_the_file_extension) {
    std::filesystem::create_directories(prefix.host("drive_c/ZVR/PROJ.OLD"));
    g_modified = 1;
    answer_next_file_dialog("C:\\ZVR\\PROJ.OLD\\theatre.txt");
    press_in("PROJECT_INFO", 400);
    ASSERT_TRUE(choose(cmd::save_project_as));
    EXPECT_EQ(host_file("ZVR/PROJ.OLD/theatre.zvr"), project_data_text(project_file_mode));
    EXPECT_EQ(text_view(g_project_header->path), "C:\\ZVR\\PROJ.OLD\\theatre.zvr");
    EXPECT_EQ(title(), "ZVR-K7100 System Setup - Project Title: theatre.zvr");
    EXPECT_EQ(g_modified, 0);
    EXPECT_TRUE(enabled(cmd::save_project));
}

// A save that cannot be written says so, leaves the old file whole and the
// changes unsaved; Save As then keeps the old project attached.
TEST_F(file_menu, a_save_into_a_protected_directory_is_reported_and_keeps_the_changes) {
    std::filesystem::create_directories(prefix.host("drive_c/LOCKED"));
    std::filesystem::create_directories(prefix.host("drive_c/OTHER"));
    win::_chdir("C:\\LOCKED");
    fill_new_dialog("Locked Hall", "SITE");
    ASSERT_TRUE(choose(cmd::new_project));
    const std::string old = host_file("LOCKED/SITE.zvr");
    ASSERT_FALSE(old.empty());
    bool protectable = project_test::protect_directory(prefix.host("drive_c/LOCKED"));
    g_channels[1].trim = 40;
    g_modified = 1;
    if (protectable) {
        ASSERT_TRUE(choose(cmd::save_project));
    }
    project_test::unprotect_directory(prefix.host("drive_c/LOCKED"));
    if (!protectable) GTEST_SKIP() << "this system lets every directory be written";
    EXPECT_EQ(box_texts().back(), "Project file: C:\\LOCKED\\SITE.zvr could not be written.  The changes are not saved.");
    EXPECT_EQ(host_file("LOCKED/SITE.zvr"), old);
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(g_project_attached, 1);
}

TEST_F(file_menu, save_as_to_a_directory_that_cannot_take_the_file_keeps_the_old_project) {
    fill_new_dialog("Hall", "HALL");
    ASSERT_TRUE(choose(cmd::new_project));
    std::filesystem::create_directories(prefix.host("drive_c/LOCKED"));
    bool protectable = project_test::protect_directory(prefix.host("drive_c/LOCKED"));
    g_modified = 1;
    answer_next_file_dialog("C:\\LOCKED\\NEW.ZVR");
    if (protectable) {
        ASSERT_TRUE(choose(cmd::save_project_as));
    }
    project_test::unprotect_directory(prefix.host("drive_c/LOCKED"));
    if (!protectable) GTEST_SKIP() << "this system lets every directory be written";
    EXPECT_EQ(box_texts().back(), "Error opening specified file");
    EXPECT_EQ(text_view(g_project_header->path), "C:\\ZVR\\HALL.zvr");
    EXPECT_EQ(g_project_attached, 1);
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(title(), "ZVR-K7100 System Setup - Project Title: Hall");
}

// New asks before an existing project is overwritten; a No keeps the dialog
// open, and Cancel then gives the serial number back as it found it.
TEST_F(file_menu, new_over_an_existing_project_asks_and_cancel_keeps_the_serial_number) {
    prefix.write_file("drive_c/ZVR/Main.zvr", "the old project\n");
    answer_next_message_box(win::IDNO);
    when_open("NEW_DIALOG", [](win::HWND d) {
        type_into(d, 433, "Main Screen One");
        click(d, 400);  // asked, answered No: the dialog stays
        type_into(d, 439, "12345");
        click(d, win::IDCANCEL);
    });
    ASSERT_TRUE(choose(cmd::new_project));
    EXPECT_EQ(box_texts().at(0), "Project file: C:\\ZVR\\Main.zvr already exists.  Overwrite this file? ");
    EXPECT_EQ(host_file("ZVR/Main.zvr"), "the old project\n");
    EXPECT_EQ(g_project_attached, 0);
    EXPECT_EQ(text_view(g_comm_settings->serial_number), "54321");
    EXPECT_FALSE(enabled(cmd::save_project));
}

// ---- Open, file by file ---------------------------------------------------------------

struct open_case {
    const char* name;
    const char* file;                                   // below C:\ZVR
    std::function<void(project_lines&)> change;         // the written file made into this one
    std::vector<int> answers;                           // the reader's questions
    bool loaded;                                        // the live records take the file
    bool attached;
};

class open_table : public file_menu, public ::testing::WithParamInterface<open_case> {};

TEST_P(open_table, each_kind_of_file_has_its_outcome) {
    const open_case& c = GetParam();
    fill_records();
    if (std::string(c.name) == "k5400_file") g_model = model_k5400;
    project_lines lines = written();
    g_model = model_k7100;
    if (c.change) c.change(lines);
    prefix.write_file(std::string("drive_c/ZVR/") + c.file, c.change && lines.lines.empty() ? "" : lines.text());
    g_channels[3].trim = 77;
    set_text(g_project_header->name, "before");
    const word trim_in_file = static_cast<word>(-60 + 10 * 3);

    open_through_menu(std::string("C:\\ZVR\\") + c.file, c.answers);
    EXPECT_EQ(g_channels[3].trim, c.loaded ? trim_in_file : word{77});
    EXPECT_EQ(g_project_attached, c.attached ? 1 : 0);
    EXPECT_EQ(enabled(cmd::save_project), c.attached);
    if (!c.loaded) {
        EXPECT_EQ(text_view(g_project_header->name), "before");
    }
    if (c.attached) {
        EXPECT_EQ(title(), "ZVR-K7100 System Setup - Project Title: Grand Hall");
    }
    EXPECT_EQ(g_k4200_file_read, 0);
    EXPECT_EQ(g_wcn_file_read, 0);
}

const open_case open_cases[] = {
    {"own_file", "SITE.ZVR", nullptr, {win::IDYES}, true, true},
    {"empty_file", "EMPTY.ZVR", [](project_lines& l) { l.lines.clear(); }, {}, false, false},
    {"no_to_the_overwrite_question", "SITE.ZVR", nullptr, {win::IDNO}, false, false},
    {"damaged_file", "SITE.ZVR", [](project_lines& l) { l.lines.back() = "1"; }, {win::IDYES}, true, true},
    {"older_vrax_file", "OLD.VRX",
     [](project_lines& l) {
         l.lines[12] = "VRAX software version: Version 3.00";
         l.put_totals_right();
     },
     {win::IDYES, win::IDYES}, true, false},
    {"wcn_file", "SITE.WCN", nullptr, {win::IDYES}, true, false},
    {"k5400_file", "K54.ZVR", nullptr, {win::IDYES}, true, true},
};

INSTANTIATE_TEST_SUITE_P(files, open_table, ::testing::ValuesIn(open_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(file_menu, open_is_refused_while_the_oscillator_runs) {
    g_oscillator->level = 1;
    ASSERT_TRUE(choose(cmd::open_project));
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Not able to open project file while signal oscillator is running"});
    EXPECT_TRUE(win::journal::entries_of("common_dialog").empty());
}

// ---- Project Info and the comments file ------------------------------------------------

// Project Comments rewrites the header above the technician's text and starts
// the viewer with the path as one argument; Cancel puts the information and
// the comments file back.
TEST_F(file_menu, project_comments_rewrite_the_header_and_cancel_puts_them_back) {
    fill_new_dialog("Hall", "HALL");
    ASSERT_TRUE(choose(cmd::new_project));
    const std::string old_comments =
        "Project Name: Hall\r\nTechnician: x\r\n***END OF HEADER***\r\nfirst note\r\n\r\nlast note\r\n";
    prefix.write_file("drive_c/ZVR/HALL.txt", old_comments);
    setenv("ZVR_TEXT_VIEWER", "true", 1);
    std::string comments_seen;
    when_open("PROJECT_INFO", [&](win::HWND d) {
        win::set_dlg_item_text(d, 436, "J. Jones");
        click(d, 435);
        comments_seen = host_file("ZVR/HALL.txt");
        answer_next_message_box(win::IDYES);
        click(d, win::IDCANCEL);
    });
    ASSERT_TRUE(choose(cmd::project_info));
    unsetenv("ZVR_TEXT_VIEWER");

    EXPECT_EQ(comments_seen.rfind("Project Name: Hall\r\nTechnician: J. Jones\r\n", 0), 0u);
    EXPECT_NE(comments_seen.find("**********************END OF HEADER***************************\r\nfirst note\r\n\r\n"
                                 "last note\r\n"),
              std::string::npos);
    auto execs = win::journal::entries_of("exec");
    ASSERT_EQ(execs.size(), 1u);
    EXPECT_EQ(execs[0].fields.at(0), "notepad.exe C:\\ZVR\\HALL.txt");
    EXPECT_EQ(execs[0].fields.at(1), prefix.host("drive_c/ZVR/HALL.txt"));

    EXPECT_EQ(text_view(g_project_header->technician), "J. Smith");
    EXPECT_EQ(host_file("ZVR/HALL.txt"), old_comments);
    EXPECT_FALSE(std::filesystem::exists(prefix.host("drive_c/ZVR/HALL.tmp")));
    // The project file is rewritten whatever the dialog's end.
    EXPECT_EQ(host_file("ZVR/HALL.zvr"), project_data_text(project_file_mode));
    EXPECT_EQ(g_modified, 0);
}

// Save As "All" takes the information and the whole comments file along.
TEST_F(file_menu, save_as_all_copies_the_whole_comments_file) {
    fill_new_dialog("Hall", "HALL");
    ASSERT_TRUE(choose(cmd::new_project));
    std::string long_comments = comments_header_text() + std::string(5000, 'n') + "\r\n";
    prefix.write_file("drive_c/ZVR/HALL.txt", long_comments);
    answer_next_file_dialog("C:\\ZVR\\COPY");
    press_in("SAVEAS_OPTIONS", 102);
    ASSERT_TRUE(choose(cmd::save_project_as));
    EXPECT_EQ(host_file("ZVR/COPY.txt"), long_comments);
    EXPECT_EQ(text_view(g_project_header->name), "Hall");
    EXPECT_EQ(text_view(g_project_header->path), "C:\\ZVR\\COPY.zvr");
    EXPECT_FALSE(host_file("ZVR/COPY.zvr").empty());
}

// ---- Close with a processor, the exit, the directory browser ----------------------------

// Close with the reset accepted sends the default configuration.
TEST_F(file_menu, close_with_the_reset_accepted_sends_the_defaults) {
    connect();
    g_channels[0].trim = 50;
    answer_next_message_box(win::IDYES);
    ASSERT_TRUE(choose(cmd::close_project));
    EXPECT_EQ(box_texts().at(0), "Initialize B-chain AND VRAX settings to system defaults?");
    EXPECT_EQ(g_channels[0].trim, 0);
    EXPECT_FALSE(commands_received().empty());
}

// The exit's "Save recently changed data?" answered Yes saves the project.
TEST_F(file_menu, exit_with_unsaved_changes_saves_them_on_yes) {
    fill_records();
    fill_new_dialog("Hall", "HALL");
    ASSERT_TRUE(choose(cmd::new_project));
    g_channels[4].trim = 33;
    g_modified = 1;
    answer_next_message_box(win::IDYES);
    close_application(g_main_dialog);
    EXPECT_EQ(box_texts().back(), "Save recently changed data?");
    EXPECT_EQ(host_file("ZVR/HALL.zvr"), project_data_text(project_file_mode));
    EXPECT_EQ(g_modified, 0);
}

// Change Directory in NEW_DIALOG: Create Dir checks the name as it is
// typed, makes two new levels at once, and the new directory is current.
TEST_F(file_menu, create_dir_from_new_makes_both_levels_and_makes_them_current) {
    std::string hint_for_long_name, directory_shown;
    int beeps = 0;
    when_open("NEW_DIALOG", [&](win::HWND d) {
        win::testing::press_in_next_file_dialog(win::pshHelp);
        when_open("PATHNAME_DIALOG", [&](win::HWND p) {
            win::set_dlg_item_text(p, 101, "PROJECTS1");
            char hint[100] = "";
            win::get_dlg_item_text(p, 104, hint, sizeof hint);
            hint_for_long_name = hint;
            beeps = win::testing::beeps_heard();
            win::set_dlg_item_text(p, 101, "NEW1\\NEW2");
            click(p, win::IDOK);
        });
        answer_next_message_box(win::IDYES);
        click(d, 402);
        char shown[256] = "";
        win::get_dlg_item_text(d, 441, shown, sizeof shown);
        directory_shown = shown;
        click(d, win::IDCANCEL);
    });
    ASSERT_TRUE(choose(cmd::new_project));
    EXPECT_EQ(hint_for_long_name, " Sub-directory name cannot exceed 8 characters in length");
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(box_texts().at(0), "Directory: C:\\ZVR\\NEW1\\NEW2 does not exist.  Create the directory? ");
    EXPECT_TRUE(std::filesystem::is_directory(prefix.host("drive_c/ZVR/NEW1/NEW2")));
    EXPECT_EQ(directory_shown, "C:\\ZVR\\NEW1\\NEW2");
    EXPECT_EQ(g_project_attached, 0);
}

// Create Dir in the Save As dialog makes the sub-directory and lists the
// directory again with it, the dialog still open for the file's name.
TEST_F(file_menu, create_dir_in_save_as_lists_the_new_directory_and_the_save_goes_on) {
    std::vector<std::string> listed;
    win::testing::press_in_next_file_dialog(win::pshHelp);
    when_open("PATHNAME_DIALOG", [](win::HWND p) {
        win::set_dlg_item_text(p, 101, "SUB");
        click(p, win::IDOK);
    });
    answer_next_message_box(win::IDYES);
    when_open("PROJECT_INFO", [](win::HWND d) { click(d, 400); });
    win::testing::schedule(200, [&] {
        win::HWND dialog = win::testing::find_top_level("Save Project Configuration");
        char entry[64];
        for (int i = 0; i < 8; ++i) {
            entry[0] = '\0';
            if (win::send_dlg_item_message(dialog, win::lst2, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                                           reinterpret_cast<win::LPARAM>(entry)) < 0)
                break;
            listed.push_back(entry);
        }
    });
    answer_next_file_dialog("C:\\ZVR\\SUB\\HALL", 400);
    g_modified = 1;
    ASSERT_TRUE(choose(cmd::save_project_as));
    EXPECT_EQ(box_texts().at(0), "Directory: C:\\ZVR\\SUB does not exist.  Create the directory? ");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "SUB"), listed.end());
    EXPECT_EQ(host_file("ZVR/SUB/HALL.zvr"), project_data_text(project_file_mode));
}

}  // namespace
