// The logical space, frame, label font and black bitmaps of the XY and
// analyser displays.
#include "devlink/draw/display_space.h"

#include "platform/gdi/gdi.h"
#include "platform/user/resources.h"

using namespace win;

namespace devlink {

namespace {

constexpr int frame_lines = 10;
constexpr int left_frame_lines = 6;
constexpr int frame_pen = 3;
constexpr int label_points = 6;

}  // namespace

void display_line(HDC dc, const display_space& s, int x0, int y0, int x1, int y1, int width, COLORREF colour) {
    HPEN pen = create_pen(PS_SOLID, width, colour);
    HGDIOBJ old = select_object(dc, pen);
    move_to(dc, s.x(x0), s.y(y0));
    line_to(dc, s.x(x1), s.y(y1));
    select_object(dc, old);
    delete_object(pen);
}

void display_outline(HDC dc, const display_space& s, int left, int top, int right, int bottom, int width,
                     COLORREF colour) {
    HPEN pen = create_pen(PS_SOLID, width, colour);
    HGDIOBJ old_pen = select_object(dc, pen);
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
        if (i < left_frame_lines) display_line(dc, s, i, i, i, e - i, frame_pen, grey);
        display_line(dc, s, e - i, i, e - i, e - i, frame_pen, white);
        display_line(dc, s, i, e - i, e - i, e - i, frame_pen, white);
    }
}

void display_text(HDC dc, const display_space& s, int x, int y, const char* text, UINT align) {
    set_text_align(dc, align);
    text_out(dc, s.x(x), s.y(y), text, -1);
}

label_font::label_font(HDC dc) : dc_(dc) {
    int height = -(get_device_caps(dc, LOGPIXELSY) * label_points / 72);
    font_ = create_font(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "");
    old_ = select_object(dc, font_);
    set_text_color(dc, RGB(255, 255, 255));
    set_bk_color(dc, RGB(0, 0, 0));
    set_bk_mode(dc, OPAQUE);
}

label_font::~label_font() {
    select_object(dc_, old_);
    delete_object(font_);
}

black_bitmap_dc::black_bitmap_dc(const char* name, int width, int height)
    : dc_(create_compatible_dc(0)), width_(width), height_(height) {
    HINSTANCE module = register_module("DEVLINK");
    bitmap_ = load_bitmap(module, name);
    if (!bitmap_) {
        HDC screen = get_dc(0);
        HBITMAP field = create_compatible_bitmap(screen, width, height);
        release_dc(0, screen);
        HGDIOBJ first = select_object(dc_, field);
        pat_blt(dc_, 0, 0, width, height, BLACKNESS);
        select_object(dc_, first);
        register_bitmap(module, name, field);
        delete_object(field);
        bitmap_ = load_bitmap(module, name);
    }
    old_ = select_object(dc_, bitmap_);
}

black_bitmap_dc::~black_bitmap_dc() {
    select_object(dc_, old_);
    delete_dc(dc_);
    delete_object(bitmap_);
}

}  // namespace devlink
