// The needle level meter: a white fan with its scale on a black field, a
// red needle with its shadow, and a face of its own at the calibration point.
#include <algorithm>
#include <cmath>

#include "devlink/draw/gdi_tools.h"
#include "devlink/draw/meters.h"

using namespace win;
using namespace devlink::draw;

namespace {

// Reached by values from -99 to -90 on the dB scale, since -95 / 10 + 40 = 31, and by a count of
// 13 on the logarithmic one, where 60 * log 13 / log 127 is about 31.8 and is cut to 31.
constexpr int calibrated_position = 31;

// 0..60 along the scale: log-scaled counts for types 2 and 3, tenths of a dB
// from -40.0 to +20.0 otherwise; beyond the scale the needle rests at its end.
int needle_position(int type, int value) {
    // Integer division cuts toward zero, so -9 and 9 tenths both give position 40. Counts of 0 or
    // less have no logarithm and go to 0.
    int p = 0;
    if (type == 2 || type == 3)
        p = value > 0 ? static_cast<int>(60.0 * std::log10(value) / std::log10(127.0)) : 0;
    else
        p = value / 10 + 40;
    return std::clamp(p, 0, 60);
}

// Grey along the left and top edges, white along the right and bottom ones.
void draw_frame(HDC dc, const RECT& r) {
    {
        selected p(dc, pen(3, grey));
        move_to(dc, r.left + 1, r.bottom - 2);
        line_to(dc, r.left + 1, r.top + 1);
        line_to(dc, r.right - 2, r.top + 1);
    }
    // Goes on from the top right corner, where the grey lines left the current position.
    selected p(dc, pen(3, white));
    line_to(dc, r.right - 2, r.bottom - 2);
    line_to(dc, r.left + 1, r.bottom - 2);
}

void draw_calibrated_face(HDC dc, const RECT& r) {
    {
        selected p(dc, pen(1, grey));
        selected b(dc, brush(black));
        rectangle(dc, r.left + 5, r.top + 5, r.right - 5, r.bottom - 5);
    }
    {
        selected p(dc, pen(1, yellow));
        selected b(dc, hollow_brush());
        // Each ring lies 11 pixels further in from the sides and 10 from top and bottom, so the
        // fifth needs a rectangle wider than 110 and higher than 100.
        for (int i = 1; i <= 5; ++i) ellipse(dc, r.left + 11 * i, r.top + 10 * i, r.right - 11 * i, r.bottom - 10 * i);
    }
    // The opaque black background blanks the rings behind the word.
    set_bk_mode(dc, OPAQUE);
    set_bk_color(dc, black);
    text_at(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2, "Calibrated", TA_CENTER | TA_BASELINE, white);
}

struct meter_geometry {
    double cx, cy, radius;
};

void draw_fan(HDC dc, const meter_geometry& g) {
    POINT points[60];
    points[0] = {static_cast<int>(g.cx), static_cast<int>(g.cy)};
    // One point per degree from 119 down to 61, a little beyond the needle's tip; with the pivot
    // as point 0 the polygon closes into a fan.
    for (int i = 1; i < 60; ++i) points[i] = on_circle(g.cx, g.cy, 1.05 * g.radius, 120 - i);
    selected p(dc, pen(1, white));
    selected b(dc, brush(white));
    polygon(dc, points, 60);
}

void draw_scale_labels(HDC dc, const meter_geometry& g) {
    struct label {
        const char* text;
        double degrees;
        COLORREF colour;
    };
    static constexpr label labels[] = {
        {"-20", 90, yellow}, {"-00", 120, white}, {"-34", 105, white}, {"-10", 75, white}, {"0", 60, white},
    };
    set_bk_mode(dc, OPAQUE);
    set_bk_color(dc, black);
    for (const label& l : labels) {
        POINT at = on_circle(g.cx, g.cy, 1.1 * g.radius, l.degrees);
        text_at(dc, at.x, at.y, l.text, TA_CENTER | TA_BOTTOM, l.colour);
    }
}

void draw_needle(HDC dc, const meter_geometry& g, int position) {
    // One degree per position: 0 points to 120 degrees on the left, 30 straight up, 60 to 60
    // degrees on the right.
    POINT tip = on_circle(g.cx, g.cy, g.radius, 120 - position);
    int x = static_cast<int>(g.cx), y = static_cast<int>(g.cy);
    {
        selected p(dc, pen(2, red));
        line(dc, x, y, tip.x, tip.y);
    }
    selected p(dc, pen(1, grey));
    line(dc, x + 3, y, tip.x + 3, tip.y);
}

void draw_scale_and_needle(HDC dc, const RECT& r, int position) {
    meter_geometry g{(r.left + r.right) / 2.0, static_cast<double>(r.bottom), r.bottom - (r.bottom - r.top) / 4.0};
    selected font(dc, point_font(dc, 6));
    clip_to(dc, r.left, r.top + 10, r.right, static_cast<int>(0.9 * r.bottom));
    draw_fan(dc, g);
    draw_scale_labels(dc, g);
    // The scale labels left the background opaque and black; white lets the two captions blend
    // into the fan.
    set_bk_color(dc, white);
    int centre_x = (r.left + r.right) / 2, height = r.bottom - r.top;
    text_at(dc, centre_x, r.top + height / 2, "ORVO", TA_CENTER | TA_BASELINE, black);
    text_at(dc, centre_x, r.top + 3 * height / 5, "dB", TA_CENTER | TA_BASELINE, black);
    // Comes last so that the needle passes over the fan and the captions.
    draw_needle(dc, g, position);
}

}  // namespace

void DRAW_LEVEL_METER(std::uint16_t hdc, RECT rect, std::int16_t type, std::int16_t, std::int16_t value) {
    // Declared first and so destroyed last: the clip, colours and modes set on either path below
    // are undone after the drawing objects are released.
    kept_state keep(hdc);
    int position = needle_position(type, value);
    draw_frame(hdc, rect);
    if (position == calibrated_position)
        draw_calibrated_face(hdc, rect);
    else
        draw_scale_and_needle(hdc, rect, position);
}
