// The regular device commands as data: a row says how a command's request is
// laid out, how its answer is decoded and what each refusal gives; one path
// (run_regular_command) builds, sends, checks and decodes every row.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "devlink/frame/send_steps.h"

namespace devlink::regular {

// How a request field is written from its argument (plus `add`).
enum class put : std::uint8_t {
    none,
    digit,       // d: one character '0' + value
    hex2,        // XX: two upper-case hex digits, the value held to 0..255
    hex2_lower,  // xx: two lower-case hex digits, the value held to 0..255
    low_byte,    // XX of the value's low 8 bits
    hex4,        // XXXX of the value's 16 bits
    wake_up,     // d, or the single byte 0xFF for 255
    text,        // the caller's text right-aligned in `width` characters, cut at `width`
    text_left,   // the caller's text in `width` characters, blanks behind it
    blank,       // one blank between two texts
};

struct request_field {
    put format = put::none;
    std::uint8_t arg = 0;  // which argument of the call
    std::int16_t add = 0;
    std::uint8_t width = 0;  // texts only
};

// How an answer field is read (hex fields in either case) and where it goes.
enum class get : std::uint8_t {
    none,
    digit,       // [n] d: the byte minus '0'
    hex1,        // one hex digit
    hex2,        // two hex digits
    hex4,        // four hex digits
    dec1,        // decimal digits
    dec2,
    dec4,
    wake_up,     // the byte 0xFF gives 255, else d
    byte_hex2,   // two hex digits into a byte of the caller's
    route_flag,  // d = k: the caller's word k is set to 1; k must be below `width`
    mask24,      // two hex digits for bits 16-23, four for bits 0-15: word i = bit i
    text,        // `width` bytes, then a zero
    word,        // after blanks, a blank-free field of up to `width` characters, then a zero
};

// Position 0 for a word field: right after the field before it.
constexpr std::uint8_t after_previous = 0;

struct answer_field {
    get decode = get::none;
    std::uint8_t at = 0;   // byte index in the answer frame
    std::uint8_t out = 0;  // which output of the call
    std::int16_t add = 0;
    std::uint8_t width = 0;
    // Written on a failing answer; none: the output keeps its value.
    std::optional<std::int16_t> fallback{};
    const char* fallback_text = nullptr;
};

// What a NAK code gives. Result 0: the command does not list the code, and
// the answer counts as one of the wrong shape.
struct refusal {
    std::int16_t result = 0;
    bool box = false;  // DISPLAY_CORRUPT_ERROR first
};

struct command_row {
    std::uint8_t group = 0;
    char read_write = '0';
    char sub = 0;  // 0: the group has no sub-command
    std::array<request_field, 3> request{};
    std::array<answer_field, 16> answer{};
    std::int16_t accepted = 3;  // the result of a good answer
    refusal nak6{};
    refusal nak5{};
    refusal nak1{};
    bool fallback_on_refusal = false;  // the fallbacks are written for a listed refusal too
    bool box = false;                  // DISPLAY_CORRUPT_ERROR before -1 for a wrong answer
    std::uint8_t echo = 0;             // request bytes from 3 on the answer repeats; 0: 3, or 2 without a sub-command
    std::uint8_t exact_length = 0;     // the answer frame must be this long (0: any)
    bool any_ack = false;              // every ACK is accepted; the data is taken only with the echo
    std::int16_t expected_bytes = 0;   // sent with CMD_PROCESS_ERROR_DATA expecting so many bytes
};

// An argument of a call: a value, or a text for the text fields.
struct argument {
    argument(int v) : value(v) {}
    argument(const char* t) : text(t) {}
    int value = 0;
    const char* text = nullptr;
};

// Where an answer field goes: a word (or the first of an array of words), a
// byte, or a text.
struct output {
    output(std::int16_t* w) : word(w) {}
    output(std::uint8_t* b) : byte(b) {}
    output(char* t) : text(t) {}
    std::int16_t* word = nullptr;
    std::uint8_t* byte = nullptr;
    char* text = nullptr;
};

// Builds the row's request from the arguments, sends it, and decodes the
// answer into the outputs; the command's result.
std::int16_t run_regular_command(const command_row& row, std::initializer_list<argument> args,
                                 std::initializer_list<output> outs, const connection& link);

}  // namespace devlink::regular
