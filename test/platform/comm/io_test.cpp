// Bytes both ways on a pseudo-terminal: non-blocking reads, queue counts,
// flushes, the transmit queue's limit, break, modem lines, hold flags, a
// full receive queue, a far end that goes away, and how polling loops wait.
#include "test/platform/comm/comm_fixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace win;
using comm_test::comm_fixture;
using comm_test::pty;

class comm_io : public comm_fixture {
protected:
    void open_port(int rx = 256, int tx = 256) {
        map_env(1, line.path);
        id = open_comm("COM1", rx, tx);
        ASSERT_EQ(id, 0);
    }
    std::string read_all(int max = 256) const {
        std::string buf(static_cast<std::size_t>(max), '\0');
        int n = read_comm(id, buf.data(), max);
        EXPECT_GE(n, 0);
        buf.resize(static_cast<std::size_t>(std::max(n, 0)));
        return buf;
    }

    pty line;
    int id = -1;
};

TEST_F(comm_io, NothingQueuedReadsNothingAtOnce) {
    open_port();
    char buf[16];
    EXPECT_EQ(read_comm(id, buf, sizeof buf), 0);
    COMSTAT st{0xFF, 9, 9};
    EXPECT_EQ(get_comm_error(id, &st), 0);
    EXPECT_EQ(st.status, 0);
    EXPECT_EQ(st.cbInQue, 0u);
    EXPECT_EQ(st.cbOutQue, 0u);
}

TEST_F(comm_io, FarEndBytesAreQueuedAndReadUpToTheCount) {
    open_port();
    line.send("\x06\x1c" "AB hello");
    COMSTAT st = wait_for_queue(id, 10);
    EXPECT_EQ(st.cbInQue, 10u);
    char buf[4];
    ASSERT_EQ(read_comm(id, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "\x06\x1c" "AB");
    get_comm_error(id, &st);
    EXPECT_EQ(st.cbInQue, 6u);
    EXPECT_EQ(read_all(), " hello");
    EXPECT_EQ(read_all(), "");
}

TEST_F(comm_io, FlushEmptiesTheReceiveQueueOnly) {
    open_port();
    line.send("stale answer");
    wait_for_queue(id, 12);
    EXPECT_EQ(flush_comm(id, 0), 0);
    COMSTAT st;
    get_comm_error(id, &st);
    EXPECT_EQ(st.cbInQue, 12u);
    EXPECT_EQ(flush_comm(id, 1), 0);
    get_comm_error(id, &st);
    EXPECT_EQ(st.cbInQue, 0u);
    EXPECT_EQ(read_all(), "");
    EXPECT_EQ(flush_comm(id, 2), -1);
    EXPECT_EQ(flush_comm(id, -1), -1);

    line.send("next");  // the line still works after a flush
    EXPECT_EQ(wait_for_queue(id, 4).cbInQue, 4u);
    EXPECT_EQ(read_all(), "next");
}

TEST_F(comm_io, WritesReachTheFarEnd) {
    open_port();
    EXPECT_EQ(write_comm(id, "ATZ\r", 4), 4);
    EXPECT_EQ(transmit_comm_char(id, '\x02'), 0);
    EXPECT_EQ(write_comm(id, "", 0), 0);
    EXPECT_EQ(line.receive(5), "ATZ\r\x02");
    COMSTAT st;
    EXPECT_EQ(get_comm_error(id, &st), 0);
    EXPECT_EQ(st.status, 0);  // a write loop waiting for a zero status byte ends at once
}

TEST_F(comm_io, WriteTakesAtMostTheTransmitQueueSize) {
    open_port(256, 8);
    EXPECT_EQ(write_comm(id, "0123456789ABCDEF", 16), 8);
    EXPECT_EQ(line.receive(8), "01234567");
    EXPECT_EQ(line.receive(1, 50), "");
}

TEST_F(comm_io, BreakIsAcceptedAndTheLineCarriesOnAfterIt) {
    open_port();
    EXPECT_EQ(set_comm_break(id), 0);
    EXPECT_EQ(clear_comm_break(id), 0);
    EXPECT_EQ(write_comm(id, "\x04VRAX", 5), 5);
    EXPECT_EQ(line.receive(5), "\x04VRAX");  // a pseudo-terminal passes no break itself
}

TEST_F(comm_io, EscapeFunctions) {
    open_port();
    // A pseudo-terminal has no modem lines; setting them is no failure.
    for (int f : {SETDTR, CLRDTR, SETRTS, CLRRTS, RESETDEV}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(escape_comm_function(id, f), 0);
    }
    EXPECT_EQ(escape_comm_function(id, GETMAXCOM), 8);
    EXPECT_EQ(escape_comm_function(id, 0), -1);
    EXPECT_EQ(escape_comm_function(id, 99), -1);
}

// Writes never block: while the line is held, nothing is taken.
TEST_F(comm_io, HeldOutputTakesNothingUntilReleased) {
    open_port();
    EXPECT_EQ(escape_comm_function(id, SETXOFF), 0);
    EXPECT_EQ(write_comm(id, "held", 4), 0);
    EXPECT_EQ(transmit_comm_char(id, 'x'), -1);
    EXPECT_EQ(get_comm_error(id, nullptr), CE_TXFULL);
    EXPECT_EQ(get_comm_error(id, nullptr), 0);
    EXPECT_EQ(escape_comm_function(id, SETXON), 0);
    EXPECT_EQ(write_comm(id, "free", 4), 4);
    EXPECT_EQ(line.receive(4), "free");
}

TEST_F(comm_io, FlowControlOnALineWithoutModemSignalsNeverHolds) {
    open_port();
    DCB dcb;
    ASSERT_EQ(get_comm_state(id, &dcb), 0);
    dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = 1;
    dcb.RlsTimeout = 1000;
    ASSERT_EQ(set_comm_state(&dcb), 0);
    ASSERT_EQ(write_comm(id, "x", 1), 1);
    COMSTAT st{0xFF, 0, 0};
    get_comm_error(id, &st);
    EXPECT_EQ(st.status, 0);
}

TEST_F(comm_io, FullReceiveQueueDropsTheRestAndSaysSoOnce) {
    open_port(16, 256);
    line.send(std::string(40, 'z'));
    COMSTAT st;
    int errors = 0;
    for (int tries = 0; tries < 5000 && !(errors & CE_RXOVER); ++tries) errors |= get_comm_error(id, &st);
    EXPECT_EQ(errors, CE_RXOVER);
    EXPECT_EQ(st.cbInQue, 16u);
    EXPECT_EQ(get_comm_error(id, &st), 0);
    EXPECT_EQ(read_all(), std::string(16, 'z'));
}

TEST_F(comm_io, ReceivedBytesRaiseTheCharacterEventUntilCleared) {
    open_port();
    EXPECT_EQ(get_comm_event_mask(id, 0xFFFF), 0u);
    line.send("ab");
    wait_for_queue(id, 2);
    EXPECT_EQ(get_comm_event_mask(id, 0), EV_RXCHAR);
    EXPECT_EQ(get_comm_event_mask(id, 0xFFFF), EV_RXCHAR);
    EXPECT_EQ(get_comm_event_mask(id, 0xFFFF), 0u);
}

TEST_F(comm_io, FarEndGoneFailsWritesAndLeavesReadsEmpty) {
    open_port();
    line.send("last");
    wait_for_queue(id, 4);
    line.close_master();
    EXPECT_LT(write_comm(id, "hello", 5), 0);
    EXPECT_EQ(read_all(), "last");  // what had arrived is still there
    EXPECT_EQ(read_all(), "");
    COMSTAT st;
    get_comm_error(id, &st);
    EXPECT_EQ(st.cbInQue, 0u);
    EXPECT_EQ(close_comm(id), 0);
}

// A loop that polls an empty port sleeps until the byte comes, then reads it:
// a few passes, where one that did not wait would make thousands.
TEST_F(comm_io, APollingLoopSleepsUntilTheByteArrives) {
    open_port();
    std::thread far_end([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        line.send("z");
    });
    int passes = 0;
    std::string got;
    while (got.empty() && passes < 100000) {
        got = read_all();
        ++passes;
    }
    far_end.join();
    EXPECT_EQ(got, "z");
    EXPECT_LT(passes, 100);
}

// Nothing on the line that a loop of rests leaves alone keeps it awake: bytes
// nobody reads are taken into the queue, and a line that has hung up is
// watched no more.
TEST_F(comm_io, ALoopOfRestsIsNotKeptAwakeByTheLine) {
    struct situation {
        const char* name;
        std::function<void(pty&)> make;
        UINT queued_after;
    };
    const situation cases[] = {
        {"bytes nobody reads", [](pty& p) { p.send("unread"); }, 6},
        {"the far end gone", [](pty& p) { p.close_master(); }, 0},
    };
    for (const situation& c : cases) {
        SCOPED_TRACE(c.name);
        pty far;
        map_env(2, far.path);
        int port = open_comm("COM2", 256, 256);
        ASSERT_EQ(port, 1);
        c.make(far);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the pty hands the bytes over
        DWORD start = get_tick_count();
        int passes = 0;
        for (DWORD now = start; now - start < 200; now = get_tick_count(), ++passes) idle_rest(200 - (now - start));
        EXPECT_LT(passes, 100);
        COMSTAT st;
        get_comm_error(port, &st);
        EXPECT_EQ(st.cbInQue, c.queued_after);
        close_comm(port);
    }
}

}  // namespace
