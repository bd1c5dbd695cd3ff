// zvrsim's transmitter: answer bytes at the line's exact byte rate, each
// after the one before it, from deadlines that do not drift.
#include <gtest/gtest.h>

#include "sim/line/line_transmitter.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using tx = line_transmitter;

win::comm::line_settings line_19200() {
    win::comm::line_settings line;
    line.baud = 19200;
    return line;  // 8N1: ten bits a byte, 520833 ns
}

const tx::clock::time_point t0{1s};

TEST(line_transmitter, EachByteArrivesOneExactByteTimeAfterTheOneBefore) {
    tx line(true);
    line.send({'a', 'b', 'c'}, line_19200(), t0);
    EXPECT_EQ(line.next_due(), t0 + 520833ns);
    EXPECT_EQ(line.take_due(t0 + 1041665ns), bytes({'a'}));
    EXPECT_EQ(line.take_due(t0 + 1041666ns), bytes({'b'}));
    EXPECT_EQ(line.take_due(t0 + 10ms), bytes({'c'}));
    EXPECT_EQ(line.next_due(), std::nullopt);
}

TEST(line_transmitter, AnAnswerStartsWhenTheLineIsFreeOrWhenReleased) {
    tx line(true);
    line.send({'a'}, line_19200(), t0);
    line.send({'b'}, line_19200(), t0 + 100us);  // the line is still busy with 'a'
    line.send({'c'}, line_19200(), t0 + 5ms);    // the line has been free a while
    EXPECT_EQ(line.take_due(t0 + 1041666ns), bytes({'a', 'b'}));
    EXPECT_EQ(line.next_due(), t0 + 5ms + 520833ns);
}

TEST(line_transmitter, UnpacedEveryByteArrivesWhenReleased) {
    tx line(false);
    line.send({'a', 'b'}, line_19200(), t0);
    EXPECT_EQ(line.take_due(t0), bytes({'a', 'b'}));
}

}  // namespace
}  // namespace sim
