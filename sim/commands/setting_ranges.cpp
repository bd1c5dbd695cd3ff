// The ranges of the clock, the system setup times and the serial number.
#include "sim/commands/setting_ranges.h"

#include <cctype>
#include <optional>

namespace sim {
namespace {

// Takes plain decimal digits only: a sign, a space or an empty string gives no value, which in()
// then refuses. Overflow is not checked, so callers fix the length first, at five digits at most.
std::optional<int> number(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool in(std::optional<int> n, int low, int high) { return n && *n >= low && *n <= high; }

// The month indexes the table, so it must already be 1 to 12. February has 29 days in 2000 but 28
// in 1900.
int days_in_month(int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

bool is_clock_time(std::string_view time) {
    std::size_t colon = time.find(':');
    // A missing colon gives npos and fails here too, before any substr.
    if (colon != 1 && colon != 2) return false;
    return time.size() == colon + 3 && in(number(time.substr(0, colon)), 0, 23) &&
           in(number(time.substr(colon + 1, 2)), 0, 59);
}

bool is_clock_date(std::string_view date) {
    if (date.size() != 10 || date[2] != '/' || date[5] != '/') return false;
    std::optional<int> month = number(date.substr(3, 2)), year = number(date.substr(6, 4));
    // Must come before days_in_month, which needs a valid month; any four-digit year passes.
    if (!in(month, 1, 12) || !year) return false;
    return in(number(date.substr(0, 2)), 1, days_in_month(*month, *year));
}

bool setup_times_in_range(int main_hold, int da_hold, int dcm_crossfade, int acm_crossfade, int tbc_window) {
    auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    return within(main_hold, 1, 255) && within(da_hold, 1, 255) && within(dcm_crossfade, 1, 150) &&
           within(acm_crossfade, 1, 150) && within(tbc_window, 1, 8);
}

// The lower bound refuses a leading zero: "01234" reads as 1234.
bool is_serial_number(std::string_view serial) { return serial.size() == 5 && in(number(serial), 10000, 99999); }

}  // namespace sim
