// The serial number dialog: typed numbers at the edges of the range, a number
// written, moved to ROM and confirmed (then the connection ends), a ROM write
// that times out, a processor that cannot be asked afterwards, a refusal with
// DIP switch 7 up, and the boxes for a bad entry, no connection and Help.
#include "app/settings/processor/serial_number_dialog.h"
#include "app/shell/service/service_rights.h"
#include "test/app/settings/settings_dialog_fixture.h"

namespace {

using namespace serial_number_id;

TEST(serial_number_entries, five_digits_from_10000_to_99999) {
    for (const char* typed : {"10000", "99999", " 54321 "}) EXPECT_TRUE(serial_number_entry(typed)) << typed;
    for (const char* typed : {"9999", "09999", "100000", "", "abcde", "12a45", "12 45", "-1234"})
        EXPECT_FALSE(serial_number_entry(typed)) << typed;
}

class serial_number : public settings_test::settings_dialog_fixture {
protected:
    void run_serial(std::vector<step> steps) {
        run_dialog(serial_number_dialog_name, serial_number_item, std::move(steps));
    }
    std::string stored() { return std::string(text_view(g_comm_settings->serial_number)); }
    static step still_open(bool& open) {
        return [&open](win::HWND d) { open = d != 0 && win::is_window(d); };
    }
};

TEST_F(serial_number, a_confirmed_number_is_kept_and_the_connection_ends) {
    connect();
    run_serial({type(edit, "54321"), press(set)});
    EXPECT_EQ(processor.state().serial, "54321");
    EXPECT_EQ(processor.state().irregular.rom_serial, "54321");
    EXPECT_EQ(stored(), "54321");
    EXPECT_EQ(win::testing::message_boxes_shown().back().fields.at(0), "Serial Number Sent to ZVR");
    EXPECT_NE(box_texts().back().find("Disconnecting from the ZVR-K7100 hardware...\n\n"), std::string::npos);
    win::testing::pump_until_idle();  // the posted disconnect
    EXPECT_EQ(g_port->port_id, -1);
}

// The processor may not answer while it writes its ROM: the three sends of
// MOVE_SN_TO_ROM go unanswered, and the read-back confirms the number.
TEST_F(serial_number, a_rom_write_that_times_out_still_counts) {
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::silence, .frames = 3, .after = 1});
    run_serial({type(edit, "22222"), press(set)});
    EXPECT_EQ(stored(), "22222");
}

// Nothing answers after the write: the number is kept, with a warning.
TEST_F(serial_number, a_number_that_cannot_be_read_back_is_kept_unconfirmed) {
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::silence, .after = 2});
    run_serial({type(edit, "33333"), press(set)});
    EXPECT_EQ(stored(), "33333");
    std::vector<std::string> texts = box_texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_NE(texts[texts.size() - 2].find("33333 is kept as its new serial number, but it is unconfirmed"),
              std::string::npos);
}

// A processor that takes both commands but goes on reporting its old number:
// the settings file keeps the number the processor answers to.
TEST_F(serial_number, a_number_the_processor_does_not_report_is_not_kept) {
    connect();
    processor.commands().add({.group = '\x22', .read_write = '0'},
                             [](const sim::command_frame&, sim::processor_state&) {
                                 return sim::reply::ack("12345297    7  1234   456    78");
                             });
    bool open = false;
    run_serial({type(edit, "54321"), press(set), still_open(open), press(cancel)});
    EXPECT_TRUE(open);
    EXPECT_EQ(stored(), "12345");
    EXPECT_EQ(box_texts().back(),
              "The ZVR hardware reports serial number 12345, not 54321.  "
              "The new serial number was not kept...try again");
}

TEST_F(serial_number, with_dip_switch_7_up_the_processor_refuses_and_the_dialog_stays) {
    connect();
    processor.state().irregular.serial_switch_down = false;
    bool open = false;
    run_serial({type(edit, "54321"), press(set), still_open(open), press(cancel)});
    EXPECT_TRUE(open);
    EXPECT_EQ(processor.state().serial, "12345");
    EXPECT_EQ(stored(), "12345");
    EXPECT_EQ(box_texts().back(), "Not able to send new S/N to ZVR-K7100...try again");
    EXPECT_EQ(g_port->port_id, 0) << "still connected";
}

// The box shows what was typed (or what the edit shows when nothing was).
TEST_F(serial_number, a_bad_entry_and_no_connection_are_told) {
    run_serial({type(edit, "9999"), press(set), type(edit, "12345"), press(set), press(cancel)});
    run_serial({press(set), press(cancel)});
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "Serial number:  9999 is invalid. Serial number must range from 10000 to 99999",
                               "Connect to the ZVR Hardware",
                               "Serial number: 00000 is invalid. Serial number must range from 10000 to 99999"}));
}

TEST_F(serial_number, help_shows_the_steps) {
    run_serial({press(help), press(cancel)});
    ASSERT_EQ(win::testing::message_boxes_shown().size(), 1u);
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0), "Setting New ZVR Serial Number");
    EXPECT_EQ(box_texts()[0].substr(0, 56), "This dialog box is used to set a new ZVR hardware serial");
    EXPECT_NE(box_texts()[0].find("from the ZVR.\t Set the DIP-SW No. 7 switch\r\n"), std::string::npos);
}

}  // namespace
