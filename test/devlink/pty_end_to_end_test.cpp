// End to end in real time: the library on a pseudo-terminal against the
// zvrsim program, as the main program's connect sequence uses it.
#include <cstdlib>

#include "msgpump/qvtamsg.h"
#include "test/devlink/link_fixture.h"
#include "test/devlink/zvrsim_process.h"

namespace {

using link_test::unlock_frame;
using link_test::zvrsim_process;

// Runs the start message and the unlock command over a real terminal device, with the simulator in
// a process of its own. connect starts that process, publishes its device path in ZVR_COM1 and
// only then opens the port, since the open needs the path. After that a test writes the start
// message and polls with read_within, or goes straight to unlock, which sends one frame through
// CMD_PROCESS. Answers land in the shared answer buffer, so each exchange overwrites the last.
const std::string start_message = "\x1b" "VRAXB7";

class pty_end_to_end : public ::testing::Test {
protected:
    void connect(const std::vector<std::string>& options) {
        sim_ = std::make_unique<zvrsim_process>(options);
        setenv("ZVR_COM1", sim_->device_path().c_str(), 1);
        port = INITCOMMPORT(&settings);
        ASSERT_EQ(port, 0);
    }
    // The body runs before the members are destroyed, so the port closes while the simulator
    // object still exists.
    ~pty_end_to_end() override {
        if (port >= 0) win::close_comm(port);
        unsetenv("ZVR_COM1");
    }

    // The connect sequence's wait for the model acknowledgement.
    std::int16_t read_within(std::int32_t ms) {
        win::DWORD start = win::get_tick_count();
        std::int16_t result = -1;
        // READSTRING returns at once while too few bytes are queued, so it is polled, with
        // messages handled between tries. The unsigned subtraction survives a wrap of the tick
        // count: from 0xFFFFFFF0 to 0x10 is 32 ms.
        while ((result = READSTRING(port, answer, &answer_length)) != 1 &&
               static_cast<std::int32_t>(win::get_tick_count() - start) < ms)
            CHECK_MESSAGE();
        return result;
    }
    std::int16_t unlock(const std::string& serial) {
        std::string frame = unlock_frame(serial);
        // The length includes the terminating zero: a five-digit serial makes a 12-byte frame,
        // passed as 13.
        return CMD_PROCESS(port, &settings, 0, 1601, &link_status, &link_lost, frame.c_str(),
                           static_cast<std::int16_t>(frame.size() + 1), answer, &answer_length);
    }
    std::string answer_text() const { return std::string(answer, static_cast<std::size_t>(answer_length)); }

    win::testing::temp_prefix prefix;
    std::unique_ptr<zvrsim_process> sim_;
    port_settings_record settings = link_test::settings_19200_8n1();
    std::int16_t port = -1;
    std::int16_t link_status = -99;
    std::int16_t link_lost = -99;
    char answer[256] = {};
    std::int16_t answer_length = 0;
};

TEST_F(pty_end_to_end, StartMessageThenUnlock) {
    // Reading the model acknowledgement changes this global, so it is kept for the last line to
    // restore.
    std::int16_t model = g_link_model;
    connect({"--model", "5400"});
    ASSERT_EQ(WRITESTRING(port, &settings, start_message.c_str(), 7), 1);
    ASSERT_EQ(read_within(1000), 1);
    EXPECT_EQ(answer_text(), link_test::with_check("\x06\x1d"));
    EXPECT_EQ(g_link_model, 3);
    EXPECT_EQ(unlock("12345"), 2);
    EXPECT_EQ(link_status, 0);
    EXPECT_EQ(link_lost, 0);
    EXPECT_EQ(answer[0], '\x06');
    // A wrong serial number also returns 2, because an answer did arrive; the answer's bytes tell
    // the refusal.
    EXPECT_EQ(unlock("54321"), 2);
    EXPECT_EQ(answer_text(), link_test::text_of(sim::nak_frame('5')));
    CHANGE_HARDWARE_FLAG(model);
}

// Answer bytes 40 ms apart: the reader collects the frame across many polls.
TEST_F(pty_end_to_end, SlowAnswerIsCollectedWhole) {
    // Eight bytes at this pace spread over about 280 ms.
    connect({"--slow", "40"});
    EXPECT_EQ(unlock("12345"), 2);
    EXPECT_EQ(answer_length, 8);
    EXPECT_EQ(link_status, 0);
}

}  // namespace
