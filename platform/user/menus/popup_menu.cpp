// Pop-up menus: the layer's own pop-up windows that show a menu, the loop that
// follows the mouse and the keys while one is open (other windows' timers,
// paint and posted messages keep flowing under it), track_popup_menu, and the
// choices a test scripts in advance. A choice is posted to the owner once the
// menu has closed. A drop-down of a menu bar tells the bar where to go on: to
// another item the mouse moved to, or the keys (Left, Right, Alt+letter) led
// to, or back to the bar itself (Escape).
#include <deque>
#include <memory>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_impl.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

constexpr char popup_class[] = "ZvrPopupMenu";
// A message of our own class: the scripted choice, taken in the menu's loop.
constexpr UINT msg_scripted_choice = 0x7E01;

class tracker;

// What a pop-up window shows.
struct popup_state : control_state {
    HMENU menu = 0;
    menu_layout layout;
    int selected = -1;
    tracker* owner = nullptr;
};

popup_state* state_of(HWND hwnd) {
    window* w = find_window(hwnd);
    return w ? dynamic_cast<popup_state*>(w->control.get()) : nullptr;
}

std::deque<UINT>& scripted_choices() {
    static std::deque<UINT> q;
    return q;
}

std::optional<UINT> take_scripted_choice() {
    if (scripted_choices().empty()) return std::nullopt;
    UINT id = scripted_choices().front();
    scripted_choices().pop_front();
    return id;
}

LRESULT popup_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

HWND create_popup_window(HWND owner) {
    static const bool registered = (register_builtin_class(popup_class, popup_proc, 0), true);
    (void)registered;
    return create_window(popup_class, "", WS_POPUP, 0, 0, 1, 1, owner, 0, 0, nullptr);
}

// Where a pop-up of this size goes: at the point, aligned as the flags say,
// and kept on the screen; one that does not fit to the right of its parent
// opens to the left of it (flip_x, the parent's left edge).
POINT place(SIZE size, POINT at, UINT flags, std::optional<int> flip_x) {
    RECT screen = screen_area();
    int x = at.x, y = at.y;
    if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN) x -= size.cx;
    if (x + size.cx > screen.right) x = flip_x ? *flip_x - size.cx : screen.right - size.cx;
    if (y + size.cy > screen.bottom) y = screen.bottom - size.cy;
    return POINT{std::max(x, static_cast<int>(screen.left)), std::max(y, static_cast<int>(screen.top))};
}

// One tracked menu: its open pop-up windows, outermost first, and how it ended.
class tracker {
public:
    tracker(HWND owner, popup_origin origin) : owner_(owner), origin_(origin) {}
    tracker(const tracker&) = delete;
    tracker& operator=(const tracker&) = delete;
    ~tracker() { close_deeper_than(0); }

    popup_result run(HMENU menu, POINT at, UINT flags, int init_index);
    void mouse(UINT msg, POINT screen_pt);
    void scripted(UINT id);

private:
    HWND owner_;
    popup_origin origin_;
    std::vector<HWND> levels_;
    bool done_ = false;
    popup_result result_;

    bool open(HMENU menu, int init_index, POINT at, UINT flags, std::optional<int> flip_x);
    void close_deeper_than(std::size_t count);
    void select(std::size_t level, int index, bool open_popup = true);
    void activate(std::size_t level, int index);
    void open_or_choose(std::size_t level, int index);
    void keyboard(const MSG& m);
    bool key(int vk);
    void typed(char c, bool alt);
    void step_selection(std::size_t level, int direction);
    void along_bar(int step);
    std::pair<int, int> hit(POINT screen_pt);
    int other_bar_item(POINT screen_pt);
    bool nobody_to_press_keys() const;
    void finish(UINT command) {
        result_.command = command;
        done_ = true;
    }
    void move_bar(bar_move next) {
        result_.next = next.index >= 0 ? next : bar_move{};
        finish(0);
    }
};

bool tracker::open(HMENU menu, int init_index, POINT at, UINT flags, std::optional<int> flip_x) {
    send_message(owner_, WM_INITMENUPOPUP, menu, MAKELONG(static_cast<WORD>(init_index), 0));
    if (!find_menu(menu) || !is_window(owner_)) return false;
    HWND hwnd = create_popup_window(owner_);
    window* w = find_window(hwnd);
    if (!w) return false;
    auto state = std::make_unique<popup_state>();
    state->menu = menu;
    state->layout = layout_popup(menu);
    state->owner = this;
    SIZE size = state->layout.size;
    w->control = std::move(state);
    POINT p = place(size, at, flags, flip_x);
    move_window(hwnd, p.x, p.y, size.cx, size.cy, FALSE);
    show_window(hwnd, SW_SHOWNA);  // a menu does not take the activation
    levels_.push_back(hwnd);
    return true;
}

void tracker::close_deeper_than(std::size_t count) {
    while (levels_.size() > count) {
        HWND h = levels_.back();
        levels_.pop_back();
        destroy_window(h);
    }
}

// Selects an item; one that opens a further pop-up opens it, unless the keys
// only step onto it (Right or Enter opens it then).
void tracker::select(std::size_t level, int index, bool open_popup) {
    popup_state* s = level < levels_.size() ? state_of(levels_[level]) : nullptr;
    if (!s) return;
    menu_item* it = item_at(menu_step{s->menu, index});
    bool opens = it && it->is_popup() && it->is_enabled();
    // A deeper pop-up stays open only while the item that opened it is selected.
    if (levels_.size() > level + 1 && !(opens && index == s->selected)) close_deeper_than(level + 1);
    if (s->selected != index) {
        s->selected = index;
        invalidate_rect(levels_[level], nullptr, FALSE);
    }
    if (open_popup && opens && levels_.size() == level + 1) {
        RECT wr;
        get_window_rect(levels_[level], &wr);
        const RECT& r = s->layout.items[index];
        open(it->popup, index, POINT{wr.left + r.right, wr.top + r.top - 1}, TPM_LEFTALIGN, wr.left);
    }
}

void tracker::activate(std::size_t level, int index) {
    popup_state* s = level < levels_.size() ? state_of(levels_[level]) : nullptr;
    menu_item* it = s ? item_at(menu_step{s->menu, index}) : nullptr;
    if (!it || it->is_separator() || !it->is_enabled()) return;  // greyed items do nothing
    if (it->is_popup()) select(level, index);
    else finish(it->id);
}

// Enter, Right or a mnemonic: a command is chosen; a further pop-up opens
// with its first item selected.
void tracker::open_or_choose(std::size_t level, int index) {
    select(level, index);
    activate(level, index);
    if (levels_.size() > level + 1) step_selection(level + 1, 1);
}

// Up and Down step over the items that can be chosen, round the ends.
void tracker::step_selection(std::size_t level, int direction) {
    popup_state* s = level < levels_.size() ? state_of(levels_[level]) : nullptr;
    menu_object* m = s ? find_menu(s->menu) : nullptr;
    if (!m || m->items.empty()) return;
    int n = static_cast<int>(m->items.size());
    int from = s->selected >= 0 ? s->selected : (direction > 0 ? -1 : n);
    for (int k = 1; k <= n; ++k) {
        int i = ((from + direction * k) % n + n) % n;
        if (!m->items[i].is_separator() && m->items[i].is_enabled()) {
            select(level, i, false);
            return;
        }
    }
}

// Left and Right past the edges of a bar's drop-down: the next item along the bar.
void tracker::along_bar(int step) {
    if (!origin_.bar_window) return;
    move_bar({neighbour_item(get_menu(origin_.bar_window), origin_.bar_index, step), bar_intent::follow, true});
}

// The keys that move in the menu; false for the others, which may type a mnemonic.
bool tracker::key(int vk) {
    std::size_t deepest = levels_.size() - 1;
    popup_state* s = state_of(levels_[deepest]);
    menu_item* it = s ? item_at(menu_step{s->menu, s->selected}) : nullptr;
    switch (vk) {
    case VK_ESCAPE:
        if (deepest > 0) close_deeper_than(deepest);
        else if (origin_.bar_window && origin_.keyboard) move_bar({origin_.bar_index, bar_intent::select, true});
        else finish(0);
        return true;
    case VK_LEFT:
        if (deepest > 0) close_deeper_than(deepest);
        else along_bar(-1);
        return true;
    case VK_RIGHT:
        if (it && it->is_popup() && it->is_enabled()) open_or_choose(deepest, s->selected);
        else along_bar(1);
        return true;
    case VK_UP:
    case VK_DOWN: step_selection(deepest, vk == VK_DOWN ? 1 : -1); return true;
    case VK_RETURN:
        if (it) open_or_choose(deepest, s->selected);
        return true;
    case VK_MENU:
    case VK_F10: return true;  // let go alone, they close the menu
    default: return false;
    }
}

// A character typed: the item of the deepest pop-up with that mnemonic; with
// Alt held, first the next item of the bar with it.
void tracker::typed(char c, bool alt) {
    if (static_cast<unsigned char>(c) <= ' ') return;
    if (alt && origin_.bar_window) {
        int item = item_with_mnemonic(get_menu(origin_.bar_window), c, origin_.bar_index);
        if (item >= 0) {
            if (item != origin_.bar_index) move_bar({item, bar_intent::act, true});
            return;
        }
    }
    std::size_t deepest = levels_.size() - 1;
    popup_state* s = state_of(levels_[deepest]);
    int item = s ? item_with_mnemonic(s->menu, c, -1) : -1;
    if (item < 0) message_beep(0);
    else open_or_choose(deepest, item);
}

// The open menu has the keyboard: moving keys act, the others may type a mnemonic.
void tracker::keyboard(const MSG& m) {
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!key(static_cast<int>(m.wParam))) translate_message(&m);
        break;
    case WM_CHAR:
    case WM_SYSCHAR: typed(static_cast<char>(m.wParam), m.message == WM_SYSCHAR); break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (take_menu_key_release()) finish(0);
        break;
    default: break;
    }
}

// The open pop-up under a screen point, deepest first, and its item there.
std::pair<int, int> tracker::hit(POINT pt) {
    for (int k = static_cast<int>(levels_.size()) - 1; k >= 0; --k) {
        RECT wr;
        get_window_rect(levels_[k], &wr);
        if (!pt_in_rect(&wr, pt)) continue;
        popup_state* s = state_of(levels_[k]);
        return {k, s ? item_at_point(s->layout, POINT{pt.x - wr.left, pt.y - wr.top}) : -1};
    }
    return {-1, -1};
}

// Another item of the menu bar this menu came from, under a screen point.
int tracker::other_bar_item(POINT pt) {
    if (!origin_.bar_window) return -1;
    RECT wr;
    get_window_rect(origin_.bar_window, &wr);
    int item = bar_item_at(origin_.bar_window, POINT{pt.x - wr.left, pt.y - wr.top});
    return item != origin_.bar_index ? item : -1;
}

void tracker::mouse(UINT msg, POINT pt) {
    auto [level, index] = hit(pt);
    bool inside = level >= 0;
    int bar_item = inside ? -1 : other_bar_item(pt);
    switch (msg) {
    case WM_MOUSEMOVE: {
        if (inside && index >= 0) select(level, index);
        // Moving along the bar switches to the drop-down of the item under the
        // mouse; passing over a command on the bar does not choose it.
        menu_item* it = bar_item >= 0 ? item_at(menu_step{get_menu(origin_.bar_window), bar_item}) : nullptr;
        if (!inside && it && it->is_popup()) move_bar({bar_item, bar_intent::act, false});
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        if (inside && index >= 0) select(level, index);
        else if (!inside) move_bar({bar_item, bar_intent::act, false});  // dismissed, or on to another bar item
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // The release chooses, so that a press on the bar and a drag down to an item works too.
        if (inside && index >= 0) activate(level, index);
        break;
    default: break;
    }
}

void tracker::scripted(UINT id) {
    popup_state* root = levels_.empty() ? nullptr : state_of(levels_[0]);
    if (!id || !root) {
        finish(0);
        return;
    }
    HMENU menu = root->menu;
    // A person opens each pop-up on the way, so their handlers run as for a click.
    std::vector<menu_step> path = path_to_command(menu, id);
    for (std::size_t k = 0; k + 1 < path.size() && k < levels_.size(); ++k) select(k, path[k].index);
    finish(path_enabled(path_to_command(menu, id)) ? id : 0);
}

// Headless, a menu opened from the keyboard has the keys already queued and
// no more: once they are taken, nobody is there to press another.
bool tracker::nobody_to_press_keys() const { return origin_.keyboard && !current_backend() && queue_idle(); }

popup_result tracker::run(HMENU menu, POINT at, UINT flags, int init_index) {
    if (!open(menu, init_index, at, flags, std::nullopt)) return result_;
    HWND root = levels_[0];
    if (origin_.keyboard) step_selection(0, 1);
    if (std::optional<UINT> id = take_scripted_choice()) post_message(root, msg_scripted_choice, *id, 0);
    else if (!current_backend() && !origin_.keyboard) finish(0);  // headless and unscripted: nobody is there to choose
    while (!done_ && is_window(root)) {
        if (get_capture() != root) set_capture(root);
        if (nobody_to_press_keys()) {
            finish(0);
            break;
        }
        MSG m;
        if (!get_message(&m, 0, 0, 0)) {
            post_quit_message(m.wParam);
            break;
        }
        if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) keyboard(m);
        else dispatch_message(&m);
    }
    if (get_capture() == root) release_capture();
    close_deeper_than(0);
    return result_;
}

LRESULT popup_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    popup_state* s = state_of(hwnd);
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
        POINT pt{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
        client_to_screen(hwnd, &pt);
        if (s && s->owner) s->owner->mouse(msg, pt);
        return 0;
    }
    switch (msg) {
    case msg_scripted_choice:
        if (s && s->owner) s->owner->scripted(wParam);
        return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers it all
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = begin_paint(hwnd, &ps);
        if (s) {
            RECT all;
            get_client_rect(hwnd, &all);
            fill_rect(dc, &all, sys_color_brush(COLOR_MENU));
            frame_rect(dc, &all, sys_color_brush(COLOR_WINDOWFRAME));
            draw_menu_items(dc, s->menu, s->layout, s->selected, false);
        }
        end_paint(hwnd, &ps);
        return 0;
    }
    default: return def_window_proc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

popup_result track_popup(HMENU menu, HWND owner, POINT screen_pt, UINT tpm_flags, popup_origin origin) {
    tracker t(owner, origin);
    return t.run(menu, screen_pt, tpm_flags, origin.bar_index >= 0 ? origin.bar_index : 0);
}

void script_popup_choice(UINT id) { scripted_choices().push_back(id); }

}  // namespace win::detail

namespace win {

BOOL track_popup_menu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!detail::find_menu(menu) || !is_window(owner)) return FALSE;
    send_message(owner, WM_INITMENU, menu, 0);
    detail::popup_result r = detail::track_popup(menu, owner, POINT{x, y}, flags, detail::popup_origin{});
    if (r.command) post_message(owner, WM_COMMAND, r.command, 0);
    return TRUE;
}

}  // namespace win
