// The built-in control classes, the colour request every control makes of its
// parent, and the notification every control sends it.
#include "platform/user/controls/controls.h"

#include "platform/user/constants.h"
#include "platform/user/controls/controls_impl.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace win::detail {

void register_control_classes() {
    struct entry {
        const char* name;
        WNDPROC proc;
        UINT style;
    };
    static const entry classes[] = {
        {"BUTTON", button_proc, CS_DBLCLKS},     {"STATIC", static_proc, 0},
        {"EDIT", edit_proc, CS_DBLCLKS},         {"LISTBOX", list_box_proc, CS_DBLCLKS},
        {"COMBOBOX", combo_box_proc, CS_DBLCLKS}, {"SCROLLBAR", scroll_bar_proc, CS_DBLCLKS},
    };
    for (const entry& e : classes) register_builtin_class(e.name, e.proc, e.style);
}

// Win16 form: wParam = hdc, lParam = MAKELONG(control, kind). A parent that
// answers 0 leaves the colours to the default answer. A top-level window has
// no parent to ask.
HBRUSH control_color(HWND control, HDC hdc, WORD ctlcolor_kind) {
    LPARAM lp = MAKELONG(control, ctlcolor_kind);
    window* w = find_window(control);
    if (w && !is_top_level(w)) {
        if (auto brush = static_cast<HBRUSH>(send_message(w->parent, WM_CTLCOLOR, hdc, lp))) return brush;
    }
    return static_cast<HBRUSH>(def_window_proc(control, WM_CTLCOLOR, hdc, lp));
}

void notify_parent(HWND control, WORD code) {
    send_message(get_parent(control), WM_COMMAND, static_cast<WPARAM>(get_dlg_ctrl_id(control)),
                 MAKELONG(control, code));
}

}  // namespace win::detail
