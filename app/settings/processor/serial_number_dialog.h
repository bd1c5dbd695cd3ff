// The serial number dialog SET_SERIAL_DIALOG (main dialog command 7111, with
// the system privilege): a new five-digit serial number written into the
// processor and its read-only memory, and kept in the settings file once the
// processor confirms it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/types.h"

inline constexpr char serial_number_dialog_name[] = "SET_SERIAL_DIALOG";
inline constexpr char serial_help_name[] = "setsnhelp";  // the TEXT resource, named by string 3
inline constexpr win::UINT serial_help_string = 3;

namespace serial_number_id {
inline constexpr int edit = 433;
inline constexpr int set = 434;
inline constexpr int instructions = 435;
inline constexpr int cancel = 2;
inline constexpr int help = 998;
}  // namespace serial_number_id

// A typed serial number: exactly five digits, 10000 to 99999, blanks around
// them allowed; none otherwise.
std::optional<long> serial_number_entry(std::string_view typed);

// Ends with 1 once the processor has the new number, 0 for Cancel.
win::BOOL SET_SERIAL_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 7111: the dialog; a new number ends the connection (command 5100).
void set_serial_number(win::HWND main);
