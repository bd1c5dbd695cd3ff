// Device control blocks and device-control strings ("COM1:19200,n,8,1").
#include "platform/comm/dcb.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "platform/comm/port_map.h"

namespace win::comm::detail {
namespace {

// Parses device-control strings into a DCB, and checks, converts and times the line settings that
// a DCB stands for. build_comm_dcb cuts the string at the colon and the commas, and turns the
// fields into values through helpers that return nothing on bad text. The string parser and
// check_dcb both look rates up through termios_speed, so a rate missing from the table is refused
// on either path. settings_of reduces a block to the four values from which line_settings works
// out how long characters take on the wire. Nothing is remembered between calls.
struct rate {
    DWORD baud;
    speed_t speed;
};

constexpr std::array<rate, 11> rates{{{110, B110},
                                       {300, B300},
                                       {600, B600},
                                       {1200, B1200},
                                       {2400, B2400},
                                       {4800, B4800},
                                       {9600, B9600},
                                       {19200, B19200},
                                       {38400, B38400},
                                       {57600, B57600},
                                       {115200, B115200}}};

// parity_code reads word[0], so a word must not be empty, and no two words may start with the same
// letter or the later one's short form would never match.
struct parity_name {
    BYTE code;
    std::string_view word;  // its first letter is the short form
};

constexpr std::array<parity_name, 5> parity_names{{{NOPARITY, "none"},
                                                    {ODDPARITY, "odd"},
                                                    {EVENPARITY, "even"},
                                                    {MARKPARITY, "mark"},
                                                    {SPACEPARITY, "space"}}};

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, so a char above 127 has to pass through unsigned
    // char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The pieces are views into the caller's text and must not outlive it. Empty pieces are kept:
// "9600,n,8," gives four fields, the last one empty, and an empty string gives one.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        auto at = s.find(sep);
        out.push_back(trim(s.substr(0, at)));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + 1);
    }
}

std::optional<DWORD> number(std::string_view s) {
    DWORD v = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole field must be digits that fit a DWORD: "19200x" stops early, "4294967296"
    // overflows, and both give nothing.
    if (err != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<BYTE> parity_code(std::string_view field) {
    std::string f = lower(field);
    for (const parity_name& p : parity_names)
        if (f == p.word || (f.size() == 1 && f[0] == p.word[0])) return p.code;
    return std::nullopt;
}

std::optional<BYTE> stop_code(std::string_view field) {
    if (field == "1") return ONESTOPBIT;
    if (field == "1.5") return ONE5STOPBITS;
    if (field == "2") return TWOSTOPBITS;
    return std::nullopt;
}

// The optional fifth field: nothing, x (XON/XOFF) or p (hardware handshake).
bool apply_flow_field(std::string_view field, DCB* dcb) {
    std::string f = lower(field);
    if (f != "" && f != "x" && f != "p") return false;
    bool x = f == "x", p = f == "p";
    // All six flags are written even for an empty field, so flow control already set in the block
    // does not carry over.
    dcb->fOutX = dcb->fInX = x;
    dcb->fOutxCtsFlow = dcb->fOutxDsrFlow = dcb->fDtrflow = dcb->fRtsflow = p;
    return true;
}

}  // namespace

std::optional<speed_t> termios_speed(DWORD baud) {
    for (const rate& r : rates)
        if (r.baud == baud) return r.speed;
    return std::nullopt;
}

// With several bad members the first test that fails decides the code: byte size, then rate, then
// parity and stop bits.
int check_dcb(const DCB& dcb) {
    if (dcb.ByteSize < 5 || dcb.ByteSize > 8) return IE_BYTESIZE;
    if (!termios_speed(dcb.BaudRate)) return IE_BAUDRATE;
    if (dcb.Parity > SPACEPARITY || dcb.StopBits > TWOSTOPBITS) return IE_DEFAULT;
    return 0;
}

line_settings settings_of(const DCB& dcb) { return {dcb.BaudRate, dcb.ByteSize, dcb.Parity, dcb.StopBits}; }

}  // namespace win::comm::detail

namespace win::comm {

namespace {

// Tenths of a bit that this many characters take: start bit, data, parity, stop bits.
unsigned long long bit_tenths(const line_settings& line, std::size_t chars) {
    // Indexed by the StopBits code for 1, 1.5 and 2 bits. Counting in tenths keeps 1.5 a whole
    // number; 8 data bits, no parity and one stop bit make 10 + 80 + 0 + 10 = 100 tenths.
    static constexpr DWORD stop_tenths[] = {10, 15, 20};
    DWORD tenths = 10 + line.byte_size * 10 + (line.parity != NOPARITY ? 10 : 0) +
                   stop_tenths[line.stop_bits <= 2 ? line.stop_bits : 0];
    return static_cast<unsigned long long>(chars) * tenths;
}

unsigned long long tenths_per_second(const line_settings& line) {
    // A baud of zero counts as 1, because both callers divide by the result.
    return static_cast<unsigned long long>(line.baud ? line.baud : 1) * 10;
}

}  // namespace

DWORD line_settings::ms_for(std::size_t chars) const {
    unsigned long long per_second = tenths_per_second(*this);
    // Rounds up, so a wait is never shorter than the characters need: one 100-tenth character at
    // 9600 baud is (100000 + 95999) / 96000 = 2 ms, not 1.
    return static_cast<DWORD>((bit_tenths(*this, chars) * 1000 + per_second - 1) / per_second);
}

std::chrono::nanoseconds line_settings::time_for(std::size_t chars) const {
    return std::chrono::nanoseconds(bit_tenths(*this, chars) * 1000000000ULL / tenths_per_second(*this));
}

}  // namespace win::comm

namespace win {

int build_comm_dcb(const std::string& def, DCB* dcb) {
    using namespace comm::detail;
    auto colon = def.find(':');
    if (!dcb || colon == std::string::npos) return -1;
    int port = port_index(std::string_view(def).substr(0, colon));
    auto fields = split(std::string_view(def).substr(colon + 1), ',');
    if (port < 0 || fields.size() < 4 || fields.size() > 5) return -1;

    auto baud = number(fields[0]);
    auto parity = parity_code(fields[1]);
    auto bits = number(fields[2]);
    auto stop = stop_code(fields[3]);
    // The size is checked as a DWORD, before it is narrowed to a BYTE; 264 would otherwise turn
    // into a valid 8.
    if (!baud || !termios_speed(*baud) || !parity || !bits || *bits < 5 || *bits > 8 || !stop) return -1;
    // Work goes on in a copy, so a refused string leaves the caller's block untouched, and members
    // the string does not cover keep their values.
    DCB out = *dcb;
    if (!apply_flow_field(fields.size() == 5 ? fields[4] : "", &out)) return -1;
    out.Id = static_cast<BYTE>(port);
    out.BaudRate = *baud;
    out.Parity = *parity;
    out.ByteSize = static_cast<BYTE>(*bits);
    out.StopBits = *stop;
    *dcb = out;
    return 0;
}

}  // namespace win
