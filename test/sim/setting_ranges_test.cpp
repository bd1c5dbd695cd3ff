// The values the processor takes for its clock, setup times, serial number
// and single timings, at the edges of their ranges.
#include <gtest/gtest.h>

#include "sim/commands/setting_ranges.h"

namespace {

// Calls the range checks directly with values on and just past their limits, so a bound that
// shifts by one fails here. The loops stream the text under test into the failure message, which
// tells the cases apart.
TEST(setting_ranges, clock_texts) {
    for (const char* time : {"00:00", "23:59", "9:05"}) EXPECT_TRUE(sim::is_clock_time(time)) << time;
    for (const char* time : {"24:00", "12:60", "1200", "12:5", "ab:cd", "", "123:00"})
        EXPECT_FALSE(sim::is_clock_time(time)) << time;
    for (const char* date : {"31/12/1999", "29/02/2000", "01/01/1995"}) EXPECT_TRUE(sim::is_clock_date(date)) << date;
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 above has one.
    for (const char* date : {"29/02/1900", "31/04/2001", "00/01/2001", "01/13/2001", "1/1/2001", "01-01-2001", "N/A"})
        EXPECT_FALSE(sim::is_clock_date(date)) << date;
}

TEST(setting_ranges, setup_times_serial_numbers_and_timings) {
    // Sits on several limits at once; the calls below step past one each, with 0, 151 and 9.
    EXPECT_TRUE(sim::setup_times_in_range(1, 255, 1, 150, 8));
    EXPECT_FALSE(sim::setup_times_in_range(0, 8, 35, 35, 3));
    EXPECT_FALSE(sim::setup_times_in_range(8, 8, 151, 35, 3));
    EXPECT_FALSE(sim::setup_times_in_range(8, 8, 35, 35, 9));
    EXPECT_TRUE(sim::is_serial_number("10000"));
    EXPECT_TRUE(sim::is_serial_number("99999"));
    for (const char* serial : {"09999", "1234", "123456", "12a45"})
        EXPECT_FALSE(sim::is_serial_number(serial)) << serial;
    EXPECT_TRUE(sim::automation_delay_in_range(30));
    EXPECT_FALSE(sim::automation_delay_in_range(31));
    EXPECT_TRUE(sim::non_sync_fade_in_range(5));
    EXPECT_FALSE(sim::non_sync_fade_in_range(6));
}

}  // namespace
