// Disconnecting: the processor returned to its stand-alone state in order
// (read from its log), the RS-422 variant without the lock, the lost link
// that sends nothing and warns, and No to the question.
#include <string>
#include <vector>

#include "app/shell/link/disconnect.h"
#include "platform/user/menus/menu.h"
#include "test/app/app_fixture.h"

namespace {

using win::testing::answer_next_message_box;

// Each test scripts its message box answer before calling disconnect_from_processor, because the
// box opens inside that call.
class disconnect : public app_test::main_dialog_fixture {
protected:
    // Test mode is set on the processor's side, while the mutes, oscillator level and selection
    // are written straight into the program's words, so no command goes out for them.
    void connect_with_a_test_state() {
        processor.state().regular.test_mode = 0;
        connect();
        g_master->mute = 1;
        g_oscillator->level = 1;
        g_channels[0].mute = 1;
        g_channels[5].mute = 1;
        g_selected_channel = 3;
    }
    // Looks the item up by its command id, so its position in the menu does not matter.
    static std::string connect_item() {
        char item[60] = "";
        win::get_menu_string(win::get_menu(g_main_dialog), cmd::connect, item, sizeof item, win::MF_BYCOMMAND);
        return item;
    }
};

TEST_F(disconnect, PutsTheProcessorBackInOrderThenClosesThePort) {
    connect_with_a_test_state();
    answer_next_message_box(win::IDYES);
    disconnect_from_processor(1, serial_line_variant);
    // Only muted channels get an unmute, and the fourth character is the channel index: A1200 for
    // channel 0, A1250 for channel 5. The lock, !1, must come last.
    std::vector<std::string> expected = {"@120", "F10028", "@04", "@141", "A1200", "A1250", "!1"};
    EXPECT_EQ(commands_received(), expected);
    EXPECT_EQ(g_port->port_id, -1);
    EXPECT_EQ(g_connect_state, 0);
    // The unmutes address channels 0 and 5, yet the selection stays at 3.
    EXPECT_EQ(g_selected_channel, 3);
    EXPECT_FALSE(processor.state().unlocked);
    EXPECT_EQ(text_of(eq_id::status_line), "Not Connected to the ZVR");
    EXPECT_EQ(text_of(eq_id::connection_field), "Disconnected");
    EXPECT_EQ(connect_item(), "&Connect to ZVR-K7100...");
}

TEST_F(disconnect, WithTheRs422RightTheProcessorStaysUnlocked) {
    connect_with_a_test_state();
    g_rs422_mode = 1;
    answer_next_message_box(win::IDYES);
    disconnect_from_processor(1, serial_line_variant);
    std::vector<std::string> c = commands_received();
    // back() on an empty vector is undefined, so the test stops here if nothing was sent.
    ASSERT_FALSE(c.empty());
    EXPECT_NE(c.back(), "!1");
    EXPECT_TRUE(processor.state().unlocked);
    g_rs422_mode = 0;
}

TEST_F(disconnect, AfterALostLinkSendsNothingAndWarns) {
    connect_with_a_test_state();
    g_connection_lost = 1;
    answer_next_message_box(win::IDOK);
    disconnect_from_processor(1, serial_line_variant);
    EXPECT_TRUE(commands_received().empty());
    // Exactly one box means the warning appears without the usual question; the count also guards
    // the index below.
    ASSERT_EQ(win::testing::message_boxes_shown().size(), 1u);
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0), "Communications Failure");
    EXPECT_EQ(g_port->port_id, -1);
}

TEST_F(disconnect, NoKeepsTheConnectionButStopsCycling) {
    connect_with_a_test_state();
    g_link_mute = 1;  // cycling runs in link-mute mode
    g_cycling = 1;
    answer_next_message_box(win::IDNO);
    disconnect_from_processor(1, serial_line_variant);
    EXPECT_EQ(g_cycling, 0);
    EXPECT_NE(g_port->port_id, -1);
    // The mutes set up earlier would show here as commands if No still ran the clean-up.
    EXPECT_TRUE(commands_received().empty());
}

}  // namespace
