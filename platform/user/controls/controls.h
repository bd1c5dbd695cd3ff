// The built-in control classes (one file each: button.cpp, static.cpp,
// edit.cpp, list_box.cpp, combo_box.cpp, scroll_bar.cpp) and the scroll-bar
// calls. Every control paints itself with our GDI and asks its parent for its
// colours through WM_CTLCOLOR. Statics and scroll bars never send WM_COMMAND.
#pragma once

#include "platform/types.h"

namespace win {

// Owner-drawn buttons: the parent gets WM_DRAWITEM with this record in lParam.
constexpr UINT ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x1, ODA_SELECT = 0x2, ODA_FOCUS = 0x4;
constexpr UINT ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8, ODS_FOCUS = 0x10;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = 0;
    HDC hDC = 0;
    RECT rcItem;
    DWORD itemData = 0;
};

// List and combo box messages and styles beyond the common ones.
constexpr UINT LB_GETSELCOUNT = 0x0190, LB_GETSELITEMS = 0x0191, LB_SETCARETINDEX = 0x019E,
               LB_GETCARETINDEX = 0x019F;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr WORD CBN_EDITUPDATE = 6;

// WM_HSCROLL and WM_VSCROLL carry, as in Win16, the thumb position (signed)
// in lParam's low word and the scroll bar's handle in its high word.
inline HWND scroll_bar_of(LPARAM lParam) { return HIWORD(lParam); }
inline int scroll_thumb_of(LPARAM lParam) { return static_cast<std::int16_t>(LOWORD(lParam)); }

// A scroll bar moves only when the program sets its position.
int set_scroll_pos(HWND hwnd, int bar, int pos, BOOL redraw);  // returns the previous position
int get_scroll_pos(HWND hwnd, int bar);
void set_scroll_range(HWND hwnd, int bar, int min_pos, int max_pos, BOOL redraw);
void get_scroll_range(HWND hwnd, int bar, int* min_pos, int* max_pos);
BOOL enable_scroll_bar(HWND hwnd, int bar, UINT arrows);
void show_scroll_bar(HWND hwnd, int bar, BOOL show);

}  // namespace win

namespace win::detail {

// Registers BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX and SCROLLBAR (the dialog
// manager registers its own class).
void register_control_classes();
void register_builtin_class(const char* name, WNDPROC proc, UINT style);

// Asks a control's parent for its colours, as the control's own painting does:
// sends WM_CTLCOLOR (Win16 form) and falls back to the default colours.
HBRUSH control_color(HWND control, HDC hdc, WORD ctlcolor_kind);

}  // namespace win::detail
