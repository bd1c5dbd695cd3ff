// The one path of the regular commands: build the request of a row, send it,
// check that the answer acknowledges that very request, decode its fields or
// map its refusal.
//
// Answers are decoded all or nothing: every field must lie inside the frame
// (before its check digits) and read as its kind, and only then is anything
// written; an answer that fails is one of the wrong shape. A field the
// processor controls is never used as an index unchecked.
#include "devlink/commands/regular_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "devlink/devlink.h"
#include "devlink/frame/answer_view.h"
#include "devlink/frame/frame_builder.h"

namespace devlink::regular {
namespace {

// --- The request ---------------------------------------------------------------

constexpr int field_capacity = 255;  // no frame is longer: its length field goes no higher

// The body of a request: group, read/write, sub-command, fields.
struct request_body {
    std::string bytes;

    void put_byte(int b) { bytes += static_cast<char>(b); }
    template <typename... Values>
    void put_formatted(const char* format, Values... values) {
        char text[field_capacity + 1];
        int n = std::snprintf(text, sizeof text, format, values...);
        bytes.append(text, static_cast<std::size_t>(std::clamp<int>(n, 0, field_capacity)));
    }
    void put_text(const char* format, int width, const char* text) {
        put_formatted(format, width, width, text ? text : "");
    }
    void put_hex(const char* format, int value) { put_formatted(format, value); }
};

void put_field(request_body& f, const request_field& field, const argument& a) {
    int v = a.value + field.add;
    switch (field.format) {
    case put::none: break;
    case put::digit: f.put_byte('0' + v); break;
    // Two-digit fields carry the nearest value they can hold: a value out of
    // range stays out of range for the processor to refuse, instead of
    // wrapping round into one that looks valid.
    case put::hex2: f.put_hex("%02X", std::clamp(v, 0, 0xFF)); break;
    case put::hex2_lower: f.put_hex("%02x", std::clamp(v, 0, 0xFF)); break;
    case put::low_byte: f.put_hex("%02X", v & 0xFF); break;
    case put::hex4: f.put_hex("%04X", v & 0xFFFF); break;
    case put::wake_up: f.put_byte(v == 255 ? 0xFF : '0' + v); break;
    case put::text: f.put_text("%*.*s", field.width, a.text); break;
    case put::text_left: f.put_text("%-*.*s", field.width, a.text); break;
    case put::blank: f.put_byte(' '); break;
    }
}

const argument& argument_at(std::initializer_list<argument> args, std::uint8_t i) {
    static const argument nothing{0};
    return i < args.size() ? args.begin()[i] : nothing;
}

// The whole frame of a row's request.
std::string build_request(const command_row& row, std::initializer_list<argument> args) {
    request_body body;
    body.put_byte(row.group);
    body.put_byte(row.read_write);
    if (row.sub) body.put_byte(row.sub);
    for (const request_field& field : row.request) put_field(body, field, argument_at(args, field.arg));
    return framed(body.bytes);
}

// --- The answer ------------------------------------------------------------------

int echo_bytes(const command_row& row) { return row.echo ? row.echo : row.sub ? 3 : 2; }

// Does the answer repeat the request's bytes from 3 on?
bool echoes(const answer_view& a, std::string_view request, const command_row& row) {
    return a.echoes(request.substr(3, static_cast<std::size_t>(echo_bytes(row))));
}

// A decimal field as "%Nd" takes it at a fixed place: blanks, a sign, digits.
std::optional<int> read_decimal(std::string_view s) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return std::nullopt;
    bool negative = s[i] == '-';
    if (negative || s[i] == '+') ++i;
    if (i == s.size()) return std::nullopt;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

// One field as read, before anything is written.
struct decoded {
    int value = 0;
    std::string_view text{};
};

// Reads the fields of an answer in order; false when one is missing or not
// of its kind.
class field_reader {
public:
    explicit field_reader(const answer_view& a) : data_(a.data()) {}

    bool read(const answer_field& f, decoded& d) {
        if (f.decode == get::word) return read_word(f, d);
        std::size_t n = span_of(f);
        if (f.at + n > data_.size()) return false;
        std::string_view s = data_.substr(f.at, n);
        cursor_ = f.at + n;
        return convert(f, s, d);
    }

private:
    static std::size_t span_of(const answer_field& f) {
        switch (f.decode) {
        case get::hex2: case get::byte_hex2: case get::dec2: return 2;
        case get::hex4: case get::dec4: return 4;
        case get::mask24: return 6;
        case get::text: return f.width;
        default: return 1;
        }
    }

    static bool convert(const answer_field& f, std::string_view s, decoded& d) {
        std::optional<int> v;
        switch (f.decode) {
        case get::digit: v = s[0] - '0'; break;
        case get::wake_up: v = static_cast<unsigned char>(s[0]) == 0xFF ? 255 : s[0] - '0'; break;
        case get::route_flag:
            v = s[0] - '0';
            if (*v < 0 || *v >= f.width) return false;
            break;
        case get::hex1: case get::hex2: case get::hex4: case get::byte_hex2: case get::mask24: v = hex_value(s); break;
        case get::dec1: case get::dec2: case get::dec4: v = read_decimal(s); break;
        case get::text: d.text = s; return true;
        case get::none: case get::word: return true;
        }
        if (!v) return false;
        d.value = *v + f.add;
        return true;
    }

    // As "%Ns" reads: blanks skipped, then up to N characters that are not.
    bool read_word(const answer_field& f, decoded& d) {
        std::size_t i = f.at == after_previous ? cursor_ : f.at;
        while (i < data_.size() && data_[i] == ' ') ++i;
        std::size_t start = i;
        while (i < data_.size() && i - start < f.width && data_[i] != ' ') ++i;
        if (i == start) return false;
        d.text = data_.substr(start, i - start);
        cursor_ = i;
        return true;
    }

    std::string_view data_;
    std::size_t cursor_ = 0;
};

const output* output_at(std::initializer_list<output> outs, std::uint8_t i) {
    return i < outs.size() ? &outs.begin()[i] : nullptr;
}

void copy_text(char* to, std::string_view text) {
    std::memcpy(to, text.data(), text.size());
    to[text.size()] = '\0';
}

void store(const answer_field& f, const output* o, const decoded& d) {
    if (!o) return;
    switch (f.decode) {
    case get::none: break;
    case get::byte_hex2:
        if (o->byte) *o->byte = static_cast<std::uint8_t>(d.value);
        break;
    case get::route_flag:
        if (o->word) o->word[d.value] = 1;
        break;
    case get::mask24:
        if (o->word)
            for (int bit = 0; bit < 24; ++bit) o->word[bit] = (d.value >> bit) & 1;
        break;
    case get::text: case get::word:
        if (o->text) copy_text(o->text, d.text);
        break;
    default:
        if (o->word) *o->word = static_cast<std::int16_t>(d.value);
        break;
    }
}

bool decode(const command_row& row, const answer_view& a, std::initializer_list<output> outs) {
    std::array<decoded, std::tuple_size_v<decltype(row.answer)>> values;
    field_reader reader(a);
    for (std::size_t i = 0; i < row.answer.size(); ++i) {
        if (row.answer[i].decode != get::none && !reader.read(row.answer[i], values[i])) return false;
    }
    for (std::size_t i = 0; i < row.answer.size(); ++i) store(row.answer[i], output_at(outs, row.answer[i].out), values[i]);
    return true;
}

void write_fallbacks(const command_row& row, std::initializer_list<output> outs) {
    for (const answer_field& f : row.answer) {
        decoded d;
        if (f.fallback) d.value = *f.fallback;
        else if (f.fallback_text) d.text = f.fallback_text;
        else continue;
        store(f, output_at(outs, f.out), d);
    }
}

const refusal* listed_refusal(const command_row& row, const answer_view& a) {
    std::optional<char> code = a.refusal();
    if (!code) return nullptr;
    const refusal* r = nullptr;
    switch (*code) {
    case '6': r = &row.nak6; break;
    case '5': r = &row.nak5; break;
    case '1': r = &row.nak1; break;
    default: return nullptr;
    }
    return r->result ? r : nullptr;
}

// The frame's size counts its terminating zero.
std::int16_t send(const command_row& row, const std::string& frame, const connection& c, char* answer,
                  std::int16_t* answer_length) {
    auto size = static_cast<std::int16_t>(frame.size() + 1);
    if (row.expected_bytes)
        return CMD_PROCESS_ERROR_DATA(c.port, c.settings, c.status_window, c.status_id, c.link_status, c.link_lost,
                                      frame.c_str(), size, row.expected_bytes, answer, answer_length);
    return CMD_PROCESS(c.port, c.settings, c.status_window, c.status_id, c.link_status, c.link_lost, frame.c_str(),
                       size, answer, answer_length);
}

// The answer of a row's request, once the send routine has one.
std::int16_t judge(const command_row& row, std::string_view request, const answer_view& a,
                   std::initializer_list<output> outs) {
    if (a.starts_with(ack)) {
        bool right_length = !row.exact_length || a.frame_length() == row.exact_length;
        if (echoes(a, request, row) && right_length && decode(row, a, outs)) return row.accepted;
        if (row.any_ack) return row.accepted;
    } else if (const refusal* r = listed_refusal(row, a)) {
        if (r->box) DISPLAY_CORRUPT_ERROR();
        if (row.fallback_on_refusal) write_fallbacks(row, outs);
        return r->result;
    }
    write_fallbacks(row, outs);
    if (row.box) DISPLAY_CORRUPT_ERROR();
    return -1;
}

}  // namespace

std::int16_t run_regular_command(const command_row& row, std::initializer_list<argument> args,
                                 std::initializer_list<output> outs, const connection& link) {
    std::string frame = build_request(row, args);
    char answer[answer_capacity + 1] = {};
    std::int16_t answer_length = 0;
    std::int16_t sent = send(row, frame, link, answer, &answer_length);
    if (sent != 2) return sent;
    return judge(row, frame, {answer, std::clamp<int>(answer_length, 0, answer_capacity)}, outs);
}

}  // namespace devlink::regular
