// Drawing shared by the built-in controls (see control_paint.h).
#include "platform/user/controls/control_paint.h"

#include <algorithm>

#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"

namespace win::detail {

// Prepares device contexts for the built-in controls and draws the pieces they have in common in
// the system colors. A control_paint lives for one painting: its constructors get the context and
// pass through prepare, which sets font, brush and text color, and its destructor undoes this. A
// measure_dc gives text sizes in the same font without painting, on a context of its own. The
// drawing functions work on the context they are handed, and the larger ones, such as
// paint_scroll, are put together from the smaller. A window without a font of its own gets the
// system font in both cases.
HFONT control_font(HWND hwnd) {
    window* w = find_window(hwnd);
    if (w && w->font) return w->font;
    return static_cast<HFONT>(get_stock_object(SYSTEM_FONT));
}

control_paint::control_paint(HWND hwnd, std::optional<WORD> ctlcolor_kind, HWND colors_for) : hwnd_(hwnd) {
    begin_paint(hwnd, &ps_);
    prepare(ctlcolor_kind, colors_for);
}

// Draws at once, outside WM_PAINT, so it takes a plain context and leaves the update region as it
// is.
control_paint::control_paint(HWND hwnd, draw_now_t, std::optional<WORD> ctlcolor_kind) : hwnd_(hwnd), now_(true) {
    ps_.hdc = get_dc(hwnd);
    prepare(ctlcolor_kind, 0);
    // There is no update region to go by, so the whole client area counts as the part to paint. It
    // must follow prepare, which fills client_.
    ps_.rcPaint = client_;
}

void control_paint::prepare(std::optional<WORD> ctlcolor_kind, HWND colors_for) {
    get_client_rect(hwnd_, &client_);
    old_font_ = select_object(ps_.hdc, control_font(hwnd_));
    // The colors may be asked for on behalf of another window, colors_for. Without a kind nobody
    // is asked and brush_ keeps its initial value.
    if (ctlcolor_kind) brush_ = control_color(colors_for ? colors_for : hwnd_, ps_.hdc, *ctlcolor_kind);
    enabled_ = is_window_enabled(hwnd_) != FALSE;
    // Comes after control_color, so that gray wins over a text color set there.
    if (!enabled_) set_text_color(ps_.hdc, get_sys_color(COLOR_GRAYTEXT));
}

control_paint::~control_paint() {
    // The old font goes back while the context is still held. The context is then given up in the
    // way it was obtained: get_dc pairs with release_dc, begin_paint with end_paint.
    select_object(ps_.hdc, old_font_);
    if (now_) release_dc(hwnd_, ps_.hdc);
    else end_paint(hwnd_, &ps_);
}

// Uses a memory context, so text can be measured at any time, even while the window is hidden.
measure_dc::measure_dc(HWND hwnd) : hdc_(create_compatible_dc(0)) {
    old_font_ = select_object(hdc_, control_font(hwnd));
}

measure_dc::~measure_dc() {
    select_object(hdc_, old_font_);
    delete_dc(hdc_);
}

int measure_dc::width(const std::string& s, std::size_t from, std::size_t count) const {
    if (from >= s.size()) return 0;
    // A count beyond the end is cut, so a caller may ask for the rest of the text with any large
    // number: from 3 with count 10 in a text of 5 measures 2 characters.
    count = std::min(count, s.size() - from);
    if (count == 0) return 0;
    SIZE size;
    get_text_extent_point(hdc_, s.data() + from, static_cast<int>(count), &size);
    return size.cx;
}

int measure_dc::line_height() const { return text_height(hdc_); }

int text_height(HDC hdc) {
    TEXTMETRIC tm;
    get_text_metrics(hdc, &tm);
    // At least 1, so that callers can divide by it.
    return std::max(1, tm.tmHeight);
}

void fill_sys(HDC hdc, const RECT& r, int color_index) { fill_rect(hdc, &r, sys_color_brush(color_index)); }

void frame_sys(HDC hdc, const RECT& r, int color_index) { frame_rect(hdc, &r, sys_color_brush(color_index)); }

void draw_face(HDC hdc, const RECT& r, bool pushed, int depth) {
    edge_colors colors{get_sys_color(COLOR_BTNFACE), get_sys_color(COLOR_BTNHIGHLIGHT),
                       get_sys_color(COLOR_BTNSHADOW)};
    if (pushed) {
        // Pushed in, the face shows only its shadow along the top and left.
        fill_sys(hdc, r, COLOR_BTNFACE);
        fill_sys(hdc, RECT{r.left, r.top, r.right, r.top + 1}, COLOR_BTNSHADOW);
        fill_sys(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNSHADOW);
        return;
    }
    draw_3d_edge(hdc, r, false, colors, depth, true);
}

// Dots that invert what is under them, so they show on any background.
void draw_focus_rect(HDC hdc, const RECT& r) {
    HPEN pen = create_pen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ old_pen = select_object(hdc, pen);
    HGDIOBJ old_brush = select_object(hdc, get_stock_object(NULL_BRUSH));
    // R2_NOT ignores the pen's color, and drawing the same rectangle a second time removes it. The
    // empty brush leaves the inside untouched.
    int old_rop = set_rop2(hdc, R2_NOT);
    rectangle(hdc, r.left, r.top, r.right, r.bottom);
    set_rop2(hdc, old_rop);
    select_object(hdc, old_brush);
    select_object(hdc, old_pen);
    // Deleted only once the old pen is selected again, since a pen still in use by a context must
    // not be deleted.
    delete_object(pen);
}

void draw_arrow(HDC hdc, const RECT& r, arrow_dir dir, bool enabled) {
    // Rows of growing width from the tip, so the triangle is pixel-exact.
    int w = r.right - r.left, h = r.bottom - r.top;
    bool vertical = dir == arrow_dir::up || dir == arrow_dir::down;
    int across = vertical ? w : h, along = vertical ? h : w;
    // Row i is 2 * i + 1 pixels wide, so half the width limits the rows as well as the depth. A
    // down arrow in a box 14 wide and 20 high gets min(6, 10) = 6 rows: the tip is 1 pixel at y 13
    // and the base 11 pixels at y 8. A tiny box still gets one dot.
    int size = std::max(1, std::min(across / 2 - 1, along / 2));  // rows from the tip to the base
    int cx = r.left + w / 2, cy = r.top + h / 2;
    HBRUSH brush = sys_color_brush(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    for (int i = 0; i < size; ++i) {
        RECT row;
        switch (dir) {
        case arrow_dir::up: row = {cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}; break;
        case arrow_dir::down: row = {cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1}; break;
        case arrow_dir::left: row = {cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}; break;
        case arrow_dir::right: row = {cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1}; break;
        }
        fill_rect(hdc, &row, brush);
    }
}

void draw_check_mark(HDC hdc, const RECT& box, int check) {
    RECT inside = box;
    inflate_rect(&inside, -2, -2);
    if (check == BST_INDETERMINATE) {
        fill_sys(hdc, inside, COLOR_BTNSHADOW);
        return;
    }
    if (check != BST_CHECKED) return;
    // The Windows 3.1 cross, two pixels thick.
    HBRUSH brush = sys_color_brush(COLOR_WINDOWTEXT);
    int n = std::min(inside.right - inside.left, inside.bottom - inside.top);
    for (int i = 0; i < n; ++i) {
        // Each step is two pixels wide except the last, which is cut at the edge. In a 13-pixel
        // box the inside is 9: step 0 covers columns 0 and 1, step 8 only column 8. One bar runs
        // down from the left, the other up.
        int end = inside.left + std::min(n, i + 2);
        RECT a{inside.left + i, inside.top + i, end, inside.top + i + 1};
        RECT b{inside.left + i, inside.top + n - 1 - i, end, inside.top + n - i};
        fill_rect(hdc, &a, brush);
        fill_rect(hdc, &b, brush);
    }
}

void draw_disc(HDC hdc, const RECT& r, COLORREF color) {
    HBRUSH brush = create_solid_brush(color);
    // A pen of the same color as the brush, so the disc has no visible outline.
    HPEN pen = create_pen(PS_SOLID, 1, color);
    HGDIOBJ old_brush = select_object(hdc, brush);
    HGDIOBJ old_pen = select_object(hdc, pen);
    ellipse(hdc, r.left, r.top, r.right, r.bottom);
    select_object(hdc, old_pen);
    select_object(hdc, old_brush);
    delete_object(pen);
    delete_object(brush);
}

static void paint_arrow_button(HDC hdc, const RECT& r, arrow_dir dir, bool enabled, bool pushed) {
    // A layout without room for the arrows can leave the rectangle empty, and then nothing is
    // drawn.
    if (is_rect_empty(&r)) return;
    frame_sys(hdc, r, COLOR_WINDOWFRAME);
    RECT face = r;
    inflate_rect(&face, -1, -1);
    draw_face(hdc, face, pushed);
    draw_arrow(hdc, face, dir, enabled);
}

void paint_scroll(HDC hdc, const scroll_layout& l, HBRUSH shaft, UINT disabled_arrows, bool enabled,
                  bool focus) {
    // Each arrow can be disabled alone, while a disabled control grays both.
    bool up_ok = enabled && !(disabled_arrows & ESB_DISABLE_LTUP);
    bool down_ok = enabled && !(disabled_arrows & ESB_DISABLE_RTDN);
    // The shaft goes first, so that the frame, the arrows and the thumb lie on top of it.
    fill_rect(hdc, &l.shaft, shaft);
    frame_sys(hdc, l.whole, COLOR_WINDOWFRAME);
    paint_arrow_button(hdc, l.up, l.vertical ? arrow_dir::up : arrow_dir::left, up_ok, false);
    paint_arrow_button(hdc, l.down, l.vertical ? arrow_dir::down : arrow_dir::right, down_ok, false);
    if (!l.has_thumb) return;
    frame_sys(hdc, l.thumb, COLOR_WINDOWFRAME);
    RECT face = l.thumb;
    inflate_rect(&face, -1, -1);
    draw_face(hdc, face, false);
    if (focus) {
        // Moves the dotted rectangle in from the edges of the thumb, so that it does not invert
        // them.
        inflate_rect(&face, -2, -2);
        draw_focus_rect(hdc, face);
    }
}

}  // namespace win::detail
