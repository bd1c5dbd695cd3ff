// The status poll against the substitute processor: its cycle of six reads
// per model, what it stores, the non-sync nudge; and the re-connect after the
// processor stopped answering: back again, never back, refusing the start.
#include <string>
#include <vector>

#include "app/shell/link/connection.h"
#include "app/shell/records/tables.h"
#include "platform/kernel/random.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/timer.h"
#include "test/app/app_fixture.h"

namespace {

// The poll and the re-connect run as the main dialog's timer runs them: busy.
class status_poll : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        g_idle = 0;
    }
    int start_messages() {
        int n = 0;
        for (const std::string& f : frames_received()) n += f == "\x1B" "VRAXB7";
        return n;
    }
    // The group and read/write digit (and the sub-command where the group has one) of each command.
    std::vector<std::string> commands_polled(int steps) {
        processor.forget_log();
        for (int i = 0; i < steps; ++i) EXPECT_NE(poll_processor_state(g_main_dialog, g_poll_state), 0) << i;
        return commands_received();
    }
};

TEST_F(status_poll, CyclesThroughSixReadsOnTheK7100) {
    connect();
    g_poll_state = 0;
    std::vector<std::string> expected = {"@02", "@00", "\x8E" "0", "\x99" "0", "\x8A" "0A", "F00"};
    EXPECT_EQ(commands_polled(6), expected);
    EXPECT_EQ(g_poll_state, 6);
    EXPECT_EQ(commands_polled(1), std::vector<std::string>{"@02"});  // and round again
}

TEST_F(status_poll, OnTheK5400ReadsTheRemoteFaderButNoPecInput) {
    processor.state().model = sim::model::k5400;
    g_model = model_k5400;
    connect();
    g_poll_state = 0;
    std::vector<std::string> expected = {"@02", "@00", "\x8E" "0", "\x99" "0", "F00"};
    EXPECT_EQ(commands_polled(6), expected);
}

TEST_F(status_poll, StoresWhatTheFrontPanelChanged) {
    auto& r = processor.state().regular;
    r.master_mute = 1;
    r.master_gain = 190;
    r.oscillator_level = 0;
    r.oscillator_signal = 1;
    connect();
    g_poll_state = 0;
    commands_polled(6);
    EXPECT_EQ(g_master->mute, 1);
    EXPECT_EQ(g_master->gain, 190);
    EXPECT_EQ(g_oscillator->level, 0);
    EXPECT_EQ(text_of(eq_id::test_signal_field), test_signal_name_table[1]);
    EXPECT_TRUE(win::detail::has_timer(g_main_dialog, test_signal_blink_timer));
}

TEST_F(status_poll, AStoppedOscillatorUnderANonSyncPresetNudgesThePreset) {
    connect();
    g_active_preset = 3;
    processor.state().regular.current_preset = 3;
    g_presets[3].input = 6;
    g_oscillator->level = 0;  // running when last seen; the processor has it off
    win::srand(7);
    g_poll_state = 5;
    processor.forget_log();
    EXPECT_NE(poll_processor_state(g_main_dialog, g_poll_state), 0);
    std::vector<std::string> c = commands_received();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1].substr(0, 2), "\x8E" "1");
    EXPECT_NE(c[1], "\x8E" "13");
    EXPECT_EQ(c[2], "\x8E" "13");
    EXPECT_EQ(g_active_preset, 3);
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(status_poll, SilenceReturnsZero) {
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::drop_link});
    g_poll_state = 0;
    EXPECT_EQ(poll_processor_state(g_main_dialog, g_poll_state), 0);
}

TEST_F(status_poll, ReconnectsToAProcessorThatCameBack) {
    connect();
    processor.state().unlocked = false;  // it rebooted
    EXPECT_EQ(reconnect_processor(0), 4);
    EXPECT_EQ(g_connect_state, 1);
    EXPECT_TRUE(processor.state().unlocked);
    EXPECT_NE(g_port->port_id, -1);
    EXPECT_EQ(win::get_capture(), 0);
    char item[60];
    win::get_menu_string(win::get_menu(g_main_dialog), cmd::connect, item, sizeof item, win::MF_BYCOMMAND);
    EXPECT_STREQ(item, "&Disconnect from the ZVR");
}

TEST_F(status_poll, GivesUpOnAProcessorThatStaysSilentAndClosesThePort) {
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::drop_link});
    EXPECT_EQ(reconnect_processor(0), -1);
    EXPECT_EQ(g_port->port_id, -1);
    EXPECT_EQ(g_connect_state, 0);
    EXPECT_EQ(start_messages(), 5);
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(status_poll, AStartMessageRefusedEndsAtOnceWithoutABox) {
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .start_messages_only = true, .code = '2'});
    EXPECT_EQ(reconnect_processor(0), -1);
    EXPECT_EQ(start_messages(), 1);
    EXPECT_TRUE(box_texts().empty());
}

// Through the main dialog's timer: the poll fails, the re-connect gives up,
// and the person is told.
TEST_F(status_poll, TheMainDialogDisconnectsAndSaysSoWhenTheProcessorIsGone) {
    g_idle = 1;
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::drop_link});
    win::testing::answer_next_message_box(win::IDOK, 100);
    win::testing::advance(40000);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0), "Hardware Communications Failure");
    EXPECT_EQ(text_of(eq_id::connection_field), "Disconnected");
    EXPECT_EQ(text_of(eq_id::status_line), "Not Connected to the ZVR");
    EXPECT_EQ(g_port->port_id, -1);
}

}  // namespace
