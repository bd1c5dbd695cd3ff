// Focus, activation, capture, cursor, key state and the way in for input.
#include "platform/user/input.h"

#include <array>
#include <map>
#include <vector>

#include "platform/core/handles.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Keeps the input state of the whole program and turns raw mouse and key events into queued
// messages. input_mouse and input_key update the immediate key state, choose a target window and
// queue a message; note_message_taken later brings the message-time key state up to that message.
// Focus and activation call each other: set_focus activates the top-level window first, and
// set_active_window drops a focus left in another window. Both send messages whose handlers may
// change the same state, so they read it again after sending.
struct cursor_object : object {
    static constexpr object_kind static_kind = object_kind::cursor;
    object_kind kind() const override { return static_kind; }
    int shape = IDC_ARROW;
};

// Two views of the keyboard are kept: down follows the messages as they are taken, while
// async_down changes as soon as input arrives. The window handles may go stale, so the public
// getters check them before returning them.
struct input_state {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    HCURSOR cursor = 0;
    POINT cursor_pos{200, 200};
    bool hardware_enabled = true;
    std::array<bool, 256> down{};         // as of the current message
    std::array<bool, 256> toggled{};
    std::array<bool, 256> async_down{};   // as of now
    std::map<int, HCURSOR> stock_cursors;
    int menu_key = 0;            // Alt or F10, down with nothing else pressed since
    bool menu_key_released = false;  // the current message lets it go
};

input_state& st() {
    static input_state s;
    return s;
}

// Uses the immediate state, because the flags describe the moment the event is queued.
// note_message_taken later copies them into the message-time state.
WPARAM mouse_key_flags() {
    WPARAM f = 0;
    if (st().async_down[VK_LBUTTON]) f |= MK_LBUTTON;
    if (st().async_down[VK_RBUTTON]) f |= MK_RBUTTON;
    if (st().async_down[VK_SHIFT]) f |= MK_SHIFT;
    if (st().async_down[VK_CONTROL]) f |= MK_CONTROL;
    return f;
}

// The window a click at this point goes to: the first child under it in
// template order, passing over statics and group boxes (they answer
// HTTRANSPARENT) and disabled controls to whatever lies under them, down to
// the parent itself.
HWND hit_child(HWND parent, POINT pt) {
    window* p = find_window(parent);
    if (!p) return 0;
    // Works on a copy of the list, because WM_NCHITTEST runs window code that may create or
    // destroy children.
    for (HWND c : std::vector<HWND>(p->children)) {
        window* cw = find_window(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        RECT r;
        get_window_rect(c, &r);
        if (!pt_in_rect(&r, pt) || !is_window_enabled(c)) continue;
        LPARAM at = MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
        if (send_message(c, WM_NCHITTEST, 0, at) == HTTRANSPARENT) continue;
        // The first child that accepts the point settles it: the search goes on inside that child
        // and does not come back to its siblings.
        return hit_child(c, pt);
    }
    return parent;
}

HWND mouse_target(POINT pt) {
    HWND top = top_level_of(window_from_point(pt));
    return top ? hit_child(top, pt) : 0;
}

// The bar is the top strip of the window rectangle, with right and bottom excluded: for a top of
// 100 and a menu height of 20, y runs from 100 to 119.
bool in_menu_bar(HWND top, POINT pt) {
    window* w = find_window(top);
    if (!w || !w->menu_height) return false;
    return pt.x >= w->rect.left && pt.x < w->rect.right && pt.y >= w->rect.top && pt.y < w->rect.top + w->menu_height;
}

bool is_menu_key(int vk) { return vk == VK_MENU || vk == VK_F10; }

// A press of Alt or F10 stays lone until another key or a button goes down.
void follow_menu_key(const MSG& m) {
    input_state& s = st();
    s.menu_key_released = false;
    int vk = static_cast<int>(m.wParam);
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
        bool repeat = vk == s.menu_key;
        // Auto-repeat of the held key keeps it lone. Any other key clears it, even the second menu
        // key: Alt and then F10 leaves 0, so letting go of either does not count.
        s.menu_key = repeat || (is_menu_key(vk) && !s.menu_key) ? vk : 0;
    } else if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) {
        // Must be worked out before menu_key is cleared below. Alt, F, then Alt up gives false,
        // because F has already reset menu_key.
        s.menu_key_released = vk == s.menu_key && s.menu_key;
        if (vk == s.menu_key) s.menu_key = 0;
    } else if (is_button_down(m.message)) {
        s.menu_key = 0;
    }
}

}  // namespace

bool is_button_down(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK;
}

// Reading the release also clears it, so one key release is reported at most once.
bool take_menu_key_release() {
    bool released = st().menu_key_released;
    st().menu_key_released = false;
    return released;
}

void forget_menu_key() { st().menu_key = 0; }

void set_async_key(int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    // The toggle flips only when the key goes from up to down, so auto-repeat of a held key does
    // not flip it again.
    if (down && !st().async_down[vk]) st().toggled[vk] = !st().toggled[vk];
    st().async_down[vk] = down;
}

// Has to run for each message as it is taken from the queue, in order, for get_key_state to match
// the message being handled.
void note_message_taken(const MSG& m) {
    follow_menu_key(m);
    auto set = [](int vk, bool d) {
        if (vk >= 0 && vk < 256) st().down[vk] = d;
    };
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: set(m.wParam, true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: set(m.wParam, false); break;
    default:
        // Mouse messages carry the buttons, Shift and Control in wParam, so a handler sees them as
        // they were at the click, even if they have been released since.
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
            set(VK_LBUTTON, m.wParam & MK_LBUTTON);
            set(VK_RBUTTON, m.wParam & MK_RBUTTON);
            set(VK_SHIFT, m.wParam & MK_SHIFT);
            set(VK_CONTROL, m.wParam & MK_CONTROL);
        }
    }
}

void input_mouse(UINT msg, POINT pt) {
    st().cursor_pos = pt;
    if (!st().hardware_enabled) return;
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) set_async_key(VK_LBUTTON, true);
    if (msg == WM_LBUTTONUP) set_async_key(VK_LBUTTON, false);
    if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK) set_async_key(VK_RBUTTON, true);
    if (msg == WM_RBUTTONUP) set_async_key(VK_RBUTTON, false);
    // A capturing window gets the event directly, without hit testing, activation or menu bar
    // handling.
    HWND target = st().capture;
    if (!target) {
        target = mouse_target(pt);
        if (!target) return;
        HWND top = top_level_of(target);
        if (!is_window_enabled(top)) {
            // A window under a modal dialog takes no input.
            return;
        }
        // Activation happens before the click is queued, so the WM_ACTIVATE and focus messages
        // come ahead of the button message.
        if (is_button_down(msg) && get_active_window() != top) set_active_window(top);
        // Events over the menu bar are not queued as client mouse messages; a left press goes to
        // the menu, the others end here.
        if (in_menu_bar(top, pt)) {
            if (msg == WM_LBUTTONDOWN) {
                menu_bar_click(top, pt);
            }
            return;
        }
    }
    // Only classes that ask for double clicks get them; others see a second press.
    if (window* tw = find_window(target); tw && tw->cls && !(tw->cls->style & CS_DBLCLKS)) {
        if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;
        if (msg == WM_RBUTTONDBLCLK) msg = WM_RBUTTONDOWN;
    }
    POINT c = pt;
    screen_to_client(target, &c);
    // The button state was updated above, so a press carries its own MK_ flag and a release does
    // not. Under capture the client position can be negative: -5 is packed as 0xFFFB and has to be
    // read back as a signed 16-bit value.
    MSG m{target, msg, mouse_key_flags(), MAKELONG(static_cast<WORD>(c.x), static_cast<WORD>(c.y)), clock::now(), pt};
    queue_input(m);
}

void input_key(UINT msg, int vk) {
    bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    set_async_key(vk, down);
    if (!st().hardware_enabled) return;
    // Without a focus window, keys go to the active window; with neither, the key state is updated
    // but nothing is queued.
    HWND target = st().focus ? st().focus : st().active;
    if (!target || !find_window(target)) return;
    LPARAM lp = 1;
    // The low word holds a repeat count of 1. The top two bits mark a release of a key that was
    // down, and 0x20000000 marks the system key messages.
    if (!down) lp |= static_cast<LPARAM>(0xC0000000u);
    if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) lp |= 0x20000000;
    queue_input(MSG{target, msg, static_cast<WPARAM>(vk), lp, clock::now(), st().cursor_pos});
}

int cursor_shape(HCURSOR cursor) {
    auto* c = lookup<cursor_object>(cursor);
    return c ? c->shape : IDC_ARROW;
}

// Clears the handle from the shared state without sending WM_KILLFOCUS or WM_ACTIVATE.
void forget_window(HWND hwnd) {
    if (st().focus == hwnd) st().focus = 0;
    if (st().capture == hwnd) st().capture = 0;
    if (st().active == hwnd) st().active = 0;
}

}  // namespace win::detail

namespace win {

using detail::st;

// Returns the previous focus, or 0 if the window does not exist or its top-level window is
// disabled. Zero as the argument takes the focus away from all windows.
HWND set_focus(HWND hwnd) {
    HWND old = st().focus;
    if (hwnd && !detail::find_window(hwnd)) return 0;
    if (hwnd == old) return old;
    if (hwnd) {
        HWND top = detail::top_level_of(hwnd);
        if (!is_window_enabled(top)) return 0;
        if (get_active_window() != top) {
            set_active_window(top);
            old = st().focus;  // activating a dialog may have focused one of its controls
            if (hwnd == old) return old;
        }
    }
    if (old && detail::find_window(old)) send_message(old, WM_KILLFOCUS, hwnd, 0);
    // The WM_KILLFOCUS handler may have destroyed the new window, so it is checked again before it
    // is recorded.
    st().focus = hwnd && detail::find_window(hwnd) ? hwnd : 0;
    if (st().focus) send_message(st().focus, WM_SETFOCUS, old, 0);
    return old;
}

HWND get_focus() { return detail::find_window(st().focus) ? st().focus : 0; }

HWND set_active_window(HWND hwnd) {
    HWND old = st().active;
    hwnd = detail::top_level_of(hwnd);
    if (!hwnd || hwnd == old) return old;
    if (old && detail::find_window(old)) send_message(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, 0));
    // Recorded before WM_ACTIVATE is sent, so a handler that calls set_focus finds the window
    // active and does not start another activation.
    st().active = hwnd;
    if (auto* b = detail::current_backend()) b->window_activated(hwnd);
    send_message(hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELONG(old, 0));
    // The focus belongs to the active window.
    HWND f = get_focus();
    // The old focus is dropped only if the handlers left this window active and did not move the
    // focus into it.
    if (f && detail::top_level_of(f) != hwnd && st().active == hwnd) {
        send_message(f, WM_KILLFOCUS, 0, 0);
        if (st().focus == f) st().focus = 0;
    }
    return old;
}

HWND get_active_window() { return detail::find_window(st().active) ? st().active : 0; }

// An invalid handle releases the capture instead of setting it.
HWND set_capture(HWND hwnd) {
    HWND old = st().capture;
    st().capture = detail::find_window(hwnd) ? hwnd : 0;
    return old;
}

void release_capture() { st().capture = 0; }
HWND get_capture() { return detail::find_window(st().capture) ? st().capture : 0; }

HCURSOR load_cursor(HINSTANCE instance, resource_id name) {
    int shape = name.is_number() ? name.number : IDC_ARROW;
    (void)instance;  // programs here use only the stock cursors
    // One cursor object is made per shape and reused, so repeated loads return the same handle.
    // The reference stays valid because std::map does not move its entries.
    HCURSOR& h = st().stock_cursors[shape];
    if (!h) {
        auto c = std::make_unique<detail::cursor_object>();
        c->shape = shape;
        h = detail::add_object(std::move(c));
    }
    return h;
}

HCURSOR set_cursor(HCURSOR cursor) {
    HCURSOR old = st().cursor;
    st().cursor = cursor;
    // The backend is given the shape rather than the handle; a handle that is not a known cursor
    // shows as the arrow.
    if (auto* b = detail::current_backend()) b->cursor_changed(detail::cursor_shape(cursor));
    return old;
}

BOOL get_cursor_pos(POINT* pt) {
    if (pt) *pt = st().cursor_pos;
    return TRUE;
}

// Moves the pointer and tells the backend, but queues no mouse message itself.
void set_cursor_pos(int x, int y) {
    st().cursor_pos = POINT{x, y};
    if (auto* b = detail::current_backend()) b->cursor_moved(x, y);
}

short get_key_state(int vk) {
    if (vk < 0 || vk > 255) return 0;
    // The high bit makes the short negative for a key that is down: down and toggled is 0x8001, or
    // -32767.
    int v = (st().down[vk] ? 0x8000 : 0) | (st().toggled[vk] ? 1 : 0);
    return static_cast<short>(v);
}

// Reports the state as of now, which may be ahead of the message being handled, and leaves out the
// toggle bit.
short get_async_key_state(int vk) {
    if (vk < 0 || vk > 255) return 0;
    return static_cast<short>(st().async_down[vk] ? 0x8000 : 0);
}

// While input is off, input_mouse and input_key queue nothing; messages already queued are not
// touched. Returns the former setting, so a caller can restore it.
BOOL enable_hardware_input(BOOL enable) {
    BOOL old = st().hardware_enabled ? TRUE : FALSE;
    st().hardware_enabled = enable != FALSE;
    return old;
}

}  // namespace win
