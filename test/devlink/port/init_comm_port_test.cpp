// INITCOMMPORT: the line a record asks for, and each way an open fails.
#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;
using link_test::scripted_peer;

// Opens ports through INITCOMMPORT from hand-written records and checks the returned id, whether
// the far end saw the port open, and which message box explained a refusal. The boxes shown are
// read back from the journal, so loops that expect exactly one box clear it before each case. The
// fixture closes only the id kept in its port member and detaches only COM1; a test that opens
// with a record of its own closes that id itself.
class init_comm_port : public link_fixture {
protected:
    scripted_peer peer;
};

struct line_case {
    port_settings_record record;
    win::comm::line_settings line;
};

TEST_F(init_comm_port, RecordIndexesBecomeTheLineSettings) {
    // The record's fields run baud, data bits, parity, port, stop bits, then the two queue sizes:
    // {0, 0, 2, 0, 2, ...} asks for 1200 baud, 7 bits, even parity, COM1 and two stop bits.
    const line_case cases[] = {
        {{4, 1, 0, 0, 0, 1024, 256}, {19200, 8, win::NOPARITY, win::ONESTOPBIT}},
        {{0, 0, 2, 0, 2, 1024, 256}, {1200, 7, win::EVENPARITY, win::TWOSTOPBITS}},
        {{3, 1, 1, 0, 1, 1024, 256}, {9600, 8, win::ODDPARITY, win::ONE5STOPBITS}},
        // The control string says 19200; the port runs at the rate of index 5.
        {{5, 1, 0, 0, 0, 1024, 256}, {38400, 8, win::NOPARITY, win::ONESTOPBIT}},
    };
    ASSERT_TRUE(win::comm::attach_loopback("COM1", &peer));
    for (const auto& c : cases) {
        port_settings_record record = c.record;
        std::int16_t id = INITCOMMPORT(&record);
        ASSERT_EQ(id, 0) << record.baud_index;
        EXPECT_TRUE(peer.settings() == c.line) << record.baud_index << " runs at " << peer.settings().baud;
        EXPECT_EQ(record.baud_index, c.record.baud_index);  // the caller's record is left as it was
        // An open port is refused a second time, so the next case could not open COM1 without
        // this.
        win::close_comm(id);
    }
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(init_comm_port, OpensTheMappedPortOfTheIndex) {
    ASSERT_TRUE(win::comm::attach_loopback("COM3", &peer));
    // Port index 2 selects COM3, and the id returned is that same zero-based number.
    port_settings_record record{4, 1, 0, 2, 0, 1024, 256};
    EXPECT_EQ(INITCOMMPORT(&record), 2);
    EXPECT_TRUE(peer.port_open());
    win::close_comm(2);
    // The fixture's destructor detaches COM1 alone.
    win::comm::detach_loopback("COM3");
}

struct queue_case {
    std::int16_t rx, tx;
    const char* text;
};

TEST_F(init_comm_port, QueueSizesBelowOneRefuseToOpen) {
    const queue_case cases[] = {
        {0, 256, "Receive or send buffer too small\n(RX Buffer: 0, TX Buffer: 256"},
        {1024, 0, "Receive or send buffer too small\n(RX Buffer: 1024, TX Buffer: 0"},
        {-5, -1, "Receive or send buffer too small\n(RX Buffer: -5, TX Buffer: -1"},
    };
    ASSERT_TRUE(win::comm::attach_loopback("COM1", &peer));
    for (const auto& c : cases) {
        win::journal::clear();
        port_settings_record record{4, 1, 0, 0, 0, c.rx, c.tx};
        EXPECT_EQ(INITCOMMPORT(&record), -1);
        EXPECT_FALSE(peer.port_open());
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(box_captions(), std::vector<std::string>{"COMx: - Status"});
    }
}

TEST_F(init_comm_port, AnOpenPortIsNotOpenedAgain) {
    open(peer);
    // The result is not stored, so port still holds the first open's id for the destructor to
    // close.
    EXPECT_EQ(INITCOMMPORT(&settings), -1);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"The communications port is already opened"});
    EXPECT_EQ(box_captions(), std::vector<std::string>{"Opening Communications Port"});
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(2), "0x0000");  // a plain OK box
    EXPECT_TRUE(peer.port_open());  // the first open stands
}

TEST_F(init_comm_port, AnUnmappedPortGivesTheDriversText) {
    port_settings_record record{4, 1, 0, 1, 0, 1024, 256};  // COM2: no device, no peer
    EXPECT_EQ(INITCOMMPORT(&record), -1);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"BADID: resource allocation error"});
}

// The record comes from the settings file: an index outside its table must
// not reach the tables.
TEST_F(init_comm_port, IndexesOutsideTheTablesMakeNoControlBlock) {
    // Each row spoils one field: baud 6 and -1, data bits 2, parity 3, stop bits 3. The port index
    // stays 0, which is why the text names COM1.
    const port_settings_record cases[] = {
        {6, 1, 0, 0, 0, 1024, 256}, {-1, 1, 0, 0, 0, 1024, 256}, {4, 2, 0, 0, 0, 1024, 256},
        {4, 1, 3, 0, 0, 1024, 256}, {4, 1, 0, 0, 3, 1024, 256},
    };
    ASSERT_TRUE(win::comm::attach_loopback("COM1", &peer));
    for (port_settings_record record : cases) {
        win::journal::clear();
        EXPECT_EQ(INITCOMMPORT(&record), -1);
        EXPECT_FALSE(peer.port_open());
        EXPECT_EQ(box_texts(), std::vector<std::string>{"DCB could not be created for COM1"});
    }
}

}  // namespace
