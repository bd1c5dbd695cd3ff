// The look of menus: where the items of a menu bar or a pop-up lie, in the
// menu font (the system font, as in Windows 3.1), and how they are drawn:
// greyed items in grey text, the selected one highlighted, check marks at the
// left of pop-up items, the key names after a '\t' at the right, and an arrow
// on items that open a further pop-up.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu_impl.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

HFONT menu_font() { return static_cast<HFONT>(get_stock_object(SYSTEM_FONT)); }

// Sizes that follow from the menu font.
struct menu_metrics {
    int line = 0;     // height of an item
    int pad = 0;      // room left and right of a bar item's text
    int gap = 0;      // between a pop-up item's text and its key name
    int margin = 0;   // left of a pop-up item's text (check mark) and right of it (arrow)
    int separator = 0;
};

// A DC with the menu font selected, for measuring; freed with the object.
struct measuring_dc {
    HDC dc = create_compatible_dc(0);
    HGDIOBJ old = select_object(dc, menu_font());
    measuring_dc() = default;
    measuring_dc(const measuring_dc&) = delete;
    measuring_dc& operator=(const measuring_dc&) = delete;
    ~measuring_dc() {
        select_object(dc, old);
        delete_dc(dc);
    }
};

menu_metrics metrics_of(HDC dc) {
    TEXTMETRIC tm;
    get_text_metrics(dc, &tm);
    menu_metrics m;
    m.line = tm.tmHeight + 4;
    m.pad = std::max(4, tm.tmAveCharWidth);
    m.gap = 2 * m.pad;
    m.margin = m.line;
    m.separator = std::max(3, m.line / 2);
    return m;
}

// The text of an item before the '\t' and the key name after it.
std::string left_part(const std::string& text) { return text.substr(0, text.find('\t')); }
std::string right_part(const std::string& text) {
    auto tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

int text_width(HDC dc, const std::string& text, UINT prefix_flag) {
    if (text.empty()) return 0;
    RECT r{0, 0, 0, 0};
    draw_text(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | prefix_flag);
    return r.right - r.left;
}

bool starts_column(const menu_item& it) { return (it.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0; }

const std::vector<menu_item>& items_of(HMENU menu) {
    static const std::vector<menu_item> none;
    menu_object* m = find_menu(menu);
    return m ? m->items : none;
}

int text_color_index(const menu_item& it, bool selected) {
    if (!it.is_enabled()) return COLOR_GRAYTEXT;
    return selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
}

void draw_check(HDC dc, const RECT& box, COLORREF color) {
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    POINT tick[] = {{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 3}};
    HGDIOBJ pen = create_pen(PS_SOLID, 2, color);
    HGDIOBJ old = select_object(dc, pen);
    polyline(dc, tick, 3);
    select_object(dc, old);
    delete_object(pen);
}

void draw_arrow(HDC dc, const RECT& box, int color_index) {
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    POINT tri[] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
    HGDIOBJ old_pen = select_object(dc, get_stock_object(NULL_PEN));
    HGDIOBJ old_brush = select_object(dc, sys_color_brush(color_index));
    polygon(dc, tri, 3);
    select_object(dc, old_brush);
    select_object(dc, old_pen);
}

void draw_item(HDC dc, const menu_item& it, RECT r, bool selected, bool bar, const menu_metrics& m) {
    if (it.is_separator()) {
        RECT line{r.left + 1, (r.top + r.bottom) / 2, r.right - 1, (r.top + r.bottom) / 2 + 1};
        fill_rect(dc, &line, sys_color_brush(COLOR_BTNSHADOW));
        return;
    }
    fill_rect(dc, &r, sys_color_brush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    int color = text_color_index(it, selected);
    set_text_color(dc, get_sys_color(color));
    std::string left = left_part(it.text);
    if (bar) {
        draw_text(dc, left.c_str(), static_cast<int>(left.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        return;
    }
    RECT check{r.left, r.top, r.left + m.margin, r.bottom};
    RECT arrow{r.right - m.margin, r.top, r.right, r.bottom};
    RECT text{check.right, r.top, arrow.left, r.bottom};
    if (it.flags & MF_CHECKED) draw_check(dc, check, get_sys_color(color));
    draw_text(dc, left.c_str(), static_cast<int>(left.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    std::string right = right_part(it.text);
    draw_text(dc, right.c_str(), static_cast<int>(right.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if (it.is_popup()) draw_arrow(dc, arrow, color);
}

}  // namespace

menu_layout layout_menu_bar(HMENU menu, int width) {
    measuring_dc mdc;
    menu_metrics m = metrics_of(mdc.dc);
    menu_layout out;
    int x = 0, y = 0;
    for (const menu_item& it : items_of(menu)) {
        int w = text_width(mdc.dc, left_part(it.text), 0) + 2 * m.pad;
        // An item that does not fit goes on a new line, unless it is the first of its line.
        if (x > 0 && (x + w > width || starts_column(it))) {
            x = 0;
            y += m.line;
        }
        out.items.push_back(RECT{x, y, x + w, y + m.line});
        x += w;
    }
    out.size = SIZE{width, y + m.line + 1};  // and the line under the bar
    return out;
}

menu_layout layout_popup(HMENU menu) {
    measuring_dc mdc;
    menu_metrics m = metrics_of(mdc.dc);
    const std::vector<menu_item>& items = items_of(menu);
    struct column {
        int left = 0, right = 0, height = 0, x = 0, width = 0;
    };
    std::vector<column> cols(1);
    std::vector<std::size_t> col_of;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && starts_column(items[i])) cols.emplace_back();
        column& c = cols.back();
        col_of.push_back(cols.size() - 1);
        if (items[i].is_separator()) {
            c.height += m.separator;
            continue;
        }
        c.left = std::max(c.left, text_width(mdc.dc, left_part(items[i].text), 0));
        c.right = std::max(c.right, text_width(mdc.dc, right_part(items[i].text), DT_NOPREFIX));
        c.height += m.line;
    }
    constexpr int frame = 1;
    int x = frame, height = 0;
    for (column& c : cols) {
        c.x = x;
        c.width = m.margin + c.left + (c.right ? m.gap + c.right : 0) + m.margin;
        x += c.width;
        height = std::max(height, c.height);
    }
    menu_layout out;
    std::vector<int> y(cols.size(), frame);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const column& c = cols[col_of[i]];
        int h = items[i].is_separator() ? m.separator : m.line;
        int& top = y[col_of[i]];
        out.items.push_back(RECT{c.x, top, c.x + c.width, top + h});
        top += h;
    }
    out.size = SIZE{x + frame, std::max(height, m.separator) + 2 * frame};
    return out;
}

void draw_menu_items(HDC hdc, HMENU menu, const menu_layout& layout, int selected, bool bar) {
    HGDIOBJ old_font = select_object(hdc, menu_font());
    menu_metrics m = metrics_of(hdc);
    set_bk_mode(hdc, TRANSPARENT);
    const std::vector<menu_item>& items = items_of(menu);
    for (std::size_t i = 0; i < items.size() && i < layout.items.size(); ++i)
        draw_item(hdc, items[i], layout.items[i], static_cast<int>(i) == selected, bar, m);
    select_object(hdc, old_font);
}

int item_at_point(const menu_layout& layout, POINT pt) {
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        if (pt_in_rect(&layout.items[i], pt)) return static_cast<int>(i);
    return -1;
}

}  // namespace win::detail
