// The processor's passwords: typed into password edits, four characters each
// and different, sent from firmware 2.53 and kept only once the processor
// takes them; before 2.53 and off line they are kept here alone.
#include "app/settings/processor/processor_passwords_dialog.h"
#include "test/app/settings/settings_dialog_fixture.h"

namespace {

using namespace processor_passwords_id;

// Runs the passwords dialog and compares the two places a pair can be held: the program's own
// globals, joined by current(), and the simulated processor's array, returned by held(). Both put
// the projectionist's password first and start as KWOD and ZIRF. What happens on Set depends on
// the connection and on the firmware text, so the tests settle both before they open the dialog.
class processor_passwords : public settings_test::settings_dialog_fixture {
protected:
    void run_passwords(std::vector<step> steps) {
        run_dialog(processor_passwords_dialog_name, cmd::set_passwords, std::move(steps));
    }
    std::string current() {
        return std::string(text_view(g_projectionist_password)) + "/" + std::string(text_view(g_maintenance_password));
    }
    const std::array<std::string, 2>& held() { return processor.state().regular.passwords; }
};

TEST_F(processor_passwords, they_are_typed_into_password_edits) {
    // Starts false and turns true only inside the dialog, so a dialog that never opens fails the
    // test. From there one edit without the style is enough to make it false again.
    bool masked = false;
    run_passwords({[&](win::HWND d) {
                       masked = true;
                       for (int id : {projectionist, maintenance})
                           masked = masked && (win::get_window_long(win::get_dlg_item(d, id), win::GWL_STYLE) &
                                               win::ES_PASSWORD) != 0;
                   },
                   press(cancel)});
    EXPECT_TRUE(masked);
}

TEST_F(processor_passwords, they_must_differ_and_have_four_characters) {
    struct entry_case {
        const char* first;
        const char* second;
        const char* message;
    };
    // The length is tried too short in the first edit and too long in the second. type() replaces
    // the whole text, which an edit's length limit does not stop, so five characters do reach the
    // dialog's check.
    for (const entry_case& c : {entry_case{"ABCD", "ABCD", "Both passwords must differ..."},
                                entry_case{"ABC", "WXYZ", "Passwords must contain four characters..."},
                                entry_case{"ABCD", "VWXYZ", "Passwords must contain four characters..."}}) {
        std::string message_shown;
        bool open = false;
        // The complaint is a text in the dialog itself, not a message box, so it has to be read
        // after Set and before Cancel closes the window.
        run_passwords({type(projectionist, c.first), type(maintenance, c.second), press(set),
                       [&](win::HWND d) {
                           open = d != 0;
                           message_shown = text_in(d, message);
                       },
                       press(cancel)});
        EXPECT_TRUE(open) << c.first << " " << c.second;
        EXPECT_EQ(message_shown, c.message) << c.first << " " << c.second;
        // Checked after each case, so every case starts from the same pair.
        EXPECT_EQ(current(), "KWOD/ZIRF");
    }
}

TEST_F(processor_passwords, the_processor_holds_what_was_typed) {
    connect();
    set_text(g_system_info->firmware, "297");
    // Typed key by key in lower case, and held in capitals on both sides: "proj" becomes "PROJ".
    run_passwords({type_keys(projectionist, "proj"), type_keys(maintenance, "mant"), press(set)});
    EXPECT_EQ(held(), (std::array<std::string, 2>{"PROJ", "MANT"}));
    EXPECT_EQ(current(), "PROJ/MANT");
}

TEST_F(processor_passwords, a_refusal_keeps_the_old_ones_and_cancel_still_works) {
    connect();
    set_text(g_system_info->firmware, "297");
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .code = '6'});
    bool open = false;
    // Cancel comes after the failed send, to show that the dialog can still be left.
    run_passwords({type(projectionist, "AAAA"), type(maintenance, "BBBB"), press(set),
                   [&](win::HWND d) { open = d != 0; }, press(cancel)});
    EXPECT_TRUE(open);
    EXPECT_EQ(box_texts().back(), "Not able to send new passwords to decoder...try again");
    EXPECT_EQ(current(), "KWOD/ZIRF");
    EXPECT_EQ(held(), (std::array<std::string, 2>{"KWOD", "ZIRF"}));
}

TEST_F(processor_passwords, before_2_53_and_off_line_they_are_kept_here_alone) {
    connect();
    // The firmware is a text of three digits without the point, so 252 is the last one below 2.53.
    set_text(g_system_info->firmware, "252");
    run_passwords({type(projectionist, "AAAA"), type(maintenance, "BBBB"), press(set)});
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Not able to set passwords - pre 2.53 firmware"});
    EXPECT_EQ(current(), "AAAA/BBBB");
    // Checked while still connected: it is the firmware that holds the send back, not a missing
    // link.
    EXPECT_TRUE(commands_received().empty());
    disconnect();
    // A new pair, so that the values left by the first run cannot pass for a result of this one.
    run_passwords({type(projectionist, "CCCC"), type(maintenance, "DDDD"), press(set)});
    EXPECT_EQ(current(), "CCCC/DDDD");
}

}  // namespace
