// The processor clock ZVRSYSTEMDATE (main dialog command 5105): the time as
// HH:MM and the date, typed month first (MM/DD/YYYY) and kept day first
// (DD/MM/YYYY) as the processor holds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

// The template, under the name the main dialog opens it by.
inline constexpr char clock_dialog_name[] = "ZVRSystemDate";

namespace clock_id {
inline constexpr int time_edit = 433;
inline constexpr int date_edit = 434;
inline constexpr int current_time = 435;
inline constexpr int ok = 500;
inline constexpr int cancel = 2;
inline constexpr int help = 998;
}  // namespace clock_id

// A typed time "H:MM" or "HH:MM" (00:00 to 23:59) as "HH:MM"; none when it is not one.
std::optional<std::string> clock_time_entry(std::string_view typed);
// A typed date "M/D/YYYY" .. "MM/DD/YYYY" that is a day of the calendar, as
// the processor keeps it: "DD/MM/YYYY"; none when it is not one.
std::optional<std::string> clock_date_entry(std::string_view typed);
// A stored day-first date shown month first, by character position; a text
// of another shape is shown as it stands.
std::string month_first(std::string_view stored);

win::BOOL ZVR_SYSTEM_DATE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
