// The calibration dialogs' scroll-bar steps, by the channel strip's rule.
#include "app/tests/calibration/bar_steps.h"

#include <cstdio>

#include "app/shell/records/globals.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/strip_scroll.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

// Common scroll handling for the calibration dialogs: whether a message counts, what value it
// leads to, and how a gain is drawn.
bool scroll_taken(win::WPARAM code) {
    return g_keyboard_scroll || code == win::SB_THUMBPOSITION || code == win::SB_THUMBTRACK || is_left_button_down();
}

std::optional<int> stepped_value(win::WPARAM code, int value, int top_value, int bottom_value, int thumb_value) {
    return strip::scrolled_value(code, value, thumb_value, strip::scroll_rule{-1, -1, top_value, bottom_value});
}

void show_gain_bar(win::HWND dialog, int bar_id, int read_out_id, int gain) {
    // Bar positions grow downwards, so the gain is negated to put higher gains nearer the top: 25,
    // in tenths of a dB, stands at -25 and reads 2.5.
    win::set_scroll_pos(win::get_dlg_item(dialog, bar_id), win::SB_CTL, -gain, win::TRUE);
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f", gain / 10.0);
    win::set_dlg_item_text(dialog, read_out_id, text);
}
