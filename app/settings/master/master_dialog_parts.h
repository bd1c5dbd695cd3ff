// What the master, lip-sync and fader automation dialogs share: their
// inverted value bars (the top is the largest value), the answer to a colour
// request, the warning beeps, and the main status line they leave behind.
#pragma once

#include <string>

#include "platform/types.h"

// A dialog's own message that refreshes one read-out (wParam: its id) and the
// bar beside it. It is a message of its own rather than a WM_COMMAND, so it
// never meets a command's busy handling.
inline constexpr win::UINT readout_message = 0x0400 + 500;  // WM_USER + 500

// A vertical bar whose position runs the other way from its value: position
// = flip - value. Line and page steps move the value by `line` and `page`.
struct inverted_bar {
    int bottom, top;  // the values at the bottom and at the top
    int flip;
    int line = 1, page = 1;
    int position(int value) const { return flip - value; }
};

// The value a WM_VSCROLL code asks for, from the value shown and the thumb
// position the message carries; codes that move nothing keep the value.
int scrolled_value(const inverted_bar& bar, int value, win::WPARAM code, int thumb);

// Sets the text colour and background on a WM_CTLCOLOR's device context and
// returns the brush to paint with.
win::BOOL colour_answer(win::WPARAM hdc, win::COLORREF text, win::COLORREF background, win::HBRUSH brush);

void warning_beeps(int count);

// A port is open.
bool processor_connected();

// What a closing dialog leaves in the main dialog's status line when connected.
void show_connected_status();

void set_item_text(win::HWND dialog, int id, const std::string& text);

// printf of one number ("%3d", "%5.1f").
std::string formatted(const char* format, int value);
std::string formatted(const char* format, double value);
