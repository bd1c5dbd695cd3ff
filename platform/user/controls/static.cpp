// The STATIC class: texts (word-wrapped or not, '&' underlining unless
// SS_NOPREFIX), icons, and filled or framed rectangles. Statics let the mouse
// through to their parent and never send WM_COMMAND; setting the text
// repaints, even when the text is the same.
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/controls_impl.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

struct static_state : control_base {};

// The text styles and how each one draws.
struct text_style {
    DWORD type;
    UINT format;
};
constexpr text_style text_styles[] = {
    {SS_LEFT, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS},
    {SS_CENTER, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS},
    {SS_RIGHT, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS},
    {SS_LEFTNOWORDWRAP, DT_LEFT | DT_EXPANDTABS},
    {SS_SIMPLE, DT_LEFT | DT_SINGLELINE},
};

// The filled and framed rectangles, in the colours of the window frame, the
// shadow and the window.
struct shape_style {
    DWORD type;
    int color;
    bool filled;
};
constexpr shape_style shape_styles[] = {
    {SS_BLACKRECT, COLOR_WINDOWFRAME, true}, {SS_GRAYRECT, COLOR_BTNSHADOW, true},
    {SS_WHITERECT, COLOR_WINDOW, true},      {SS_BLACKFRAME, COLOR_WINDOWFRAME, false},
    {SS_GRAYFRAME, COLOR_BTNSHADOW, false},  {SS_WHITEFRAME, COLOR_WINDOW, false},
};

void paint_shape(HWND hwnd, const shape_style& shape) {
    control_paint p(hwnd, std::nullopt);
    if (shape.filled) fill_sys(p.hdc(), p.client(), shape.color);
    else frame_sys(p.hdc(), p.client(), shape.color);
}

// The text names an icon of the window's instance ("#12" for a number).
void paint_icon(HWND hwnd, const window& w) {
    control_paint p(hwnd, CTLCOLOR_STATIC);
    fill_rect(p.hdc(), &p.client(), p.brush());
    if (w.text.empty()) return;
    resource_id name = w.text[0] == '#' ? resource_id(std::atoi(w.text.c_str() + 1)) : resource_id(w.text);
    if (HICON icon = load_icon(w.instance, name)) draw_icon(p.hdc(), 0, 0, icon);
}

void paint_text(HWND hwnd, const window& w, UINT format) {
    control_paint p(hwnd, CTLCOLOR_STATIC);
    fill_rect(p.hdc(), &p.client(), p.brush());
    if (w.style & SS_NOPREFIX) format |= DT_NOPREFIX;
    RECT r = p.client();
    draw_text(p.hdc(), w.text.c_str(), -1, &r, format);
}

void paint(HWND hwnd) {
    window* w = find_window(hwnd);
    DWORD type = w->style & SS_TYPEMASK;
    for (const shape_style& s : shape_styles)
        if (s.type == type) return paint_shape(hwnd, s);
    if (type == SS_ICON) return paint_icon(hwnd, *w);
    UINT format = text_styles[0].format;
    for (const text_style& t : text_styles)
        if (t.type == type) format = t.format;
    paint_text(hwnd, *w, format);
}

}  // namespace

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!state_of<static_state>(hwnd)) return def_window_proc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: paint(hwnd); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return def_window_proc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win::detail
