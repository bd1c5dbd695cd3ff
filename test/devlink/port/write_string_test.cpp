// WRITESTRING and WRITESTRINGSPECIAL: what reaches the far end, the byte
// pacing, and the writes that must be reported as failures.
#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;
using link_test::scripted_peer;

constexpr const char* write_failure = "WriteString(): Message was not sent down over the port";

class write_string : public link_fixture {
protected:
    void SetUp() override { open(peer); }
    scripted_peer peer;
};

TEST_F(write_string, HandsTheWholeFrameToTheLineInOneWrite) {
    std::string frame = link_test::unlock_frame();
    EXPECT_EQ(WRITESTRING(port, &settings, frame.c_str(), static_cast<std::int32_t>(frame.size())), 1);
    EXPECT_EQ(peer.writes, std::vector<std::string>{frame});
    EXPECT_TRUE(box_texts().empty());
}

// A frame cut off at the transmit queue's size would reach the processor as
// garbage: the write is a failure, and is told as one.
TEST_F(write_string, FrameLongerThanTheTransmitQueueIsAFailure) {
    win::close_comm(port);
    settings.transmit_queue_size = 8;
    ASSERT_EQ(port = INITCOMMPORT(&settings), 0);
    std::string frame = link_test::unlock_frame();
    EXPECT_EQ(WRITESTRING(port, &settings, frame.c_str(), static_cast<std::int32_t>(frame.size())), -1);
    EXPECT_EQ(box_texts(), std::vector<std::string>{write_failure});
    EXPECT_EQ(box_captions(), std::vector<std::string>{"PORT COMMUNICATIONS"});
}

TEST_F(write_string, WriteToAClosedPortIsAFailure) {
    win::close_comm(port);
    EXPECT_EQ(WRITESTRING(port, &settings, "\x02" "0512", 5), -1);
    EXPECT_EQ(box_texts(), std::vector<std::string>{write_failure});
}

TEST_F(write_string, SpecialWriteSendsOneByteEvery10MsWithoutPumping) {
    ASSERT_TRUE(win::post_message(0, win::WM_USER + 7, 0, 0));
    std::string frame = link_test::with_check("\x13" "0Ca012345");
    ASSERT_EQ(frame.size(), 12u);
    win::DWORD start = win::clock::now();
    EXPECT_EQ(WRITESTRINGSPECIAL(port, &settings, frame.c_str(), 12), 1);
    EXPECT_GE(static_cast<std::int32_t>(win::clock::now() - start), 120);
    ASSERT_EQ(peer.writes.size(), 12u);
    std::string joined;
    for (const auto& w : peer.writes) {
        EXPECT_EQ(w.size(), 1u);
        joined += w;
    }
    EXPECT_EQ(joined, frame);
    win::MSG m;
    EXPECT_TRUE(win::peek_message(&m, 0, 0, 0, win::PM_NOREMOVE));  // still queued
    EXPECT_EQ(m.message, win::WM_USER + 7);
}

TEST_F(write_string, SpecialWriteToAClosedPortIsAFailure) {
    win::close_comm(port);
    EXPECT_EQ(WRITESTRINGSPECIAL(port, &settings, "\x02" "0512", 5), -1);
    EXPECT_EQ(box_texts(), std::vector<std::string>{write_failure});
}

}  // namespace
