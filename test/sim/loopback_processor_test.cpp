// The in-process processor on the loopback line, driven through the comm
// calls under the virtual clock, as the PC's side of the link drives it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"
#include "sim/loopback_processor.h"
#include "sim_test_frames.h"

namespace sim {
namespace {

using namespace sim::test;
using namespace std::literals;
using win::DWORD;

// Sends frames through the comm calls to a loopback_processor attached as COM1 and compares the
// bytes that come back. send() writes a frame and notes the time; the virtual clock then has to be
// moved on for the answer to arrive, which answer() does in one step and arrivals() a millisecond
// at a time. Tests reach into proc to set its state, options, commands and faults. The cases of a
// table share one processor, so what one leaves behind is there for the next unless the loop
// resets it.
struct arrival {
    DWORD after_ms;  // since the frame was written
    bytes data;
};

// Processor and port are new for each test. The processor is attached before COM1 is opened, and
// detached only after the port is closed.
class ProcessorOnLine : public ::testing::Test {
protected:
    void SetUp() override {
        win::clock::use_virtual(true);
        ASSERT_TRUE(win::comm::attach_loopback("COM1", &proc));
        port = win::open_comm("COM1", 1024, 1024);
        ASSERT_EQ(port, 0);
        set_line("COM1:19200,n,8,1");
    }
    void TearDown() override {
        win::close_comm(port);
        win::comm::detach_loopback("COM1");
        win::clock::use_virtual(false);
    }

    // A failed ASSERT returns from the helper alone, so a failure here or in send() is recorded
    // while the test body runs on.
    void set_line(const std::string& def) {
        win::DCB dcb;
        ASSERT_EQ(win::build_comm_dcb(def, &dcb), 0);
        // The definition string gives the line settings; Id tells set_comm_state which open port
        // they are for.
        dcb.Id = static_cast<BYTE>(port);
        ASSERT_EQ(win::set_comm_state(&dcb), 0);
    }
    void send(const bytes& frame) {
        // Taken before the write, so that after_ms covers the processor's latency as well as the
        // time on the line.
        sent_at = win::clock::now();
        ASSERT_EQ(win::write_comm(port, frame.data(), static_cast<int>(frame.size())), static_cast<int>(frame.size()));
    }
    bytes read_all() {
        bytes out(4096);
        int n = win::read_comm(port, out.data(), static_cast<int>(out.size()));
        // A negative count is treated like no data, so a failed read looks the same as silence to
        // a test. The buffer is larger than the 1024-byte receive queue, so one read can empty it.
        out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return out;
    }
    // Everything that arrives within the time.
    bytes answer(DWORD within_ms = 1000) {
        // Bytes due later than this are not waited for and would turn up in the next read.
        win::clock::advance(within_ms);
        return read_all();
    }
    bytes exchange(const bytes& frame) {
        send(frame);
        return answer();
    }
    // What arrives in each millisecond after the frame was written.
    std::vector<arrival> arrivals(DWORD within_ms = 1000) {
        std::vector<arrival> out;
        for (DWORD t = 0; t < within_ms; ++t) {
            win::clock::advance(1);
            bytes got = read_all();
            // Bytes that fall in the same millisecond make one arrival. The time is read at the
            // end of the step, so it may be up to a millisecond late but not early.
            if (!got.empty()) out.push_back({win::clock::now() - sent_at, got});
        }
        return out;
    }

    loopback_processor proc;
    int port = -1;
    DWORD sent_at = 0;
};

// model and unlocked are put straight into the processor's state before the frame is sent, so a
// case needs no unlock exchange of its own.
struct exchange_case {
    const char* name;
    sim::model model;
    bool unlocked;
    bytes frame;
    bytes answer;
};

TEST_F(ProcessorOnLine, AnswersEachFrame) {
    // An unlock with the right serial number still gets NAK 4 if its check digits are wrong. An
    // unknown command gets NAK 5 while locked and NAK 1 once unlocked, so the lock is tested
    // before the command is looked up. Start and stop messages are answered while locked.
    const exchange_case cases[] = {
        {"start message, 4200", model::k4200, false, start_message(), model_ack(0x1B)},
        {"start message, 7100", model::k7100, false, start_message(), model_ack(0x1C)},
        {"start message, 5400", model::k5400, false, start_message(), model_ack(0x1D)},
        {"unlock, right serial", model::k7100, false, unlock("12345"), ack_frame(" 1", "1")},
        {"unlock, check digits in lower case", model::k7100, false, to_bytes("\x02" "0C 112345" "3b"),
         ack_frame(" 1", "1")},
        {"unlock, wrong serial", model::k7100, false, unlock("12346"), nak_frame('5')},
        {"unlock, wrong check digits", model::k7100, false, to_bytes("\x02" "0C 112345" "3C"), nak_frame('4')},
        {"stop", model::k7100, false, stop_frame(), short_ack()},
        {"stop, wrong check digits", model::k7100, true, to_bytes("\x04" "VRAX" "00"), nak_frame('4')},
        {"unknown command", model::k7100, true, command("~0x"), nak_frame('1')},
        {"unknown reset-style frame", model::k7100, true, with_check_digits(to_bytes("\x13" "0C~012345")),
         nak_frame('1')},
        {"command before the unlock", model::k7100, false, command("@02"), nak_frame('5')},
        {"unknown command before the unlock", model::k7100, false, command("~0x"), nak_frame('5')},
    };
    for (const exchange_case& c : cases) {
        SCOPED_TRACE(c.name);
        proc.state().model = c.model;
        proc.state().unlocked = c.unlocked;
        EXPECT_EQ(printable(exchange(c.frame)), printable(c.answer));
    }
}

TEST_F(ProcessorOnLine, UnlockOpensTheCommands) {
    // The handler supplies only the data 7; the echoed command and the check digits are put round
    // it by the processor.
    proc.commands().add({.group = '@', .read_write = '0', .sub = '2'},
                        [](const command_frame&, processor_state&) { return reply::ack("7"); });
    EXPECT_EQ(exchange(command("@02")), nak_frame('5'));
    EXPECT_EQ(exchange(unlock("99999")), nak_frame('5'));
    EXPECT_FALSE(proc.state().unlocked);
    EXPECT_EQ(exchange(unlock("12345")), ack_frame(" 1", "1"));
    EXPECT_TRUE(proc.state().unlocked);
    EXPECT_EQ(exchange(command("@02")), ack_frame("@02", "7"));
    // Refused frames are logged too: two of these four got NAK 5.
    EXPECT_EQ(proc.frames_received().size(), 4u);
    EXPECT_EQ(proc.frames_received()[2], unlock("12345"));
}

// A new serial number lives in RAM until it is moved to ROM: a restart
// brings back the number in ROM.
TEST_F(ProcessorOnLine, ANewSerialNumberSurvivesARestartOnlyFromRom) {
    const bytes reset = with_check_digits(to_bytes("\x13" "0Ca054321"));
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        proc.state().serial = "12345";
        // This reset() only empties the optional ROM number; it restarts nothing. Each round
        // begins from the same serial number and lock state.
        proc.state().irregular.rom_serial.reset();
        proc.state().unlocked = true;
        EXPECT_EQ(exchange(command("~1154321")), ack_frame("~11", ""));
        // A refused number must leave the one just set in force, which the check for 54321 below
        // confirms.
        EXPECT_EQ(exchange(command("~1109999")), nak_frame('6'));
        if (moved) {
            EXPECT_EQ(exchange(command("~10")), ack_frame("~10", ""));
        }
        EXPECT_EQ(proc.state().serial, "54321");
        exchange(reset);
        EXPECT_EQ(proc.state().serial, moved ? "54321" : "12345");
        // Moves past the restart time so that the next round does not begin inside it.
        win::clock::advance(proc.state().irregular.restart_ms);
    }
}

TEST_F(ProcessorOnLine, CommandTableFindsSubCommandThenGroup) {
    proc.state().unlocked = true;
    auto answering = [](std::string data) {
        // data is captured by value because the handler is called long after answering() has
        // returned.
        return [data](const command_frame& f, processor_state&) { return reply::ack(data + std::string(f.parameters())); };
    };
    proc.commands().add({.group = 'M', .read_write = '1', .sub = 'a'}, answering("sub:"));
    proc.commands().add({.group = 'M', .read_write = '1'}, answering("group:"));
    proc.commands().add({.group = 'M', .read_write = '0'},
                        [](const command_frame&, processor_state&) { return reply::nak('6'); });
    proc.commands().add({.group = 'Q', .read_write = '0'},
                        [](const command_frame&, processor_state&) { return reply::none(); });

    EXPECT_EQ(exchange(command("M1a42")), ack_frame("M1a", "sub:42"));
    // No entry has sub b, so the one without a sub takes the command. Its parameters still begin
    // after the third character, which gives 42 and not b42.
    EXPECT_EQ(exchange(command("M1b42")), ack_frame("M1b", "group:42"));
    EXPECT_EQ(exchange(command("M0a")), nak_frame('6'));
    EXPECT_EQ(exchange(command("Q0")), bytes{});
    EXPECT_EQ(exchange(command("M2a")), nak_frame('1'));
}

// listen is the parity the processor expects, and line sets the parity the PC sends with. Without
// a wrong_parity_nak a mismatch gets no answer at all; with one set, matching parity is still
// answered normally, as the last case shows.
struct parity_case {
    const char* name;
    BYTE listen;
    const char* line;
    std::optional<char> wrong_parity_nak;
    bytes answer;
};

TEST_F(ProcessorOnLine, WrongParity) {
    const parity_case cases[] = {
        {"none at none", win::NOPARITY, "COM1:19200,n,8,1", std::nullopt, model_ack(0x1C)},
        {"even at none: silent", win::NOPARITY, "COM1:19200,e,8,1", std::nullopt, {}},
        {"even at none: NAK A", win::NOPARITY, "COM1:19200,e,8,1", 'A', nak_frame('A')},
        {"none at even: NAK 2", win::EVENPARITY, "COM1:19200,n,8,1", '2', nak_frame('2')},
        {"even at even", win::EVENPARITY, "COM1:19200,e,8,1", '2', model_ack(0x1C)},
    };
    for (const parity_case& c : cases) {
        SCOPED_TRACE(c.name);
        proc.options().listen_parity = c.listen;
        proc.options().wrong_parity_nak = c.wrong_parity_nak;
        set_line(c.line);
        EXPECT_EQ(exchange(start_message()), c.answer);
    }
}

TEST_F(ProcessorOnLine, BreakDropsHalfAFrame) {
    bytes half = unlock("12345");
    // Six of the frame's twelve bytes, so the processor is left waiting for the other six.
    half.resize(6);
    send(half);
    win::set_comm_break(port);
    win::clock::advance(200);
    win::clear_comm_break(port);
    EXPECT_EQ(exchange(start_message()), model_ack(0x1C));
    EXPECT_EQ(proc.counts().breaks, 1u);
    EXPECT_EQ(proc.counts().dropped_partial, 1u);
}

// The fault the break is there for: the unlock frame takes in the start message.
TEST_F(ProcessorOnLine, WithoutBreakHalfAFrameSpoilsTheNext) {
    bytes half = unlock("12345");
    half.resize(6);
    send(half);
    // The six missing bytes are taken from the start message. The unlock frame is then full but
    // its check digits do not match, so NAK 4 comes back in place of the model.
    EXPECT_EQ(exchange(start_message()), nak_frame('4'));
}

TEST_F(ProcessorOnLine, HalfAFrameLeftAloneIsDropped) {
    send(to_bytes("\x02" "0C 1"));
    // The frame announces twelve bytes and only five came; once the timeout has passed, the next
    // byte must start a new frame.
    win::clock::advance(partial_frame_timeout_ms + 100);
    EXPECT_EQ(exchange(start_message()), model_ack(0x1C));
    EXPECT_EQ(proc.counts().dropped_partial, 1u);
}

TEST_F(ProcessorOnLine, NoiseBeforeAFrameIsSkipped) {
    struct noise_case {
        const char* name;
        bytes noise;
    };
    // The sv suffix keeps the zero byte, at which a plain C string would end. A length of 03 is
    // too short because the start byte, the length and the check digits alone take five bytes.
    const noise_case cases[] = {
        {"letters and control bytes", to_bytes("xyz\x00\xFF\r\n"sv)},
        {"STX without a length", to_bytes("\x02" "ZZ")},
        {"STX with a length too short", to_bytes("\x02" "03")},
        {"ESC of no start message", to_bytes("\x1B" "VRAY")},
        {"EOT of no stop frame", to_bytes("\x04" "VX")},
    };
    for (const noise_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter runs on from case to case, so each is judged by the difference. Bytes that
        // first looked like the start of a frame count as noise too.
        std::size_t before = proc.noise_skipped();
        EXPECT_EQ(exchange(c.noise + start_message()), model_ack(0x1C));
        EXPECT_EQ(proc.noise_skipped() - before, c.noise.size());
    }
}

TEST_F(ProcessorOnLine, TwoFramesInOneWriteGetTwoAnswers) {
    // The second frame must wait its turn and not be lost: both answers come back in the order of
    // the frames.
    EXPECT_EQ(exchange(start_message() + stop_frame()), model_ack(0x1C) + short_ack());
}

struct fault_case {
    const char* name;
    fault injected;
    std::vector<std::pair<bytes, bytes>> exchanges;  // frame sent, answer expected
};

TEST_F(ProcessorOnLine, Faults) {
    const bytes ack = model_ack(0x1C);
    const bytes unlocked = ack_frame(" 1", "1");
    // frames is how many frames a fault is spent on; without it the silence goes on. With
    // start_messages_only, other frames pass untouched and are not counted, so the stop frame
    // between the two NAK A answers gets its normal reply. After NAK E the unlock has not been
    // carried out, and the next command therefore meets the lock.
    const fault_case cases[] = {
        {"silence for ever", {.what = fault::kind::silence}, {{start_message(), {}}, {start_message(), {}}}},
        {"silence once", {.what = fault::kind::silence, .frames = 1}, {{start_message(), {}}, {start_message(), ack}}},
        {"NAK 6 twice",
         {.what = fault::kind::nak, .frames = 2, .code = '6'},
         {{start_message(), nak_frame('6')}, {start_message(), nak_frame('6')}, {start_message(), ack}}},
        {"NAK leaves the frame unserved",
         {.what = fault::kind::nak, .frames = 1, .code = 'E'},
         {{unlock("12345"), nak_frame('E')}, {command("@02"), nak_frame('5')}}},
        {"wrong check digits",
         {.what = fault::kind::bad_check, .frames = 1},
         {{start_message(), {0x06, 0x1C, 'D', 'F'}}, {start_message(), ack}}},
        {"noise before the answer",
         {.what = fault::kind::noise, .frames = 1, .noise = to_bytes("\x00\x7F?"sv)},
         {{start_message(), to_bytes("\x00\x7F?"sv) + ack}, {start_message(), ack}}},
        {"link dropped after two frames",
         fault::drop_after(2),
         {{start_message(), ack}, {unlock("12345"), unlocked}, {start_message(), {}}, {stop_frame(), {}}}},
        {"silent to the first start message only",
         {.what = fault::kind::silence, .frames = 1, .start_messages_only = true},
         {{unlock("12345"), unlocked}, {start_message(), {}}, {start_message(), ack}}},
        {"NAK A to the first two start messages",
         {.what = fault::kind::nak, .frames = 2, .start_messages_only = true, .code = 'A'},
         {{start_message(), nak_frame('A')}, {stop_frame(), short_ack()}, {start_message(), nak_frame('A')},
          {start_message(), ack}}},
    };
    for (const fault_case& c : cases) {
        SCOPED_TRACE(c.name);
        proc.clear_faults();
        // Some cases unlock the processor, while the NAK E case relies on finding it locked.
        proc.state().unlocked = false;
        proc.add_fault(c.injected);
        for (const auto& [frame, expected] : c.exchanges) EXPECT_EQ(printable(exchange(frame)), printable(expected));
    }
}

TEST_F(ProcessorOnLine, RandomNoiseFollowsItsSeed) {
    auto noisy_answer = [&](std::uint32_t seed) {
        // The earlier noise fault has no frame limit, so it has to be removed first. Adding the
        // fault anew starts its random sequence from the seed again.
        proc.clear_faults();
        proc.add_fault({.what = fault::kind::noise, .random_count = 6, .seed = seed});
        return exchange(start_message());
    };
    bytes first = noisy_answer(7);
    // Six noise bytes, then the four of the model answer, which must follow them undamaged.
    ASSERT_EQ(first.size(), 6u + 4u);
    EXPECT_EQ(bytes(first.end() - 4, first.end()), model_ack(0x1C));
    EXPECT_EQ(noisy_answer(7), first);
    EXPECT_NE(noisy_answer(8), first);
}

TEST_F(ProcessorOnLine, SplitAnswerComesInTwoParts) {
    // Pacing is off because at 19200 baud the eight bytes would spread over some 4 ms and give
    // more than two arrivals.
    proc.options().paced = false;
    proc.add_fault({.what = fault::kind::split, .split_at = 3, .delay_ms = 300});
    send(unlock("12345"));
    std::vector<arrival> got = arrivals();
    bytes whole = ack_frame(" 1", "1");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].data, bytes(whole.begin(), whole.begin() + 3));
    EXPECT_EQ(got[1].data, bytes(whole.begin() + 3, whole.end()));
    EXPECT_GE(got[1].after_ms - got[0].after_ms, 300u);
}

TEST_F(ProcessorOnLine, SlowAnswerHasGapsBetweenBytes) {
    // Without pacing the gaps come from the fault alone. Three gaps of 150 ms make 450 ms, well
    // within the 1000 ms that arrivals() watches.
    proc.options().paced = false;
    proc.add_fault({.what = fault::kind::slow, .delay_ms = 150});
    send(start_message());
    std::vector<arrival> got = arrivals();
    ASSERT_EQ(got.size(), 4u);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].data, bytes{model_ack(0x1C)[i]});
        if (i > 0) {
            EXPECT_GE(got[i].after_ms - got[i - 1].after_ms, 150u);
        }
    }
}

// 19200 baud, 8N1: ten bits a byte.
TEST_F(ProcessorOnLine, PacedAnswerArrivesNoEarlierThanItsByteTime) {
    proc.state().unlocked = true;
    proc.commands().add({.group = 'L', .read_write = '0'},
                        [](const command_frame&, processor_state&) { return reply::ack(std::string(200, 'x')); });
    send(command("L0"));
    std::size_t received = 0;
    for (const arrival& a : arrivals()) {
        received += a.data.size();
        // The bytes received so far cannot have come sooner than that many byte times: all 207
        // need about 107.8 ms on top of the latency. Only this lower bound is checked, not how
        // late they may be.
        double byte_time_ms = received * 10 * 1000.0 / 19200;
        EXPECT_GE(a.after_ms, proc.options().latency_ms + byte_time_ms) << "byte " << received;
    }
    EXPECT_EQ(received, 1u + 2u + 2u + 200u + 2u);  // the echo is "L0"
}

TEST_F(ProcessorOnLine, UnpacedAnswerComesWhole) {
    proc.options().paced = false;
    send(start_message());
    std::vector<arrival> got = arrivals();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, model_ack(0x1C));
    EXPECT_GE(got[0].after_ms, proc.options().latency_ms);
}

TEST_F(ProcessorOnLine, AnswerOnItsWayIsLostWhenThePortCloses) {
    send(start_message());
    win::close_comm(port);
    // The clock runs on while the port is closed; what falls due in that time must not be waiting
    // when the port is opened again.
    win::clock::advance(100);
    // Kept in the fixture's port, so that the helpers use the new one and TearDown closes it.
    port = win::open_comm("COM1", 1024, 1024);
    set_line("COM1:19200,n,8,1");
    EXPECT_EQ(answer(), bytes{});
    EXPECT_EQ(exchange(start_message()), model_ack(0x1C));
}

}  // namespace
}  // namespace sim
