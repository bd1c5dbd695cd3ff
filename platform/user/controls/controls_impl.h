// What the built-in controls share beyond drawing: their state records, the
// notifications they send their parent, the scroll-bar gestures (used by the
// scroll-bar control and by the list box's own bar), and the procedures a
// combo box builds its edit and list from.
#pragma once

#include <functional>
#include <memory>

#include "platform/types.h"
#include "platform/user/window_impl.h"

namespace win::detail {

// Range, position and disabled arrows (ESB_*) of one scroll bar.
struct scroll_info {
    int min = 0;
    int max = 100;
    int pos = 0;
    UINT disabled = 0;
    bool hidden = false;
};

// The state of every built-in control; other windows get a plain one for the
// SB_HORZ/SB_VERT state that the scroll-bar calls keep for them.
struct control_base : control_state {
    scroll_info horz, vert;
};

// The control state of a window, made on first use; null for a stale handle
// or a window whose state is of another kind.
template <typename T>
T* state_of(HWND hwnd) {
    window* w = find_window(hwnd);
    if (!w) return nullptr;
    if (!w->control) w->control = std::make_unique<T>();
    return dynamic_cast<T*>(w->control.get());
}

// The client point of a mouse message (signed: the mouse may be outside).
inline POINT point_of(LPARAM lParam) {
    return POINT{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
}

// WM_COMMAND to the parent, Win16 packing: id in wParam, control and code in lParam.
void notify_parent(HWND control, WORD code);

// The classes' procedures (the combo box builds its parts from them).
LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT edit_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT list_box_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT combo_box_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT scroll_bar_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A combo box's drop-down list: it takes its colours from the combo's parent,
// follows the mouse without notifying, and reports a choice to the combo.
void attach_list_to_combo(HWND list, HWND combo);
void combo_list_chosen(HWND combo, int index);

// Scroll-bar geometry, shared by the control and the list box's own bar.
struct scroll_layout {
    bool vertical = true;
    RECT whole, up, down, shaft, thumb;
    bool has_thumb = false;
};
scroll_layout layout_scroll(const RECT& bar, bool vertical, const scroll_info& info, int pos);
int scroll_bar_width();

// A person's gesture on a scroll bar: arrows and shaft repeat on a timer while
// held, the thumb is dragged. Each step goes to report(code, position); the end
// of a gesture emits SB_ENDSCROLL.
enum class scroll_part { none, line_up, line_down, page_up, page_down, thumb };
struct scroll_gesture {
    scroll_part part = scroll_part::none;
    POINT mouse;
    int grab = 0;       // where along the thumb the mouse took it
    int track_pos = 0;  // the dragged thumb's position
};
using scroll_sink = std::function<void(WORD code, int pos)>;
constexpr UINT scroll_repeat_timer = 0xFFF0;

// Each takes the bar's layout and state as they are now (the program may have
// moved it in between). press returns false when the point is not on the bar.
bool scroll_press(scroll_gesture& g, HWND hwnd, const RECT& bar, bool vertical, const scroll_info& info,
                  POINT pt, const scroll_sink& report);
void scroll_drag(scroll_gesture& g, HWND hwnd, const RECT& bar, bool vertical, const scroll_info& info,
                 POINT pt, const scroll_sink& report);
void scroll_release(scroll_gesture& g, HWND hwnd, const scroll_sink& report);
void scroll_repeat(scroll_gesture& g, HWND hwnd, const RECT& bar, bool vertical, const scroll_info& info,
                   const scroll_sink& report);

}  // namespace win::detail
