// Update regions (kept as rectangles), WM_PAINT order and BeginPaint/EndPaint.
#include "platform/user/paint.h"

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

HWND first_needing_paint(HWND hwnd) {
    window* w = find_window(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return 0;
    if (w->needs_paint) return hwnd;
    for (HWND c : w->children)
        if (HWND h = first_needing_paint(c)) return h;
    return 0;
}

}  // namespace

HWND next_window_to_paint(HWND filter) {
    if (filter) {
        window* w = find_window(filter);
        return w && w->needs_paint && is_window_visible(filter) ? filter : 0;
    }
    for (HWND t : top_level_windows())
        if (HWND h = first_needing_paint(t)) return h;
    return 0;
}

// The menu bar is the layer's to draw; it goes with the window's own paint.
void paint_non_client(HWND hwnd) {
    window* w = find_window(hwnd);
    if (w && is_top_level(w) && w->menu) draw_menu_bar_on_surface(hwnd);
}

}  // namespace win::detail

namespace win {

using detail::find_window;
using detail::window;

BOOL invalidate_rect(HWND hwnd, const RECT* rect, BOOL erase) {
    window* w = find_window(hwnd);
    if (!w) return FALSE;
    if (!is_window_visible(hwnd)) return TRUE;
    RECT client;
    get_client_rect(hwnd, &client);
    RECT r = rect ? *rect : client;
    if (!intersect_rect(&r, &r, &client)) return TRUE;
    if (w->needs_paint) union_rect(&w->update, &w->update, &r);
    else w->update = r;
    w->needs_paint = true;
    w->needs_erase = w->needs_erase || erase;
    // Without WS_CLIPCHILDREN the parent paints over its children, so they paint
    // again: every child under the whole area the parent will erase, not only
    // under this rectangle, as the update area is their bounding box.
    if (w->style & WS_CLIPCHILDREN) return TRUE;
    RECT area = w->update;
    for (HWND c : std::vector<HWND>(w->children)) {
        window* cw = find_window(c);
        if (!cw) continue;
        RECT part;
        if (!intersect_rect(&part, &area, &cw->rect)) continue;
        offset_rect(&part, -cw->rect.left, -cw->rect.top);
        invalidate_rect(c, &part, TRUE);
    }
    return TRUE;
}

BOOL validate_rect(HWND hwnd, const RECT* rect) {
    window* w = find_window(hwnd);
    if (!w) return FALSE;
    if (!rect) {
        w->needs_paint = w->needs_erase = false;
        return TRUE;
    }
    RECT both;
    intersect_rect(&both, rect, &w->update);
    if (both.left == w->update.left && both.top == w->update.top && both.right == w->update.right &&
        both.bottom == w->update.bottom)
        w->needs_paint = w->needs_erase = false;
    return TRUE;
}

BOOL get_update_rect(HWND hwnd, RECT* rect, BOOL erase) {
    window* w = find_window(hwnd);
    if (!w || !w->needs_paint) {
        if (rect) *rect = RECT{};
        return FALSE;
    }
    if (rect) *rect = w->update;
    if (erase && w->needs_erase) {
        HDC hdc = get_dc(hwnd);
        w->needs_erase = send_message(hwnd, WM_ERASEBKGND, hdc, 0) == 0;
        release_dc(hwnd, hdc);
    }
    return TRUE;
}

void update_window(HWND hwnd) {
    window* w = find_window(hwnd);
    if (w && w->needs_paint && is_window_visible(hwnd)) {
        detail::paint_non_client(hwnd);
        send_message(hwnd, WM_PAINT, 0, 0);
    }
}

HDC begin_paint(HWND hwnd, PAINTSTRUCT* ps) {
    window* w = find_window(hwnd);
    if (!w || !ps) return 0;
    *ps = PAINTSTRUCT{};
    HDC hdc = get_dc(hwnd);
    bool pending = w->needs_paint;
    bool erase = w->needs_erase;
    ps->rcPaint = pending ? w->update : RECT{};
    w->needs_paint = w->needs_erase = false;
    // Outside WM_PAINT nothing is invalid, so nothing may be drawn through this DC.
    intersect_clip_rect(hdc, ps->rcPaint.left, ps->rcPaint.top, ps->rcPaint.right, ps->rcPaint.bottom);
    if (erase) ps->fErase = send_message(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    ps->hdc = hdc;
    return hdc;
}

BOOL end_paint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) release_dc(hwnd, ps->hdc);
    return TRUE;
}

}  // namespace win
