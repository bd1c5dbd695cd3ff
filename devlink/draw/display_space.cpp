// The logical space, frame and label font of the XY and analyser displays.
#include "devlink/draw/display_space.h"

#include "devlink/draw/gdi_tools.h"

#include "platform/gdi/gdi.h"

using namespace win;

namespace devlink {

namespace {

constexpr int frame_lines = 10;
constexpr int left_frame_lines = 6;
// Pen width goes to GDI as given, while the offsets below pass through display_space; on a
// 300-pixel-wide rectangle, insets 0 to 9 land on pixel offsets 0 to 2, so neighbouring lines
// overlap.
constexpr int frame_pen = 3;
constexpr int label_points = 6;

}  // namespace

void display_line(HDC dc, const display_space& s, int x0, int y0, int x1, int y1, int width, COLORREF colour) {
    HPEN pen = create_pen(PS_SOLID, width, colour);
    HGDIOBJ old = select_object(dc, pen);
    move_to(dc, s.x(x0), s.y(y0));
    line_to(dc, s.x(x1), s.y(y1));
    // The old pen goes back first, because GDI does not delete a pen that is still selected.
    select_object(dc, old);
    delete_object(pen);
}

void display_outline(HDC dc, const display_space& s, int left, int top, int right, int bottom, int width,
                     COLORREF colour) {
    HPEN pen = create_pen(PS_SOLID, width, colour);
    HGDIOBJ old_pen = select_object(dc, pen);
    // Rectangle fills with the current brush, so the null brush keeps what is already drawn
    // inside.
    HGDIOBJ old_brush = select_object(dc, get_stock_object(NULL_BRUSH));
    rectangle(dc, s.x(left), s.y(top), s.x(right), s.y(bottom));
    select_object(dc, old_brush);
    select_object(dc, old_pen);
    delete_object(pen);
}

void draw_display_frame(HDC dc, const display_space& s, COLORREF top_colour) {
    const COLORREF grey = RGB(128, 128, 128), white = RGB(255, 255, 255);
    const int e = display_units;
    for (int i = 0; i < frame_lines; ++i) {
        display_line(dc, s, i, i, e - i, i, frame_pen, top_colour);
        // Drawn after the top line of the same pass, so grey covers top_colour where they meet at
        // the left corner.
        if (i < left_frame_lines) display_line(dc, s, i, i, i, e - i, frame_pen, grey);
        display_line(dc, s, e - i, i, e - i, e - i, frame_pen, white);
        display_line(dc, s, i, e - i, e - i, e - i, frame_pen, white);
    }
}

void display_text(HDC dc, const display_space& s, int x, int y, const char* text, UINT align) {
    // The alignment stays set on the DC afterwards; colours and font come from whatever is
    // selected, normally by a live label_font.
    set_text_align(dc, align);
    text_out(dc, s.x(x), s.y(y), text, -1);
}

label_font::label_font(HDC dc) : dc_(dc) {
    font_ = draw::point_font(dc, label_points);
    old_ = select_object(dc, font_);
    set_text_color(dc, RGB(255, 255, 255));
    set_bk_color(dc, RGB(0, 0, 0));
    set_bk_mode(dc, OPAQUE);
}

// Restores only the font; text colours and background mode stay changed. The DC must still exist
// here.
label_font::~label_font() {
    select_object(dc_, old_);
    delete_object(font_);
}

}  // namespace devlink
