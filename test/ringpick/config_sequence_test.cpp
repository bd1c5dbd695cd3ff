// The Config sequence against the modem stand-in on the loopback line: what
// goes to the modem, the line it runs on, the boxes and status texts of each
// failure, and the waits.
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "ringpick/comm.h"
#include "ringpick_fixture.h"

namespace ringpick_test {
namespace {

const box success_box{"Configuring Modem", "Modem is now configured for AUTO answer"};
// The four commands sent in any full run, each ended by a carriage return: hang up, reset, echo,
// and answer after one ring. The user's save command, if there is one, follows as a fifth.
constexpr char sequence[] = "ATH0\rATZ\rATE\rATS0=1\r";

struct success_case {
    const char* name;
    // Empty means that no fifth command is sent and the modem's profile stays unsaved.
    std::string save_command;
    sim::modem_faults faults;
};

class ConfigSuccess : public ringpick_run, public ::testing::WithParamInterface<success_case> {};

TEST_P(ConfigSuccess, SendsTheSequenceOn9600Even7Data1StopAndEnds) {
    const success_case& c = GetParam();
    // The faults must be in place before the run, since the modem answers while run_config is
    // still going.
    modem.options().faults = c.faults;
    int code = run_config(c.save_command);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(still_open);
    EXPECT_FALSE(win::is_window(g_hwnd));
    // The parentheses matter: the conditional yields a std::string, which makes the addition to
    // the char array valid. "AT&W" gives the four commands followed by "AT&W\r", and an empty
    // command adds nothing, not even a lone return.
    std::string expected = sequence + (c.save_command.empty() ? "" : c.save_command + "\r");
    EXPECT_EQ(modem.received(), expected);
    EXPECT_EQ(modem.line(), (win::comm::line_settings{9600, 7, win::EVENPARITY, win::ONESTOPBIT}));
    EXPECT_EQ(boxes(), std::vector<box>{success_box});
    EXPECT_EQ(g_serial_comm, -1);
    EXPECT_FALSE(modem.port_open());
    // These look at the modem's state and not just at the bytes sent: echo is off after "ATE", and
    // the ring count of 1 comes from "ATS0=1".
    EXPECT_FALSE(modem.echo_on());
    EXPECT_EQ(modem.auto_answer_rings(), 1);
    EXPECT_EQ(modem.profile_saved(), !c.save_command.empty());
}

// An error reply to "ATZ" does not stop the sequence. A reply may break after 3 characters and go
// on 2 seconds later. The 15000 ms for "ATS0=1" outlasts the fixed 10 s, so that reply comes in
// the wait after it.
INSTANTIATE_TEST_SUITE_P(
    Modems, ConfigSuccess,
    ::testing::Values(success_case{"NoSaveCommand", "", {}}, success_case{"SaveCommand", "AT&W", {}},
                      success_case{"ErrorToAtz", "", {.error_to = {"ATZ"}}},
                      success_case{"RepliesSplitAcrossReads", "AT&W", {.split_at = 3, .split_gap_ms = 2000}},
                      success_case{"RepliesLate", "AT&W",
                                   {.reply_delay = {{"ATZ", 4000}, {"ATS0=1", 15000}, {"AT&W", 4500}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ringpick_run, ChoosingCom3OpensItWithTheSameLine) {
    port = "COM3";
    win::comm::detach_loopback("COM1");
    ASSERT_TRUE(win::comm::attach_loopback(port, &modem));
    std::string shown;
    run([&] {
        // The radio buttons have consecutive ids, so com1 + 2 is COM3.
        win::testing::click(g_hWndDlg, answer_id::com1 + 2);
        shown = text_of(answer_id::port_text);
        press_config();
    });
    EXPECT_EQ(shown, "COM3");
    EXPECT_EQ(modem.received(), sequence);
    EXPECT_EQ(modem.line(), (win::comm::line_settings{9600, 7, win::EVENPARITY, win::ONESTOPBIT}));
    // The fourth field is the port counted from zero, so 2 becomes COM3; the first, 3, selects
    // 9600.
    EXPECT_EQ(device_control_string(port_settings_record{3, 0, 0, 2, 2, 256, 256}), "COM3:9600,EVEN,7,1");
}

// One row per step that can fail: the boxes in order, the status line after
// it, and the last command the modem heard.
struct failure_case {
    const char* name;
    sim::modem_faults faults;
    std::vector<box> boxes;
    const char* final_status;
    // Everything received up to the failure, which shows at which step the sequence stopped.
    std::string heard;
};

// Starts with a space because it is joined directly to the first sentence of several messages.
constexpr char port_problem[] =
    " It appears that a problem exists with the comm port in the computer.  Exit the software and confirm the "
    "integrity of the hardware.";
constexpr char try_again[] = "Exit the software, reboot the system, and\ntry again.";
const box not_sent{"PORT COMMUNICATIONS", "Message was not sent down over the port"};

class ConfigFailure : public ringpick_run, public ::testing::WithParamInterface<failure_case> {};

TEST_P(ConfigFailure, TellsWhatWentWrongClosesThePortAndStays) {
    const failure_case& c = GetParam();
    modem.options().faults = c.faults;
    // A save command is always given, so that the rows failing at the fifth command can reach it.
    run_config("AT&W");
    EXPECT_TRUE(still_open);
    EXPECT_EQ(boxes(), c.boxes);
    // 0x0030 is MB_ICONEXCLAMATION with a plain OK button; failures use it, including the box for
    // an unsent message.
    for (const auto& shown : win::testing::message_boxes_shown()) EXPECT_EQ(shown.fields.at(2), "0x0030");
    EXPECT_EQ(status, c.final_status);
    EXPECT_EQ(g_serial_comm, -1);
    EXPECT_FALSE(modem.port_open());
    EXPECT_EQ(modem.received(), c.heard);
}

// Each command fails in two ways. With silent_to it arrives but gets no reply, so it is the last
// one in heard. With hold_after the line stops after the command before it, so it is missing from
// heard and not_sent is shown first: for "ATE", heard ends in "ATE\r" in one row and in "ATZ\r" in
// the other.
INSTANTIATE_TEST_SUITE_P(
    Steps, ConfigFailure,
    ::testing::Values(
        failure_case{"SilentToAtz",
                     {.silent_to = {"ATZ"}},
                     {{"Initializing the modem", std::string("Not able to initialize the modem.\n") + try_again}},
                     " Did not receive a reply from modem - power modem off and on and try again",
                     "ATH0\rATZ\r"},
        failure_case{"AtzNotSent",
                     {.hold_after = "ATH0"},
                     {not_sent, {"Connect to Modem", std::string("Not Able to initialize the Modem.") + port_problem}},
                     " Not able to set modem to factory defaults...see modem manual",
                     "ATH0\r"},
        failure_case{"SilentToAte",
                     {.silent_to = {"ATE"}},
                     {{"Initializing the modem", std::string("Not able to initialize the modem.\n") + try_again}},
                     " Did not receive no echo reply from modem - try again",
                     "ATH0\rATZ\rATE\r"},
        failure_case{"AteNotSent",
                     {.hold_after = "ATZ"},
                     {not_sent,
                      {"Connect to ZVR", std::string("Not Able to send NO ECHO command to modem.") + port_problem}},
                     " Not able to set modem to no echo mode...try again",
                     "ATH0\rATZ\r"},
        failure_case{"SilentToAutoAnswer",
                     {.silent_to = {"ATS0=1"}},
                     {{"Initializing the modem to auto answer",
                       std::string("Not able to set the modem to auto answer.\n") + try_again}},
                     " Did not receive a auto answer reply from modem - try again",
                     sequence},
        failure_case{"AutoAnswerNotSent",
                     {.hold_after = "ATE"},
                     {not_sent,
                      {"Connect to ZVR", std::string("Not Able to send AUTO ANSWER command to modem.") + port_problem}},
                     " Not able to set auto answer mode - try again",
                     "ATH0\rATZ\rATE\r"},
        failure_case{"SilentToSaveCommand",
                     {.silent_to = {"AT&W"}},
                     {{"Sending user command to modem",
                       std::string("Not able to set the modem to user command.\n") + try_again}},
                     " Did not receive a reply from modem - try again",
                     std::string(sequence) + "AT&W\r"},
        failure_case{"SaveCommandNotSent",
                     {.hold_after = "ATS0=1"},
                     {not_sent,
                      {"Connect to ZVR", std::string("Not Able to send user command to modem.") + port_problem}},
                     " Not able to send command to modem - try again",
                     sequence}),
    [](const auto& info) { return std::string(info.param.name); });

const box open_failed{"COMx: - Status", "Error opening the port"};
const box no_port{"Connecting to the Modem",
                  "Not Able to connect to the modem serial port. Verify that a valid modem port was selected. There is "
                  "a possibility that the selected port is not recognized by the system.  Exit the software and "
                  "check the port configuration of the computer."};

// A port that leads nowhere, or to a device that is not there.
struct open_case {
    const char* name;
    // Null leaves the variable unset, so COM2 is not mapped at all; otherwise it names a device
    // path that cannot be opened.
    const char* device;  // ZVR_COM2, or none
};

class ConfigOpenFailure : public ringpick_run, public ::testing::WithParamInterface<open_case> {};

TEST_P(ConfigOpenFailure, TellsTwiceAndStays) {
    if (GetParam().device) setenv("ZVR_COM2", GetParam().device, 1);
    run([&] {
        win::testing::click(g_hWndDlg, answer_id::com1 + 1);
        press_config();
    });
    // The environment belongs to the whole process, so a value left here would map COM2 for later
    // tests.
    unsetenv("ZVR_COM2");
    EXPECT_TRUE(still_open);
    // The first box comes from opening the port, the second from the Config sequence that gets the
    // failure back.
    EXPECT_EQ(boxes(), (std::vector<box>{open_failed, no_port}));
    EXPECT_EQ(status, " Not able to open the specified serial port...try another port");
    EXPECT_EQ(g_serial_comm, -1);
}

INSTANTIATE_TEST_SUITE_P(Ports, ConfigOpenFailure,
                         ::testing::Values(open_case{"NotMapped", nullptr},
                                           open_case{"MissingDevice", "/nonexistent/ttyS9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ringpick_run, ASecondConfigAfterAFailureSendsTheSaveCommandWithOneReturn) {
    modem.options().faults.silent_to = {"AT&W"};
    int code = run([&] {
        type_save_command("AT&W");
        press_config();
        // The first press returns with the dialog still open, so the fault can be removed and
        // Config pressed again in the same run.
        modem.options().faults = {};
        press_config();
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(still_open);
    std::string once = std::string(sequence) + "AT&W\r";
    // The received bytes add up over both opens. If the return were appended to the stored command
    // itself, the second round would end in "AT&W\r\r".
    EXPECT_EQ(modem.received(), once + once);
    EXPECT_EQ(modem.opens(), 2);
    EXPECT_EQ(boxes().back(), success_box);
}

// The fixed 10 s after "ATE" and after "ATS0=1": a reply that comes during it
// waits in the queue and ends the following wait at once; one that comes
// later ends it when it comes.
struct wait_case {
    const char* name;
    win::DWORD ate_reply_delay;
    win::DWORD expected_gap;  // from "ATE" to "ATS0=1"
};

class FixedWait : public ringpick_run, public ::testing::WithParamInterface<wait_case> {};

// Runs all five commands and measures the gaps between them by the times at which the modem heard
// them.
TEST_P(FixedWait, TheNextCommandGoesWhenTheWaitIsMet) {
    modem.options().faults.reply_delay = {{"ATE", GetParam().ate_reply_delay}};
    run_config("AT&W");
    // Asserted because the indexes below need all five lines: "ATH0", "ATZ", "ATE", "ATS0=1" and
    // "AT&W" are 0 to 4.
    ASSERT_EQ(modem.lines().size(), 5u);
    win::DWORD ate = modem.lines()[2].at, s0 = modem.lines()[3].at, save = modem.lines()[4].at;
    EXPECT_GE(s0 - ate, GetParam().expected_gap);
    // The upper bound shows that nothing is waited for once the reply is there; 100 ms allow for
    // polling.
    EXPECT_LT(s0 - ate, GetParam().expected_gap + 100);
    // Only "ATE" is delayed, so "ATS0=1" is answered during its fixed wait and this gap stays at
    // 10 s in each row.
    EXPECT_GE(save - s0, 10000u);
    EXPECT_LT(save - s0, 10100u);
    EXPECT_EQ(boxes().back(), success_box);
}

// The gap is the larger of 10000 and the reply's delay: a reply at 3000 still gives 10000, one at
// 12000 gives 12000.
INSTANTIATE_TEST_SUITE_P(Replies, FixedWait,
                         ::testing::Values(wait_case{"AtOnce", 0, 10000}, wait_case{"DuringTheWait", 3000, 10000},
                                           wait_case{"AfterTheWait", 12000, 12000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting a cursor returns the one before it, so the handle is read by swapping in 0 and is put
// back at once.
win::HCURSOR current_cursor() {
    win::HCURSOR cursor = win::set_cursor(0);
    win::set_cursor(cursor);
    return cursor;
}

// A dot a second through the fixed wait and through the wait for "OK" that
// follows: twenty when the modem stays silent. The hourglass shows while the
// sequence runs.
TEST_F(ringpick_run, DotsCountTheSecondsOfBothWaits) {
    modem.options().faults.silent_to = {"ATE"};
    std::string at_the_box;
    int shape_at_the_box = 0;
    win::HCURSOR before = 0, after = 0;
    run([&] {
        // Scheduled before Config is pressed, because press_config returns when the sequence is
        // over and the hourglass is gone.
        win::testing::schedule(10, [&] {
            at_the_box = text_of(answer_id::status_line);
            shape_at_the_box = win::detail::cursor_shape(current_cursor());
        });
        before = current_cursor();
        press_config();
        after = current_cursor();
    });
    // Ten dots from the fixed wait and ten from the wait for the reply, on one status line that is
    // not restarted in between.
    EXPECT_EQ(at_the_box, " Waiting for no echo reply from modem" + std::string(20, '.'));
    EXPECT_EQ(shape_at_the_box, win::IDC_WAIT);
    EXPECT_EQ(after, before);
}

// More bytes than the collected replies hold, with the "OK" behind them.
class chatty_modem : public sim::loopback_modem {
public:
    void on_bytes(std::span<const sim::BYTE> data) override {
        // The base class runs first, so that received() already holds the new bytes when it is
        // tested below.
        sim::loopback_modem::on_bytes(data);
        // True just when "ATE" has been completed, so the flood is sent once and the other
        // commands get their normal replies.
        if (!received().ends_with("ATE\r")) return;
        // In pieces the receive queue can hold, read in the wait after the fixed 10 s.
        for (int i = 0; i < 6; ++i) send(std::string(250, 'x'), win::clock::now() + 10500 + 100 * i);
        // The six pieces leave from 10500 to 11000 ms and make 1500 bytes. "OK" follows at 11200,
        // behind them all, so it must be found although the collected text is already full.
        send("\r\nOK\r\n", win::clock::now() + 11200);
    }
};

TEST_F(ringpick_run, RepliesBeyondTheBufferStillEndTheWait) {
    chatty_modem chatty;
    win::comm::detach_loopback(port);
    ASSERT_TRUE(win::comm::attach_loopback(port, &chatty));
    modem.options().faults.silent_to = {"ATE"};
    // Keeps the base class from answering "ATE" itself; an early "OK" would end the wait before
    // the flood is read.
    chatty.options().faults.silent_to = {"ATE"};
    run_config();
    // "ATS0=1" is in the sequence, so it was sent after the flood, which shows that the late "OK"
    // was recognised.
    EXPECT_EQ(chatty.received(), sequence);
    EXPECT_EQ(boxes(), std::vector<box>{success_box});
}

}  // namespace
}  // namespace ringpick_test
