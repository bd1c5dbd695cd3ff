// Device-control strings and line settings: what BuildCommDCB accepts, what
// SetCommState refuses, and what reaches the line's termios.
#include <termios.h>

#include "test/platform/comm/comm_fixture.h"

namespace {

using namespace win;
using comm_test::comm_fixture;
using comm_test::pty;

// Follows line settings along their whole path: text becomes a DCB, the DCB is applied to a port,
// and the port writes it to the line's termios. The plain tests call build_comm_dcb and
// line_settings with no port open. The comm_settings tests open COM1 on a pseudo-terminal in
// SetUp, then read each outcome from two sides, through get_comm_state and through tcgetattr on
// the slave. A DCB names its port by Id, so a block reaches the opened port only when its Id is 0,
// as text starting with COM1 gives.
TEST(build_comm_dcb, AcceptsTheWin16Form) {
    const struct {
        const char* def;
        BYTE id;
        DWORD baud;
        BYTE parity, bits, stop;
        BYTE xon_flow, hw_flow;
    } cases[] = {
        {"COM1:19200,NONE,8,1", 0, 19200, NOPARITY, 8, ONESTOPBIT, 0, 0},
        {"COM3:9600,EVEN,7,1", 2, 9600, EVENPARITY, 7, ONESTOPBIT, 0, 0},
        {"com2:38400,o,8,2", 1, 38400, ODDPARITY, 8, TWOSTOPBITS, 0, 0},
        {"COM4:1200,n,8,1.5", 3, 1200, NOPARITY, 8, ONE5STOPBITS, 0, 0},
        {"COM1: 2400, Mark, 5, 1", 0, 2400, MARKPARITY, 5, ONESTOPBIT, 0, 0},
        {"COM9:115200,s,6,2", 8, 115200, SPACEPARITY, 6, TWOSTOPBITS, 0, 0},
        {"COM1:9600,n,8,1,x", 0, 9600, NOPARITY, 8, ONESTOPBIT, 1, 0},
        {"COM1:9600,n,8,1,P", 0, 9600, NOPARITY, 8, ONESTOPBIT, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.def);
        DCB dcb;
        dcb.fOutX = dcb.fOutxCtsFlow = 1;  // cleared unless the text asks for them
        ASSERT_EQ(build_comm_dcb(c.def, &dcb), 0);
        // Ids count from zero, so COM3 gives 2 and COM9 gives 8.
        EXPECT_EQ(dcb.Id, c.id);
        EXPECT_EQ(dcb.BaudRate, c.baud);
        EXPECT_EQ(dcb.Parity, c.parity);
        EXPECT_EQ(dcb.ByteSize, c.bits);
        EXPECT_EQ(dcb.StopBits, c.stop);
        // One trailing letter switches both directions: x turns on fOutX and fInX together, and P
        // turns on the CTS and RTS flags together.
        EXPECT_EQ(dcb.fOutX, c.xon_flow);
        EXPECT_EQ(dcb.fInX, c.xon_flow);
        EXPECT_EQ(dcb.fOutxCtsFlow, c.hw_flow);
        EXPECT_EQ(dcb.fRtsflow, c.hw_flow);
    }
}

TEST(line_settings, TimeOfCharactersExactlyAndInWholeMillisecondsRoundedUp) {
    const struct {
        comm::line_settings line;
        std::size_t chars;
        long long ns;
        DWORD ms;
    } cases[] = {
        {{19200, 8, NOPARITY, ONESTOPBIT}, 8, 4166666, 5},      // 10 bits a character
        {{19200, 7, EVENPARITY, TWOSTOPBITS}, 1, 572916, 1},    // 11 bits
        {{1200, 5, NOPARITY, ONE5STOPBITS}, 2, 12500000, 13},   // 7.5 bits
        {{9600, 8, NOPARITY, ONESTOPBIT}, 960, 1000000000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.baud);
        // The two results round differently. Eight characters of 10 bits at 19200 take 80/19200 s:
        // the nanoseconds are cut to 4166666, while the milliseconds go up from 4.17 to 5. The
        // 960-character row is exactly one second, so it must stay at 1000 and not become 1001.
        EXPECT_EQ(c.line.time_for(c.chars).count(), c.ns);
        EXPECT_EQ(c.line.ms_for(c.chars), c.ms);
    }
}

TEST(build_comm_dcb, RefusesBadTextAndLeavesTheBlockAlone) {
    // Beside missing and surplus fields, some rows come close to a good value: "nothing" starts
    // with n but is no parity, "1.0" equals 1 but is not an accepted spelling, and 19k starts with
    // digits.
    const char* bad[] = {"",
                         "COM1",
                         "COM1:",
                         "COM1:19200",
                         "COM1:19200,n,8",
                         "COM1:19200,n,8,1,x,y",
                         "COM0:19200,n,8,1",
                         "LPT1:9600,n,8,1",
                         "COM1:14400,n,8,1",
                         "COM1:19k,n,8,1",
                         "COM1:-9600,n,8,1",
                         "COM1:19200,q,8,1",
                         "COM1:19200,nothing,8,1",
                         "COM1:19200,n,4,1",
                         "COM1:19200,n,9,1",
                         "COM1:19200,n,8,3",
                         "COM1:19200,n,8,1.0",
                         "COM1:19200,n,8,1,z",
                         "COM1:19200,,8,1"};
    for (const char* def : bad) {
        SCOPED_TRACE(def);
        DCB dcb;
        // 4800 is a marker that appears in none of the strings. "COM1:19200,n,8,1,z" is good up to
        // its last field, so the block may be written only after the whole text has been accepted.
        dcb.BaudRate = 4800;
        EXPECT_EQ(build_comm_dcb(def, &dcb), -1);
        EXPECT_EQ(dcb.BaudRate, 4800u);
        EXPECT_EQ(dcb.Id, 0);
    }
    EXPECT_EQ(build_comm_dcb("COM1:9600,n,8,1", nullptr), -1);
}

class comm_settings : public comm_fixture {
protected:
    // The pseudo-terminal is mapped to port 1 before COM1 is opened, so that the open lands on
    // this line. If the open fails, the ASSERT keeps googletest from running the test body.
    void SetUp() override {
        comm_fixture::SetUp();
        map_env(1, line.path);
        id = open_comm("COM1", 256, 256);
        ASSERT_EQ(id, 0);
    }
    // Terminal settings belong to the device and not to a descriptor, so the slave descriptor held
    // here shows what the port set through its own. A failed tcgetattr is reported and the caller
    // gets a zeroed termios; an ASSERT cannot be used in a function that returns a value.
    termios line_termios() const {
        termios t{};
        EXPECT_EQ(tcgetattr(line.slave, &t), 0);
        return t;
    }

    pty line;
    int id = -1;
};

TEST_F(comm_settings, OpenSetsTheLineRawAndNonBlockingAt9600N81) {
    DCB dcb;
    ASSERT_EQ(get_comm_state(id, &dcb), 0);
    EXPECT_EQ(dcb.Id, 0);
    EXPECT_EQ(dcb.BaudRate, 9600u);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT);

    termios t = line_termios();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(cfgetispeed(&t), B9600);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // Any of these would alter binary data on its way in: ICRNL turns CR into LF, IXON swallows
    // the XON and XOFF bytes, and ISTRIP cuts off the eighth bit.
    EXPECT_EQ(t.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    // With VMIN and VTIME both 0, a read returns at once with whatever has arrived, even if that
    // is nothing.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

// A pseudo-terminal keeps the rate and the stop bits but always reports 8
// data bits and no parity, so those two are checked through GetCommState.
TEST_F(comm_settings, SettingsReachTheLine) {
    // The rows run on one open port, each over the state left by the row before. The last row
    // therefore also proves that CSTOPB is cleared again after two rows that set it.
    const struct {
        const char* def;
        speed_t speed;
        bool two_stop_bits;
    } cases[] = {
        {"COM1:19200,NONE,8,1", B19200, false},
        {"COM1:9600,EVEN,7,1", B9600, false},
        {"COM1:38400,ODD,8,2", B38400, true},
        {"COM1:1200,n,8,1.5", B1200, true},  // 1.5 stop bits run as two
        {"COM1:115200,m,8,1", B115200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.def);
        DCB dcb;
        ASSERT_EQ(build_comm_dcb(c.def, &dcb), 0);
        ASSERT_EQ(set_comm_state(&dcb), 0);
        termios t = line_termios();
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop_bits);
        DCB back;
        ASSERT_EQ(get_comm_state(id, &back), 0);
        EXPECT_EQ(back.BaudRate, dcb.BaudRate);
        EXPECT_EQ(back.Parity, dcb.Parity);
        EXPECT_EQ(back.ByteSize, dcb.ByteSize);
        EXPECT_EQ(back.StopBits, dcb.StopBits);  // 1.5 is kept as the program set it
    }
}

TEST_F(comm_settings, SetCommStateRefusesBadBlocksAndKeepsTheOldOne) {
    // The baseline is 19200 and not the 9600 set at open, so falling back to the defaults after a
    // refusal would show as a failure.
    DCB good;
    ASSERT_EQ(build_comm_dcb("COM1:19200,n,8,1", &good), 0);
    ASSERT_EQ(set_comm_state(&good), 0);
    const struct {
        const char* what;
        void (*change)(DCB&);
        int result;
    } cases[] = {
        {"4 data bits", [](DCB& d) { d.ByteSize = 4; }, IE_BYTESIZE},
        {"9 data bits", [](DCB& d) { d.ByteSize = 9; }, IE_BYTESIZE},
        {"14400 baud", [](DCB& d) { d.BaudRate = 14400; }, IE_BAUDRATE},
        {"0 baud", [](DCB& d) { d.BaudRate = 0; }, IE_BAUDRATE},
        {"parity 5", [](DCB& d) { d.Parity = 5; }, IE_DEFAULT},
        {"stop bits 3", [](DCB& d) { d.StopBits = 3; }, IE_DEFAULT},
        {"port not open", [](DCB& d) { d.Id = 4; }, IE_NOPEN},
        {"no such port", [](DCB& d) { d.Id = 200; }, IE_BADID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DCB dcb = good;
        c.change(dcb);
        EXPECT_EQ(set_comm_state(&dcb), c.result);
        DCB back;
        // The state is read by the fixture's id and not by dcb.Id, so the rows naming another port
        // also prove that COM1 was left alone, both in the stored block and on the line.
        ASSERT_EQ(get_comm_state(id, &back), 0);
        EXPECT_EQ(back.BaudRate, 19200u);
        EXPECT_EQ(back.ByteSize, 8);
        termios t = line_termios();
        EXPECT_EQ(cfgetospeed(&t), B19200);
    }
    EXPECT_EQ(set_comm_state(nullptr), IE_DEFAULT);
}

}  // namespace
