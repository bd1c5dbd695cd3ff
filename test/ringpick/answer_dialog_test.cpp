// ringpick from start to end as a person meets it: the hidden main window and
// ANSWER_DIALOG, the Enter key, Help, Cancel, and a second copy.
#include <string>

#include "platform/user/input.h"
#include "ringpick/comm.h"
#include "ringpick/comm4.h"
#include "ringpick_fixture.h"

namespace ringpick_test {
namespace {

TEST_F(ringpick_run, StartsWithAHiddenWindowOwningTheDialogOnCom1) {
    std::string caption, port_text, status_text;
    bool main_visible = true, com1_checked = false;
    int code = run([&] {
        char buf[128] = "";
        win::get_window_text(g_hWndDlg, buf, sizeof buf);
        caption = buf;
        main_visible = win::is_window_visible(g_hwnd);
        com1_checked = win::is_dlg_button_checked(g_hWndDlg, answer_id::com1) != 0;
        port_text = text_of(answer_id::port_text);
        status_text = text_of(answer_id::status_line);
        EXPECT_EQ(win::get_window_owner(g_hWndDlg), g_hwnd);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(caption, "VRAX Remote Modem Setup");
    EXPECT_FALSE(main_visible);
    EXPECT_TRUE(com1_checked);
    EXPECT_EQ(port_text, "COM1");
    EXPECT_EQ(status_text,
              " Select a port, enter modem specific save configuration command, click the Config button");
    // Cancel ended it: the windows are gone and the port was never opened.
    EXPECT_FALSE(win::is_window(g_hwnd));
    EXPECT_EQ(modem.opens(), 0);
}

TEST_F(ringpick_run, ASecondCopyEndsAtOnce) {
    EXPECT_EQ(WINMAIN(prepare_ringpick(), 1, "", win::SW_SHOWNORMAL), 0);
    EXPECT_EQ(g_hWndDlg, 0);
}

// Enter in the save-command edit only takes its text; elsewhere it does
// nothing; neither ends the dialog nor starts Config.
TEST_F(ringpick_run, EnterTakesTheEditsTextAndNothingElse) {
    std::string after_edit_enter, after_radio_enter;
    run([&] {
        win::HWND edit = win::get_dlg_item(g_hWndDlg, answer_id::save_command);
        win::testing::type_text(edit, "AT&W0123456789ABCDEFG");  // longer than the command may be
        win::testing::press_key(win::VK_RETURN);
        after_edit_enter = g_save_command;
        win::set_focus(win::get_dlg_item(g_hWndDlg, answer_id::com1));
        g_save_command[0] = '\0';
        win::testing::press_key(win::VK_RETURN);
        after_radio_enter = g_save_command;
    });
    EXPECT_TRUE(still_open);
    EXPECT_EQ(after_edit_enter, "AT&W0123456789ABCD");
    EXPECT_EQ(after_radio_enter, "");
    EXPECT_EQ(modem.opens(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ringpick_run, HelpTellsHowToUseIt) {
    run([&] { win::testing::click(g_hWndDlg, answer_id::help); });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "VRAX Modem Setup");
    EXPECT_TRUE(boxes()[0].text.starts_with("Welcome to the VRAX Auto Answer Modem Setup.  Use this software"));
    EXPECT_TRUE(boxes()[0].text.ends_with("connect the remote modem to the VRAX Decorder. "));
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(2), "0x0040");
}

// The port routines on their own: a write to a port that is not open fails
// with its box; a read with nothing queued fails quietly.
TEST_F(ringpick_run, PortRoutinesOnAPortThatIsNotOpen) {
    port_settings_record settings{3, 0, 0, 0, 2, 256, 256};
    EXPECT_EQ(WriteString(5, &settings, "ATZ\r"), -1);
    char chunk[read_chunk_size + 1];
    std::int16_t count = 7;
    EXPECT_EQ(ReadString(5, chunk, &count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(boxes(), (std::vector<box>{{"PORT COMMUNICATIONS", "Message was not sent down over the port"}}));
}

}  // namespace
}  // namespace ringpick_test

namespace ringpick_test {
namespace {

// InitCommPort's own boxes, each with the port left closed.
struct open_error_case {
    const char* name;
    port_settings_record settings;
    const char* text;
};

class InitCommPortError : public ringpick_run, public ::testing::WithParamInterface<open_error_case> {};

TEST_P(InitCommPortError, TellsAndReturnsMinusOne) {
    EXPECT_EQ(InitCommPort(&GetParam().settings), -1);
    EXPECT_EQ(boxes(), (std::vector<box>{{"COMx: - Status", GetParam().text}}));
    EXPECT_FALSE(modem.port_open());
}

INSTANTIATE_TEST_SUITE_P(
    Records, InitCommPortError,
    ::testing::Values(open_error_case{"BaudOutOfTable", {5, 0, 0, 0, 2, 256, 256}, "DCB could not be created for COM1"},
                      open_error_case{"NoReceiveQueue", {3, 0, 0, 0, 2, 0, 256},
                                      "Receive or send buffer too small\n(RX Buffer: 0, TX Buffer: 256"},
                      open_error_case{"PortNotMapped", {3, 0, 0, 3, 2, 256, 256}, "Error opening the port"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ringpick_test
