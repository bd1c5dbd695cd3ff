// The firmware files: kind marks, the whole-file HEX check and the block frames.
#include "app/tests/firmware/firmware_hex.h"

#include <cctype>
#include <cstdio>

#include "devlink/devlink.h"

namespace {

constexpr char etx = 0x03;
// Five records of 46 characters with CR LF take 240. ETX, length, type, file digit and block
// number add 9 and the check digits 2, so the largest frame has 251 characters and its length
// still fits two hex digits.
constexpr int max_block_records = 5;

bool contains(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

bool is_header(const std::string& line) { return contains(line, "PROGRAM CODE") || contains(line, "COEFFICIENT CODE"); }

bool is_blank(const std::string& line) {
    // The unsigned char keeps characters above 0x7F from reaching isspace as negative values,
    // which it does not accept.
    for (unsigned char c : line)
        if (!std::isspace(c)) return false;
    return true;
}

// One line without its line end; false at the end of the file.
bool read_line(std::FILE* file, std::string& line) {
    line.clear();
    int c = std::fgetc(file);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Skips white space, blank lines included; false when nothing follows.
bool skip_white_space(std::FILE* file) {
    int c;
    do c = std::fgetc(file);
    while (c != EOF && std::isspace(c));
    if (c == EOF) return false;
    // The first character that is not white space goes back, so that read_line starts with it.
    std::ungetc(c, file);
    return true;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The byte of two hex digits at `at`, or -1.
int hex_byte(const std::string& line, std::size_t at) {
    // Reads two characters without a length test, so the caller must make sure that a whole pair
    // starts at this position.
    int high = hex_value(line[at]), low = hex_value(line[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// What is wrong with a record line, or "" when nothing is.
std::string record_fault(const std::string& line) {
    if (line.empty() || line[0] != ':') return "not an Intel HEX record";
    if (line.size() > max_record_length) return "record too long for a block";
    // The shortest record is the colon and five bytes: count, two of address, type and checksum,
    // 11 characters. A colon plus whole pairs has an odd length, which also keeps hex_byte below
    // within the line.
    if (line.size() < 11 || line.size() % 2 == 0) return "record of a wrong length";
    int sum = 0;
    for (std::size_t at = 1; at < line.size(); at += 2) {
        int value = hex_byte(line, at);
        if (value < 0) return "not hexadecimal";
        sum += value;
    }
    // The count byte must agree with the length: a count of 10 hex is 16 data bytes, so 16 * 2 +
    // 11 = 43 characters.
    if (static_cast<std::size_t>(hex_byte(line, 1)) * 2 + 11 != line.size()) return "record of a wrong length";
    // The sum includes the checksum byte, so a good record adds up to a multiple of 256. For
    // ":00000001FF" it is 1 + 255 = 256.
    if (sum % 256 != 0) return "record checksum wrong";
    return "";
}

// The type digits follow the colon, two count digits and four address digits, hence position 7.
bool is_end_record(const std::string& line) { return line.size() >= 9 && line.compare(7, 2, "01") == 0; }

hex_file_check fault_at(int line, std::string reason) { return {false, line, std::move(reason)}; }

std::string hex2(unsigned value) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value & 0xFF);
    return digits;
}

}  // namespace

firmware_kind firmware_kind_of_line(const std::string& line) {
    // Either a header text or the start of a record is enough, so a file without a header line can
    // be recognised too.
    if (contains(line, "PROGRAM CODE") || contains(line, ":100000001F1E8")) return firmware_kind::program;
    if (contains(line, "COEFFICIENT CODE") || contains(line, ":100000009C367F3")) return firmware_kind::coefficients;
    return firmware_kind::unknown;
}

hex_file_check check_hex_file(std::FILE* file) {
    std::string line;
    bool records_begun = false;
    for (int number = 1; read_line(file, line); ++number) {
        if (is_blank(line)) continue;
        // Once a record has been read, a header line is no longer skipped and fails as a record.
        if (!records_begun && is_header(line)) continue;
        std::string fault = record_fault(line);
        if (!fault.empty()) return fault_at(number, fault);
        records_begun = true;
        if (is_end_record(line)) return {true, 0, ""};
    }
    // No single line is at fault here, so the line number is 0. An empty file ends here as well.
    return fault_at(0, "no end-of-file record");
}

firmware_block build_firmware_block(std::FILE* file, int file_digit, int number) {
    firmware_block block;
    std::string& frame = block.frame;
    // The two zeros hold the place of the length, which is known only when the records are in. The
    // type at index 3 may still change.
    frame = {etx, '0', '0', '1'};
    if (number == 1) {
        frame[3] = 'A';
        frame.push_back(static_cast<char>('0' + file_digit));
    }
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(number) & 0xFFFF);
    frame += digits;
    std::string line;
    for (int record = 0; record < max_block_records; ++record) {
        if (!skip_white_space(file) || !read_line(file, line)) {
            block.last = true;
            break;
        }
        // Only block 1 skips header lines. A header with nothing after it leaves the loop and
        // meets the record test below.
        while (number == 1 && is_header(line) && skip_white_space(file) && read_line(file, line)) {}
        if (line.empty() || line[0] != ':') {
            block.last = true;
            break;
        }
        frame += line + "\r\n";
        block.record_bytes += static_cast<long>(line.size() + 2);
        // Nothing after the end-of-file record belongs to the firmware.
        if (is_end_record(line)) std::fseek(file, 0, SEEK_END);
    }
    // When the end-of-file record is the fifth in a block, the loop ends before it sees the end of
    // the file, and the next block becomes a 'Q' without records. Otherwise the next pass marks
    // this block itself.
    if (block.last) frame[3] = 'Q';
    block.type = frame[3];
    // The 2 counts the check digits still to come. A later 'Q' block without records has 8
    // characters so far, so its length is 10, written "0A".
    std::string length = hex2(static_cast<unsigned>(frame.size() + 2));
    frame[1] = length[0];
    frame[2] = length[1];
    // The checksum covers the length and the type, so both must be final before this line.
    frame += hex2(static_cast<unsigned>(CALCULATECHECKSUM(frame.data(), static_cast<std::int16_t>(frame.size()))));
    return block;
}
