// Menu bars: attaching a menu to a top-level window (dialogs too), the bar's
// height at the window's width, drawing it on the window's surface above the
// client area, finding the item under a point, and a person's choice of a
// command through the bar.
#include <QPainter>

#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_impl.h"
#include "platform/user/message_queue.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// The bar item whose pop-up is open, drawn highlighted.
struct bar_highlight {
    HWND hwnd = 0;
    int index = -1;
};

bar_highlight& highlight() {
    static bar_highlight h;
    return h;
}

window* top_level(HWND hwnd) {
    window* w = find_window(hwnd);
    return w && is_top_level(w) ? w : nullptr;
}

int width_of(const window* w) { return w->rect.right - w->rect.left; }

// When the bar's height changes, the window grows or shrinks by as much, so
// that the client area keeps its size and the controls in it stay in view.
void fit_menu_bar(HWND hwnd) {
    window* w = top_level(hwnd);
    if (!w) return;
    int height = menu_bar_height(hwnd);
    int delta = height - w->menu_height;
    if (!delta) return;
    w->menu_height = height;
    RECT r = w->rect;
    move_window(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top + delta, TRUE);
}

}  // namespace

int menu_bar_height(HWND hwnd) {
    window* w = top_level(hwnd);
    if (!w || !find_menu(w->menu)) return 0;
    return layout_menu_bar(w->menu, width_of(w)).size.cy;
}

void draw_menu_bar_on_surface(HWND hwnd) {
    window* w = top_level(hwnd);
    if (!w || w->menu_height <= 0 || !find_menu(w->menu)) return;
    auto view = window_surface(hwnd);
    if (!view || !view->image) return;
    int width = view->image->width(), height = std::min(w->menu_height, view->image->height());
    // The GDI draws on a bitmap of the bar, which then goes onto the surface:
    // the bar lies outside the client area, where no window DC reaches.
    HBITMAP bitmap = create_bitmap(width, height, 1, 32, nullptr);
    HDC dc = create_compatible_dc(0);
    HGDIOBJ old = select_object(dc, bitmap);
    RECT all{0, 0, width, height};
    fill_rect(dc, &all, sys_color_brush(COLOR_MENU));
    int selected = highlight().hwnd == hwnd ? highlight().index : -1;
    draw_menu_items(dc, w->menu, layout_menu_bar(w->menu, width), selected, true);
    RECT rule{0, height - 1, width, height};
    fill_rect(dc, &rule, sys_color_brush(COLOR_WINDOWFRAME));
    select_object(dc, old);
    delete_dc(dc);
    QPainter(view->image).drawImage(0, 0, bitmap_image(bitmap));
    delete_object(bitmap);
    mark_surface_dirty(hwnd, all);
}

int bar_item_at(HWND hwnd, POINT window_pt) {
    window* w = top_level(hwnd);
    if (!w || window_pt.y < 0 || window_pt.y >= w->menu_height) return -1;
    return item_at_point(layout_menu_bar(w->menu, width_of(w)), window_pt);
}

RECT bar_item_rect(HWND hwnd, int index) {
    window* w = top_level(hwnd);
    if (!w) return RECT{};
    menu_layout layout = layout_menu_bar(w->menu, width_of(w));
    return index >= 0 && index < static_cast<int>(layout.items.size()) ? layout.items[index] : RECT{};
}

void set_bar_highlight(HWND hwnd, int index) {
    HWND before = highlight().hwnd;
    highlight() = bar_highlight{index >= 0 ? hwnd : HWND(0), index};
    if (before && before != hwnd) draw_menu_bar_on_surface(before);
    draw_menu_bar_on_surface(hwnd);
}

bool choose_menu_command(HWND hwnd, UINT id) {
    // A window under a modal dialog takes no input, its menu bar neither.
    HMENU bar = get_menu(hwnd);
    if (!bar || !is_window_enabled(hwnd) || path_to_command(bar, id).empty()) return false;
    // The handlers of the init messages may still enable or grey the item.
    std::vector<menu_step> path = open_menus_to_command(hwnd, bar, id);
    if (!path_enabled(path) || !is_window(hwnd)) return false;
    post_message(hwnd, WM_COMMAND, id, 0);
    return true;
}

}  // namespace win::detail

namespace win {

HMENU get_menu(HWND hwnd) {
    detail::window* w = detail::top_level(hwnd);
    return w && detail::find_menu(w->menu) ? w->menu : 0;
}

BOOL set_menu(HWND hwnd, HMENU menu) {
    detail::window* w = detail::top_level(hwnd);
    if (!w || (menu && !detail::find_menu(menu))) return FALSE;
    w->menu = menu;
    detail::fit_menu_bar(hwnd);
    detail::draw_menu_bar_on_surface(hwnd);
    return TRUE;
}

void draw_menu_bar(HWND hwnd) {
    detail::fit_menu_bar(hwnd);
    detail::draw_menu_bar_on_surface(hwnd);
}

}  // namespace win
