// Zooming and moving the analyser's level window.
#include "app/tests/scope/level_window.h"

#include <algorithm>

#include "platform/user/constants.h"

namespace {

// The window's bounds move in one of two ways, chosen by the firmware number. From 297 on, zooming
// changes the top alone and the move functions shift both bounds by one; below that, zooming and
// scrolling change both bounds and then recompute the centre, from which the scroll bar is placed.
// All state is in the caller's level_window.
constexpr int attenuation_firmware = 297;
constexpr int attenuation_top = 64, smallest_top = 10;
constexpr int level_top = 255;

bool attenuations(int firmware) { return firmware >= attenuation_firmware; }

void recentre(level_window& w) { w.centre = (w.top + w.bottom) / 2; }

}  // namespace

level_window initial_level_window(int firmware) {
    return {attenuations(firmware) ? attenuation_top : level_top, 0, 127};
}

void zoom_in(level_window& w, int firmware) {
    if (attenuations(firmware)) {
        // Successive calls give 64, 32, 16 and then 10, because 16 / 2 = 8 is below the floor. The
        // bottom stays where it is.
        w.top = std::max(w.top / 2, smallest_top);
        return;
    }
    int half = (w.top - w.bottom) / 2;
    // From 0..255 the steps are 64..190, 96..158 and so on down to 126..128. There half is 1 and
    // the window stays as it is; going on would make half / 2 zero and collapse both bounds onto
    // the middle.
    if (half <= 1) return;
    int middle = (w.top + w.bottom) / 2;
    w.bottom = middle - half / 2;
    w.top = middle + half / 2;
    recentre(w);
}

void zoom_out(level_window& w, int firmware) {
    if (attenuations(firmware)) {
        w.top = std::min(2 * w.top, attenuation_top);
        return;
    }
    w.bottom = std::max(2 * w.bottom, 0);
    w.top = std::min(2 * w.top, level_top);
    recentre(w);
}

void move_window_up(level_window& w) {
    if (w.bottom == 0) return;
    --w.top;
    --w.bottom;
}

void move_window_down(level_window& w) {
    if (w.top >= attenuation_top) return;
    ++w.top;
    ++w.bottom;
}

void scroll_window(level_window& w, win::WPARAM code, int position) {
    int span = w.top - w.bottom;
    switch (code) {
    case win::SB_LINEUP:
    case win::SB_PAGEUP: ++w.top, ++w.bottom; break;
    case win::SB_LINEDOWN:
    case win::SB_PAGEDOWN: --w.top, --w.bottom; break;
    case win::SB_TOP: w.bottom = level_top - span, w.top = level_top; break;
    case win::SB_BOTTOM: w.top = span, w.bottom = 0; break;
    case win::SB_THUMBTRACK:
    case win::SB_THUMBPOSITION:
        // The bar runs opposite to the levels: position 100 gives centre 155, and a span of 126
        // then gives 92..218.
        w.centre = level_top - position;
        w.top = w.centre + span / 2;
        w.bottom = w.centre - span / 2;
        break;
    default: return;
    }
    // A window pushed past either end is set against that end with its span kept, so scrolling
    // never shrinks it here. The centre is recomputed afterwards because the clamp may have moved
    // the window away from the thumb's position.
    if (w.top > level_top) {
        w.top = level_top;
        w.bottom = level_top - span;
    } else if (w.bottom < 0) {
        w.bottom = 0;
        w.top = span;
    }
    recentre(w);
}
