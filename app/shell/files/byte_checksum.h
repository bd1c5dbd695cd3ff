// The line check byte of the project file, the settings file and the setup
// timing file: the processor frames' check rule without the hex digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// (256 - the low 8 bits of the sum of the n bytes) mod 256; 0 for no bytes.
std::uint32_t calculate_byte_checksum(const char* text, std::size_t n);

inline std::uint32_t calculate_byte_checksum(std::string_view text) {
    return calculate_byte_checksum(text.data(), text.size());
}
