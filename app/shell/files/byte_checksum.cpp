// The line check byte.
#include "app/shell/files/byte_checksum.h"

// Returns the byte that brings the sum to zero modulo 256: bytes 200 and 100 leave 44, giving 212.
std::uint32_t calculate_byte_checksum(const char* text, std::size_t n) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(text[i]));
    return static_cast<std::uint8_t>(-sum);
}
