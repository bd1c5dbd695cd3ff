// Small helpers the library's drawings share: objects selected for one
// drawing and deleted after it, the caller's DC state kept and given back,
// a memory DC over one of the library's bitmaps, a control's DC, fonts by
// point size, text at a point and points on a circle. Every drawing export
// releases what it made before it returns; these make that automatic.
#pragma once

#include <cmath>
#include <functional>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace devlink::draw {

constexpr win::COLORREF black = win::RGB(0, 0, 0), white = win::RGB(255, 255, 255),
                        grey = win::RGB(128, 128, 128), red = win::RGB(255, 0, 0),
                        green = win::RGB(0, 255, 0), yellow = win::RGB(255, 255, 0),
                        navy = win::RGB(0, 0, 128), maroon = win::RGB(128, 0, 0);

// An object selected into a DC until the end of the scope, then deleted
// (stock objects are kept by delete_object).
class selected {
public:
    selected(win::HDC dc, win::HGDIOBJ object) : dc_(dc), object_(object), old_(win::select_object(dc, object)) {}
    ~selected() {
        win::select_object(dc_, old_);
        win::delete_object(object_);
    }
    selected(const selected&) = delete;
    selected& operator=(const selected&) = delete;

private:
    win::HDC dc_;
    win::HGDIOBJ object_, old_;
};

// The caller's DC as it was (clip, colours, alignment, objects), given back
// at the end of the scope.
class kept_state {
public:
    explicit kept_state(win::HDC dc) : dc_(dc), saved_(win::save_dc(dc)) {}
    ~kept_state() { win::restore_dc(dc_, saved_); }
    kept_state(const kept_state&) = delete;
    kept_state& operator=(const kept_state&) = delete;

private:
    win::HDC dc_;
    int saved_;
};

// A memory DC, compatible with `like`, over a fresh copy of one of the
// library's bitmaps; both freed at the end of the scope.
class bitmap_dc {
public:
    bitmap_dc(win::HDC like, const char* bitmap_name);
    ~bitmap_dc();
    bitmap_dc(const bitmap_dc&) = delete;
    bitmap_dc& operator=(const bitmap_dc&) = delete;

    win::HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    win::RECT area() const { return {0, 0, width_, height_}; }

private:
    win::HDC dc_;
    win::HBITMAP bitmap_;
    win::HGDIOBJ first_;
    int width_ = 0, height_ = 0;
};

// Draws on a fresh copy of one of the library's bitmaps (over its whole
// area) and puts the result into a dialog's control: stretched over the
// control's client area, or copied at the bitmap's size. Nothing happens when
// the dialog has no such control.
enum class fit { stretch, copy };
void draw_into_control(win::HWND dialog, int id, const char* bitmap_name, fit how,
                       const std::function<void(win::HDC, const win::RECT&)>& draw);

win::HPEN pen(int width, win::COLORREF colour);
win::HBRUSH brush(win::COLORREF colour);
win::HBRUSH hollow_brush();
// A font of the given point size on the DC's device.
win::HFONT point_font(win::HDC dc, int points);

void line(win::HDC dc, int x1, int y1, int x2, int y2);
void text_at(win::HDC dc, int x, int y, std::string_view text, win::UINT align, win::COLORREF colour);
// Clips the DC's drawing to a rectangle in device coordinates.
void clip_to(win::HDC dc, int left, int top, int right, int bottom);

// The point at `radius` from (cx, cy) at `degrees` counter-clockwise from
// the right, on a device whose y grows downward.
inline win::POINT on_circle(double cx, double cy, double radius, double degrees) {
    double a = degrees * M_PI / 180.0;
    return {static_cast<int>(std::lround(cx + radius * std::cos(a))),
            static_cast<int>(std::lround(cy - radius * std::sin(a)))};
}

}  // namespace devlink::draw
