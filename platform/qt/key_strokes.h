// How a person's key strokes become key messages: the key (and Shift) that
// types each character on a US keyboard, and which strokes are system keys.
// Shared by the Qt backend and the test driver, so both type the same way.
// Plain C++: no Qt in here.
#pragma once

#include <optional>
#include <string_view>

#include "platform/user/constants.h"

namespace win::keyboard {

struct stroke {
    int vk = 0;
    bool shift = false;
};

// The punctuation keys of a US keyboard: what each gives unshifted and shifted.
struct punctuation_key {
    int vk;
    char plain;
    char shifted;
};
inline constexpr punctuation_key punctuation[] = {
    {0xC0, '`', '~'}, {0xBD, '-', '_'}, {0xBB, '=', '+'},  {0xDB, '[', '{'}, {0xDD, ']', '}'},  {0xDC, '\\', '|'},
    {0xBA, ';', ':'}, {0xDE, '\'', '"'}, {0xBC, ',', '<'}, {0xBE, '.', '>'}, {0xBF, '/', '?'},
};
inline constexpr std::string_view shifted_digits = ")!@#$%^&*(";

// The key that types c, or nothing when no key on the keyboard does.
inline std::optional<stroke> us_stroke(char c) {
    if (c >= 'a' && c <= 'z') return stroke{c - 'a' + 'A', false};
    if (c >= 'A' && c <= 'Z') return stroke{c, true};
    if (c >= '0' && c <= '9') return stroke{c, false};
    if (auto at = shifted_digits.find(c); at != std::string_view::npos) return stroke{static_cast<int>('0' + at), true};
    for (const punctuation_key& k : punctuation) {
        if (c == k.plain) return stroke{k.vk, false};
        if (c == k.shifted) return stroke{k.vk, true};
    }
    switch (c) {
    case ' ': return stroke{VK_SPACE, false};
    case '\r':
    case '\n': return stroke{VK_RETURN, false};
    case '\t': return stroke{VK_TAB, false};
    case '\b': return stroke{VK_BACK, false};
    case 27: return stroke{VK_ESCAPE, false};
    default: return std::nullopt;
    }
}

// While Alt is held every key is a system key; Alt itself and F10 always are.
inline UINT key_message(int vk, bool down, bool alt_held) {
    bool sys = alt_held || vk == VK_MENU || vk == VK_F10;
    if (sys) return down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    return down ? WM_KEYDOWN : WM_KEYUP;
}

}  // namespace win::keyboard
