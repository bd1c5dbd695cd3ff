// What the channel strip's handlers share: how one scroll message moves a
// bar's value, and the small look-ups and control calls every handler makes.
#pragma once

#include <optional>

#include "app/shell/records/globals.h"
#include "platform/types.h"

namespace strip {

// How one bar answers the scroll codes: line and page steps (line up and
// page up go down by them), and the values top and bottom jump to.
struct scroll_rule {
    int line;
    int page;
    int top;
    int bottom;
};

// The value a scroll message asks for: current moved by the rule, the thumb
// for the two thumb messages; none for the end of a gesture (and any other code).
std::optional<int> scrolled_value(win::WPARAM code, int current, int thumb, const scroll_rule& rule);
// Every value a message asks for is stored, except while a thumb is dragged.
bool stores(win::WPARAM code);
// A thumb position moved toward zero to a multiple of step.
int toward_zero(int value, int step);
int clamp(int value, int low, int high);

// The thumb position of a scroll message (signed) and its scroll bar.

bool port_open();
bool test_signal_running();
bool models_2_or_3();  // the ZVR-K7100 and ZVR-K5400
bool is_subwoofer_selected();
channel_record& selected_channel();
preset_record& active_preset();
// SET_PRESET_CONFIGURATION of the active preset as the records hold it; the device result.
word send_active_preset();

// Text and position of the main dialog's controls.
void set_text(win::HWND hwnd, int id, const char* text);
[[gnu::format(printf, 3, 4)]] void set_text_f(win::HWND hwnd, int id, const char* format, ...);
void set_bar(win::HWND hwnd, int id, int position);
void show(win::HWND hwnd, int id, bool visible);
// Repaints a bar (with erase) so that it takes its colour again.
void repaint_bar(win::HWND hwnd, int id);
void beep();

}  // namespace strip
