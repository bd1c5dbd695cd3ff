// What the XY and analyser displays share: the 1000 x 1000 logical space
// over the target rectangle, lines of a given pen, the bevelled frame and
// the small label font.
#pragma once

#include "platform/types.h"

namespace devlink {

constexpr int display_units = 1000;

// Logical units of the display to device pixels of its rectangle.
struct display_space {
    win::RECT r;
    int x(double lx) const { return r.left + static_cast<int>(lx * (r.right - r.left) / display_units); }
    int y(double ly) const { return r.top + static_cast<int>(ly * (r.bottom - r.top) / display_units); }
};

// A straight line in logical units with a solid pen made for it.
void display_line(win::HDC dc, const display_space& s, int x0, int y0, int x1, int y1, int width,
                  win::COLORREF colour);
// The outline of a rectangle in logical units, not filled.
void display_outline(win::HDC dc, const display_space& s, int left, int top, int right, int bottom, int width,
                     win::COLORREF colour);
// Ten 3-pixel lines along the top in top_colour, six down the left in grey,
// ten along the right and bottom in white.
void draw_display_frame(win::HDC dc, const display_space& s, win::COLORREF top_colour);
// Text in logical units with the alignment given, white on black.
void display_text(win::HDC dc, const display_space& s, int x, int y, const char* text, win::UINT align);

// The 6-point label font, selected while it lives.
class label_font {
public:
    explicit label_font(win::HDC dc);
    ~label_font();
    label_font(const label_font&) = delete;
    label_font& operator=(const label_font&) = delete;

private:
    win::HDC dc_;
    win::HFONT font_;
    win::HGDIOBJ old_;
};

}  // namespace devlink
