// READSTRING, READSTRINGFAST and READPORTSPECIAL on exact byte sequences from
// the far end: which answers are taken, how a started frame is waited for,
// and that no answer, however long, runs past the caller's 256 bytes.
#include <cstring>

#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;
using link_test::scripted_peer;
using link_test::text_of;
using link_test::with_check;

class read_string : public link_fixture {
protected:
    void SetUp() override {
        open(peer);
        std::memset(answer, guard, sizeof answer);
    }
    std::int16_t read() { return READSTRING(port, answer, &answer_length); }
    // Nothing written beyond the caller's 256 bytes.
    bool guard_intact() const {
        for (std::size_t i = 256; i < sizeof answer; ++i)
            if (answer[i] != guard) return false;
        return true;
    }

    static constexpr char guard = 0x5A;
    scripted_peer peer;
};

struct arrival_case {
    const char* name;
    std::string bytes;
    int result;
    int length;
    int model;     // g_link_model afterwards (it is 9 before)
    unsigned left; // bytes still queued afterwards
};

TEST_F(read_string, AnswersQueuedAtOnce) {
    const std::string model_7100 = "\x06\x1c" "DE";
    const std::string ack_frame = text_of(sim::ack_frame("@02", "1"));
    const arrival_case cases[] = {
        {"three bytes wait for more", "\x06" "0A", -1, 0, 9, 3},
        {"model ack K4200", with_check("\x06\x1b"), 1, 4, 1, 0},
        {"model ack K7100", model_7100, 1, 4, 2, 0},
        {"model ack K5400", with_check("\x06\x1d"), 1, 4, 3, 0},
        {"model ack with a fifth byte", model_7100 + "x", -1, 0, 9, 0},
        {"short ack", with_check("\x06\x04"), 1, 4, 9, 0},
        {"short ack with a fifth byte", with_check("\x06\x04") + "x", -1, 0, 9, 0},
        {"first byte neither ACK nor NAK", "\x02" "0812AB", -1, 0, 9, 0},
        {"length field of 0", "\x06" "00" "12AB", -1, 0, 9, 0},
        {"a whole NAK", text_of(sim::nak_frame('6')), 1, 6, 9, 0},
        {"trailing bytes stay in the count", ack_frame + "zz", 1, static_cast<int>(ack_frame.size()) + 2, 9, 0},
    };
    for (const auto& c : cases) {
        g_link_model = 9;
        peer.send(c.bytes);
        EXPECT_EQ(read(), c.result) << c.name;
        EXPECT_EQ(answer_length, c.length) << c.name;
        EXPECT_EQ(g_link_model, c.model) << c.name;
        EXPECT_EQ(queued(port), c.left) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(answer_text(), c.bytes) << c.name;
        }
        win::flush_comm(port, 1);
    }
}

// Length 0x20 with 10 bytes in: 22 bytes missing, 100 ms each.
TEST_F(read_string, StalledFrameEndsAfterItsByteTimeWithTheQueueEmptied) {
    std::string head = "\x06" "20" "@02" "0000";
    ASSERT_EQ(head.size(), 10u);
    win::DWORD start = win::clock::now();
    peer.send(head);
    peer.send("12345", start + 500);  // some, not all, of the rest
    ASSERT_TRUE(win::post_message(0, win::WM_USER + 3, 0, 0));
    EXPECT_EQ(read(), -10);
    auto waited = static_cast<std::int32_t>(win::clock::now() - start);
    EXPECT_GE(waited, 2200);
    EXPECT_LT(waited, 2300);
    EXPECT_EQ(answer_length, 0);
    EXPECT_EQ(queued(port), 0u);
    win::MSG m;
    EXPECT_FALSE(win::peek_message(&m, 0, 0, 0, win::PM_NOREMOVE));  // pumped while waiting
}

TEST_F(read_string, FastReadAllowsTenMillisecondsPerMissingByte) {
    win::DWORD start = win::clock::now();
    peer.send("\x06" "20" "@02" "0000");
    EXPECT_EQ(READSTRINGFAST(port, answer, &answer_length), -10);
    auto waited = static_cast<std::int32_t>(win::clock::now() - start);
    EXPECT_GE(waited, 220);
    EXPECT_LT(waited, 300);
}

TEST_F(read_string, FrameCompletedInTimeIsTakenWhole) {
    std::string frame = text_of(sim::ack_frame("@02", std::string(24, '7')));
    ASSERT_EQ(frame.size(), 32u);
    win::DWORD start = win::clock::now();
    peer.send(frame.substr(0, 10));
    peer.send(frame.substr(10), start + 2000);
    EXPECT_EQ(read(), 1);
    EXPECT_EQ(answer_text(), frame);
    EXPECT_EQ(answer[32], '\0');
}

struct babble_case {
    const char* name;
    std::string first;   // queued before the read
    std::string later;   // arrives while the read waits for the rest
};

// A babbling line: at most 255 bytes and the zero land in the buffer, and
// the rest is dropped with the queue.
TEST_F(read_string, BabblingLineNeverRunsPastTheBuffer) {
    const babble_case cases[] = {
        {"all queued at once", "\x06" "FF" + std::string(600, 'b'), ""},
        {"most arriving during the wait", "\x06" "FF" "@02" "0000", std::string(600, 'b')},
    };
    for (const auto& c : cases) {
        std::memset(answer, guard, sizeof answer);
        peer.send(c.first);
        if (!c.later.empty()) peer.send(c.later, win::clock::now() + 50);
        EXPECT_EQ(read(), 1) << c.name;
        EXPECT_EQ(answer_length, 255) << c.name;
        EXPECT_EQ(answer[255], '\0') << c.name;
        EXPECT_TRUE(guard_intact()) << c.name;
        EXPECT_EQ(queued(port), 0u) << c.name;
    }
}

TEST_F(read_string, SpecialReadTakesEverythingOnceEnoughIsQueued) {
    std::string frame = text_of(sim::ack_frame("\x8a" "0E", std::string(10, '1')));
    peer.send(frame.substr(0, 8));
    EXPECT_EQ(READPORTSPECIAL(port, static_cast<std::int16_t>(frame.size()), answer, &answer_length), -1);
    EXPECT_EQ(queued(port), 8u);  // left for the next poll
    peer.send(frame.substr(8) + "++");
    EXPECT_EQ(READPORTSPECIAL(port, static_cast<std::int16_t>(frame.size()), answer, &answer_length), 1);
    EXPECT_EQ(answer_text(), frame + "++");  // never checked as a frame
    EXPECT_EQ(queued(port), 0u);

    peer.send(std::string(600, 'b'));
    EXPECT_EQ(READPORTSPECIAL(port, 56, answer, &answer_length), 1);
    EXPECT_EQ(answer_length, 255);
    EXPECT_TRUE(guard_intact());
    EXPECT_EQ(queued(port), 0u);
}

}  // namespace
