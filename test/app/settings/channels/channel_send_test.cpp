// Sending every channel after a copy or reset: what the processor holds
// afterwards on firmware that filters by channel and on later firmware, the
// wrong serial number and old firmware stopping it before any channel, a
// refusal stopping it part way, and its status window.
#include <algorithm>

#include "app/project/format/apply_settings.h"
#include "app/settings/channels/channel_send.h"
#include "test/app/settings/channels/channel_fixture.h"

namespace {

class channel_send : public channel_test::channel_fixture {
protected:
    void SetUp() override {
        channel_fixture::SetUp();
        give_channels_values();
        g_selected_channel = 2;
        g_selected_band = 28;
        g_selected_peq_band = 1;
    }
    bool any_command_from(char group) {
        auto c = commands_received();
        return std::any_of(c.begin(), c.end(), [group](const std::string& s) { return !s.empty() && s[0] == group; });
    }
    void expect_selection_kept() {
        EXPECT_EQ(g_selected_channel, 2);
        EXPECT_EQ(g_selected_band, 28);
        EXPECT_EQ(g_selected_peq_band, 1);
    }
};

// 2.97 keeps delays and filters in the presets; 2.35 filters by channel with
// two Subwoofer bands; 2.25 with three and the older filter encoding.
TEST_F(channel_send, the_processor_holds_every_live_channel_afterwards) {
    for (const char* firmware : {"297", "235", "225"}) {
        SCOPED_TRACE(firmware);
        connect_to(firmware);
        EXPECT_EQ(send_channel_parameters(), 3);
        expect_processor_holds_live_channels();
        EXPECT_EQ(any_command_from('B'), g_firmware_number < 240) << "filters sent";
        expect_selection_kept();
        disconnect();
    }
}

TEST_F(channel_send, a_wrong_serial_number_stops_it_before_any_channel) {
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .code = '5'});
    EXPECT_EQ(send_channel_parameters(), 17);
    EXPECT_EQ(commands_received().size(), 1u);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Not able to establish communications with ZVR number 12345. "
                                                    "Try reconnecting using a differenct serial number. "});
    EXPECT_EQ(text_of(eq_id::status_line), " Incorrect Hardware Serial Number...");
    EXPECT_EQ(g_dialog_windows[2], 0);
}

TEST_F(channel_send, firmware_below_one_asks_first_and_no_sends_nothing) {
    processor.state().firmware = "99";
    connect();
    win::testing::answer_next_message_box(win::IDNO);
    EXPECT_EQ(send_channel_parameters(), -1);
    EXPECT_EQ(commands_received().size(), 1u);
    ASSERT_EQ(win::testing::message_boxes_shown().size(), 1u);
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0), "Firmware Incompatibility");
    EXPECT_NE(box_texts()[0].find("Decoder firmware version 0.99 is incompatiable"), std::string::npos);

    // On the ZVR-K5400 the firmware is not asked about.
    g_model = model_k5400;
    EXPECT_NE(send_channel_parameters(), -1);
    EXPECT_EQ(win::testing::message_boxes_shown().size(), 1u);
}

// System information, then 30 commands for channel 0 (gain, switch, 28
// bands): the refused gain of channel 1 ends the send there.
TEST_F(channel_send, a_refusal_stops_it_with_the_channels_before_sent) {
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .after = 31, .code = '6'});
    word result = send_channel_parameters();
    EXPECT_NE(result, 3);
    EXPECT_NE(result, 2);
    EXPECT_EQ(commands_received().size(), 32u);
    expect_processor_holds(0);
    expect_selection_kept();
    EXPECT_EQ(g_dialog_windows[2], 0);
}

// Progress in the status window of slot 2 while it runs; the window closes.
TEST_F(channel_send, its_status_window_shows_progress_and_closes) {
    connect();
    std::string shown;
    win::testing::schedule(200, [&] {
        if (g_dialog_windows[2]) {
            char text[200] = "";
            win::get_dlg_item_text(g_dialog_windows[2], warning_text_id, text, sizeof text);
            shown = text;
        }
    });
    EXPECT_EQ(send_channel_parameters(), 3);
    EXPECT_NE(shown.find("for"), std::string::npos) << shown;
    EXPECT_EQ(g_dialog_windows[2], 0);
}

// The apply step in its channel modes sends them when a port is open.
TEST_F(channel_send, the_channel_modes_of_the_apply_step_send_the_staged_channels) {
    connect();
    std::copy(g_channels, g_channels + channel_count, g_channels_staging);
    g_channels_staging[4].trim = 30;
    apply_loaded_settings(apply_channel_reset);
    EXPECT_EQ(g_channels[4].trim, 30);
    expect_processor_holds(4);
}

}  // namespace
