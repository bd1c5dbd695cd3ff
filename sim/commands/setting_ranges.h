// The values the processor takes for the settings of its clock, system
// setup times, serial number and single timings: what lies outside is
// refused with NAK '6', as the processor itself refuses it.
#pragma once

#include <string_view>

namespace sim {

// "HH:MM" (or "H:MM"), 00:00 to 23:59.
bool is_clock_time(std::string_view time);
// "DD/MM/YYYY", a day of the calendar.
bool is_clock_date(std::string_view date);
// Main and digital-to-analog hold 1..255 frames, the crossfades 1..150 ms,
// the TBC window 1..8 frames.
bool setup_times_in_range(int main_hold, int da_hold, int dcm_crossfade, int acm_crossfade, int tbc_window);
// Five digits, 10000 to 99999.
bool is_serial_number(std::string_view serial);

// The non-sync lock automation delay, 0..30 s, and the non-sync fade, 0..5 s.
inline bool automation_delay_in_range(int seconds) { return seconds >= 0 && seconds <= 30; }
inline bool non_sync_fade_in_range(int seconds) { return seconds >= 0 && seconds <= 5; }

}  // namespace sim
