// Hex digits and check digits: two hex digits after a frame's bytes whose value, added to
// the bytes' sum, gives 0 modulo 256. Inline, so that ZVR7100 reads and
// writes them with the library's own code without crossing its boundary.
#pragma once

#include <optional>
#include <string_view>

namespace devlink {

// The value of one hex digit (either case), or -1 when it is not one.
inline int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of two hex digits (either case), or -1 when they are not.
inline int hex_pair(char high, char low) {
    int h = hex_digit(high);
    int l = hex_digit(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

// The value of a field of hex digits (either case); none when one is not.
inline std::optional<int> hex_value(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        int d = hex_digit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

// The check value of n bytes, 0..255.
inline int check_value(const char* bytes, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) sum += static_cast<unsigned char>(bytes[i]);
    return static_cast<int>((0x100 - (sum & 0xFF)) & 0xFF);
}

}  // namespace devlink
