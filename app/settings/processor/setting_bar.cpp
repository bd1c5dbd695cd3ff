// The inverted bars of the processor's single settings.
#include "app/settings/processor/setting_bar.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/window.h"

// Mirrors a setting onto a scroll bar and turns scroll codes back into values. The same
// subtraction serves both ways, since mirroring twice gives the start: with a range of 0 to 30,
// value 10 sits at position 20, and a thumb at 20 reads as 10.
int setting_bar_position(const setting_range& range, int value) { return range.maximum + range.minimum - value; }

void show_setting_bar(win::HWND bar, const setting_range& range, int value) {
    win::set_scroll_range(bar, win::SB_CTL, range.minimum, range.maximum, win::FALSE);
    win::set_scroll_pos(bar, win::SB_CTL, setting_bar_position(range, value), win::TRUE);
}

std::optional<int> setting_bar_value(const setting_range& range, int value, win::WPARAM code, int thumb) {
    int wanted = value;
    switch (code) {
    case win::SB_LINEUP:
    case win::SB_PAGEUP: wanted = value + 1; break;
    case win::SB_LINEDOWN:
    case win::SB_PAGEDOWN: wanted = value - 1; break;
    case win::SB_THUMBTRACK:
    case win::SB_THUMBPOSITION: wanted = setting_bar_position(range, thumb); break;
    case win::SB_TOP: wanted = range.maximum; break;
    case win::SB_BOTTOM: wanted = range.minimum; break;
    default: return std::nullopt;
    }
    // A step past an end stays on it: 30 plus 1 in a 0 to 30 range gives 30 again.
    return std::clamp(wanted, range.minimum, range.maximum);
}

