// Field reading and writing for the processor's irregular commands.
#include "sim/commands/irregular_fields.h"

#include <cctype>
#include <cstdio>

namespace sim {

// A failure sticks: later reads take nothing, so callers can read every field and check once at
// the end. The subtraction cannot wrap, as at_ never passes the text's end.
std::optional<std::string_view> field_reader::take(std::size_t width) {
    if (!ok_ || text_.size() - at_ < width) {
        ok_ = false;
        return std::nullopt;
    }
    std::string_view field = text_.substr(at_, width);
    at_ += width;
    return field;
}

// An out-of-range value is still returned, so it must not serve as an index before the check.
int field_reader::digit(int low, int high) {
    auto field = take(1);
    if (!field) return 0;
    int value = (*field)[0] - '0';
    if (value < low || value > high) ok_ = false;
    return value;
}

int field_reader::hex(std::size_t width) {
    auto field = take(width);
    if (!field) return 0;
    int value = 0;
    for (char c : *field) {
        // The leading '0' lets the two-digit parser read a single digit.
        auto d = parse_hex2('0', static_cast<BYTE>(c));
        if (!d) {
            ok_ = false;
            return 0;
        }
        // "1A" gives 1 * 16 + 10 = 26.
        value = value * 16 + *d;
    }
    return value;
}

std::string field_reader::bytes(std::size_t width) {
    auto field = take(width);
    return field ? std::string(*field) : std::string();
}

char digit_field(int value) { return static_cast<char>('0' + value); }

std::string hex_field(int value, int width, bool lower) {
    char text[12];
    // The width is only a minimum: 256 at width 2 gives "100". The mask keeps 16 bits, so -1
    // becomes "FFFF".
    std::snprintf(text, sizeof text, lower ? "%0*x" : "%0*X", width, static_cast<unsigned>(value) & 0xFFFFu);
    return text;
}

reply ack_echoing(std::string_view echo, std::string_view data) {
    bytes frame = ack_frame(echo, data);
    return reply::raw_bytes(std::string(frame.begin(), frame.end()));
}


int preset_count(const processor_state& state) { return state.model == model::k5400 ? 2 : 8; }

}  // namespace sim
