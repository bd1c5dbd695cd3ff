// Windows: the class registry, creation and destruction, the window tree,
// texts, styles, rectangles, visibility and enabling, window words.
#include "platform/user/window.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/sys_color.h"
#include "platform/user/timer.h"
#include "platform/user/window_impl.h"

namespace win::detail {

// Holds the window tree and the class registry, and carries out what programs ask of them by
// handle. Creation links a window into its parent's children or the top-level list, then sends
// WM_CREATE; destruction first sends WM_DESTROY down the tree and then frees it from the leaves
// up. Only top-level windows own a pixel surface: children draw into it through an offset and a
// clip, and changed areas gather there until flush_surfaces hands them to the backend. Message
// handlers may destroy windows, so handles are looked up again after many of the sends.
void register_dialog_class();

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keyed by lower-case name. Windows keep pointers to these entries, which holds because a std::map
// does not move its elements when others are added.
std::map<std::string, window_class>& classes() {
    static std::map<std::string, window_class> c;
    return c;
}

// In order of creation; window_from_point relies on the last one being on top.
std::vector<HWND>& top_levels() {
    static std::vector<HWND> t;
    return t;
}

window_class* find_class(const char* name) {
    static bool builtins = false;
    if (!builtins) {
        // Set before registering, so a lookup made during registration does not start it over.
        builtins = true;
        register_control_classes();
        register_dialog_class();
    }
    auto it = classes().find(lower(name ? name : ""));
    return it == classes().end() ? nullptr : &it->second;
}

}  // namespace

// Also finds windows that are being destroyed. Teardown and surface code need this; other code
// uses find_window, which hides such windows.
window* find_window_any(HWND hwnd) { return lookup<window>(hwnd); }

window* find_window(HWND hwnd) {
    window* w = lookup<window>(hwnd);
    return w && !w->destroying ? w : nullptr;
}

// Decided by style alone: an owned pop-up is top-level although it has an owner.
bool is_top_level(const window* w) { return !(w->style & WS_CHILD); }

// Climbs through parents, including ones being destroyed, and gives 0 if the chain breaks before a
// top-level window.
HWND top_level_of(HWND hwnd) {
    window* w = find_window_any(hwnd);
    while (w && !is_top_level(w)) w = find_window_any(w->parent);
    return w ? w->handle : 0;
}

// Returns a copy, so callers can create or destroy windows while looping over it.
std::vector<HWND> top_level_windows() { return top_levels(); }

// Client origin of a window in its top-level surface's pixels.
static bool client_origin_in_surface(window* w, int& x, int& y, RECT& clip) {
    x = y = 0;
    std::vector<window*> chain;
    // The chain runs from the window up to its top-level ancestor, and is walked backwards below
    // to add up offsets from the outside in.
    for (window* p = w; p; p = is_top_level(p) ? nullptr : find_window_any(p->parent)) chain.push_back(p);
    window* top = chain.back();
    // The chain ended at a child whose parent is gone, so there is no surface to draw on.
    if (!is_top_level(top)) return false;
    x = 0;
    // Client coordinates start below the menu bar, which is part of the same surface.
    y = top->menu_height;
    clip = RECT{0, top->menu_height, top->rect.right - top->rect.left, top->rect.bottom - top->rect.top};
    // Skips the top-level window itself, whose rect is in screen coordinates. With a menu bar 20
    // high, a child at (10, 30) and its own child at (5, 5), the inner origin is (15, 55).
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        window* c = *it;
        x += c->rect.left;
        y += c->rect.top;
        RECT r{x, y, x + (c->rect.right - c->rect.left), y + (c->rect.bottom - c->rect.top)};
        // Each level can only shrink the clip, so a child cannot draw outside any of its
        // ancestors, and a clip emptied by a hidden ancestor stays empty.
        intersect_rect(&clip, &clip, &r);
        if (!(c->style & WS_VISIBLE)) clip = RECT{};  // a hidden control shows nothing drawn on it
    }
    return true;
}

std::optional<surface_view> client_surface(HWND hwnd) {
    window* w = find_window_any(hwnd);
    if (!w) return std::nullopt;
    surface_view v;
    if (!client_origin_in_surface(w, v.origin_x, v.origin_y, v.clip)) return std::nullopt;
    v.top = top_level_of(hwnd);
    window* top = find_window_any(v.top);
    if (!top || top->surface.isNull()) return std::nullopt;
    // Points into the top-level window object, so the view must not outlive that window.
    v.image = &top->surface;
    return v;
}

std::optional<surface_view> window_surface(HWND hwnd) {
    window* w = find_window_any(hwnd);
    if (!w) return std::nullopt;
    // A child has no frame area of its own here, so its window view is its client view. A
    // top-level window's view covers the menu bar too.
    if (!is_top_level(w)) return client_surface(hwnd);
    if (w->surface.isNull()) return std::nullopt;
    surface_view v;
    v.image = &w->surface;
    v.top = hwnd;
    v.clip = RECT{0, 0, w->surface.width(), w->surface.height()};
    return v;
}

void mark_surface_dirty(HWND top, const RECT& r) {
    window* w = find_window_any(top);
    if (!w) return;
    // The old dirty rectangle counts only while the flag is set; after a flush it is stale and
    // gets replaced, not joined.
    if (w->surface_dirty) union_rect(&w->dirty, &w->dirty, &r);
    else w->dirty = r;
    w->surface_dirty = true;
}

// Hands every changed surface to the backend; called before the queue waits.
void flush_surfaces() {
    backend* b = current_backend();
    for (HWND h : top_levels()) {
        window* w = find_window(h);
        if (!w || !w->surface_dirty) continue;
        // Cleared before the backend is called, so a change marked during the call is kept for the
        // next flush. Without a backend the change is simply dropped.
        w->surface_dirty = false;
        if (b) b->surface_changed(h, w->dirty);
    }
}

static void resize_surface(window* w) {
    // At least one pixel each way: a QImage of zero size is null, and client_surface refuses null
    // surfaces.
    int width = std::max(1, w->rect.right - w->rect.left);
    int height = std::max(1, w->rect.bottom - w->rect.top);
    // The same size keeps the pixels. Any other size starts from a white image without copying the
    // old contents, so the window has to be painted again.
    if (w->surface.width() == width && w->surface.height() == height) return;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    w->surface = img;
    mark_surface_dirty(w->handle, RECT{0, 0, width, height});
}

// Replaces an entry of the same name, where register_class refuses one.
void register_builtin_class(const char* name, WNDPROC proc, UINT style) {
    window_class c;
    c.name = name;
    c.proc = proc;
    c.style = style;
    classes()[lower(name)] = c;
}

// Builds the object, links it into the tree and only then sends WM_CREATE, so the handler already
// finds a working handle, parent and surface. menu_or_id is a control id for a child and a menu
// for a top-level window.
static HWND create(window_class* cls, const char* title, DWORD style, RECT rect, HWND parent_or_owner,
                   HMENU menu_or_id, HINSTANCE instance, void* param) {
    auto obj = std::make_unique<window>();
    window* w = obj.get();
    w->cls = cls;
    w->proc = cls->proc;
    w->instance = instance;
    // Visibility is held back until WM_CREATE has succeeded; show_window at the end then sees a
    // real change and sends its messages.
    w->style = style & ~WS_VISIBLE;
    w->text = title ? title : "";
    w->rect = rect;
    w->font = 0;
    // The object table takes ownership here; w stays usable as a plain pointer to the same object.
    HWND hwnd = add_object(std::move(obj));
    if (style & WS_CHILD) {
        w->parent = parent_or_owner;
        w->id = menu_or_id;
        window* p = find_window(parent_or_owner);
        if (!p) {
            // A child without a living parent is refused. It is not linked anywhere yet, so
            // removing the object is enough.
            remove_object(hwnd);
            return 0;
        }
        p->children.push_back(hwnd);
    } else {
        // If a child is given as owner, its top-level window becomes the owner instead.
        w->owner = top_level_of(parent_or_owner);
        w->menu = menu_or_id;
        // The class menu is used only when the caller passes none.
        if (!w->menu && !cls->menu_name.empty()) w->menu = load_menu(cls->instance, cls->menu_name.c_str());
        w->menu_height = w->menu ? menu_bar_height(hwnd) : 0;
        top_levels().push_back(hwnd);
        resize_surface(w);
    }
    // A handler that returns -1 vetoes the creation. The window is already linked, so it goes
    // through the full destruction.
    if (send_message(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        destroy_window(hwnd);
        return 0;
    }
    if (style & WS_VISIBLE) show_window(hwnd, SW_SHOW);
    return hwnd;
}

}  // namespace win::detail

namespace win {

using detail::find_window;
using detail::window;

BOOL register_class(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return FALSE;
    detail::find_class("");  // built-in classes first, so a program may not replace them by accident
    detail::window_class c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.instance = wc->hInstance;
    c.icon = wc->hIcon;
    c.cursor = wc->hCursor;
    c.background = wc->hbrBackground;
    c.menu_name = wc->lpszMenuName ? wc->lpszMenuName : "";
    auto key = detail::lower(c.name);
    // The key ignores case, so "Button" and "BUTTON" are the same class and the second
    // registration fails.
    if (detail::classes().count(key)) return FALSE;
    detail::classes()[key] = c;
    return TRUE;
}

HWND create_window(const char* class_name, const char* title, DWORD style, int x, int y, int width,
                   int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param) {
    detail::window_class* cls = detail::find_class(class_name);
    if (!cls) return 0;
    // A default x decides for both coordinates, whatever y holds; a default width does the same
    // for the height.
    if (x == CW_USEDEFAULT) x = y = 40;
    if (width == CW_USEDEFAULT) {
        width = 480;
        height = 360;
    }
    RECT r{x, y, x + width, y + height};
    return detail::create(cls, title, style, r, parent, menu_or_id, instance, param);
}

// First pass of destruction: sends WM_DESTROY to a window before its children and marks each as
// destroying, but frees nothing. release does the freeing afterwards.
static void destroy_tree(HWND hwnd) {
    window* w = find_window(hwnd);
    if (!w) return;
    // Owned pop-ups go first, as their owner is about to vanish.
    for (HWND t : detail::top_level_windows()) {
        window* o = find_window(t);
        if (o && o->owner == hwnd) destroy_window(t);
    }
    // The pop-ups' handlers may have destroyed this window meanwhile, so it is looked up again;
    // the same holds after WM_DESTROY.
    w = find_window(hwnd);
    if (!w) return;
    send_message(hwnd, WM_DESTROY, 0, 0);
    w = find_window(hwnd);
    if (!w) return;
    // Set after WM_DESTROY, so that handler can still use its window. From here on find_window and
    // is_window no longer know it.
    w->destroying = true;
    // A copy, as the children's handlers may change the list during the loop.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        window* cw = find_window(c);
        if (cw) destroy_tree(c);
    }
}

// Second pass: frees the tree from the leaves up. It uses find_window_any because the windows are
// already marked as destroying.
static void release(HWND hwnd) {
    window* w = detail::find_window_any(hwnd);
    if (!w) return;
    // Each child erases itself from this window's list, so the loop needs a copy.
    for (HWND c : std::vector<HWND>(w->children)) release(c);
    detail::kill_timers_of(hwnd);
    detail::drop_messages_of(hwnd);
    detail::forget_window(hwnd);
    if (detail::is_top_level(w)) {
        auto& t = detail::top_levels();
        t.erase(std::remove(t.begin(), t.end(), hwnd), t.end());
        if (auto* b = detail::current_backend()) b->window_destroyed(hwnd);
    } else if (window* p = detail::find_window_any(w->parent)) {
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
    }
    // Comes last, as it frees the object that w points to.
    detail::remove_object(hwnd);
}

BOOL destroy_window(HWND hwnd) {
    window* w = find_window(hwnd);
    if (!w) return FALSE;
    bool top = detail::is_top_level(w);
    // Owner and activity are read now, because the window object is gone by the time they are
    // used.
    HWND owner = w->owner;
    bool was_active = get_active_window() == hwnd;
    // Hiding first gives the window its WM_SHOWWINDOW and lets the backend follow while the handle
    // is still valid.
    if (w->style & WS_VISIBLE) show_window(hwnd, SW_HIDE);
    destroy_tree(hwnd);
    release(hwnd);
    // Activation passes to the owner, provided it still exists.
    if (top && was_active && find_window(owner)) set_active_window(owner);
    return TRUE;
}

BOOL is_window(HWND hwnd) { return find_window(hwnd) ? TRUE : FALSE; }

LRESULT call_window_proc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

static HBRUSH default_ctlcolor(HDC hdc, WORD kind) {
    bool face = kind == CTLCOLOR_BTN || kind == CTLCOLOR_DLG || kind == CTLCOLOR_STATIC ||
                kind == CTLCOLOR_MSGBOX || kind == CTLCOLOR_SCROLLBAR;
    int bk = face ? COLOR_BTNFACE : COLOR_WINDOW;
    // A scroll bar takes the button text colour but has a background colour of its own.
    if (kind == CTLCOLOR_SCROLLBAR) bk = COLOR_SCROLLBAR;
    set_text_color(hdc, get_sys_color(face ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
    set_bk_color(hdc, get_sys_color(bk));
    // The brush belongs to the layer's palette, so the receiver must not delete it.
    return detail::sys_color_brush(bk);
}

LRESULT def_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    window* w = find_window(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // A top-level title is shown by the backend; a child draws its own text and must be
        // repainted.
        if (detail::is_top_level(w)) {
            if (auto* b = detail::current_backend()) b->window_titled(hwnd);
        } else {
            invalidate_rect(hwnd, nullptr, TRUE);
        }
        return TRUE;
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam == 0) return 0;
        // wParam counts the terminating zero: "Hello" with wParam 4 copies "Hel" and returns 3.
        std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::memcpy(buf, w->text.data(), n);
        buf[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
        PAINTSTRUCT ps;
        begin_paint(hwnd, &ps);
        end_paint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH b = w->cls ? w->cls->background : 0;
        // Returning 0 tells the sender that the background was not erased, 1 that it was.
        if (!b) return 0;
        RECT rc;
        get_client_rect(hwnd, &rc);
        fill_rect(static_cast<HDC>(wParam), &rc, b);
        return 1;
    }
    case WM_CTLCOLOR:
        return default_ctlcolor(static_cast<HDC>(wParam), HIWORD(lParam));
    case WM_CLOSE:
        // A program that wants to ask before closing must handle WM_CLOSE itself and not pass it
        // on.
        destroy_window(hwnd);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETFONT:
        w->font = wParam;
        // The low word of lParam is the redraw flag.
        if (LOWORD(lParam)) invalidate_rect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return w->font;
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_SYSCOMMAND:
        return detail::default_menu_message(hwnd, msg, wParam, lParam);
    default:
        return 0;
    }
}

HWND get_parent(HWND hwnd) {
    window* w = find_window(hwnd);
    if (!w) return 0;
    // For a top-level window this gives the owner, not a parent.
    return detail::is_top_level(w) ? w->owner : w->parent;
}

HWND get_window_owner(HWND hwnd) {
    window* w = find_window(hwnd);
    return w && detail::is_top_level(w) ? w->owner : 0;
}

HWND get_dlg_item(HWND dialog, int id) {
    window* w = find_window(dialog);
    if (!w) return 0;
    for (HWND c : w->children) {
        window* cw = find_window(c);
        // Compares 16 bits, so an id of -1 matches 0xFFFF. Only direct children are searched, and
        // the first of several equal ids wins.
        if (cw && static_cast<WORD>(cw->id) == static_cast<WORD>(id)) return c;
    }
    return 0;
}

int get_dlg_ctrl_id(HWND hwnd) {
    window* w = find_window(hwnd);
    // Ids are 16-bit signed, as programs compare them with -1.
    return w ? static_cast<std::int16_t>(w->id) : 0;
}

// Visits each child before its own children. The first false from the callback ends the whole
// walk, at every level.
static bool enum_children(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    window* w = find_window(parent);
    if (!w) return true;
    for (HWND c : std::vector<HWND>(w->children)) {
        // The callback may have destroyed windows that are still in the copied list.
        if (!find_window(c)) continue;
        if (!proc(c, lParam)) return false;
        if (!enum_children(c, proc, lParam)) return false;
    }
    return true;
}

BOOL enum_child_windows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    return enum_children(parent, proc, lParam) ? TRUE : FALSE;
}

HWND find_window(const char* class_name, const char* title) {
    for (HWND h : detail::top_level_windows()) {
        window* w = find_window(h);
        if (!w) continue;
        // A null class name or title matches anything. Class names ignore case, titles must be
        // equal exactly.
        if (class_name && detail::lower(class_name) != detail::lower(w->cls->name)) continue;
        if (title && w->text != title) continue;
        return h;
    }
    return 0;
}

// True at any depth below the parent. The climb stops at a top-level window, so an owned pop-up is
// not a child of its owner, nor is a window a child of itself.
BOOL is_child(HWND parent, HWND hwnd) {
    window* w = find_window(hwnd);
    while (w && !detail::is_top_level(w)) {
        if (w->parent == parent) return TRUE;
        w = find_window(w->parent);
    }
    return FALSE;
}

int get_class_name(HWND hwnd, char* buffer, int size) {
    window* w = find_window(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    std::size_t n = std::min<std::size_t>(w->cls->name.size(), size - 1);
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

void set_window_text(HWND hwnd, const char* text) {
    // Sent as a message so that a window procedure can keep its text in its own way; null becomes
    // an empty text.
    send_message(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int get_window_text(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Leaves a valid empty string if the window is gone or its procedure writes nothing.
    buffer[0] = '\0';
    return static_cast<int>(send_message(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int get_window_text_length(HWND hwnd) { return static_cast<int>(send_message(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

static void invalidate_in_parent(window* w) {
    if (detail::is_top_level(w)) return;
    // A child's rect is already in its parent's client coordinates, so it can be passed on
    // unchanged.
    RECT r = w->rect;
    invalidate_rect(w->parent, &r, TRUE);
}

// Settles the minimized state first, then visibility, and returns whether the window was visible
// before, not whether the call succeeded.
BOOL show_window(HWND hwnd, int cmd) {
    window* w = find_window(hwnd);
    if (!w) return FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = cmd != SW_HIDE;
    bool top = detail::is_top_level(w);
    bool was_minimized = w->minimized;
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) {
        // WM_SIZE goes out only on a real change, so minimizing twice sends it once.
        if (!w->minimized) {
            w->minimized = true;
            send_message(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
    } else if ((cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) && w->minimized) {
        w->minimized = false;
        RECT rc;
        get_client_rect(hwnd, &rc);
        send_message(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(rc.right, rc.bottom));
        invalidate_rect(hwnd, nullptr, TRUE);
    }
    // Visibility does not change, so WM_SHOWWINDOW, activation and repainting are skipped.
    if (show == static_cast<bool>(was_visible)) {
        // A visible window minimized or restored by the program: the backend follows.
        if (top && was_visible && w->minimized != was_minimized)
            if (auto* b = detail::current_backend()) b->window_shown(hwnd, true);
        return was_visible;
    }
    send_message(hwnd, WM_SHOWWINDOW, show, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window. Until here the style still held the
    // old state.
    if (!(w = find_window(hwnd))) return was_visible;
    if (show) w->style |= WS_VISIBLE;
    else w->style &= ~WS_VISIBLE;
    if (top) {
        if (auto* b = detail::current_backend()) b->window_shown(hwnd, show);
        if (show) {
            invalidate_rect(hwnd, nullptr, TRUE);
            // These commands show the window without taking activation from another one.
            if (cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE)
                set_active_window(hwnd);
        }
    } else {
        // Keyboard focus must not stay in a control that has become hidden, or in anything inside
        // it.
        if (!show && (get_focus() == hwnd || is_child(hwnd, get_focus()))) set_focus(0);
        invalidate_in_parent(w);
        if (show) invalidate_rect(hwnd, nullptr, TRUE);
    }
    return was_visible;
}

BOOL is_window_visible(HWND hwnd) {
    window* w = find_window(hwnd);
    while (w) {
        // One hidden ancestor makes the window invisible, even if its own style bit is set.
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (detail::is_top_level(w)) return TRUE;
        w = find_window(w->parent);
    }
    return FALSE;
}

BOOL enable_window(HWND hwnd, BOOL enable) {
    window* w = find_window(hwnd);
    if (!w) return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Nothing to do when the state already fits: enabling a window that was not disabled compares
    // 1 with 0 and returns here. The result is the earlier disabled state, not success.
    if (static_cast<bool>(enable) != static_cast<bool>(was_disabled)) return was_disabled;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    if (!enable && (get_focus() == hwnd || is_child(hwnd, get_focus()))) set_focus(0);
    send_message(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    if (!detail::is_top_level(w)) invalidate_rect(hwnd, nullptr, TRUE);
    return was_disabled;
}

BOOL is_window_enabled(HWND hwnd) {
    window* w = find_window(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL is_iconic(HWND hwnd) {
    window* w = find_window(hwnd);
    return w && w->minimized ? TRUE : FALSE;
}

void get_client_rect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    *rect = RECT{};
    window* w = find_window(hwnd);
    if (!w) return;
    rect->right = w->rect.right - w->rect.left;
    // The menu bar is taken off the height: a 480 by 360 window with a bar 20 high has a client
    // area of 480 by 340. The clamp below covers windows lower than their bar.
    rect->bottom = w->rect.bottom - w->rect.top - w->menu_height;
    if (rect->bottom < 0) rect->bottom = 0;
}

void client_to_screen(HWND hwnd, POINT* pt) {
    window* w = find_window(hwnd);
    if (!pt) return;
    // Adds up offsets to the screen. In a window at (40, 40) with a bar 20 high, the origin of a
    // child at (10, 30) becomes (50, 90).
    while (w) {
        pt->x += w->rect.left;
        pt->y += w->rect.top;
        if (detail::is_top_level(w)) {
            pt->y += w->menu_height;
            return;
        }
        w = find_window(w->parent);
    }
}

void screen_to_client(HWND hwnd, POINT* pt) {
    if (!pt) return;
    // Converts the client origin to the screen and subtracts it, so both directions share one
    // calculation.
    POINT origin{0, 0};
    client_to_screen(hwnd, &origin);
    pt->x -= origin.x;
    pt->y -= origin.y;
}

void get_window_rect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    *rect = RECT{};
    window* w = find_window(hwnd);
    if (!w) return;
    if (detail::is_top_level(w)) {
        *rect = w->rect;
        return;
    }
    POINT origin{0, 0};
    // A child's rect is relative to its parent's client area, so that origin is added to get
    // screen coordinates.
    client_to_screen(w->parent, &origin);
    *rect = w->rect;
    offset_rect(rect, origin.x, origin.y);
}

// Updates the rect, menu height and surface before any message goes out, so handlers of WM_MOVE
// and WM_SIZE already see and draw on the new size.
void move_window(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    window* w = find_window(hwnd);
    if (!w) return;
    RECT old = w->rect;
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    bool top = detail::is_top_level(w);
    bool resized = (old.right - old.left) != width || (old.bottom - old.top) != height;
    if (top) {
        if (w->menu) w->menu_height = detail::menu_bar_height(hwnd);  // the bar re-wraps at the new width
        detail::resize_surface(w);
        if (auto* b = detail::current_backend()) b->window_moved(hwnd);
    }
    POINT client{0, 0};
    // WM_MOVE carries the client origin: on the screen, below the menu bar, for a top-level
    // window, and within the parent for a child.
    if (top) client_to_screen(hwnd, &client);
    else client = POINT{x, y};
    send_message(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
    if (resized) {
        RECT rc;
        get_client_rect(hwnd, &rc);
        send_message(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(rc.right, rc.bottom));
    }
    if (!find_window(hwnd)) return;
    // A resized top-level window is repainted even if the caller did not ask, because its new
    // surface starts out white.
    if (repaint || (top && resized)) {
        // The parent must redraw the area the child has left.
        if (!top) invalidate_rect(w->parent, &old, TRUE);
        invalidate_rect(hwnd, nullptr, TRUE);
    }
}

static bool hit_visible(window* w, POINT pt) {
    RECT r;
    get_window_rect(w->handle, &r);
    return (w->style & WS_VISIBLE) && pt_in_rect(&r, pt);
}

HWND child_window_from_point(HWND parent, POINT client_pt) {
    window* p = find_window(parent);
    if (!p) return 0;
    // Takes client coordinates and looks at direct children only, the first in the list winning. A
    // point between the children gives the parent itself, one outside gives 0.
    for (HWND c : p->children) {
        window* cw = find_window(c);
        if (cw && (cw->style & WS_VISIBLE) && pt_in_rect(&cw->rect, client_pt)) return c;
    }
    RECT rc;
    get_client_rect(parent, &rc);
    return pt_in_rect(&rc, client_pt) ? parent : 0;
}

HWND window_from_point(POINT pt) {
    // The newest top-level window lies on top.
    auto tops = detail::top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        window* w = find_window(*it);
        if (!w || !hit_visible(w, pt)) continue;
        HWND h = *it;
        // Goes down to the deepest visible window under the point. Among siblings the earliest
        // child wins, unlike the top-level windows.
        for (;;) {
            window* cur = find_window(h);
            HWND next = 0;
            for (HWND c : cur->children) {
                window* cw = find_window(c);
                if (cw && hit_visible(cw, pt)) {
                    next = c;
                    break;
                }
            }
            if (!next) return h;
            h = next;
        }
    }
    return 0;
}

LONG get_window_long(HWND hwnd, int index) {
    window* w = find_window(hwnd);
    if (!w) return 0;
    if (index == GWL_STYLE) return static_cast<LONG>(w->style);
    // Other indexes live in a map, so no extra bytes need reserving and one never set reads as 0.
    auto it = w->words.find(index);
    return it == w->words.end() ? 0 : it->second;
}

LONG set_window_long(HWND hwnd, int index, LONG value) {
    window* w = find_window(hwnd);
    if (!w) return 0;
    LONG old = get_window_long(hwnd, index);
    // Only stores the bits: no message is sent and nothing is repainted, unlike show_window and
    // enable_window.
    if (index == GWL_STYLE) w->style = static_cast<DWORD>(value);
    else w->words[index] = value;
    return old;
}

WORD get_window_word(HWND hwnd, int index) {
    window* w = find_window(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWW_ID: return static_cast<WORD>(w->id);
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return detail::is_top_level(w) ? w->owner : w->parent;
    // Other words share the storage of get_window_long, cut to 16 bits.
    default: return static_cast<WORD>(get_window_long(hwnd, index));
    }
}

WORD set_window_word(HWND hwnd, int index, WORD value) {
    window* w = find_window(hwnd);
    if (!w) return 0;
    WORD old = get_window_word(hwnd, index);
    if (index == GWW_ID) w->id = value;
    else w->words[index] = value;
    return old;
}

WORD get_class_word(HWND hwnd, int index) {
    window* w = find_window(hwnd);
    if (!w || index != GCW_HBRBACKGROUND) return 0;
    return w->cls->background;
}

WORD set_class_word(HWND hwnd, int index, WORD value) {
    window* w = find_window(hwnd);
    if (!w || index != GCW_HBRBACKGROUND) return 0;
    WORD old = w->cls->background;
    // The class is shared, so this changes the background of all its windows at their next erase.
    // The old brush is returned, not deleted.
    w->cls->background = value;
    return old;
}

void set_rect(RECT* r, int left, int top, int right, int bottom) {
    if (r) *r = RECT{left, top, right, bottom};
}

BOOL pt_in_rect(const RECT* r, POINT pt) {
    // Left and top belong to the rectangle, right and bottom do not, so adjoining rectangles never
    // both claim a point.
    return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}

// Null and inverted rectangles count as empty too.
BOOL is_rect_empty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL intersect_rect(RECT* out, const RECT* a, const RECT* b) {
    // Worked out in a local first, so out may be the same as a or b, as the clipping above needs.
    // {0,0,10,10} and {5,5,20,20} give {5,5,10,10}.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (is_rect_empty(&r)) r = RECT{};
    *out = r;
    return is_rect_empty(&r) ? FALSE : TRUE;
}

BOOL union_rect(RECT* out, const RECT* a, const RECT* b) {
    // An empty rectangle is left out and does not pull the result towards its corner: {0,0,0,0}
    // with {50,50,60,60} stays {50,50,60,60}.
    if (is_rect_empty(a)) *out = *b;
    else if (is_rect_empty(b)) *out = *a;
    else
        *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    return is_rect_empty(out) ? FALSE : TRUE;
}

void offset_rect(RECT* r, int dx, int dy) {
    if (!r) return;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

void inflate_rect(RECT* r, int dx, int dy) {
    if (!r) return;
    // Each side moves, so a width of 10 with dx 2 becomes 14. Negative values shrink, and
    // shrinking too far leaves an inverted rectangle, which counts as empty.
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
}

}  // namespace win
