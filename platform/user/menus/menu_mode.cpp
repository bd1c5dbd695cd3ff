// A window's menu bar in use, as the default window procedure's SC_MOUSEMENU
// (a press on the bar) and SC_KEYMENU (Alt alone, F10, Alt+letter) start it:
// WM_INITMENU once, then its items one after another until a choice or a
// dismissal: a drop-down tracked while one is open, else the bar item only
// highlighted, moved along with Left and Right, opened with Down or Enter, or
// by its mnemonic. A choice posts WM_COMMAND to the window, as a click does.
#include <optional>

#include "platform/kernel/clock.h"
#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_impl.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

bool is_bar_press(const MSG& m) { return m.message == WM_SYSCOMMAND && (m.wParam & 0xFFF0) == SC_MOUSEMENU; }

POINT point_of(LPARAM lParam) {
    return POINT{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
}

int bar_item_at_screen(HWND hwnd, POINT screen_pt) {
    RECT wr;
    get_window_rect(hwnd, &wr);
    return bar_item_at(hwnd, POINT{screen_pt.x - wr.left, screen_pt.y - wr.top});
}

bar_move drop_down(HWND hwnd, const bar_move& at, HMENU popup) {
    RECT wr, item = bar_item_rect(hwnd, at.index);
    get_window_rect(hwnd, &wr);
    popup_result r = track_popup(popup, hwnd, POINT{wr.left + item.left, wr.top + item.bottom}, TPM_LEFTALIGN,
                                 popup_origin{hwnd, at.index, at.keyboard});
    if (r.command) post_message(hwnd, WM_COMMAND, r.command, 0);
    return r.next;
}

// A message while the bar is selected with nothing open: where the bar goes
// on, or nothing while it stays. Come to from an open drop-down (dropped),
// Left and Right open the next one again.
std::optional<bar_move> on_selected_bar(HWND hwnd, int& index, bool dropped, const MSG& m) {
    HMENU bar = get_menu(hwnd);
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (m.wParam) {
        case VK_LEFT:
        case VK_RIGHT:
            index = neighbour_item(bar, index, m.wParam == VK_RIGHT ? 1 : -1);
            if (dropped) return bar_move{index, bar_intent::follow, true};
            set_bar_highlight(hwnd, index);
            return std::nullopt;
        case VK_UP:
        case VK_DOWN: return bar_move{index, bar_intent::follow, true};
        case VK_RETURN: return bar_move{index, bar_intent::act, true};
        case VK_ESCAPE: return bar_move{};
        default: translate_message(&m); return std::nullopt;
        }
    case WM_CHAR:
    case WM_SYSCHAR: {
        if (m.wParam <= ' ') return std::nullopt;
        int item = item_with_mnemonic(bar, static_cast<char>(m.wParam), -1);
        if (item >= 0) return bar_move{item, bar_intent::act, true};
        message_beep(0);
        return std::nullopt;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (take_menu_key_release()) return bar_move{};  // Alt or F10 again leaves the bar
        return std::nullopt;
    default: break;
    }
    // A press on the bar opens the item under it; one anywhere else leaves the bar.
    if (is_bar_press(m) && m.hwnd == hwnd) {
        int item = bar_item_at_screen(hwnd, point_of(m.lParam));
        return item >= 0 ? bar_move{item, bar_intent::act, false} : bar_move{};
    }
    if (is_bar_press(m) || is_button_down(m.message)) return bar_move{};
    dispatch_message(&m);
    return std::nullopt;
}

// The bar selected at an item, nothing open, until a key or a click moves on.
// Headless, it stays only while queued keys are waiting.
bar_move select_on_bar(HWND hwnd, int index, bool dropped) {
    set_bar_highlight(hwnd, index);
    while (is_window(hwnd) && (current_backend() || !queue_idle())) {
        MSG m;
        if (!get_message(&m, 0, 0, 0)) {
            post_quit_message(static_cast<int>(m.wParam));
            break;
        }
        if (std::optional<bar_move> next = on_selected_bar(hwnd, index, dropped, m)) return *next;
    }
    return bar_move{};
}

bar_move go_on(HWND hwnd, const bar_move& at) {
    menu_item* it = item_at(menu_step{get_menu(hwnd), at.index});
    if (!it) return bar_move{};
    set_bar_highlight(hwnd, at.index);
    bool enabled = it->is_enabled();
    if (at.how != bar_intent::select && enabled && it->is_popup()) return drop_down(hwnd, at, it->popup);
    if (at.how != bar_intent::act) return select_on_bar(hwnd, at.index, at.how == bar_intent::follow);
    // A command on the bar itself is chosen at once; a greyed item ends it all.
    if (enabled) post_message(hwnd, WM_COMMAND, it->id, 0);
    return bar_move{};
}

void use_menu_bar(HWND hwnd, bar_move at) {
    HMENU bar = get_menu(hwnd);
    // A window under a modal dialog takes no input, its menu bar neither.
    if (!bar || at.index < 0 || !is_window_enabled(hwnd)) return;
    send_message(hwnd, WM_INITMENU, bar, 0);
    while (at.how != bar_intent::leave && is_window(hwnd)) at = go_on(hwnd, at);
    set_bar_highlight(hwnd, -1);
}

// Alt alone selects the bar's first item; Alt with a letter opens the item
// with that mnemonic, or beeps when none has it.
void keyboard_menu(HWND hwnd, char mnemonic) {
    HMENU bar = get_menu(hwnd);
    if (get_menu_item_count(bar) <= 0) return;  // a window without a menu has nothing to open
    if (!mnemonic) {
        use_menu_bar(hwnd, bar_move{0, bar_intent::select, true});
        return;
    }
    int item = item_with_mnemonic(bar, mnemonic, -1);
    if (item < 0) message_beep(0);
    else use_menu_bar(hwnd, bar_move{item, bar_intent::act, true});
}

}  // namespace

void menu_bar_click(HWND hwnd, POINT screen_pt) {
    // The menu opens when the press's turn in the queue comes, not inside the
    // call that hands the input in.
    LPARAM at = MAKELONG(static_cast<WORD>(screen_pt.x), static_cast<WORD>(screen_pt.y));
    queue_input(MSG{hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, at, clock::now(), screen_pt});
}

LRESULT default_menu_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND top = top_level_of(hwnd);
    switch (msg) {
    case WM_SYSKEYUP:
        if (take_menu_key_release()) send_message(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSCHAR:
        if (wParam > ' ') send_message(top, WM_SYSCOMMAND, SC_KEYMENU, wParam);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU) keyboard_menu(top, static_cast<char>(lParam));
        if ((wParam & 0xFFF0) == SC_MOUSEMENU)
            use_menu_bar(top, bar_move{bar_item_at_screen(top, point_of(lParam)), bar_intent::act, false});
        return 0;
    default: return 0;
    }
}

}  // namespace win::detail
