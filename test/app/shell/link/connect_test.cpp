// Connecting as a technician does it: Config > Connect, the connect dialog
// filled in and Connect pressed, against the substitute processor playing
// each way a connect can go; and the serial numbers the dialog takes.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/link/connect.h"
#include "app/shell/link/connection.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "test/app/app_fixture.h"

namespace {

using win::testing::answer_next_message_box;
using win::testing::find_dialog;
using win::testing::schedule;

class connecting : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        ASSERT_TRUE(win::comm::attach_loopback("COM1", &processor));
        set_text(g_comm_settings->port_name, "COM1");
        set_text(g_comm_settings->serial_number, "12345");
    }

    // Config > Connect with `serial` typed and Connect pressed once; when the
    // dialog is still open and idle after `boxes` message boxes, it is
    // cancelled (Yes to the question).
    void connect_through_dialog(const std::string& serial = "12345", std::size_t boxes = 0) {
        schedule(10, [serial] {
            win::HWND dialog = find_dialog(connect_dialog_name);
            ASSERT_NE(dialog, 0);
            win::set_dlg_item_text(dialog, connect_id::serial, serial.c_str());
            win::testing::click(dialog, connect_id::connect);
        });
        cancel_when_idle(boxes);
        win::send_message(g_main_dialog, win::WM_COMMAND, cmd::connect, 0);
        win::testing::cancel_scheduled();
    }

    static void cancel_when_idle(std::size_t boxes) {
        schedule(1000, [boxes] {
            win::HWND dialog = find_dialog(connect_dialog_name);
            if (!dialog) return;
            if (!win::is_window_enabled(dialog) || win::testing::message_boxes_shown().size() < boxes) {
                cancel_when_idle(boxes);
                return;
            }
            answer_next_message_box(win::IDYES);
            win::testing::click(dialog, win::IDCANCEL);
        });
    }

    static std::string connect_item() {
        char item[60] = "";
        win::get_menu_string(win::get_menu(g_main_dialog), cmd::connect, item, sizeof item, win::MF_BYCOMMAND);
        return item;
    }
    int start_messages() {
        int n = 0;
        for (const std::string& f : frames_received()) n += f == "\x1B" "VRAXB7";
        return n;
    }
    bool connected() const { return g_connect_state == 1 && g_port->port_id != -1; }
};

TEST_F(connecting, ReachesTheProcessorUnlocksItAndRetrievesEverything) {
    processor.state().regular.master_gain = 180;
    connect_through_dialog();
    EXPECT_TRUE(connected());
    EXPECT_TRUE(processor.state().unlocked);
    EXPECT_EQ(g_master->gain, 180);  // retrieved
    EXPECT_EQ(connect_item(), "&Disconnect from the ZVR");
    EXPECT_EQ(text_of(eq_id::connection_field), "Connected");
    EXPECT_EQ(start_messages(), 1);
}

TEST_F(connecting, AProcessorListeningAtEvenParityIsFoundOnTheSecondPass) {
    processor.options().listen_parity = win::EVENPARITY;
    connect_through_dialog();
    EXPECT_TRUE(connected());
    EXPECT_EQ(start_messages(), 2);
    EXPECT_EQ(g_port->settings.parity_index, 2);
}

// The hourglass of the passes gives way to the cursor from before them, also
// after a second pass.
TEST_F(connecting, TheCursorFromBeforeThePassesComesBackAfterTheSecondPass) {
    processor.options().listen_parity = win::EVENPARITY;
    win::set_cursor(win::load_cursor(0, win::IDC_ARROW));
    connect_through_dialog();
    ASSERT_TRUE(connected());
    win::HCURSOR now = win::set_cursor(0);
    EXPECT_EQ(win::detail::cursor_shape(now), win::detail::cursor_shape(win::load_cursor(0, win::IDC_ARROW)));
}

// The model switch is greyed once connected to the two models it switches
// between; the ZVR-K4200 keeps it.
struct model_switch_case {
    sim::model model;
    bool greyed;
};
class model_switch_greying : public connecting, public ::testing::WithParamInterface<model_switch_case> {};

TEST_P(model_switch_greying, AfterTheConnect) {
    processor.state().model = GetParam().model;
    connect_through_dialog();
    ASSERT_TRUE(connected());
    win::UINT state = win::get_menu_state(win::get_menu(g_main_dialog), cmd::change_model, win::MF_BYCOMMAND);
    EXPECT_EQ((state & win::MF_GRAYED) != 0, GetParam().greyed);
}

INSTANTIATE_TEST_SUITE_P(models, model_switch_greying,
                         ::testing::Values(model_switch_case{sim::model::k7100, true},
                                           model_switch_case{sim::model::k5400, true},
                                           model_switch_case{sim::model::k4200, false}));

// A port whose device is not there is "not available"; only a line another
// program holds is "Another process has access to Port".
TEST_F(connecting, AMissingDeviceIsToldAsNotAvailable) {
    setenv("ZVR_COM2", (prefix.host("") + "/no_such_device").c_str(), 1);
    port_settings_record com2{4, 1, 0, 1, 0, 1024, 256};
    EXPECT_EQ(INITCOMMPORT(&com2), -1);
    unsetenv("ZVR_COM2");
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Not able to open port - not available"});
}

TEST_F(connecting, AStartMessageRefusedWithNak2IsTriedAgainAtNoParity) {
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .start_messages_only = true, .code = '2'});
    connect_through_dialog();
    EXPECT_TRUE(connected());
    EXPECT_EQ(start_messages(), 2);
    EXPECT_EQ(g_port->settings.parity_index, 0);
}

TEST_F(connecting, TheModelTheProcessorReportsDressesTheProgram) {
    processor.state().model = sim::model::k5400;
    connect_through_dialog();
    EXPECT_TRUE(connected());
    EXPECT_EQ(g_model, model_k5400);
    EXPECT_EQ(g_model_converted, 1);
}

TEST_F(connecting, AWrongSerialNumberIsRefusedAndTheDialogStaysOpen) {
    answer_next_message_box(win::IDOK, 10);
    connect_through_dialog("54321", 1);
    EXPECT_FALSE(connected());
    EXPECT_EQ(g_port->port_id, -1);
    ASSERT_GE(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "NACK: Incorrect System Serial Number");
    EXPECT_EQ(text_of(eq_id::status_line), "Not Connected to the ZVR");
}

TEST_F(connecting, AnUnansweredUnlockIsToldAndLeavesTheDialogOpen) {
    processor.add_fault(sim::fault{.what = sim::fault::kind::silence, .frames = 1, .after = 1});
    answer_next_message_box(win::IDOK, 10);
    connect_through_dialog("12345", 1);
    EXPECT_FALSE(connected());
    ASSERT_GE(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0].rfind("The hardware has not replied to an unlock request.", 0), 0u);
    EXPECT_EQ(start_messages(), 1);
}

TEST_F(connecting, ASilentProcessorEndsInFailedToConnectWhenThePersonStops) {
    processor.add_fault(sim::fault{.what = sim::fault::kind::drop_link});
    answer_next_message_box(win::IDNO, 10);  // "...has not replied ... Do you wish to continue?"
    answer_next_message_box(win::IDOK, 10);  // "Not Connected to hardware..."
    connect_through_dialog("12345", 2);
    EXPECT_FALSE(connected());
    ASSERT_GE(box_texts().size(), 2u);
    EXPECT_EQ(box_texts()[1], "Not Connected to hardware...check cable and try again");
    EXPECT_EQ(start_messages(), 2);  // one attempt of two passes
}

TEST_F(connecting, ASilentProcessorIsTriedFiveTimesWhileThePersonGoesOn) {
    processor.add_fault(sim::fault{.what = sim::fault::kind::drop_link});
    for (int i = 0; i < 5; ++i) answer_next_message_box(win::IDYES, 10);
    answer_next_message_box(win::IDOK, 10);
    connect_through_dialog("12345", 6);
    EXPECT_FALSE(connected());
    EXPECT_EQ(start_messages(), 10);
    ASSERT_EQ(box_texts().size(), 7u);  // and the question of the cancel
    EXPECT_EQ(box_texts()[5], "Not Connected to hardware...check cable and try again");
}

TEST(serial_numbers, TheConnectDialogTakesFiveDigitsFrom10000To99999) {
    struct row {
        const char* typed;
        bool valid;
        long number;
    };
    for (row r : {row{"12345", true, 12345}, row{"00000", false, 0}, row{"9999", false, 9999},
                  row{"abcde", false, 0}, row{"", false, 0}, row{"100000", true, 10000}, row{"99999", true, 99999}}) {
        long n = -1;
        EXPECT_EQ(valid_serial_number(r.typed, &n), r.valid) << r.typed;
        EXPECT_EQ(n, r.number) << r.typed;
    }
}

TEST_F(connecting, AnInvalidSerialNumberOpensNoPort) {
    answer_next_message_box(win::IDOK, 10);
    connect_through_dialog("9999", 1);
    EXPECT_TRUE(frames_received().empty());
    ASSERT_GE(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Serial number:  9999 is invalid. Serial number must range from 10000 to 99999");
}

}  // namespace

namespace {
// Disconnected, the same line connects again. (The retrieve marks the
// settings modified, so a second connect would first ask about the project;
// the question is left out here.)
TEST_F(connecting, ConnectsAgainAfterADisconnect) {
    connect_through_dialog();
    ASSERT_TRUE(connected());
    answer_next_message_box(win::IDYES);
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::connect, 0);
    ASSERT_FALSE(connected());
    g_modified = 0;
    connect_through_dialog();
    EXPECT_TRUE(connected());
    EXPECT_EQ(start_messages(), 2);
}
}  // namespace
