// The headphone selector knob: a red pointer over the knob's face, turned to
// the front panel's selector position.
#include "devlink/devlink.h"
#include "devlink/draw/artwork.h"
#include "devlink/draw/gdi_tools.h"

using namespace win;
using namespace devlink::draw;

void DRAW_HEADPHONE_KNOB_POSITION(std::uint16_t hdc, const RECT* rect, std::int16_t position) {
    kept_state keep(hdc);
    clip_to(hdc, rect->left, rect->top + 10, rect->right, static_cast<int>(0.9 * rect->bottom));
    int x = (rect->left + rect->right) / 2, y = rect->bottom - 55;
    POINT tip = on_circle(x, y, 22, 165 - 30 * position);
    selected pointer(hdc, pen(2, red));
    line(hdc, x, y, tip.x, tip.y);
}

void DRAW_MONITOR_HEADPHONE_KNOB_POSITION(std::uint16_t dialog, std::int16_t id, std::int16_t position) {
    draw_into_control(dialog, id, bitmap_name::monitor_position, fit::stretch,
                      [&](HDC dc, const RECT& area) { DRAW_HEADPHONE_KNOB_POSITION(dc, &area, position); });
}
