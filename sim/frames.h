// The byte layouts of the serial link as the processor sees them: the control
// bytes, check digits, and the answer frames it sends back.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace sim {

using win::BYTE;
using bytes = std::vector<BYTE>;

constexpr BYTE STX = 0x02;  // command frame
constexpr BYTE ETX = 0x03;  // firmware block
constexpr BYTE EOT = 0x04;  // stop frame
constexpr BYTE ACK = 0x06;
constexpr BYTE DC3 = 0x13;  // reset frame: laid out as a command frame
constexpr BYTE NAK = 0x15;
constexpr BYTE ESC = 0x1B;  // start message

constexpr std::size_t max_frame = 255;  // the length field is two hex digits

// The value that, added to the bytes' 8-bit sum, gives 0.
BYTE check_value(std::span<const BYTE> data);
// check_value as two upper-case hex digits.
std::string check_digits(std::span<const BYTE> data);
// Two hex digits of either case; none when they are not hex.
std::optional<BYTE> parse_hex2(BYTE high, BYTE low);
// Whether the frame's last two bytes are the check digits of the rest.
bool check_digits_ok(std::span<const BYTE> frame);

bytes to_bytes(std::string_view text);

// Answers. An ACK echoes up to three bytes of the command (group, read or
// write, sub-command) before its data; a NAK carries its refusal code.
bytes ack_frame(std::string_view echo, std::string_view data);
bytes nak_frame(char code);
bytes model_ack(BYTE model_byte);
bytes short_ack();  // the answer to the stop frame

// The same frame with check digits one off, as a line fault would give.
void spoil_check_digits(bytes& frame);

// Printable text with other bytes as <XX>, for logs and test messages.
std::string printable(std::span<const BYTE> data);

}  // namespace sim
