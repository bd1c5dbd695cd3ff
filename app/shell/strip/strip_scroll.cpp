// The pieces the channel strip's handlers share: scroll codes to values, and
// the look-ups and control calls every handler makes.
#include "app/shell/strip/strip_scroll.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "app/settings/presets/preset_send.h"
#include "app/shell/link/main_link.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace strip {

std::optional<int> scrolled_value(win::WPARAM code, int current, int thumb, const scroll_rule& rule) {
    switch (code) {
    case win::SB_LINEUP: return current - rule.line;
    case win::SB_LINEDOWN: return current + rule.line;
    case win::SB_PAGEUP: return current - rule.page;
    case win::SB_PAGEDOWN: return current + rule.page;
    case win::SB_THUMBPOSITION:
    case win::SB_THUMBTRACK: return thumb;
    case win::SB_TOP: return rule.top;
    case win::SB_BOTTOM: return rule.bottom;
    default: return std::nullopt;
    }
}

// Dragging moves only the bar and its read-out; the record changes when the thumb is dropped,
// since SB_THUMBPOSITION does store.
bool stores(win::WPARAM code) { return code != win::SB_THUMBTRACK; }

// In C++ the remainder takes the sign of value, so with step 5 both 37 and -37 shrink, to 35 and
// -35. A step of 0 is not allowed.
int toward_zero(int value, int step) { return value - value % step; }

int clamp(int value, int low, int high) { return std::clamp(value, low, high); }



bool port_open() { return g_port && g_port->port_id != -1; }

// Reads g_oscillator without a null test, unlike port_open with g_port, so it must be set before
// any handler runs.
bool test_signal_running() { return g_oscillator->level != oscillator_level_off; }

bool models_2_or_3() { return g_model == model_k7100 || g_model == model_k5400; }

bool is_subwoofer_selected() { return g_selected_channel == subwoofer_channel; }

// Returns the record itself, so handlers edit g_channels through it. An index of -1 gives channel
// 0 instead of a read outside the array.
channel_record& selected_channel() {
    return g_channels[std::clamp<int>(g_selected_channel, 0, channel_count - 1)];
}

preset_record& active_preset() { return g_presets[std::clamp<int>(g_active_preset, 0, preset_count - 1)]; }

// Subtracting the array start turns the clamped record back into its index, so the number sent is
// in range even when g_active_preset is not.
word send_active_preset() { return send_preset_configuration(static_cast<int>(&active_preset() - g_presets)); }

void set_text(win::HWND hwnd, int id, const char* text) { win::set_dlg_item_text(hwnd, id, text); }

// Text longer than 127 characters is cut to fit the buffer, terminator included.
void set_text_f(win::HWND hwnd, int id, const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    win::set_dlg_item_text(hwnd, id, buffer);
}

void set_bar(win::HWND hwnd, int id, int position) {
    win::set_scroll_pos(win::get_dlg_item(hwnd, id), win::SB_CTL, position, win::TRUE);
}

void show(win::HWND hwnd, int id, bool visible) {
    win::show_window(win::get_dlg_item(hwnd, id), visible ? win::SW_SHOW : win::SW_HIDE);
}

void repaint_bar(win::HWND hwnd, int id) { win::invalidate_rect(win::get_dlg_item(hwnd, id), nullptr, win::TRUE); }

void beep() { win::message_beep(0); }

}  // namespace strip
