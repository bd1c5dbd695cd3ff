// The layer's own record of a window, shared by the USER and GDI modules.
// Window state lives here, not in any backend.
#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handles.h"
#include "platform/types.h"

namespace win::detail {

struct window_class {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menu_name;
};

// What a control keeps beyond the window record (check state, list items, ...).
struct control_state {
    virtual ~control_state() = default;
};

struct window : object {
    static constexpr object_kind static_kind = object_kind::window;
    object_kind kind() const override { return static_kind; }

    window_class* cls = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance = 0;
    HWND parent = 0;  // children only
    HWND owner = 0;   // top-level windows only
    std::vector<HWND> children;  // creation order, which is also the tab order
    DWORD style = 0;
    int id = 0;
    std::string text;
    RECT rect;  // children: in the parent's client coordinates; top-level: screen
    HMENU menu = 0;       // menu bar of a top-level window
    int menu_height = 0;  // pixels of the menu bar above the client area
    HFONT font = 0;
    bool destroying = false;
    bool minimized = false;

    // Pending paint, in client coordinates.
    bool needs_paint = false;
    bool needs_erase = false;
    RECT update;

    // Top-level windows own the pixels of themselves and all their children.
    QImage surface;
    bool surface_dirty = false;
    RECT dirty;  // in surface coordinates

    std::unique_ptr<control_state> control;
    std::map<int, LONG> words;  // window words and longs, DWL_USER, DWL_MSGRESULT

    // Dialogs.
    DLGPROC dlg_proc = nullptr;
    bool modal = false;
    int base_x = 0, base_y = 0;  // dialog base units of the dialog's font, in pixels
    HWND saved_focus = 0;        // focus to give back when the dialog is activated again
    bool dialog_ended = false;
    int dialog_result = 0;
    std::string template_name;  // the resource it came from, for tests
};

window* find_window(HWND hwnd);           // null for 0, stale or destroyed handles
window* find_window_any(HWND hwnd);       // also while being destroyed
HWND top_level_of(HWND hwnd);             // the window itself when it is top-level
std::vector<HWND> top_level_windows();    // in creation order
bool is_top_level(const window* w);

// Where the client area of a window lies on its top-level window's surface:
// origin of client (0,0) in surface pixels, and the visible part of the
// client area (clipped by every ancestor), also in surface pixels.
struct surface_view {
    QImage* image = nullptr;
    int origin_x = 0;
    int origin_y = 0;
    RECT clip;
    HWND top = 0;
};
std::optional<surface_view> client_surface(HWND hwnd);
// Whole window including a top-level's menu bar (for the layer's own drawing).
std::optional<surface_view> window_surface(HWND hwnd);
// Tells the backend that pixels of a top-level surface changed (surface coordinates).
void mark_surface_dirty(HWND top, const RECT& r);

}  // namespace win::detail
