// CMD_PROCESS against the substitute processor and against exact answers:
// sends, results, link words, status texts and beeps.
#include "platform/user/dialog.h"
#include "platform/user/window.h"
#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;
using link_test::scripted_peer;
using link_test::text_of;
using link_test::unlock_frame;
using link_test::with_check;
using sim::fault;

const std::string possible = "Possible communications problem - check RS-232c cable";
const std::string time_out = "Communications time out - check RS-232c cable";
const std::string connected = "Connected to the hardware...";
// Written into the link words before a call. Finding it afterwards proves the routine did not
// store anything, which a preset of 0 could not show.
constexpr std::int16_t untouched = -99;

// What one kind of processor behaviour must lead to: the return value, the frames that reached the
// processor, both link words, the status texts in order and the beeps.
struct processor_case {
    const char* name;
    std::vector<fault> faults;
    std::string serial;  // the unlock frame's; the processor's own is 12345
    int result;
    std::size_t sends;
    int status;
    int lost;
    std::vector<std::string> texts;
    int beeps;
};

class cmd_process_call : public link_fixture {};

TEST_F(cmd_process_call, AgainstTheProcessor) {
    // Result 2 means an answer was received, and a NAK counts as one; 5 is a time-out and 6 wrong
    // check digits. Silence and NAK 1 are sent again up to three sends in all, while wrong check
    // digits, NAK 5 and NAK 6 end the call at once. Each warning text brings three beeps, so
    // silence gives 4 * 3 = 12. A NAK clears the lost word but leaves the status word alone.
    const processor_case cases[] = {
        {"answered", {}, "12345", 2, 1, 0, 0, {connected}, 0},
        {"silent", {{.what = fault::kind::silence}}, "12345", 5, 3, 13, 1, {possible, possible, possible, time_out}, 12},
        {"answered on the second send", {{.what = fault::kind::silence, .frames = 1}}, "12345", 2, 2, 0, 0,
         {possible, connected}, 3},
        {"wrong check digits", {{.what = fault::kind::bad_check}}, "12345", 6, 1, 14, 0, {}, 0},
        {"NAK 1 to every send", {{.what = fault::kind::nak, .code = '1'}}, "12345", 2, 3, untouched, 0, {}, 0},
        {"NAK 1 twice, then answered", {{.what = fault::kind::nak, .frames = 2, .code = '1'}}, "12345", 2, 3, 0, 0,
         {connected}, 0},
        {"NAK 6", {{.what = fault::kind::nak, .code = '6'}}, "12345", 2, 1, untouched, 0, {}, 0},
        {"NAK 5 for a wrong serial number", {}, "54321", 2, 1, untouched, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new processor for each case, so frame counts and faults do not carry over.
        sim::loopback_processor proc;
        for (const fault& f : c.faults) proc.add_fault(f);
        open(proc);
        win::journal::clear();
        link_status = link_lost = untouched;
        win::DWORD start = win::clock::now();
        EXPECT_EQ(cmd_process(unlock_frame(c.serial)), c.result);
        EXPECT_EQ(proc.counts().frames, c.sends);
        EXPECT_EQ(link_status, c.status);
        EXPECT_EQ(link_lost, c.lost);
        EXPECT_EQ(status_texts(), c.texts);
        EXPECT_EQ(beeps(), c.beeps);
        // The caller gets the last answer, a NAK included. The silent processor has none to
        // compare with.
        if (c.result == 2 && !proc.answers_sent().empty()) {
            EXPECT_EQ(answer_text(), text_of(proc.answers_sent().back()));
        }
        if (c.result == 5) {
            // The difference is taken unsigned and then made signed, so it stays right if the
            // clock wraps during the call.
            EXPECT_GE(static_cast<std::int32_t>(win::clock::now() - start), 3000);
        }
        // The port is closed before its peer is detached, and COM1 has to be free again for the
        // next case's processor.
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }
}

struct answer_case {
    const char* name;
    std::string answer;
    int result;
    std::size_t sends;
    int status;
    int lost;
    int beeps;
};

// An ACK whose length field cannot be trusted is never judged by it: it is
// sent again, and at the end reported like a check-digit error.
TEST_F(cmd_process_call, ExactAnswers) {
    // The two characters after the ACK are read as the length. The model ack's check digits are
    // right, but \x1c and D are no hex number, so it is retried like the other bad lengths. The
    // last case announces 0x20 = 32 bytes and delivers 10: the call gives up after one send with a
    // single beep and writes neither link word.
    const answer_case cases[] = {
        {"short ack", with_check("\x06\x04"), 2, 1, 0, 0, 0},
        {"short ack with wrong check digits", "\x06\x04" "00", 6, 1, 14, 0, 0},
        {"ACK whose length is below a frame's", "\x06" "01" "@02zz", 6, 3, 14, 0, 0},
        {"ACK whose length is not hex", "\x06" "5G" "zz", 6, 3, 14, 0, 0},
        {"model ack", "\x06\x1c" "DE", 6, 3, 14, 0, 0},
        {"other NAK code", text_of(sim::nak_frame('4')), 2, 3, untouched, 0, 0},
        {"frame never completed", "\x06" "20" "@02" "0000", 5, 1, untouched, untouched, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted_peer peer;
        peer.answers = {c.answer};
        open(peer);
        win::journal::clear();
        link_status = link_lost = untouched;
        EXPECT_EQ(cmd_process(unlock_frame()), c.result);
        EXPECT_EQ(peer.writes.size(), c.sends);
        EXPECT_EQ(link_status, c.status);
        EXPECT_EQ(link_lost, c.lost);
        EXPECT_EQ(beeps(), c.beeps);
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }
}

// The port is closed behind the routine's back while its old number is still passed on. The write
// fails and reports its own box first, then CMD_PROCESS adds its box and returns -1.
TEST_F(cmd_process_call, PortThatCannotBeWrittenGivesBothBoxesAndLeavesTheLinkWords) {
    sim::loopback_processor proc;
    open(proc);
    win::close_comm(port);
    link_status = link_lost = untouched;
    EXPECT_EQ(cmd_process(unlock_frame()), -1);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "WriteString(): Message was not sent down over the port",
                               "CMD_PROCESS(): Not Able to send messages to the ZVR. It appears that a problem exists "
                               "with the comm port in the computer.  Exit the software and confirm the integrity of "
                               "the hardware."}));
    EXPECT_EQ(box_captions()[1], "Sending Messages to the ZVR");
    EXPECT_EQ(link_status, untouched);
    EXPECT_EQ(link_lost, untouched);
    // The port was already closed above, so its stale number must not stay in the fixture.
    port = -1;
}

TEST_F(cmd_process_call, StatusTextsGoToTheCallersStatusLine) {
    win::dialog_template tpl;
    tpl.name = "STATUS_TEST";
    tpl.cx = 200;
    tpl.cy = 50;
    tpl.controls = {win::dlg::ltext("", 1601, 4, 4, 190, 10)};
    // Made without an owner or a dialog procedure, since it only has to hold the text control
    // 1601.
    win::HWND dialog = win::create_dialog_indirect_param(0, tpl, 0, nullptr, 0);
    ASSERT_NE(dialog, 0);
    sim::loopback_processor proc;
    open(proc);
    std::string frame = unlock_frame();
    // Called directly, as the test has to pass its own dialog and control. The length is size() +
    // 1 because it includes the terminating zero.
    EXPECT_EQ(CMD_PROCESS(port, &settings, dialog, 1601, &link_status, &link_lost, frame.c_str(),
                          static_cast<std::int16_t>(frame.size() + 1), answer, &answer_length),
              2);
    char text[64] = {};
    win::get_dlg_item_text(dialog, 1601, text, sizeof text);
    EXPECT_STREQ(text, connected.c_str());
    win::destroy_window(dialog);
}

}  // namespace
