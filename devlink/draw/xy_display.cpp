// The XY (phase) display: channel 0 of a capture against channel 1, as red
// dots on a green graticule. The library keeps the number of samples already
// plotted, so that a redraw without the full flag adds only the new dots.
#include <algorithm>

#include "devlink/draw/artwork.h"
#include "devlink/draw/display_space.h"
#include "devlink/draw/displays.h"
#include "devlink/draw/gdi_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/user/window.h"

using namespace win;
using devlink::display_space;

namespace {

constexpr int channel_words = 2000;  // channel 1 starts here in the amplitude array
constexpr int square_low = 30, square_high = 970, centre = 500;
constexpr int grid_step = 94, grid_lines = 5;
constexpr int dot_radius = 2;  // pixels
constexpr int bitmap_width = 300, bitmap_height = 300;  // BLACK_XY_BITMAP

std::int16_t g_xy_plotted = 0;  // the next sample to plot

void draw_graticule(HDC dc, const display_space& s) {
    const COLORREF green = RGB(0, 255, 0), grey = RGB(128, 128, 128);
    devlink::draw_display_frame(dc, s, grey);
    for (int k = 1; k <= grid_lines; ++k) {
        for (int at : {centre - k * grid_step, centre + k * grid_step}) {
            devlink::display_line(dc, s, at, square_low, at, square_high, 1, grey);
            devlink::display_line(dc, s, square_low, at, square_high, at, 1, grey);
        }
    }
    devlink::display_line(dc, s, centre, square_high, centre, square_low, 1, green);
    devlink::display_line(dc, s, square_low, centre, square_high, centre, 1, green);
    devlink::display_outline(dc, s, square_low, square_low, square_high, square_high, 3, green);
}

// A sample value of -10..10 to its place on the square, 0 at the centre.
double square_at(int value) { return square_low + (5.0 * value + 50.0) * (square_high - square_low) / 100.0; }

void plot_dots(HDC dc, const display_space& s, std::int16_t count, const std::int16_t* amplitudes) {
    HPEN pen = create_pen(PS_SOLID, 2, RGB(255, 0, 0));
    HBRUSH brush = create_solid_brush(RGB(255, 0, 0));
    HGDIOBJ old_pen = select_object(dc, pen);
    HGDIOBJ old_brush = select_object(dc, brush);
    int last = std::min<int>(count, channel_words);
    for (int k = std::max<int>(g_xy_plotted, 0); k < last; ++k) {
        int x = s.x(square_at(amplitudes[k]));
        int y = s.y(devlink::display_units - square_at(amplitudes[channel_words + k]));
        ellipse(dc, x - dot_radius, y - dot_radius, x + dot_radius + 1, y + dot_radius + 1);
    }
    select_object(dc, old_brush);
    select_object(dc, old_pen);
    delete_object(brush);
    delete_object(pen);
}

}  // namespace

ZVR_EXPORT void DRAW_XY(std::uint16_t hdc, const RECT* rect, std::int16_t full, std::int16_t count,
                        const std::int16_t* amplitudes) {
    display_space s{*rect};
    if (full) draw_graticule(hdc, s);
    if (full || count < g_xy_plotted) g_xy_plotted = 0;
    plot_dots(hdc, s, count, amplitudes);
    g_xy_plotted = count;
}

ZVR_EXPORT void UPDATE_XY_DISPLAY(std::uint16_t dialog, std::int16_t control_id, std::int16_t* reset,
                                  std::int16_t count, const std::int16_t* amplitudes) {
    using namespace devlink::draw;
    if (*reset) {
        *reset = 0;
        draw_into_control(dialog, control_id, bitmap_name::black_xy, fit::copy,
                          [&](HDC dc, const RECT& r) { DRAW_XY(dc, &r, 1, count, amplitudes); });
        return;
    }
    // The dots go where the full redraw put the graticule: at the bitmap's size.
    HWND control = get_dlg_item(dialog, control_id);
    HDC dc = get_dc(control);
    RECT r{0, 0, bitmap_width, bitmap_height};
    DRAW_XY(dc, &r, 0, count, amplitudes);
    release_dc(control, dc);
}
