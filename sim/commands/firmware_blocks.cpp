// Firmware block frames as the processor takes them.
#include "sim/commands/firmware_blocks.h"

#include <cstdio>
#include <string>

#include "platform/kernel/clock.h"

namespace sim {
namespace {

// NAK, the length and the refusal's own bytes ('E' with its digit, 'C', 'A').
bytes nak_text(std::string_view codes) {
    char length[3];
    // The length counts the NAK, its own two digits, the codes and the two check digits: for "E05"
    // that is 1 + 2 + 3 + 2 = 8, sent as "08".
    std::snprintf(length, sizeof length, "%02X", static_cast<unsigned>(1 + 2 + codes.size() + 2));
    std::string text = std::string(1, static_cast<char>(NAK)) + length + std::string(codes);
    bytes frame(text.begin(), text.end());
    std::string check = check_digits(frame);
    frame.insert(frame.end(), check.begin(), check.end());
    return frame;
}

bool record_ok(const std::string& record) {
    // A colon and whole pairs of hex digits make an odd length; the shortest record has five
    // bytes, so 11 characters.
    if (record.size() < 11 || record.size() % 2 == 0 || record[0] != ':') return false;
    unsigned sum = 0;
    for (std::size_t at = 1; at < record.size(); at += 2) {
        auto b = parse_hex2(static_cast<BYTE>(record[at]), static_cast<BYTE>(record[at + 1]));
        if (!b) return false;
        sum += *b;
    }
    // The record's last byte brings the sum to a multiple of 256: ":00000001FF" adds up to 1 + 255
    // = 256 and passes.
    return sum % 256 == 0;
}

// The records between the header and the check digits, each ended by CR LF.
std::optional<std::vector<std::string>> records_of(const std::string& text) {
    std::vector<std::string> records;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        // One record without its CR LF refuses the whole block; an empty text gives an empty list,
        // which is no failure.
        if (end == std::string::npos) return std::nullopt;
        records.push_back(text.substr(at, end - at));
        if (!record_ok(records.back())) return std::nullopt;
        at = end + 2;
    }
    return records;
}

// The forced answer for block `number`, if a fault hits it now.
std::optional<std::string> forced_answer(firmware_state& s, unsigned number) {
    for (const block_answer_fault& f : s.faults) {
        // A nonzero `every` overrides `block`: with 3 it hits blocks 3, 6, 9.
        bool hits = f.every ? number % f.every == 0 : (f.block == 0 || f.block == number);
        // The faults share this count, and it goes back to 0 only when a block is taken. With
        // `times` 1 the first try is refused and the repeat gets through.
        if (hits && s.forced_in_a_row < f.times) {
            ++s.forced_in_a_row;
            return f.answer;
        }
    }
    return std::nullopt;
}

// 'E', a byte the processor leaves '0', and the error's digit.
std::string error_answer(char digit) { return std::string("E0") + digit; }

}  // namespace

bytes answer_firmware_block(const bytes& frame, processor_state& state) {
    if (!state.unlocked) return nak_frame('5');
    if (frame.size() < 10 || !check_digits_ok(frame)) return nak_text(error_answer('5'));
    firmware_state& s = state.upload;
    std::string text(frame.begin(), frame.end() - 2);
    char type = text[3];
    // A 'Q' block ends a file, but one with a file digit and number 0001 also begins it: a file of
    // a single block.
    bool first = type == 'A' || (type == 'Q' && (text[4] == '0' || text[4] == '1') && text.size() >= 9 &&
                                 text.compare(5, 4, "0001") == 0);
    if (first) {
        s.file = text[4] - '0';
        s.next_block[s.file] = 1;
        s.records[s.file].clear();
        s.complete[s.file] = false;
    }
    if (s.file < 0) return nak_text("A");
    // Three bytes, the type and four number digits make 8; a first block has the file digit before
    // its number, so 9.
    std::size_t header = first ? 9 : 8;
    auto number = parse_hex2(static_cast<BYTE>(text[header - 4]), static_cast<BYTE>(text[header - 3]));
    auto low = parse_hex2(static_cast<BYTE>(text[header - 2]), static_cast<BYTE>(text[header - 1]));
    if (!number || !low) return nak_text("A");
    // "0102" gives 1 * 256 + 2 = 258.
    unsigned block = *number * 256u + *low;
    bytes ack = ack_frame(text.substr(3, 3), "");
    // The same block again (its ACK was lost): taken already.
    if (block + 1 == s.next_block[s.file]) return ack;
    if (block != s.next_block[s.file]) return nak_text("A");
    if (auto forced = forced_answer(s, block)) return nak_text(forced->size() == 2 ? error_answer((*forced)[1]) : *forced);
    // Parsed in full before anything is stored, so after a NAK the same block is still the one
    // expected.
    auto records = records_of(text.substr(header));
    if (!records) return nak_text("C");
    s.forced_in_a_row = 0;
    s.records[s.file].insert(s.records[s.file].end(), records->begin(), records->end());
    ++s.next_block[s.file];
    if (type == 'Q') s.complete[s.file] = true;
    return ack;
}

// On false the caller goes on with an ordinary restart. The flag is cleared on success, so a
// second reset for the same file is an ordinary one.
bool reset_after_upload(char file_digit, processor_state& state) {
    firmware_state& s = state.upload;
    int file = file_digit - '0';
    if (file < 0 || file > 1 || !s.complete[file]) return false;
    s.complete[file] = false;
    // File 0 leaves the processor unlocked, so the coefficients can follow without unlocking
    // again; only file 1 locks it and starts the silent time.
    if (file == 1) {
        if (s.firmware_after) state.firmware = *s.firmware_after;
        state.unlocked = false;
        state.irregular.restart_ends = win::clock::now() + s.reboot_ms;
    }
    return true;
}

}  // namespace sim
