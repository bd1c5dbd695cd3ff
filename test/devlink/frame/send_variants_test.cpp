// The other four send routines: CMD_PROCESS_LONG_WAIT, CMD_PROCESS_SIGNAL_DATA,
// CMD_PROCESS_ERROR_DATA and CMD_PROCESS_EXPECTED_BYTES.
#include "platform/user/input.h"
#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;
using link_test::scripted_peer;
using link_test::text_of;
using link_test::unlock_frame;
using sim::fault;

constexpr std::int16_t untouched = -99;
const std::string stand_by = "Communications problems: please stand-by...";
// That is 1 + 2 + 3 + 2 bytes; the unlock answer carries no data behind its echo.
constexpr std::int16_t unlock_answer_size = 8;  // ACK, length, the echo " 11", check digits

// Each test opens COM1 onto the processor, with the faults it asks for.
class send_variant : public link_fixture {
protected:
    // Has to run before one of the send helpers below, since it opens the port. It also presets
    // both link words, so a test that wants another starting value sets it afterwards.
    void start(std::vector<fault> faults = {}) {
        for (const fault& f : faults) proc.add_fault(f);
        open(proc);
        link_status = link_lost = untouched;
    }
    // Like the other helpers it passes no dialog, and counts the terminating zero in the frame
    // length.
    std::int16_t long_wait(std::int32_t wait_ms) {
        std::string frame = unlock_frame();
        return CMD_PROCESS_LONG_WAIT(port, &settings, 0, 1601, &link_status, &link_lost, wait_ms, frame.c_str(),
                                     static_cast<std::int16_t>(frame.size() + 1), answer, &answer_length);
    }
    std::int16_t signal_data() {
        std::string frame = unlock_frame();
        return CMD_PROCESS_SIGNAL_DATA(port, &settings, 0, 1601, &link_status, &link_lost, frame.c_str(),
                                       static_cast<std::int16_t>(frame.size() + 1), answer, &answer_length);
    }
    // The caller states how many bytes to wait for. The default fits the unlock answer; a test
    // with a longer scripted answer passes its own count.
    std::int16_t error_data(std::int16_t expected = unlock_answer_size) {
        std::string frame = unlock_frame();
        return CMD_PROCESS_ERROR_DATA(port, &settings, 0, 1601, &link_status, &link_lost, frame.c_str(),
                                      static_cast<std::int16_t>(frame.size() + 1), expected, answer, &answer_length);
    }
    // The spin value goes in and comes out through the pointer, so a test can check how the call
    // adjusted it.
    std::int16_t expected_bytes(std::int32_t* spin) {
        std::string frame = unlock_frame();
        return CMD_PROCESS_EXPECTED_BYTES(port, &settings, 0, 1601, &link_status, &link_lost, spin, frame.c_str(),
                                          static_cast<std::int16_t>(frame.size() + 1), unlock_answer_size, answer,
                                          &answer_length);
    }
    std::size_t sends() const { return proc.counts().frames; }
    std::int32_t elapsed_since(win::DWORD start) const { return static_cast<std::int32_t>(win::clock::now() - start); }

    sim::loopback_processor proc;
};

// Unlike CMD_PROCESS this routine sends once and then only waits, ten cycles of the given time. It
// marks the link as lost but never writes the status word here.
TEST_F(send_variant, LongWaitShowsOneMoreDotPerCycleAndTimesOut) {
    g_link_model = 2;
    start({{.what = fault::kind::silence}});
    win::DWORD begin = win::clock::now();
    EXPECT_EQ(long_wait(1000), 5);
    EXPECT_GE(elapsed_since(begin), 10000 + 12 * 10);  // ten waits after a paced 12-byte frame
    EXPECT_EQ(link_lost, 1);
    EXPECT_EQ(link_status, untouched);
    std::vector<std::string> expected;
    // Eleven texts: one without dots before the waiting starts and one after each of the ten
    // cycles.
    for (int dots = 0; dots <= 10; ++dots) expected.push_back(" Waiting for response from ZVR-7100" + std::string(dots, '.'));
    EXPECT_EQ(status_texts(), expected);
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(sends(), 1u);
}

struct long_wait_case {
    const char* name;
    std::vector<fault> faults;
    int result;
};

TEST_F(send_variant, LongWaitAnswers) {
    // A refusal also returns 2, so the result alone does not tell an ACK from a NAK.
    const long_wait_case cases[] = {
        {"answered", {}, 2},
        {"wrong check digits", {{.what = fault::kind::bad_check}}, 6},
        {"refused", {{.what = fault::kind::nak, .code = '1'}}, 2},
    };
    g_link_model = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::loopback_processor p;
        for (const fault& f : c.faults) p.add_fault(f);
        open(p);
        win::journal::clear();
        link_status = link_lost = untouched;
        std::string frame = unlock_frame();
        EXPECT_EQ(CMD_PROCESS_LONG_WAIT(port, &settings, 0, 1601, &link_status, &link_lost, 500, frame.c_str(),
                                        static_cast<std::int16_t>(frame.size() + 1), answer, &answer_length),
                  c.result);
        EXPECT_EQ(link_lost, 0);
        EXPECT_EQ(link_status, untouched);
        // Model 3 changes the name in the text. The answer arrives within the first cycle, so a
        // single dot is reached.
        EXPECT_EQ(status_texts(), (std::vector<std::string>{" Waiting for response from ZVR-5400",
                                                            " Waiting for response from ZVR-5400."}));
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }
}

struct signal_case {
    const char* name;
    std::vector<fault> faults;
    int result;
    std::size_t sends;
    int status;
    int lost;
};

TEST_F(send_variant, SignalDataStaysQuiet) {
    // The results match those of CMD_PROCESS, but silence leaves both link words as they were,
    // where CMD_PROCESS stores 13 and 1.
    const signal_case cases[] = {
        {"answered", {}, 2, 1, 0, 0},
        {"wrong check digits", {{.what = fault::kind::bad_check}}, 6, 1, 14, 0},
        {"silent", {{.what = fault::kind::silence}}, 5, 3, untouched, untouched},
        {"NAK 1 to every send", {{.what = fault::kind::nak, .code = '1'}}, 2, 3, untouched, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::loopback_processor p;
        for (const fault& f : c.faults) p.add_fault(f);
        open(p);
        win::journal::clear();
        link_status = link_lost = untouched;
        win::DWORD begin = win::clock::now();
        EXPECT_EQ(signal_data(), c.result);
        EXPECT_EQ(p.counts().frames, c.sends);
        EXPECT_EQ(link_status, c.status);
        EXPECT_EQ(link_lost, c.lost);
        EXPECT_TRUE(status_texts().empty());
        EXPECT_EQ(beeps(), 0);
        if (c.result == 5) {
            // Three silent sends take at least 30000 here, ten times the minimum expected of
            // CMD_PROCESS.
            EXPECT_GE(elapsed_since(begin), 30000);
        }
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }
}

// The answer announces 32 bytes and stops after 10. Once a frame has begun to arrive the call
// gives up with 5 after the first send, while full silence is tried three times.
TEST_F(send_variant, SignalDataFrameNeverCompletedEndsTheCall) {
    scripted_peer peer;
    peer.answers = {"\x06" "20" "@02" "0000"};
    open(peer);
    link_status = link_lost = untouched;
    EXPECT_EQ(signal_data(), 5);
    EXPECT_EQ(peer.writes.size(), 1u);
    EXPECT_EQ(beeps(), 0);
}

struct expected_case {
    const char* name;
    std::vector<fault> faults;
    // Stored in the status word before the call, because the routine reacts to it: the text
    // appears only when an earlier call left 14 there.
    std::int16_t status_before;
    int result;
    std::size_t sends;
    int status;
    int lost;
    std::vector<std::string> texts;
};

TEST_F(send_variant, ErrorDataSendsAgainUntilAGoodAck) {
    // Result 2 means the last send brought a frame with right check digits, even a NAK; 1 means it
    // did not. The status word ends at 0 in each case, so failure shows only in the result. The
    // lost word is cleared by any answer, which is why two refusals followed by silence give 0 and
    // pure silence leaves it untouched.
    const expected_case cases[] = {
        {"answered", {}, 0, 2, 1, 0, 0, {}},
        {"answered after a check-digit error", {}, 14, 2, 1, 0, 0, {"Connect to the ZVR"}},
        {"wrong check digits every time", {{.what = fault::kind::bad_check}}, 0, 1, 3, 0, 0, {}},
        {"wrong check digits once", {{.what = fault::kind::bad_check, .frames = 1}}, 0, 2, 2, 0, 0, {}},
        {"refused every time", {{.what = fault::kind::nak, .code = '6'}}, 0, 2, 3, 0, 0, {}},
        {"silent", {{.what = fault::kind::silence}}, 0, 1, 3, 0, untouched, {}},
        {"refused, then silent", {{.what = fault::kind::nak, .frames = 2, .code = '1'}, {.what = fault::kind::silence, .after = 2}},
         0, 1, 3, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::loopback_processor p;
        for (const fault& f : c.faults) p.add_fault(f);
        open(p);
        win::journal::clear();
        link_status = c.status_before;
        link_lost = untouched;
        // A message left in the queue on purpose. If the routine ran a message loop while waiting,
        // it would be gone by the check at the end.
        ASSERT_TRUE(win::post_message(0, win::WM_USER + 9, 0, 0));
        win::DWORD begin = win::clock::now();
        EXPECT_EQ(error_data(), c.result);
        EXPECT_EQ(p.counts().frames, c.sends);
        EXPECT_EQ(link_status, c.status);
        EXPECT_EQ(link_lost, c.lost);
        EXPECT_EQ(status_texts(), c.texts);
        // The conversion to std::string compares the characters; two char pointers would be
        // compared by address.
        if (c.name == std::string("silent")) {
            EXPECT_GE(elapsed_since(begin), 600);
        }
        win::MSG m;
        // Removing it also leaves the queue empty for the next case.
        EXPECT_TRUE(win::peek_message(&m, 0, 0, 0, win::PM_REMOVE));  // nothing was pumped
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }
}

// The bytes arrived are what the routine read, not what the length field says.
TEST_F(send_variant, ErrorDataAckLongerThanItsBytesIsSentAgain) {
    scripted_peer peer;
    peer.answers = {"\x06" "20" "@02" "0000"};
    open(peer);
    // Exactly 10 bytes are asked for and 10 arrive, so the read itself succeeds. The length field
    // of 32 does not fit them, so each of the three sends is judged bad and the result is 1.
    EXPECT_EQ(error_data(10), 1);
    EXPECT_EQ(peer.writes.size(), 3u);
}

TEST_F(send_variant, ExpectedBytesSpinClimbsToItsCeilingOnMisses) {
    start({{.what = fault::kind::silence}});
    win::HCURSOR arrow = win::load_cursor(0, win::IDC_ARROW);
    win::set_cursor(arrow);
    // Starts 50 below the ceiling, so the many missed cycles would overshoot it if the value were
    // not held there.
    std::int32_t spin = 131071 - 50;
    EXPECT_EQ(expected_bytes(&spin), 1);
    EXPECT_EQ(spin, 131071);
    EXPECT_EQ(sends(), 3u);
    EXPECT_EQ(link_status, 14);
    // From the 21st cycle of the first send, and every cycle of the other two.
    std::vector<std::string> texts = status_texts();
    // Each send waits 100 cycles. The first shows nothing for 20 of them, leaving 80 texts, and
    // the other two show one in every cycle, 280 in all.
    EXPECT_EQ(texts.size(), 80u + 100u + 100u);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), stand_by), static_cast<long>(texts.size()));
    // set_cursor returns the cursor it replaces, so getting the arrow back shows that the routine
    // restored it.
    EXPECT_EQ(win::set_cursor(arrow), arrow);  // the wait cursor is gone again
}

TEST_F(send_variant, ExpectedBytesSpinDropsToOneOnAnAnswer) {
    scripted_peer peer;  // answers the moment the frame is written
    peer.answers = {text_of(sim::ack_frame(" 11", ""))};
    open(peer);
    std::int32_t spin = 50;
    link_status = 0;
    EXPECT_EQ(expected_bytes(&spin), 2);
    // An answer resets the spin to 1 at once instead of lowering it step by step from 50.
    EXPECT_EQ(spin, 1);
    EXPECT_EQ(link_status, 0);
    EXPECT_TRUE(status_texts().empty());
}

TEST_F(send_variant, ExpectedBytesRecoversFromAStandBy) {
    // Only the first frame goes unanswered, so the second send succeeds while the stand-by text is
    // still showing.
    start({{.what = fault::kind::silence, .frames = 1}});
    std::int32_t spin = 1;
    EXPECT_EQ(expected_bytes(&spin), 2);
    EXPECT_EQ(sends(), 2u);
    EXPECT_EQ(link_status, 0);
    EXPECT_EQ(link_lost, 0);
    std::vector<std::string> texts = status_texts();
    // The first send leaves 80 stand-by texts. The second adds at least one more before its answer
    // is seen, and the closing text makes 82; the exact number depends on when the answer arrives.
    ASSERT_GE(texts.size(), 82u);
    EXPECT_EQ(texts.front(), stand_by);
    EXPECT_EQ(texts.back(), "Connect to the ZVR");
}

}  // namespace
