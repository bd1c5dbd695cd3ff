// rotate_marquee_text: one step of a scrolling text.
#include "app/shell/strip/marquee.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Blanks between one repetition of the text and the next.
constexpr const char* marquee_gap = "     ";

}  // namespace

void rotate_marquee_text(char* text, std::size_t buffer_size, int width, std::uint16_t* position) {
    if (!text || buffer_size == 0 || !position) return;
    std::string work(text, strnlen(text, buffer_size));
    work += marquee_gap;

    // Positions run 1 .. length of work; at the length the rotation is empty.
    *position = static_cast<std::uint16_t>(*position + 1);
    if (*position >= work.size() + 1) *position = 1;

    std::string rotated = work.substr(*position) + work;
    std::size_t shown = std::min<std::size_t>(width > 1 ? width - 1 : 0, buffer_size - 1);
    rotated.resize(std::min(rotated.size(), shown));
    std::memcpy(text, rotated.c_str(), rotated.size() + 1);
}
