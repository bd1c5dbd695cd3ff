// The System Status dialog SYSTEMSTATUS (menu bar "&Status", command 4000):
// what the processor reports about itself and the film, read once at the
// opening and again on "Collect New System Status", with the PC's date and
// time kept current every six seconds.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char system_status_dialog_name[] = "SystemStatus";

namespace status_id {
inline constexpr int film_comments = 704;
inline constexpr int recorder_serial = 705;
inline constexpr int film_version = 706;
inline constexpr int film_date = 707;
inline constexpr int film_footage = 708;
inline constexpr int film_reel = 709;
inline constexpr int film_title = 710;
inline constexpr int hours_on = 711;
inline constexpr int software_version = 712;
inline constexpr int serial_number = 713;
inline constexpr int fader_automation = 714;
inline constexpr int remote_fader = 715;
inline constexpr int headphone = 717;
inline constexpr int system_state = 700;
inline constexpr int pc_time = 702;
inline constexpr int pc_date = 703;
inline constexpr int hours_vrax = 433;
inline constexpr int hours_film = 434;
inline constexpr int processor_date = 435;
inline constexpr int processor_time = 436;
inline constexpr int collect = 437;
inline constexpr int status_box_first = 438;  // 438 + i: bit i mod 8 of status byte 22 + i / 8
inline constexpr int status_box_count = 29;
inline constexpr int help = 998;
inline constexpr int clock_timer = 10;
}  // namespace status_id

// 1 while no collection is waiting for the processor.
extern word g_status_collection_idle;

win::BOOL SYSTEM_STATUS_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The processor's date, kept day first (DD/MM/YYYY), shown month first; any
// other text is shown as it is stored.
std::string processor_date_text(std::string_view stored);
// "Film Date: " and the film's date with a four-digit year (91..99 are
// 1991..1999, other two-digit years 20yy); "N/A", a date with three blanks
// in it and one with no year after its first six characters as stored.
std::string film_date_text(std::string_view stored);
// "Current Date: Tue 04/03/2001" and "Current Time: 12:05" of the PC's clock.
std::string pc_date_text(const std::tm& now);
std::string pc_time_text(const std::tm& now);
