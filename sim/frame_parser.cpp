// Frame recognition on the processor's receiving side.
#include "sim/frame_parser.h"

#include <algorithm>
#include <string_view>

namespace sim {
namespace {

// Frames without a length field: a fixed opening and a fixed size.
struct fixed_layout {
    std::string_view opening;
    std::size_t length;
    frame_kind kind;
};

constexpr fixed_layout fixed_layouts[] = {
    {"\x1B" "VRAXB7", 7, frame_kind::start_message},
    {"\x04" "VRAX", 7, frame_kind::stop},  // then two check digits
};

// Every command has at least its group and its read/write byte.
constexpr std::size_t min_command = 7;
// A firmware block has at least its header and check digits, and no records.
constexpr std::size_t min_firmware_block = 10;

enum class scan { need_more, noise, frame };

struct scan_result {
    scan what;
    std::size_t length = 0;
    frame_kind kind = frame_kind::command;
};

scan_result scan_fixed(std::span<const BYTE> buf, const fixed_layout& layout) {
    std::size_t n = std::min(buf.size(), layout.opening.size());
    if (!std::equal(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n), layout.opening.begin()))
        return {scan::noise};
    if (buf.size() < layout.length) return {scan::need_more};
    return {scan::frame, layout.length, layout.kind};
}

// A frame with a length field: a command frame, or a firmware block.
scan_result scan_length_field(std::span<const BYTE> buf, std::size_t shortest, frame_kind kind) {
    if (buf.size() < 3) return {scan::need_more};
    auto length = parse_hex2(buf[1], buf[2]);
    if (!length || *length < shortest) return {scan::noise};
    if (buf.size() < *length) return {scan::need_more};
    return {scan::frame, *length, kind};
}

scan_result scan_front(std::span<const BYTE> buf) {
    if (buf[0] == STX || buf[0] == DC3) return scan_length_field(buf, min_command, frame_kind::command);
    if (buf[0] == ETX) return scan_length_field(buf, min_firmware_block, frame_kind::firmware_block);
    for (const fixed_layout& layout : fixed_layouts)
        if (buf[0] == static_cast<BYTE>(layout.opening[0])) return scan_fixed(buf, layout);
    return {scan::noise};
}

}  // namespace

std::vector<received_frame> frame_parser::feed(std::span<const BYTE> data) {
    buffer_.insert(buffer_.end(), data.begin(), data.end());
    std::vector<received_frame> frames;
    while (!buffer_.empty()) {
        scan_result r = scan_front(buffer_);
        if (r.what == scan::need_more) break;
        // A byte that does not open a frame here is dropped; the scan goes
        // on from the next one, which may open a frame of its own.
        std::size_t used = r.what == scan::frame ? r.length : 1;
        if (r.what == scan::frame)
            frames.push_back({r.kind, bytes(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used))});
        else
            ++noise_;
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used));
    }
    return frames;
}

}  // namespace sim
