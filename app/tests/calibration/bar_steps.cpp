// The calibration dialogs' scroll-bar steps, by the channel strip's rule.
#include "app/tests/calibration/bar_steps.h"

#include "app/shell/records/globals.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/strip_scroll.h"
#include "platform/user/constants.h"

bool scroll_taken(win::WPARAM code) {
    return g_keyboard_scroll || code == win::SB_THUMBPOSITION || code == win::SB_THUMBTRACK || is_left_button_down();
}

std::optional<int> stepped_value(win::WPARAM code, int value, int top_value, int bottom_value, int thumb_value) {
    return strip::scrolled_value(code, value, thumb_value, strip::scroll_rule{-1, -1, top_value, bottom_value});
}
