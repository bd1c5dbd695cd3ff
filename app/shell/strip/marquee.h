// The scrolling text: rotate_marquee_text turns a long text into a marquee
// that moves one character to the left on every call.
#pragma once

#include <cstddef>
#include <cstdint>

// Rewrites text (NUL-terminated, in a buffer of buffer_size bytes) in place
// with the next step of its marquee: the text and five blanks, rotated left by
// the caller's position word, repeated, and cut to width - 1 characters (width
// is the number of characters the control shows plus one). The position word
// moves on by one per call and wraps after the text's length plus five. The
// result is also cut to fit the buffer, so no text is too long for it.
void rotate_marquee_text(char* text, std::size_t buffer_size, int width, std::uint16_t* position);

// The same for a text in a character array, whose size is the buffer size.
template <std::size_t N>
void rotate_marquee_text(char (&text)[N], int width, std::uint16_t* position) {
    rotate_marquee_text(text, N, width, position);
}
