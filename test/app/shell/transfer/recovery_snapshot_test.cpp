// The recovery snapshot: written at the end of a retrieval into the
// installation directory with the processor's serial number beside it, an
// old one gone first, a failed write told; RESTORE_DIALOG sending it back to
// the same processor and refusing every other case with its own text.
#include <filesystem>
#include <functional>
#include <string>

#include "app/project/format/project_writer.h"
#include "app/shell/transfer/recovery_snapshot.h"
#include "app/shell/transfer/restore_dialog.h"
#include "app/shell/transfer/retrieve_all.h"
#include "platform/user/timer.h"
#include "test/app/app_fixture.h"

namespace {

using win::testing::schedule;

constexpr char snapshot_file[] = "drive_c/ZVR/recover.tmp";
constexpr char serial_file[] = "drive_c/ZVR/recover.sn";

class recovery_snapshot : public app_test::main_dialog_fixture {
protected:
    int retrieve() {
        win::kill_timer(g_main_dialog, status_poll_timer);  // as under the modal launcher
        return win::dialog_box(g_instance, init_dialog_name, g_main_dialog, INIT_PROC);
    }

    // Opens RESTORE_DIALOG and clicks Yes, answering the question with `answer`.
    void restore(int answer) {
        schedule(20, [answer] {
            win::testing::answer_next_message_box(answer);
            win::testing::click(win::testing::find_dialog(restore_dialog_name), restore_id::yes);
        });
        win::kill_timer(g_main_dialog, status_poll_timer);
        EXPECT_EQ(win::dialog_box(g_instance, restore_dialog_name, g_main_dialog, RESTORE_PROC), 1);
    }

    bool exists(const char* below) { return std::filesystem::exists(prefix.host(below)); }

    std::string last_box() { return box_texts().empty() ? "" : box_texts().back(); }
};

TEST_F(recovery_snapshot, ARetrievalKeepsTheBodyAndTheSerialNumberInTheInstallationDirectory) {
    ASSERT_EQ(win::_chdir("C:\\"), 0);  // the current directory is not where it goes
    connect();

    EXPECT_EQ(retrieve(), 1);

    EXPECT_EQ(prefix.read_file(snapshot_file), project_data_text(project_body_mode));
    EXPECT_EQ(prefix.read_file(serial_file), "12345\n");
    EXPECT_FALSE(exists("drive_c/recover.tmp"));
    EXPECT_EQ(recovery_snapshot_path(), "C:\\ZVR\\recover.tmp");
}

// An old snapshot goes before the new one is written; when the new one
// cannot be written the person is told and no snapshot is left to restore.
TEST_F(recovery_snapshot, AFailedWriteIsToldAndLeavesNoSnapshot) {
    prefix.write_file(serial_file, "99999\n");
    std::filesystem::create_directories(prefix.host(snapshot_file));  // nothing can be written there
    connect();

    EXPECT_EQ(retrieve(), 1);

    EXPECT_FALSE(exists(serial_file));
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(last_box().rfind("Not able to save the login configuration of the ZVR in C:\\ZVR\\recover.tmp.", 0), 0u);
}

TEST_F(recovery_snapshot, RestoreSendsTheLoginConfigurationBack) {
    processor.state().regular.master_gain = 150;
    processor.state().irregular.channels[2].gain_step = 60;
    connect();
    ASSERT_EQ(retrieve(), 1);
    g_master->gain = 100;
    g_channels[2].trim = -40;
    processor.state().regular.master_gain = 100;
    processor.forget_log();

    restore(win::IDYES);

    EXPECT_EQ(g_master->gain, 150);
    EXPECT_EQ(g_channels[2].trim, 20);
    EXPECT_EQ(processor.state().regular.master_gain, 150);
    EXPECT_EQ(processor.state().irregular.channels[2].gain_step, 60);
}

// Every refusal has its own text, and nothing goes to the processor.
TEST_F(recovery_snapshot, RestoreRefusesWhatItCannotDo) {
    struct refusal_case {
        const char* what;
        std::function<void()> prepare;
        const char* text_start;
    };
    const refusal_case cases[] = {
        {"another processor",
         [] { set_text(g_system_info->serial_number, "54321"); },
         "The saved login configuration was read from ZVR number 12345.  "
         "It cannot be restored to the connected ZVR number 54321."},
        {"no serial number beside it",
         [this] { std::filesystem::remove(prefix.host(serial_file)); },
         "The saved login configuration does not say which ZVR it was read from."},
        {"no snapshot", [] { delete_recovery_snapshot(); },
         "There is no saved login configuration to restore."},
        {"not connected",
         [] {
             win::close_comm(g_port->port_id);
             g_port->port_id = -1;
         },
         "Currently not connected to the ZVR.  Connect to the ZVR using the CONFIG menu at the top of the screen."},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        connect();
        ASSERT_EQ(retrieve(), 1);
        c.prepare();
        processor.forget_log();
        win::journal::clear();

        restore(win::IDYES);

        ASSERT_EQ(box_texts().size(), 2u);  // the question, then why not
        EXPECT_EQ(last_box().rfind(c.text_start, 0), 0u) << last_box();
        EXPECT_TRUE(commands_received().empty());
        if (g_port->port_id >= 0) win::close_comm(g_port->port_id);
        win::comm::detach_loopback("COM1");
    }
}

TEST_F(recovery_snapshot, NoToTheQuestionOrTheNoButtonChangesNothing) {
    connect();
    ASSERT_EQ(retrieve(), 1);
    g_master->gain = 100;
    processor.forget_log();

    restore(win::IDNO);
    schedule(20, [] { win::testing::click(win::testing::find_dialog(restore_dialog_name), restore_id::no); });
    EXPECT_EQ(win::dialog_box(g_instance, restore_dialog_name, g_main_dialog, RESTORE_PROC), 1);

    EXPECT_EQ(g_master->gain, 100);
    EXPECT_TRUE(commands_received().empty());
    EXPECT_EQ(box_texts().size(), 1u);
}

TEST_F(recovery_snapshot, HelpAsksForItsTopicInTheModelsHelpFile) {
    schedule(20, [] {
        win::HWND dialog = win::testing::find_dialog(restore_dialog_name);
        win::testing::click(dialog, restore_id::help);
        win::testing::click(dialog, restore_id::no);
    });
    win::dialog_box(g_instance, restore_dialog_name, g_main_dialog, RESTORE_PROC);

    auto help = win::journal::entries_of("help");
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].fields.at(0), "zvr.hlp");
    EXPECT_EQ(help[0].fields.at(2), "16");
}

TEST_F(recovery_snapshot, DeleteRemovesBothFiles) {
    connect();
    ASSERT_EQ(retrieve(), 1);
    ASSERT_TRUE(exists(snapshot_file) && exists(serial_file));

    delete_recovery_snapshot();

    EXPECT_FALSE(exists(snapshot_file));
    EXPECT_FALSE(exists(serial_file));
}

}  // namespace
