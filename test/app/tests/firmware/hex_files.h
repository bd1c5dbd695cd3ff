// Intel HEX texts for the firmware tests: records with correct checksums,
// whole files of n records, and the first records the kinds are known by.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace firmware_test {

// ":LLAAAATTDD..CC" for the data bytes at the address.
inline std::string hex_record(unsigned address, const std::vector<unsigned>& data, unsigned type = 0) {
    std::string text = ":";
    unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02X%04X%02X", static_cast<unsigned>(data.size()), address, type);
    text += digits;
    for (unsigned byte : data) {
        std::snprintf(digits, sizeof digits, "%02X", byte & 0xFF);
        text += digits;
        sum += byte;
    }
    std::snprintf(digits, sizeof digits, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return text + digits;
}

inline const std::string end_record = ":00000001FF";

// n records of 16 bytes each (43 characters), the last being the end record.
inline std::vector<std::string> hex_records(int n, unsigned seed = 0) {
    std::vector<std::string> records;
    for (int i = 0; i + 1 < n; ++i) {
        std::vector<unsigned> data;
        for (unsigned b = 0; b < 16; ++b) data.push_back((seed + i * 16 + b) * 7);
        records.push_back(hex_record(static_cast<unsigned>(i * 16) & 0xFFFF, data));  // a 64 KB space
    }
    records.push_back(end_record);
    return records;
}

// The records with the first one's text begun by `start` (a kind's mark) and
// its checksum made right again.
inline std::vector<std::string> with_first_record(std::vector<std::string> records, const std::string& start) {
    std::string& r = records[0];
    r = start + r.substr(start.size());
    unsigned sum = 0;
    for (std::size_t at = 1; at + 2 < r.size(); at += 2) sum += std::stoul(r.substr(at, 2), nullptr, 16);
    char check[3];
    std::snprintf(check, sizeof check, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    r.replace(r.size() - 2, 2, check);
    return records;
}

inline std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

}  // namespace firmware_test
