// The LISTBOX class: strings with item data, sorted or in order, single,
// multiple (LBS_MULTIPLESEL) or extended (LBS_EXTENDEDSEL) selection, keys and
// mouse, and its own vertical scroll bar when WS_VSCROLL is set and the items
// overflow. LBN_SELCHANGE and LBN_DBLCLK (with LBS_NOTIFY) come only from a
// person's choice, never from the program's LB_ messages.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/files/ascii_case.h"
#include "platform/user/constants.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/controls_impl.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/sys_color.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

// Keeps a window's strings, selection and scroll position, and repaints from them after a change.
// list_box_proc fetches the window's list_state and passes input to the key and mouse handlers and
// the LB_ range to list_message. Clicks and selecting keys meet in choose, which updates the
// state, scrolls the item into view, repaints and notifies last; program messages write the same
// fields without notifying. Layout is not stored: geometry_of works it out again from the client
// area, the style and the item count. A notified parent may destroy the window, so button_down
// tests is_window before it touches the state again.
struct item {
    std::string text;
    LPARAM data = 0;
    bool selected = false;  // multiple and extended selection
};

// Two records of selection live side by side: cur decides it in a single-selection list, the
// items' selected flags in the other two kinds. The flags stay false in a single-selection list.
struct list_state : control_base {
    std::vector<item> items;
    int cur = -1;     // the selection (single), the caret (multiple and extended)
    int anchor = 0;   // where a Shift range starts (extended)
    // First item drawn. Apart from reset, changes go through set_top, which holds it between 0 and
    // max_top.
    int top = 0;
    bool focused = false;
    // Set by a press on an item in a single-selection list, cleared by the release or the loss of
    // focus.
    bool tracking = false;  // the mouse is choosing
    scroll_gesture bar;
    HWND combo = 0;  // the combo box this list drops down from
    int count() const { return static_cast<int>(items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
};

// Dereferences the lookup unchecked, so the caller must know that the window still exists.
window& record(HWND hwnd) { return *find_window(hwnd); }
// An extended list counts as multiple too; the plain toggling kind is multiple() and not
// extended().
bool multiple(HWND hwnd) { return record(hwnd).style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
bool extended(HWND hwnd) { return record(hwnd).style & LBS_EXTENDEDSEL; }

// Strict ordering with letter case folded: "apple" and "APPLE" are equivalent, neither being less
// than the other.
bool less_nocase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return ascii_upper(x) < ascii_upper(y); });
}

bool prefix_nocase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && iequals(std::string_view(text).substr(0, prefix.size()), prefix);
}

// --- Geometry ---

struct geometry {
    RECT items;  // where the items are drawn
    RECT bar;    // the scroll bar, when shown
    bool has_bar = false;
    int item_h = 1;
    int rows = 1;  // whole rows that fit
};

// The one source of layout for painting, hit tests and scrolling, so they agree on where a row is.
// A bordered client area 100 high with lines of 16 leaves 98 for items: 6 whole rows and 2 pixels
// of a seventh.
geometry geometry_of(HWND hwnd, const list_state& s) {
    geometry g;
    const window& w = record(hwnd);
    RECT client;
    get_client_rect(hwnd, &client);
    g.items = client;
    if (w.style & WS_BORDER) inflate_rect(&g.items, -1, -1);
    g.item_h = measure_dc(hwnd).line_height();
    // At least one row even in a list lower than a line, so that scrolling into view and page
    // sizes still work.
    g.rows = std::max(1, static_cast<int>(g.items.bottom - g.items.top) / g.item_h);
    // The bar takes width and not height, so rows can be counted before it is known whether the
    // bar shows. LBS_DISABLENOSCROLL keeps the bar when nothing overflows.
    g.has_bar = (w.style & WS_VSCROLL) && (s.count() > g.rows || (w.style & LBS_DISABLENOSCROLL));
    if (g.has_bar) {
        // Over the border, so the bar's frame is the list's.
        g.bar = RECT{client.right - scroll_bar_width(), client.top, client.right, client.bottom};
        // Narrowing the item area keeps text from running under the bar and makes item_at reject
        // points on it.
        g.items.right = g.bar.left;
    }
    return g;
}

// The top that puts the last item on the last whole row: 10 items in 6 rows give 4, while 3 items
// give 0.
int max_top(const list_state& s, const geometry& g) { return std::max(0, s.count() - g.rows); }

// The bar counts in items, so its position is directly a top index. When everything fits, min
// equals max and layout_scroll leaves out the thumb.
scroll_info bar_info(const list_state& s, const geometry& g) {
    scroll_info info;
    info.min = 0;
    info.max = max_top(s, g);
    info.pos = s.top;
    return info;
}

// The item under a point of the client area, -1 if none.
int item_at(const list_state& s, const geometry& g, POINT pt) {
    // Also rules out points above the items, whose negative offset would round to the wrong row in
    // the division below.
    if (!pt_in_rect(&g.items, pt)) return -1;
    int i = s.top + (pt.y - g.items.top) / g.item_h;
    // Catches the blank space below the last item. A row that shows in part does count as hit.
    return s.valid(i) ? i : -1;
}

void repaint(HWND hwnd) { invalidate_rect(hwnd, nullptr, FALSE); }

// Callers may pass an unchecked value such as top - page. Passing the present top is useful too:
// it pulls the list back after the item count or the height has changed.
void set_top(HWND hwnd, list_state& s, int top) {
    top = std::clamp(top, 0, max_top(s, geometry_of(hwnd, s)));
    if (top == s.top) return;
    s.top = top;
    repaint(hwnd);
}

// Scrolls no further than needed. With top 0 and 6 rows, item 8 gives top 3, so that items 3 to 8
// show; an item already in view moves nothing. An index of -1 is ignored, which set_cur_sel relies
// on.
void show_item(HWND hwnd, list_state& s, int i) {
    if (!s.valid(i)) return;
    geometry g = geometry_of(hwnd, s);
    if (i < s.top) set_top(hwnd, s, i);
    else if (i >= s.top + g.rows) set_top(hwnd, s, i - g.rows + 1);
}

// --- A person's choice ---

void notify(HWND hwnd, const list_state& s, WORD code) {
    window* w = find_window(hwnd);
    if (!w || s.combo) return;  // a drop-down list reports to its combo box itself
    // The focus codes go out without LBS_NOTIFY; the two selection codes depend on it.
    bool needs_notify_style = code == LBN_SELCHANGE || code == LBN_DBLCLK;
    if (needs_notify_style && !(w->style & LBS_NOTIFY)) return;
    notify_parent(hwnd, code);
}

void select_range(list_state& s, int from, int to) {
    // The ends may come in either order, and items outside the range are cleared: from 5 to 2
    // selects 2 to 5 and nothing else.
    for (int i = 0; i < s.count(); ++i) s.items[i].selected = i >= std::min(from, to) && i <= std::max(from, to);
}

// The selection a person makes at item i: a click (toggle for Ctrl or a
// multiple list, range for Shift) or a move of the keys.
void choose(HWND hwnd, list_state& s, int i, bool toggle, bool range) {
    if (!s.valid(i)) return;
    if (!multiple(hwnd)) {
        s.cur = i;
    } else if (!extended(hwnd) || toggle) {
        // Flips this item and leaves the others alone. The item then becomes the anchor for a
        // later Shift range.
        if (toggle) s.items[i].selected = !s.items[i].selected;
        s.cur = i;
        s.anchor = i;
    } else {
        // Without Shift the anchor moves here and the range is this one item. With Shift it stays:
        // from anchor 2, Shift at 5 selects 2 to 5, and Shift at 3 then shrinks that to 2 to 3.
        if (!range) s.anchor = i;
        select_range(s, s.anchor, i);
        s.cur = i;
    }
    show_item(hwnd, s, i);
    repaint(hwnd);
    // Last, since the parent's handler may destroy the window and the state with it; nothing here
    // touches s afterwards.
    notify(hwnd, s, LBN_SELCHANGE);
}

// --- Keys ---

// Where a movement key takes the caret, before clamping to the items.
std::optional<int> key_target(HWND hwnd, const list_state& s, int vk) {
    // One row less than fits, so a page keeps a row of the previous view: 6 rows move by 5.
    int page = std::max(1, geometry_of(hwnd, s).rows - 1);
    int cur = std::max(s.cur, 0);
    switch (vk) {
    // With no caret yet, both arrows land on the first item instead of stepping from it.
    case VK_UP: return s.cur < 0 ? 0 : cur - 1;
    case VK_DOWN: return s.cur < 0 ? 0 : cur + 1;
    case VK_PRIOR: return cur - page;
    case VK_NEXT: return cur + page;
    case VK_HOME: return 0;
    case VK_END: return s.count() - 1;
    default: return std::nullopt;
    }
}

LRESULT key_down(HWND hwnd, list_state& s, int vk) {
    // An empty list leaves early because the clamp below would get an upper bound of -1, under its
    // lower bound.
    if (s.count() == 0) return 0;
    bool multi_toggle = multiple(hwnd) && !extended(hwnd);
    if (vk == VK_SPACE && multi_toggle) {
        // Space before the caret has been placed toggles the first item.
        choose(hwnd, s, std::max(s.cur, 0), true, false);
        return 0;
    }
    std::optional<int> to = key_target(hwnd, s, vk);
    if (!to) return 0;
    // A page down from item 7 of 10 with a page of 5 asks for 12 and gets 9.
    int target = std::clamp(*to, 0, s.count() - 1);
    // A key pressed against either end changes nothing, so the parent is not notified.
    if (target == s.cur) return 0;
    if (multi_toggle) {  // the keys move only the caret
        s.cur = target;
        show_item(hwnd, s, target);
        repaint(hwnd);
        return 0;
    }
    // Shift extends the range in an extended list; choose disregards it in a single-selection one.
    choose(hwnd, s, target, false, get_key_state(VK_SHIFT) < 0);
    return 0;
}

int find(const list_state& s, int start, const std::string& text, bool exact);

// A letter chooses the next item that starts with it.
LRESULT char_typed(HWND hwnd, list_state& s, char c) {
    // The cast matters where char is signed: letters above 127 would be negative and be dropped
    // with the control characters.
    if (static_cast<unsigned char>(c) <= ' ' || multiple(hwnd)) return 0;
    // The search begins after the current item and wraps, so repeating a letter walks through its
    // items: with matches at 0, 2 and 5 and cur at 2, it chooses 5 and then 0.
    int i = find(s, s.cur, std::string(1, c), false);
    if (i >= 0 && i != s.cur) choose(hwnd, s, i, false, false);
    return 0;
}

// --- Mouse ---

void scroll_by_bar(HWND hwnd, list_state& s, WORD code, int pos) {
    // The same page as the keys use, but applied to top: scrolling by the bar leaves the selection
    // where it is.
    int page = std::max(1, geometry_of(hwnd, s).rows - 1);
    switch (code) {
    case SB_LINEUP: set_top(hwnd, s, s.top - 1); break;
    case SB_LINEDOWN: set_top(hwnd, s, s.top + 1); break;
    case SB_PAGEUP: set_top(hwnd, s, s.top - page); break;
    case SB_PAGEDOWN: set_top(hwnd, s, s.top + page); break;
    case SB_THUMBTRACK:
    // The position needs no conversion, as bar_info gave the bar a range of top indexes.
    case SB_THUMBPOSITION: set_top(hwnd, s, pos); break;
    default: break;
    }
}

// The sink holds s by reference, so it must not be kept beyond the list's life; it is made afresh
// for each gesture call.
scroll_sink bar_sink(HWND hwnd, list_state& s) {
    return [hwnd, &s](WORD code, int pos) { scroll_by_bar(hwnd, s, code, pos); };
}

// A drop-down list borrows the mouse from its combo box only while its bar is held.
void return_capture(HWND hwnd, const list_state& s) {
    // Ending a bar gesture releases the capture, and without this the combo box would no longer
    // get the mouse. A hidden list does not take it back.
    if (s.combo && s.bar.part == scroll_part::none && is_window_visible(hwnd) && get_capture() != s.combo)
        set_capture(s.combo);
}

// While the button is held the choice follows the mouse, scrolling past the ends.
int tracked_item(const list_state& s, const geometry& g, POINT pt) {
    // One item beyond the view: choosing it makes show_item scroll a single row, so the speed
    // follows the mouse messages.
    if (pt.y < g.items.top) return std::max(0, s.top - 1);
    // The first item below the whole rows: with top 0 and 6 rows this is item 6, and showing it
    // moves top to 1.
    if (pt.y >= g.items.bottom) return std::min(s.count() - 1, s.top + g.rows);
    // The x is replaced by the left edge, so a mouse that strays sideways still picks the row at
    // its height.
    return item_at(s, g, POINT{g.items.left, pt.y});
}

LRESULT button_down(HWND hwnd, list_state& s, UINT msg, POINT pt) {
    geometry g = geometry_of(hwnd, s);
    // Tested before the combo case, because a drop-down list must scroll by its bar though it
    // ignores presses on items.
    if (g.has_bar && pt_in_rect(&g.bar, pt)) {
        scroll_press(s.bar, hwnd, g.bar, true, bar_info(s, g), pt, bar_sink(hwnd, s));
        return_capture(hwnd, s);
        return 0;
    }
    if (s.combo) return 0;  // a drop-down list chooses on the release
    set_focus(hwnd);
    // The focus change runs other handlers, which may destroy this window and its state.
    if (!is_window(hwnd)) return 0;
    int i = item_at(s, g, pt);
    if (i < 0) return 0;
    bool ctrl = get_key_state(VK_CONTROL) < 0, shift = get_key_state(VK_SHIFT) < 0;
    // A plain multiple list toggles on a bare click; an extended one needs Ctrl. In a
    // single-selection list both flags passed to choose are false.
    bool toggle = multiple(hwnd) && (!extended(hwnd) || ctrl);
    choose(hwnd, s, i, toggle, extended(hwnd) && shift);
    if (!is_window(hwnd)) return 0;  // the parent's handler may close the dialog
    // The second press has already chosen its item above, so the parent hears LBN_SELCHANGE before
    // LBN_DBLCLK. No tracking starts.
    if (msg == WM_LBUTTONDBLCLK) {
        notify(hwnd, s, LBN_DBLCLK);
        return 0;
    }
    // Dragging changes the choice in a single-selection list alone; capture keeps the moves coming
    // once the mouse has left the window.
    s.tracking = !multiple(hwnd);
    if (s.tracking) set_capture(hwnd);
    return 0;
}

LRESULT mouse_move(HWND hwnd, list_state& s, POINT pt) {
    geometry g = geometry_of(hwnd, s);
    // A held bar owns the mouse wherever it goes, so dragging the thumb across the items must not
    // choose them.
    if (s.bar.part != scroll_part::none) {
        scroll_drag(s.bar, hwnd, g.bar, true, bar_info(s, g), pt, bar_sink(hwnd, s));
        return 0;
    }
    if (s.combo) {  // the highlight follows the mouse, without telling anyone
        int i = item_at(s, g, pt);
        if (i >= 0 && i != s.cur) {
            s.cur = i;
            repaint(hwnd);
        }
        return 0;
    }
    if (!s.tracking) return 0;
    int i = tracked_item(s, g, pt);
    // Moves within the same row are dropped, or the parent would be notified for each of them.
    if (i >= 0 && i != s.cur) choose(hwnd, s, i, false, false);
    return 0;
}

LRESULT button_up(HWND hwnd, list_state& s, POINT pt) {
    if (s.bar.part != scroll_part::none) {
        scroll_release(s.bar, hwnd, bar_sink(hwnd, s));
        return_capture(hwnd, s);
        return 0;
    }
    if (s.combo) {
        int i = item_at(s, geometry_of(hwnd, s), pt);
        // A release outside the items chooses nothing. The state is not used after this call.
        if (i >= 0) combo_list_chosen(s.combo, i);
        return 0;
    }
    // Released only if still held here, so as not to take the capture from a window that has
    // gained it since.
    if (s.tracking && get_capture() == hwnd) release_capture();
    s.tracking = false;
    return 0;
}

// --- Painting ---

void paint(HWND hwnd, const list_state& s) {
    const window& w = record(hwnd);
    control_paint p(hwnd, CTLCOLOR_LISTBOX, s.combo);
    HDC hdc = p.hdc();
    fill_rect(hdc, &p.client(), p.brush());
    if (w.style & WS_BORDER) frame_sys(hdc, p.client(), COLOR_WINDOWFRAME);
    geometry g = geometry_of(hwnd, s);
    if (g.has_bar) {
        scroll_info info = bar_info(s, g);
        // During a thumb drag the bar is drawn at the gesture's own position; otherwise it shows
        // where the list stands.
        int pos = s.bar.part == scroll_part::thumb ? s.bar.track_pos : s.top;
        paint_scroll(hdc, layout_scroll(g.bar, true, info, pos), sys_color_brush(COLOR_SCROLLBAR), 0, p.enabled(),
                     false);
    }
    // A last row that shows in part stays inside the border.
    intersect_clip_rect(hdc, g.items.left, g.items.top, g.items.right, g.items.bottom);
    // Read once before the loop, which overwrites the device context's text colour row by row.
    COLORREF text_color = get_text_color(hdc);
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (w.style & LBS_USETABSTOPS) format |= DT_EXPANDTABS;
    set_bk_mode(hdc, TRANSPARENT);
    // One row more than fits whole, for the one that shows in part: top 0 and 6 rows draw items 0
    // to 6. The break below ends the loop sooner if no part of it shows.
    for (int i = s.top; i < s.count() && i <= s.top + g.rows; ++i) {
        RECT r{g.items.left, g.items.top + (i - s.top) * g.item_h, g.items.right,
               g.items.top + (i - s.top + 1) * g.item_h};
        if (r.top >= g.items.bottom) break;
        bool selected = multiple(hwnd) ? s.items[i].selected : i == s.cur;
        if (selected) fill_sys(hdc, r, COLOR_HIGHLIGHT);
        // A disabled list keeps the ordinary text colour even on the highlight.
        set_text_color(hdc, selected && p.enabled() ? get_sys_color(COLOR_HIGHLIGHTTEXT) : text_color);
        // A copy, so that the text's left margin does not narrow the focus rectangle, which uses
        // the full row.
        RECT t = r;
        t.left += 2;
        draw_text(hdc, s.items[i].text.c_str(), -1, &t, format);
        if (s.focused && i == s.cur) draw_focus_rect(hdc, r);
    }
}

// --- The program's messages ---

int find(const list_state& s, int start, const std::string& text, bool exact) {
    int n = s.count();
    if (n == 0) return LB_ERR;
    // Starts after the given item, wraps, and reaches that item last: 5 items and start 3 are
    // tried as 4, 0, 1, 2, 3. A start out of range, such as -1, begins at 0.
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const std::string& t = s.items[(from + k) % n].text;
        if (exact ? iequals(t, text) : prefix_nocase(t, text)) return (from + k) % n;
    }
    return LB_ERR;
}

int insert(HWND hwnd, list_state& s, int at, const char* text) {
    item it;
    it.text = text ? text : "";
    // A negative position means "choose the place": the end, or the sorted place with LBS_SORT.
    // LB_INSERTSTRING turns its own negative index into the count first and so bypasses sorting.
    if (at < 0) {
        at = s.count();
        if (record(hwnd).style & LBS_SORT) {
            // The binary search relies on the items being in order already. A new text goes after
            // those equal to it, so duplicates keep their order of arrival.
            auto pos = std::upper_bound(s.items.begin(), s.items.end(), it,
                                        [](const item& a, const item& b) { return less_nocase(a.text, b.text); });
            at = static_cast<int>(pos - s.items.begin());
        }
    }
    // A position equal to the count is valid and appends.
    if (at > s.count()) return LB_ERR;
    s.items.insert(s.items.begin() + at, it);
    // Keeps cur on the same item: with cur 3, an insertion at 3 pushes that item to 4. A cur of -1
    // stays.
    if (s.cur >= at) ++s.cur;
    repaint(hwnd);
    return at;
}

int remove(HWND hwnd, list_state& s, int i) {
    if (!s.valid(i)) return LB_ERR;
    s.items.erase(s.items.begin() + i);
    // Deleting the chosen item of a single-selection list leaves no selection. In the other kinds
    // the caret stays at that index, moves to the new last item, or becomes -1 when the list is
    // empty.
    if (s.cur == i) s.cur = multiple(hwnd) ? std::min(i, s.count() - 1) : -1;
    else if (s.cur > i) --s.cur;
    // Fewer items may leave top too far down: with 6 rows and top 4, going from 10 items to 9
    // lowers top to 3.
    set_top(hwnd, s, s.top);
    repaint(hwnd);
    return s.count();
}

void reset(HWND hwnd, list_state& s) {
    s.items.clear();
    s.cur = -1;
    s.top = 0;
    s.anchor = 0;
    repaint(hwnd);
}

LRESULT set_cur_sel(HWND hwnd, list_state& s, int i) {
    if (multiple(hwnd)) return LB_ERR;
    if (i != -1 && !s.valid(i)) return LB_ERR;
    s.cur = i;
    show_item(hwnd, s, i);
    repaint(hwnd);
    // Clearing with -1 does take effect, yet returns LB_ERR, as the Windows message does.
    return i < 0 ? LB_ERR : i;
}

LRESULT set_sel(HWND hwnd, list_state& s, bool on, int i) {
    if (!multiple(hwnd) || (i != -1 && !s.valid(i))) return LB_ERR;
    // An index of -1 applies the flag to all the items. The caret and anchor are left alone.
    for (int k = 0; k < s.count(); ++k)
        if (i == -1 || k == i) s.items[k].selected = on;
    repaint(hwnd);
    return 0;
}

// The selected items, at most max of them into out (null: only counted).
LRESULT get_sel_items(const list_state& s, int max, int* out) {
    int n = 0;
    // With items 1, 3 and 4 selected and max 2, this writes 1 and 3 and returns 2.
    for (int i = 0; i < s.count() && n < max; ++i) {
        if (!s.items[i].selected) continue;
        if (out) out[n] = i;
        ++n;
    }
    return n;
}

LRESULT list_message(HWND hwnd, list_state& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The low 16 bits are sign-extended, so 0xFFFF arrives as -1. The largest index a message can
    // name is therefore 32767.
    int index = static_cast<std::int16_t>(wParam);
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (msg) {
    case LB_ADDSTRING: return insert(hwnd, s, -1, text);
    case LB_INSERTSTRING: return insert(hwnd, s, index < 0 ? s.count() : index, text);
    case LB_DELETESTRING: return remove(hwnd, s, index);
    case LB_RESETCONTENT: reset(hwnd, s); return 0;
    case LB_GETCOUNT: return s.count();
    case LB_SETCURSEL: return set_cur_sel(hwnd, s, index);
    case LB_GETCURSEL: return s.cur >= 0 ? s.cur : LB_ERR;
    case LB_GETTEXT:
        if (!s.valid(index) || !lParam) return LB_ERR;
        // Copies the terminating zero as well: the caller's buffer needs one byte more than
        // LB_GETTEXTLEN reports. The length returned leaves it out.
        std::memcpy(reinterpret_cast<char*>(lParam), s.items[index].text.c_str(), s.items[index].text.size() + 1);
        return static_cast<LRESULT>(s.items[index].text.size());
    case LB_GETTEXTLEN: return s.valid(index) ? static_cast<LRESULT>(s.items[index].text.size()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return find(s, index, text ? text : "", msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int i = find(s, index, text ? text : "", false);
        if (i >= 0) set_cur_sel(hwnd, s, i);
        return i;
    }
    case LB_SETITEMDATA:
        if (!s.valid(index)) return LB_ERR;
        s.items[index].data = lParam;
        return 0;
    case LB_GETITEMDATA: return s.valid(index) ? s.items[index].data : LB_ERR;
    case LB_SETTOPINDEX:
        if (!s.valid(index)) return LB_ERR;
        set_top(hwnd, s, index);
        return 0;
    case LB_GETTOPINDEX: return s.top;
    // Here wParam holds the on or off flag, so the index comes from the low word of lParam.
    case LB_SETSEL: return set_sel(hwnd, s, wParam != 0, static_cast<std::int16_t>(LOWORD(lParam)));
    case LB_GETSEL:
        if (!s.valid(index)) return LB_ERR;
        return multiple(hwnd) ? s.items[index].selected : index == s.cur;
    // The item count as limit cannot cut the count short, and the null buffer means nothing is
    // written.
    case LB_GETSELCOUNT: return multiple(hwnd) ? get_sel_items(s, s.count(), nullptr) : LB_ERR;
    case LB_GETSELITEMS: return multiple(hwnd) ? get_sel_items(s, wParam, reinterpret_cast<int*>(lParam)) : LB_ERR;
    case LB_GETCARETINDEX: return s.cur;
    case LB_SETCARETINDEX:
        if (!s.valid(index)) return LB_ERR;
        s.cur = index;
        show_item(hwnd, s, index);
        repaint(hwnd);
        return 0;
    default: return def_window_proc(hwnd, msg, wParam, lParam);
    }
}

void focus_changed(HWND hwnd, list_state& s, bool focused) {
    s.focused = focused;
    // Losing the focus in mid-drag ends the choice; otherwise later moves would go on changing it
    // with the button's release gone elsewhere.
    if (!focused && s.tracking && get_capture() == hwnd) release_capture();
    if (!focused) s.tracking = false;
    repaint(hwnd);
    // After the state is settled, as the handler may destroy the window.
    notify(hwnd, s, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

}  // namespace

void attach_list_to_combo(HWND list, HWND combo) {
    // Does nothing for a window that has no list state.
    if (list_state* s = state_of<list_state>(list)) s->combo = combo;
}

LRESULT list_box_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    list_state* s = state_of<list_state>(hwnd);
    if (!s) return def_window_proc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: paint(hwnd, *s); return 0;
    // Asks the dialog manager to leave arrow keys and characters to the list instead of using them
    // to move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: return key_down(hwnd, *s, wParam);
    case WM_CHAR: return char_typed(hwnd, *s, static_cast<char>(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return button_down(hwnd, *s, msg, point_of(lParam));
    case WM_MOUSEMOVE: return mouse_move(hwnd, *s, point_of(lParam));
    case WM_LBUTTONUP: return button_up(hwnd, *s, point_of(lParam));
    case WM_TIMER:
        if (wParam == scroll_repeat_timer) {
            geometry g = geometry_of(hwnd, *s);
            scroll_repeat(s->bar, hwnd, g.bar, true, bar_info(*s, g), bar_sink(hwnd, *s));
            // The repeat may have found the button up and ended the gesture, so the combo box's
            // capture has to be restored here too.
            return_capture(hwnd, *s);
        }
        return 0;
    case WM_SETFOCUS: focus_changed(hwnd, *s, true); return 0;
    case WM_KILLFOCUS: focus_changed(hwnd, *s, false); return 0;
    case WM_SIZE: set_top(hwnd, *s, s->top); return 0;  // more rows may fit now
    default:
        // Relies on the LB_ numbers handled here lying between these two; numbers in the range
        // without a case fall through to the default procedure.
        if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) return list_message(hwnd, *s, msg, wParam, lParam);
        return def_window_proc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win::detail
