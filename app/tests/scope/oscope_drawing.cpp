// The oscilloscope's graticule, scale and traces, drawn with the GDI.
#include "app/tests/scope/oscope_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/tests/scope/scope_dialog_parts.h"
#include "app/tests/scope/waveform_extension.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Draws the scope screen in fixed display units that scope_space turns into pixels, so the same
// code serves the control and memory bitmaps of other sizes. draw_oscope_trace sets font, colours
// and clipping, draws the graticule on request and then the traces. The other entry points choose
// its target: a bitmap that is then copied to the control, or the control itself for newly
// captured samples. Samples, counts and zooms are read from the global calibration record at each
// drawing.
constexpr int width_units = 1150, height_units = 1000;
constexpr int grid_left = 120, grid_right = 1120, grid_bottom = 950, grid_top = 50, grid_middle = 500;
constexpr int column = 100, row = 90;
constexpr double millivolts_per_step = 0.44;
constexpr int label_points = 6;
const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), white = RGB(255, 255, 255), black = RGB(0, 0, 0);

// Units of the display to device pixels of its rectangle.
struct scope_space {
    RECT r;
    // Truncates to whole pixels: in a rectangle 575 pixels wide, unit 120 lies 60 pixels from the
    // left edge. Units in y grow downwards as pixels do, which is why grid_bottom is larger than
    // grid_top.
    int x(double ux) const { return r.left + static_cast<int>(ux * (r.right - r.left) / width_units); }
    int y(double uy) const { return r.top + static_cast<int>(uy * (r.bottom - r.top) / height_units); }
};

void line(HDC dc, const scope_space& s, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = create_pen(PS_SOLID, 1, colour);
    HGDIOBJ old = select_object(dc, pen);
    move_to(dc, s.x(x0), s.y(y0));
    line_to(dc, s.x(x1), s.y(y1));
    // The old pen goes back first, since GDI does not delete a pen that is still selected into a
    // DC.
    select_object(dc, old);
    delete_object(pen);
}

void filled_box(HDC dc, const scope_space& s, int left, int top, int right, int bottom, COLORREF outline) {
    HPEN pen = create_pen(PS_SOLID, 1, outline);
    HBRUSH brush = create_solid_brush(black);
    HGDIOBJ old_pen = select_object(dc, pen), old_brush = select_object(dc, brush);
    rectangle(dc, s.x(left), s.y(top), s.x(right), s.y(bottom));
    select_object(dc, old_brush);
    select_object(dc, old_pen);
    delete_object(brush);
    delete_object(pen);
}

// A label right-aligned two characters left of the graticule, lifted by
// lift half text heights above the line: 1 centres it on the line, 0 puts
// its top on the line.
void scale_label(HDC dc, const scope_space& s, int line_y, const char* text, int lift) {
    TEXTMETRIC tm;
    get_text_metrics(dc, &tm);
    set_text_align(dc, TA_RIGHT | TA_TOP);
    text_out(dc, s.x(grid_left) - 2 * tm.tmAveCharWidth, s.y(line_y) - lift * tm.tmHeight / 2, text, -1);
}

void single_scale(HDC dc, const scope_space& s, int a) {
    for (int i = 0; i <= 10; ++i) {
        double v = static_cast<int>((i - 5) * a / 5.0) * millivolts_per_step;
        char text[16];
        if (std::abs(v) >= 10 || std::abs(v) <= 0.0001)
            std::snprintf(text, sizeof text, "%4d", static_cast<int>(v));
        else
            std::snprintf(text, sizeof text, "%4.1f", v);
        scale_label(dc, s, grid_bottom - row * i, text, 1);
    }
}

// Both halves scaled -A to +A; the middle line carries the lower half's +A
// (top on the line) and the upper half's -A a text height above.
void stacked_scale(HDC dc, const scope_space& s, int a) {
    static constexpr double steps[] = {-1.0, -0.6, -0.2, 0.2, 0.6, 1.0};
    auto label = [&](int line_i, double c, int lift) {
        char text[16];
        std::snprintf(text, sizeof text, "%4d", static_cast<int>(c * a * millivolts_per_step));
        scale_label(dc, s, grid_bottom - row * line_i, text, lift);
    };
    for (int i = 0; i <= 4; ++i) label(i, steps[i], 1);
    label(5, steps[5], 0);
    label(5, steps[0], 2);
    for (int i = 6; i <= 10; ++i) label(i, steps[i - 5], 1);
}

void draw_graticule(HDC dc, const scope_space& s, int mode, int a) {
    // The boxes are filled black, so this one wipes the old picture and has to come before
    // everything else. The grid's box follows, and the lines go on top of it.
    filled_box(dc, s, 0, 0, width_units, height_units, white);
    filled_box(dc, s, grid_left, grid_top, grid_right + 2, grid_bottom, green);
    for (int i = 0; i <= 9; ++i) line(dc, s, grid_left + column * i, grid_bottom - 10, grid_left + column * i, grid_top, green);
    for (int i = 0; i <= 10; ++i) {
        int y = grid_bottom - row * i;
        line(dc, s, 110, y, 130, y, white);
        line(dc, s, 130, y, grid_right, y, green);
    }
    TEXTMETRIC tm;
    get_text_metrics(dc, &tm);
    set_text_align(dc, TA_LEFT | TA_TOP);
    text_out(dc, s.r.left + tm.tmAveCharWidth, s.y(grid_middle) - tm.tmHeight / 2, "mV", -1);
    if (mode == oscope_both)
        stacked_scale(dc, s, a);
    else
        single_scale(dc, s, a);
}

// One channel's trace between y_bottom and y_top from sample start (joined
// to the sample before it), until its count or the right edge.
void draw_channel(HDC dc, const scope_space& s, int channel, int start, int y_bottom, int y_top, COLORREF colour) {
    const input_calibration_record& c = *g_input_calibration;
    // The two channels lie one after the other in the sample array, capture_samples apart.
    const std::int16_t* samples = c.samples.data() + channel * capture_samples;
    int count = std::min<int>(c.oscope_state[2 + channel], capture_samples);
    // A zoom of 0 is raised to 1, because both zooms are divisors below.
    int a = std::max<int>(c.oscope_zoom[0], 1), h = std::max<int>(c.oscope_zoom[1], 1);
    // The 1000 units of the grid's width hold 10 * h samples: with h = 10 each sample takes 10
    // units, and sample 100 falls on the right edge.
    auto ux = [&](int k) { return grid_left + k * 1000.0 / (10.0 * h); };
    // Maps -a to y_bottom, 0 to halfway and +a to y_top. With a = 100 over the full height, sample
    // 0 gives 950 - 450 = 500 and sample 100 gives 50. Larger samples go beyond the grid and are
    // stopped by the caller's clip region.
    auto uy = [&](int k) { return y_bottom - (5.0 * samples[k] + 5.0 * a) * (y_bottom - y_top) / (10.0 * a); };
    // Begins one sample early so that the new stretch is joined to what is already on the screen.
    int k = start > 0 ? start - 1 : 0;
    if (k >= count) return;
    HPEN pen = create_pen(PS_SOLID, 2, colour);
    HGDIOBJ old = select_object(dc, pen);
    move_to(dc, s.x(ux(k)), s.y(uy(k)));
    for (++k; k < count && ux(k) <= grid_right; ++k) line_to(dc, s.x(ux(k)), s.y(uy(k)));
    select_object(dc, old);
    delete_object(pen);
}

void draw_traces(HDC dc, const scope_space& s, int mode, int start) {
    switch (mode) {
    case oscope_left:
        draw_channel(dc, s, 0, start, grid_bottom, grid_top, red);
        break;
    case oscope_right:
        draw_channel(dc, s, 1, start, grid_bottom, grid_top, green);
        break;
    case oscope_both:
        // Stacked, the left channel takes the lower half and the right the upper, matching the two
        // halves of stacked_scale.
        draw_channel(dc, s, 0, start, grid_bottom, grid_middle, red);
        draw_channel(dc, s, 1, start, grid_middle, grid_top, green);
        break;
    default:
        draw_channel(dc, s, 0, start, grid_bottom, grid_top, red);
        draw_channel(dc, s, 1, start, grid_bottom, grid_top, green);
    }
}

// A memory DC over one of the program's bitmaps for one drawing.
struct bitmap_dc {
    HDC dc = create_compatible_dc(0);
    HBITMAP bitmap;
    HGDIOBJ old;
    BITMAP size{};
    explicit bitmap_dc(const char* name) : bitmap(load_bitmap(g_instance, name)), old(select_object(dc, bitmap)) {
        get_object(bitmap, sizeof size, &size);
    }
    ~bitmap_dc() {
        select_object(dc, old);
        delete_dc(dc);
        delete_object(bitmap);
    }
};

}  // namespace

void draw_oscope_trace(int full, HDC dc, const RECT& rect, HWND, int mode, int start) {
    scope_space s{rect};
    // A negative height asks for a character height instead of a cell height: 6 points at 96 dots
    // per inch give -8.
    HFONT font = create_font(-(get_device_caps(dc, LOGPIXELSY) * label_points / 72), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             "");
    HGDIOBJ old_font = select_object(dc, font);
    set_text_color(dc, white);
    set_bk_color(dc, black);
    // Keeps ten pixels at the top and bottom of the rectangle free of drawing. Clip regions are in
    // device coordinates, as rect is here.
    HRGN clip = create_rect_rgn(rect.left, rect.top + 10, rect.right, rect.bottom - 10);
    select_clip_rgn(dc, clip);
    if (full == 1) draw_graticule(dc, s, mode, std::max<int>(g_input_calibration->oscope_zoom[0], 1));
    draw_traces(dc, s, mode, start);
    // Clipping is removed again because the caller's DC outlives this call, and
    // draw_oscope_display still has to copy the whole field from it.
    select_clip_rgn(dc, 0);
    delete_object(clip);
    select_object(dc, old_font);
    delete_object(font);
}

void draw_oscope_bitmap(HWND scope, POINT corner1, POINT corner2, HWND dialog, int mode) {
    bitmap_dc picture(resource_name::black_oscope_bitmap);
    RECT client;
    get_client_rect(scope, &client);
    RECT part = client_rect_between(scope, corner1, corner2);
    HDC dc = get_dc(scope);
    HRGN area = create_rect_rgn_indirect(&part);
    HRGN whole = create_rect_rgn_indirect(&client);
    combine_rgn(area, area, whole, RGN_AND);
    // This clip is on the control's DC and limits the final stretch to the uncovered part within
    // the client area. The clip that draw_oscope_trace sets and removes is on the memory DC, so it
    // leaves this one alone.
    select_clip_rgn(dc, area);
    // The whole trace is drawn from sample 0 at the bitmap's own size, and the stretch then scales
    // it to the control.
    draw_oscope_trace(1, picture.dc, RECT{0, 0, picture.size.bmWidth, picture.size.bmHeight}, dialog, mode, 0);
    stretch_blt(dc, 0, 0, client.right, client.bottom, picture.dc, 0, 0, picture.size.bmWidth, picture.size.bmHeight,
                SRCCOPY);
    release_dc(scope, dc);
    delete_object(area);
    delete_object(whole);
}

void refresh_oscope_area(HWND scope, POINT corner1, POINT corner2, HWND dialog, int mode) {
    RECT part = client_rect_between(scope, corner1, corner2);
    invalidate_rect(scope, &part, TRUE);
    // Has the pending paint handled now. Left in the queue, it could erase the background after
    // the drawing below and wipe it out.
    update_window(scope);
    draw_oscope_bitmap(scope, corner1, corner2, dialog, mode);
}

void draw_oscope_display(HWND dialog, pec_calibration_record& r, bool online) {
    HWND scope = get_dlg_item(dialog, pec_level::scope);
    RECT client;
    get_client_rect(scope, &client);
    HDC dc = get_dc(scope);
    if (r.full_redraw) {
        r.full_redraw = 0;
        // The picture is built off screen and copied in one go, so the wiped graticule is not seen
        // on the control. The bitmap is released at the end of this block, after the copy.
        bitmap_dc field(resource_name::black_bitmap);
        if (r.overlay) {
            draw_oscope_trace(1, field.dc, client, dialog, oscope_left, r.packet_start);
            // The second call passes 0 for full: another graticule would paint over the left
            // trace.
            draw_oscope_trace(0, field.dc, client, dialog, oscope_right, r.packet_start);
        } else {
            draw_oscope_trace(1, field.dc, client, dialog, r.display_mode, r.packet_start);
        }
        bit_blt(dc, 0, 0, client.right, client.bottom, field.dc, 0, 0, SRCCOPY);
    } else if (r.overlay) {
        draw_oscope_trace(0, dc, client, dialog, oscope_overlay, r.packet_start);
    } else {
        // Comes before the drawing so that the samples it inserts at packet_start are drawn too.
        // The display mode serves as the channel number; for the stacked mode, 2, the call returns
        // without changing anything.
        if (online) extend_waveform_in_phase(r.display_mode, r.frequency, r.packet_start, r.shown_peak);
        draw_oscope_trace(0, dc, client, dialog, r.display_mode, r.packet_start);
    }
    release_dc(scope, dc);
}
