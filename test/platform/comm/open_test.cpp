// Opening and closing ports: names, queue sizes, the port map and its
// override, missing devices, and a line that someone already holds.
#include <sys/file.h>

#include "test/platform/comm/comm_fixture.h"

namespace {

using namespace win;
using comm_test::comm_fixture;
using comm_test::pty;

// Checks what open_comm returns for good and bad names, queue sizes, port mappings and lines
// already in use, and how the other calls answer for a port that is not open. Ports are mapped to
// pseudo-terminals or to unusable paths through environment variables or the ports file, and the
// result is either the port's id, one less than its number, or an IE_ code. Closing matters
// between steps, because a line still held makes the next open on it fail.
class comm_open : public comm_fixture {};

TEST_F(comm_open, NamesAreComOneToNineWithOptionalColonInAnyCase) {
    pty line;
    // All nine ports are mapped, so a refusal below comes from the name and not from a missing
    // mapping.
    for (int n = 1; n <= 9; ++n) map_env(n, line.path);
    const struct {
        const char* name;
        int id;
    } cases[] = {{"COM1", 0}, {"com2", 1}, {"Com3:", 2}, {"COM9:", 8},
                 {"COM0", IE_BADID}, {"COM10", IE_BADID}, {"LPT1", IE_BADID}, {"COM", IE_BADID},
                 {"", IE_BADID}, {" COM1", IE_BADID}, {"COM1::", IE_BADID}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(open_comm(c.name, 256, 256), c.id);
        if (c.id >= 0) {
            // The ports share one line, so without this close the next good name would get
            // IE_OPEN.
            EXPECT_EQ(close_comm(c.id), 0);
        }
    }
}

TEST_F(comm_open, QueueSizesMustBeAboveZero) {
    pty line;
    map_env(1, line.path);
    const int sizes[][2] = {{0, 256}, {256, 0}, {-1, 256}, {256, -5}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << "/" << s[1]);
        EXPECT_EQ(open_comm("COM1", s[0], s[1]), IE_MEMORY);
    }
    EXPECT_EQ(open_comm("COM1", 1, 1), 0);  // nothing was left open by the refusals
}

TEST_F(comm_open, UnmappedPortIsNoSuchPortAndAMissingOrUnusableDeviceIsNotAvailable) {
    std::ofstream(prefix_ + "/plain_file") << "not a terminal";
    map_env(2, prefix_ + "/no_such_device");
    map_env(3, prefix_ + "/plain_file");
    map_env(4, prefix_);  // a directory
    // COM1 has no mapping at all, which is a different error from a mapping whose target cannot be
    // used as a terminal.
    EXPECT_EQ(open_comm("COM1", 256, 256), IE_BADID);
    EXPECT_EQ(open_comm("COM2", 256, 256), IE_NOPEN);
    EXPECT_EQ(open_comm("COM3", 256, 256), IE_NOPEN);
    EXPECT_EQ(open_comm("COM4", 256, 256), IE_NOPEN);
}

TEST_F(comm_open, PortsFileMapsAndEnvironmentOverridesItAtEachOpen) {
    pty from_file, from_env;
    // Covers comments in both styles, a blank line, spaces around name and path, a colon after the
    // name, and a line without "=" that must be skipped without spoiling the rest.
    write_ports_file("; our serial lines\n\n# comment\n  com2 = " + from_file.path + "  \nCOM3:=" + from_file.path +
                     "\nbroken line\n");
    int id = open_comm("COM2", 256, 256);
    ASSERT_EQ(id, 1);
    ASSERT_EQ(write_comm(id, "f", 1), 1);
    EXPECT_EQ(from_file.receive(1), "f");
    close_comm(id);

    // The ports file still maps COM2 to the other terminal; setting the variable after an earlier
    // open shows that the mapping is looked up anew.
    map_env(2, from_env.path);
    id = open_comm("COM2", 256, 256);
    ASSERT_EQ(id, 1);
    ASSERT_EQ(write_comm(id, "e", 1), 1);
    EXPECT_EQ(from_env.receive(1), "e");
    close_comm(id);

    EXPECT_EQ(open_comm("COM3", 256, 256), 2);  // "COM3:" names the port as well
    EXPECT_EQ(open_comm("COM4", 256, 256), IE_BADID);
}

TEST_F(comm_open, LineHeldHereIsAlreadyOpenAndHeldByAnotherProgramIsHardware) {
    pty line;
    map_env(1, line.path);
    map_env(2, line.path);
    map_env(3, line.path);
    ASSERT_EQ(open_comm("COM1", 256, 256), 0);
    EXPECT_EQ(open_comm("com1:", 256, 256), IE_OPEN);  // the same port again
    EXPECT_EQ(open_comm("COM2", 256, 256), IE_OPEN);   // another port on the same line
    close_comm(0);

    // Another program holding the line (its lock is what we can see of it).
    int other = ::open(line.path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    // flock belongs to the open file description, so a separate open in this same process counts
    // as another holder. LOCK_NB makes the test fail instead of hang if closing COM1 did not
    // release the line.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(open_comm("COM3", 256, 256), IE_HARDWARE);
    ::close(other);
    // Closing the other descriptor dropped its lock, and the refused attempt left nothing behind
    // that blocks this one.
    EXPECT_EQ(open_comm("COM3", 256, 256), 2);
}

TEST_F(comm_open, CallsOnAPortThatIsNotOpenFailQuietly) {
    pty line;
    map_env(1, line.path);
    ASSERT_EQ(open_comm("COM1", 256, 256), 0);
    ASSERT_EQ(close_comm(0), 0);
    char buf[4];
    DCB dcb;
    // Just closed, negative, in range but not opened, first past the valid 0 to 8, and far
    // outside.
    for (int id : {0, -1, 5, 9, 1000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(close_comm(id), -1);
        EXPECT_EQ(read_comm(id, buf, 4), -1);
        EXPECT_EQ(write_comm(id, "x", 1), -1);
        EXPECT_EQ(transmit_comm_char(id, 'x'), -1);
        EXPECT_EQ(flush_comm(id, 0), -1);
        EXPECT_EQ(flush_comm(id, 1), -1);
        EXPECT_EQ(set_comm_break(id), -1);
        EXPECT_EQ(clear_comm_break(id), -1);
        EXPECT_EQ(escape_comm_function(id, SETDTR), -1);
        EXPECT_EQ(get_comm_state(id, &dcb), -1);
        // The mask is unsigned and has no error value, so a closed port reads as no events.
        EXPECT_EQ(get_comm_event_mask(id, 0xFFFF), 0u);
        // Filled with nonzero values to prove that the failing call still clears the structure.
        COMSTAT st{0xFF, 7, 7};
        EXPECT_EQ(get_comm_error(id, &st), CE_MODE);
        EXPECT_EQ(st.status, 0);
        EXPECT_EQ(st.cbInQue, 0u);
        EXPECT_EQ(st.cbOutQue, 0u);
    }
}

}  // namespace
