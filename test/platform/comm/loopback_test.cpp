// The in-process loopback line under the virtual clock: the peer sees the
// program's bytes, break, settings and modem lines; its answers arrive at
// once or at their tick, paced at the line's rate if it likes.
#include <string>
#include <vector>

#include "test/platform/comm/comm_fixture.h"

namespace {

using namespace win;
using comm::line_settings;
using comm_test::comm_fixture;

// Drives the comm calls against in-process peers attached to a port, under a virtual clock that
// starts at tick 1000, so arrival times can be checked to the millisecond. A peer is attached by
// name and learns of opens, settings, break, control lines and bytes through its callbacks; what
// it sends lands in the port's receive queue, at once or when the clock reaches its tick. The
// recording peer turns those callbacks into text, with settings rendered as baud, parity, byte
// size and stop bits. Parity and stop bits index small tables directly, so they must lie in 0 to 4
// and 0 to 2.
std::string describe(const line_settings& s) {
    static const char parity[] = "NOEMS";
    static const char* stop[] = {"1", "1.5", "2"};
    return std::to_string(s.baud) + "," + parity[s.parity] + "," + std::to_string(s.byte_size) + "," + stop[s.stop_bits];
}

// Writes down everything the line tells it, with the tick it happened at.
struct recording_peer : comm::loopback_peer {
    // Bytes are kept apart from the log, so tests can compare the data without caring how it was
    // split into calls.
    std::string bytes;
    std::vector<std::string> log;

    void on_bytes(std::span<const BYTE> b) override { bytes.append(b.begin(), b.end()); }
    void on_open(const line_settings& s) override { note("open " + describe(s)); }
    void on_settings(const line_settings& s) override { note("settings " + describe(s)); }
    void on_break(bool on) override { note(on ? "break on" : "break off"); }
    void on_control_lines(bool dtr, bool rts) override {
        note(std::string("dtr ") + (dtr ? "on" : "off") + " rts " + (rts ? "on" : "off"));
    }
    void on_close() override { note("close"); }
    // The tick in front lets one comparison check both order and time, as in "1200 break off".
    void note(const std::string& what) { log.push_back(std::to_string(clock::now()) + " " + what); }
};

// Answers each byte it gets with "OK", delay ms later, through its own step.
struct slow_echo_peer : comm::loopback_peer {
    DWORD delay = 30;
    // Empty while no answer is pending.
    std::optional<DWORD> due;

    // The deadline is overwritten, so bytes arriving while an answer is pending postpone it
    // instead of adding a second one.
    void on_bytes(std::span<const BYTE>) override { due = clock::now() + delay; }
    std::optional<DWORD> next_due() override { return due; }
    void step(DWORD) override {
        // Cleared first, or next_due would go on reporting a tick that has already been served.
        due.reset();
        send("OK");
    }
};

class comm_loopback : public comm_fixture {
protected:
    void SetUp() override {
        comm_fixture::SetUp();
        // Comes after the base setup; the fixed start is what lets tests expect literal ticks such
        // as 1050.
        clock::use_virtual(true, 1000);
    }
    void TearDown() override {
        // The peers are locals of the test body and already gone here; detaching both names keeps
        // an attachment from leaking into the next test.
        comm::detach_loopback("COM1");
        comm::detach_loopback("COM2");
        comm_fixture::TearDown();
    }
    int open_on(comm::loopback_peer& peer, const char* port = "COM1") {
        EXPECT_TRUE(comm::attach_loopback(port, &peer));
        return open_comm(port, 256, 256);
    }
    static UINT queued(int id) {
        COMSTAT st;
        // Reading the count also fetches and clears pending errors, so a test that checks for an
        // overflow calls get_comm_error itself.
        get_comm_error(id, &st);
        return st.cbInQue;
    }
    static std::string read_all(int id) {
        char buf[512];
        int n = read_comm(id, buf, sizeof buf);
        // A failed read gives a negative count, which becomes an empty string here and looks the
        // same as an empty queue.
        return std::string(buf, static_cast<std::size_t>(std::max(n, 0)));
    }
};

TEST_F(comm_loopback, PeerSeesOpenSettingsBreakBytesAndClose) {
    recording_peer peer;
    int id = open_on(peer);
    ASSERT_EQ(id, 0);
    EXPECT_TRUE(peer.port_open());

    DCB dcb;
    ASSERT_EQ(build_comm_dcb("COM1:19200,EVEN,8,1", &dcb), 0);
    // No port id is passed: the DCB carries it, taken from the "COM1:" in the string above.
    ASSERT_EQ(set_comm_state(&dcb), 0);
    EXPECT_EQ(describe(peer.settings()), "19200,E,8,1");

    ASSERT_EQ(set_comm_break(id), 0);
    EXPECT_TRUE(peer.break_on());
    clock::advance(200);
    ASSERT_EQ(clear_comm_break(id), 0);
    // The literal is split because \x would otherwise swallow the digits 0 and 7 as part of the
    // hex escape.
    EXPECT_EQ(write_comm(id, "\x02" "07!0", 5), 5);
    EXPECT_EQ(transmit_comm_char(id, 'Z'), 0);
    ASSERT_EQ(escape_comm_function(id, CLRRTS), 0);
    ASSERT_EQ(close_comm(id), 0);

    EXPECT_EQ(peer.bytes, "\x02" "07!0Z");
    // Break ends at 1000 + 200 = 1200. Closing drops DTR before the close itself is reported; RTS
    // was already off.
    EXPECT_EQ(peer.log, (std::vector<std::string>{"1000 open 9600,N,8,1", "1000 dtr on rts on",
                                                  "1000 settings 19200,E,8,1", "1000 break on", "1200 break off",
                                                  "1200 dtr on rts off", "1200 dtr off rts off", "1200 close"}));
    EXPECT_FALSE(peer.port_open());
}

TEST_F(comm_loopback, SevenBitLineCarriesOnlyTheLowBitsBothWays) {
    recording_peer peer;
    int id = open_on(peer);
    DCB dcb;
    ASSERT_EQ(build_comm_dcb("COM1:9600,EVEN,7,1", &dcb), 0);
    ASSERT_EQ(set_comm_state(&dcb), 0);
    // 0xC1 without its top bit is 0x41, 'A'; 'T' is below 0x80 and passes unchanged.
    ASSERT_EQ(write_comm(id, "\xC1T", 2), 2);
    EXPECT_EQ(peer.bytes, "AT");
    // The same mask on the way in: 0xCF becomes 0x4F, 'O'.
    peer.send("\xCFK");
    EXPECT_EQ(read_all(id), "OK");
}

TEST_F(comm_loopback, AnswerSentAtOnceIsQueuedAtOnce) {
    recording_peer peer;
    int id = open_on(peer);
    peer.send("\x06\x04" "F6");
    EXPECT_EQ(queued(id), 4u);
    EXPECT_EQ(read_all(id), "\x06\x04" "F6");
    EXPECT_EQ(clock::now(), 1000u);  // nothing waited
}

TEST_F(comm_loopback, TimedAnswerArrivesOnlyFromItsTickAndKeepsItsPlace) {
    recording_peer peer;
    int id = open_on(peer);
    peer.send("first", 1050u);
    peer.send("second");  // behind the first on the wire
    EXPECT_EQ(queued(id), 0u);
    // Tick 1049, one short of the first answer's 1050; the untimed second one has to wait behind
    // it.
    clock::advance(49);
    EXPECT_EQ(queued(id), 0u);
    clock::advance(1);
    EXPECT_EQ(read_all(id), "firstsecond");
}

TEST_F(comm_loopback, PacedAnswerTakesTheLineTime) {
    recording_peer peer;
    int id = open_on(peer);
    DCB dcb;
    ASSERT_EQ(build_comm_dcb("COM1:19200,n,8,1", &dcb), 0);
    ASSERT_EQ(set_comm_state(&dcb), 0);
    // 1920 characters of 10 bits are 19200 bits, one second at 19200 baud.
    EXPECT_EQ(peer.settings().ms_for(1920), 1000u);  // 10 bits a character

    peer.send_paced(std::string(192, 'a'));  // 100 ms at 1920 bytes/s
    peer.send_paced(std::string(192, 'b'));  // starts when the first is through
    EXPECT_EQ(queued(id), 0u);
    clock::advance(50);
    // Halfway through the first block about 96 bytes are due; the bounds are loose so that
    // rounding does not matter.
    UINT half = queued(id);
    EXPECT_GT(half, 0u);
    EXPECT_LT(half, 192u);
    clock::advance(50);
    // Tick 1100: the first block is complete and no byte of the second has arrived, since it runs
    // from 1100 to 1200.
    EXPECT_EQ(read_all(id), std::string(192, 'a'));
    clock::advance(100);
    EXPECT_EQ(read_all(id), std::string(192, 'b'));
}

// A program waits either in a busy loop on the tick count (each comm call
// steps the line) or in the message loop (the clock steps it).
TEST_F(comm_loopback, PeerSteppedByTheClockAnswersWhileTheProgramWaits) {
    for (bool busy_loop : {true, false}) {
        SCOPED_TRACE(busy_loop ? "busy loop" : "clock wait");
        slow_echo_peer peer;
        int id = open_on(peer);
        ASSERT_EQ(write_comm(id, "?", 1), 1);
        DWORD start = clock::now();
        if (busy_loop) {
            // Ends only if polling itself moves the virtual clock on; the 1000 ms limit stops a
            // loop whose answer does not come.
            while (queued(id) < 2 && get_tick_count() - start < 1000) {
            }
        } else {
            clock::idle_wait(1000);
        }
        EXPECT_EQ(queued(id), 2u);
        // The write at tick 1000 made the answer due at 1030, and both ways of waiting must stop
        // exactly there, not at their 1000 ms limit.
        EXPECT_EQ(clock::now() - start, 30u);
        EXPECT_EQ(read_all(id), "OK");
        close_comm(id);
        // The peer dies with this pass, and the next pass attaches a new one under the same name.
        comm::detach_loopback("COM1");
    }
}

TEST_F(comm_loopback, TimedAnswerArrivesInRealTimeToo) {
    clock::use_virtual(false);
    recording_peer peer;
    int id = open_on(peer);
    peer.send("late", clock::now() + 3);
    // Bounded by polls, so a lost answer ends in a failed comparison instead of a hang.
    for (int polls = 0; polls < 2000 && queued(id) < 4; ++polls) {
    }
    EXPECT_EQ(read_all(id), "late");
}

TEST_F(comm_loopback, ReceiveFlushDropsWhatArrivedNotWhatIsStillOnTheWay) {
    recording_peer peer;
    int id = open_on(peer);
    peer.send("old");
    // Due at 1010, so it is still on the wire when the flush empties the queue.
    peer.send("new", clock::now() + 10);
    ASSERT_EQ(flush_comm(id, 1), 0);
    EXPECT_EQ(queued(id), 0u);
    clock::advance(10);
    EXPECT_EQ(read_all(id), "new");
}

TEST_F(comm_loopback, NothingReachesAClosedPort) {
    recording_peer peer;
    ASSERT_TRUE(comm::attach_loopback("COM1", &peer));
    peer.send("early");
    int id = open_comm("COM1", 256, 256);
    ASSERT_EQ(id, 0);
    // Due at 1005 but the port closes first; reopening must not bring it back when the clock
    // reaches 1010.
    peer.send("late", clock::now() + 5);
    close_comm(id);
    id = open_comm("COM1", 256, 256);
    clock::advance(10);
    EXPECT_EQ(queued(id), 0u);
}

TEST_F(comm_loopback, FullReceiveQueueDropsTheRest) {
    recording_peer peer;
    ASSERT_TRUE(comm::attach_loopback("COM1", &peer));
    int id = open_comm("COM1", 4, 256);
    peer.send("0123456789");
    COMSTAT st;
    // Four of the ten bytes fit; the six later ones are dropped and the overflow is reported.
    EXPECT_EQ(get_comm_error(id, &st), CE_RXOVER);
    EXPECT_EQ(st.cbInQue, 4u);
    EXPECT_EQ(read_all(id), "0123");
}

TEST_F(comm_loopback, AttachedPeerOutranksThePortMap) {
    // If the map were consulted, the missing device would make the open fail.
    map_env(1, prefix_ + "/no_such_device");
    recording_peer peer;
    EXPECT_EQ(open_on(peer), 0);
}

TEST_F(comm_loopback, LoopbackMappingWithoutPeerIsALineToNowhere) {
    map_env(2, "LoopBack");
    int id = open_comm("COM2", 256, 256);
    ASSERT_EQ(id, 1);
    EXPECT_EQ(write_comm(id, "hello", 5), 5);
    // The break is left on deliberately: a peer attached later must be told of it.
    EXPECT_EQ(set_comm_break(id), 0);
    EXPECT_EQ(read_all(id), "");

    recording_peer peer;  // attaching to the open line connects at once
    ASSERT_TRUE(comm::attach_loopback("com2:", &peer));
    // Open, control lines and break, replayed from the port's current state. The earlier "hello"
    // is not replayed, as the bytes check below shows.
    ASSERT_EQ(peer.log.size(), 3u);
    EXPECT_EQ(peer.log[0], "1000 open 9600,N,8,1");
    EXPECT_EQ(peer.log[2], "1000 break on");
    ASSERT_EQ(write_comm(id, "hi", 2), 2);
    EXPECT_EQ(peer.bytes, "hi");
}

TEST_F(comm_loopback, DetachedOrDestroyedPeerLeavesTheLineSilent) {
    recording_peer kept;
    int id = open_on(kept);
    comm::detach_loopback("COM1");
    EXPECT_EQ(kept.log.back(), "1000 close");
    EXPECT_EQ(write_comm(id, "x", 1), 1);
    EXPECT_EQ(kept.bytes, "");
    kept.send("lost");
    EXPECT_EQ(queued(id), 0u);
    close_comm(id);

    {
        // Destroyed at the closing brace while still attached, so the line has to let go of it by
        // itself; later writes are still accepted.
        recording_peer gone;
        id = open_on(gone);
    }
    EXPECT_EQ(write_comm(id, "x", 1), 1);
    clock::advance(5);
    EXPECT_EQ(queued(id), 0u);
}

TEST_F(comm_loopback, AttachRefusesBadNamesNoPeerAndAPeerInUse) {
    recording_peer peer;
    EXPECT_FALSE(comm::attach_loopback("COM0", &peer));
    EXPECT_FALSE(comm::attach_loopback("COM1", nullptr));
    EXPECT_TRUE(comm::attach_loopback("COM1", &peer));
    // Repeating the same pairing is accepted, but a peer already on one port cannot take a second.
    EXPECT_TRUE(comm::attach_loopback("COM1", &peer));
    EXPECT_FALSE(comm::attach_loopback("COM2", &peer));
}

TEST_F(comm_loopback, LineWithoutModemSignalsNeverHolds) {
    recording_peer peer;
    int id = open_on(peer);
    DCB dcb;
    ASSERT_EQ(get_comm_state(id, &dcb), 0);
    // Both flow controls are switched on, yet the byte must go straight out, leaving no hold flag
    // and nothing in the transmit queue.
    dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = 1;
    dcb.RlsTimeout = 1000;
    ASSERT_EQ(set_comm_state(&dcb), 0);
    ASSERT_EQ(write_comm(id, "x", 1), 1);
    COMSTAT st{0xFF, 0, 0};
    EXPECT_EQ(get_comm_error(id, &st), 0);
    EXPECT_EQ(st.status, 0);
    EXPECT_EQ(st.cbOutQue, 0u);
}

}  // namespace

// A peer that holds the line (its flow control): what the program writes
// waits in its transmit queue until the hold ends; a transmit flush or a
// close drops it.
TEST_F(comm_loopback, HeldLineKeepsWritesInTheTransmitQueue) {
    recording_peer peer;
    int id = open_on(peer);
    peer.hold_output(true);
    // A held line still accepts the write in full; the four bytes show up in cbOutQue instead of
    // at the peer.
    ASSERT_EQ(write_comm(id, "ATZ\r", 4), 4);
    COMSTAT st;
    get_comm_error(id, &st);
    EXPECT_EQ(st.cbOutQue, 4u);
    EXPECT_EQ(peer.bytes, "");
    peer.hold_output(false);
    // Releasing the hold delivers the queued bytes before hold_output returns, with no clock step
    // or comm call between.
    EXPECT_EQ(peer.bytes, "ATZ\r");
    get_comm_error(id, &st);
    EXPECT_EQ(st.cbOutQue, 0u);

    peer.hold_output(true);
    ASSERT_EQ(write_comm(id, "ATE\r", 4), 4);
    // Queue 0 is the transmit side, so this discards "ATE\r"; the "AT\r" written next is discarded
    // by the close.
    ASSERT_EQ(flush_comm(id, 0), 0);
    ASSERT_EQ(write_comm(id, "AT\r", 3), 3);
    ASSERT_EQ(close_comm(id), 0);
    peer.hold_output(false);
    EXPECT_EQ(peer.bytes, "ATZ\r");
}
