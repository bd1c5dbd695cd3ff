// Tools > Compare Project driven as a person would: choosing a file and the
// refusals, comparing it with the settings held for the processor, and what
// the dialog says when nothing differs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/project/compare/compare_dialog.h"
#include "app/project/format/project_format.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/user/window.h"
#include "test/app/project/compare/compare_fixture.h"

namespace {

using compare_test::compare_fixture;
using project_test::project_dos;
using project_test::project_host;
using step = app_test::dialog_script::step;
using app_test::dialog_script;

class compare_dialog : public compare_fixture {
protected:
    // Runs Tools > Compare Project with these steps, then DONE.
    void run(std::vector<step> steps) {
        steps.push_back(dialog_script::press(compare_id::done));
        script.start(compare_dialog_name, std::move(steps));
        ASSERT_TRUE(win::testing::choose_menu(g_main_dialog, cmd::compare_project));
    }
    static step select(const std::string& path) {
        return [path](win::HWND d) {
            win::testing::answer_next_file_dialog(path);
            win::testing::click(d, compare_id::select_project);
        };
    }
    static step cancel_select() {
        return [](win::HWND d) {
            win::testing::cancel_next_file_dialog();
            win::testing::click(d, compare_id::select_project);
        };
    }
    // Keeps what 433 says after the step before.
    step read_selection() {
        return [this](win::HWND d) {
            char text[256] = "";
            win::get_dlg_item_text(d, compare_id::selection, text, sizeof text);
            selections.push_back(text);
        };
    }
    std::vector<std::string> selections;
    dialog_script script;
};

// The file still open is refused; after Close and a change on the main
// dialog, the comparison shows that change, and nothing live changes nor
// goes to the processor.
TEST_F(compare_dialog, a_closed_project_compares_with_the_changed_settings) {
    connect();
    write_live_file();
    set_text(g_project_header->path, project_dos);
    g_project_attached = 1;
    run({select("c:\\zvr\\site.zvr"), read_selection()});
    EXPECT_EQ(selections.back(), "Project not selected");
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].text, "Selected file is currently opened - not able to make comparison");

    win::testing::answer_next_message_box(win::IDNO);  // no reset to the defaults
    ASSERT_TRUE(win::testing::choose_menu(g_main_dialog, cmd::close_project));
    g_channels[2].trim = 20;
    win::journal::clear();
    processor.forget_log();
    const std::string status = text_of(eq_id::status_line);
    step read_status = [this](win::HWND) { selections.push_back(text_of(eq_id::status_line)); };
    run({select(project_dos), read_selection(), dialog_script::press(compare_id::compare_channels), read_selection(),
         read_status});
    EXPECT_EQ(selections[selections.size() - 2], project_dos);  // the choice stays for another comparison
    EXPECT_EQ(selections.back(), " Select a project file to compare with the current ZVR-K7100 settings");
    std::vector<compare_test::page> shown = pages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Center Channel Comparison");
    EXPECT_EQ(shown[0].text, "Channel level trim in project file is:    -4.0 dB\n"
                             "Channel level trim in the ZVR-K7100:                2.0 dB\n\n"
                             "\nDo you want to continue with the comparison?");
    EXPECT_EQ(g_channels[2].trim, 20);
    EXPECT_EQ(g_channels_staging[2].trim, -40);
    EXPECT_TRUE(frames_received().empty());
    EXPECT_EQ(text_of(eq_id::status_line), status);  // put back as it was when the dialog opened
}

// Every point of the path is tried for the extension; a file of another
// directory named like the open project is another file; a ZVR-K5400 file is
// not the ZVR-K7100's.
TEST_F(compare_dialog, a_choice_is_taken_only_when_it_passes_every_test) {
    set_text(g_project_header->path, project_dos);
    g_project_attached = 1;
    for (const char* dir : {"drive_c/PROJ.OLD", "drive_c/OTHER"}) std::filesystem::create_directories(prefix.host(dir));
    std::string file = project_data_text(project_file_mode);
    prefix.write_file("drive_c/PROJ.OLD/SITE.zvr", file);
    prefix.write_file("drive_c/OTHER/SITE.ZVR", file);
    g_model = model_k5400;
    prefix.write_file("drive_c/ZVR/K54.ZVR", project_data_text(project_file_mode));
    g_model = model_k7100;
    run({select("C:\\PROJ.OLD\\SITE.zvr"), read_selection(), select("C:\\ZVR\\SITE.zvr.bak"), read_selection(),
         select("C:\\OTHER\\SITE.ZVR"), read_selection(), select("C:\\ZVR\\K54.ZVR"), read_selection(),
         select("C:\\OTHER\\SITE.ZVR"), cancel_select(), read_selection()});
    EXPECT_EQ(selections, (std::vector<std::string>{"C:\\PROJ.OLD\\SITE.zvr", "Project not selected",
                                                    "C:\\OTHER\\SITE.ZVR", "Project not selected",
                                                    "Project not selected"}));
    std::vector<compare_test::page> shown = pages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Select ZVR-K7100 configuration file");
    EXPECT_EQ(shown[0].text, "Select a file with a .zvr extension");
    EXPECT_EQ(shown[1].caption, "Project File/Hardware Not Compatible");
    EXPECT_EQ(shown[1].text, "Select project file containing parameters for the ZVR-K7100");
}

// A file written from the live records is the same for every kind, the
// fader lists shown matched; a second comparison reads the file again.
TEST_F(compare_dialog, the_file_of_the_live_settings_is_the_same_for_every_kind) {
    write_live_file();
    step rewrite = [this](win::HWND) {
        g_presets[1].trim = 9;
        write_live_file();
        g_presets[1].trim = -3;
    };
    run({select(project_dos), dialog_script::press(compare_id::compare_all),
         dialog_script::press(compare_id::compare_channels), dialog_script::press(compare_id::compare_presets),
         dialog_script::press(compare_id::compare_fader), rewrite, dialog_script::press(compare_id::compare_presets)});
    std::vector<std::string> texts;
    for (const compare_test::page& p : pages())
        if (p.caption == "Equivalent Settings") texts.push_back(p.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "The settings in project C:\\ZVR\\SITE.ZVR and the ZVR-K7100 are the same.",
                         "The channel settings in project C:\\ZVR\\SITE.ZVR and the ZVR-K7100 are the same.",
                         "The preset configurations in project C:\\ZVR\\SITE.ZVR and the ZVR-K7100 are the same.",
                         "The VRAX Fader Automation Tables in project C:\\ZVR\\SITE.ZVR and the ZVR-K7100 are the same."}));
    std::vector<compare_test::page> shown = pages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().caption, compare_test::large_box);
    EXPECT_NE(shown.back().text.find("CHG -> Master fader offset:"), std::string::npos);
    EXPECT_NE(shown[0].text.find("<->"), std::string::npos);  // kind 0 lists the matched fader entries
}

// The ZVR-K5400 has no fader automation button, and a compare button asks
// for a file first.
TEST_F(compare_dialog, the_zvr_k5400_dialog_and_a_compare_without_a_file) {
    g_model = model_k5400;
    bool fader_shown = true;
    script.start(compare_dialog_name,
                 {[&](win::HWND d) { fader_shown = win::is_window_visible(win::get_dlg_item(d, compare_id::compare_fader)); },
                  dialog_script::press(compare_id::compare_presets), dialog_script::press(compare_id::done)});
    EXPECT_EQ(win::dialog_box(g_instance, compare_dialog_name, g_main_dialog, COMPARE_PROC), 1);
    EXPECT_FALSE(fader_shown);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].caption, "Comparing ZVR-K5400 project file with ZVR-K5400 Configuration");
    EXPECT_EQ(pages()[0].text, "Select a ZVR-K5400 project file");
}

}  // namespace
