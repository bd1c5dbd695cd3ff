// Windows: classes and procedures, creation and destruction, the parent and
// owner tree, texts, styles, rectangles, showing, enabling and window words.
#pragma once

#include "platform/types.h"

namespace win {

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = 0;
    HICON hIcon = 0;
    HCURSOR hCursor = 0;
    HBRUSH hbrBackground = 0;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

BOOL register_class(const WNDCLASS* wc);
HWND create_window(const char* class_name, const char* title, DWORD style, int x, int y, int width,
                   int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param);
BOOL destroy_window(HWND hwnd);
BOOL is_window(HWND hwnd);
LRESULT def_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT call_window_proc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

HWND get_parent(HWND hwnd);  // the parent of a child, the owner of a pop-up
HWND get_window_owner(HWND hwnd);
HWND get_dlg_item(HWND dialog, int id);  // the first child with that id, in creation order
int get_dlg_ctrl_id(HWND hwnd);
BOOL enum_child_windows(HWND parent, WNDENUMPROC proc, LPARAM lParam);  // all descendants
HWND find_window(const char* class_name, const char* title);
BOOL is_child(HWND parent, HWND hwnd);
int get_class_name(HWND hwnd, char* buffer, int size);

void set_window_text(HWND hwnd, const char* text);
int get_window_text(HWND hwnd, char* buffer, int size);
int get_window_text_length(HWND hwnd);

BOOL show_window(HWND hwnd, int cmd);  // returns whether it was visible before
BOOL is_window_visible(HWND hwnd);
BOOL enable_window(HWND hwnd, BOOL enable);  // returns whether it was disabled before
BOOL is_window_enabled(HWND hwnd);
BOOL is_iconic(HWND hwnd);

// Rectangles: window rectangles in screen coordinates, client rectangles from 0,0.
void get_window_rect(HWND hwnd, RECT* rect);
void get_client_rect(HWND hwnd, RECT* rect);
void move_window(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void client_to_screen(HWND hwnd, POINT* pt);
void screen_to_client(HWND hwnd, POINT* pt);
HWND window_from_point(POINT screen_pt);
HWND child_window_from_point(HWND parent, POINT client_pt);

LONG get_window_long(HWND hwnd, int index);
LONG set_window_long(HWND hwnd, int index, LONG value);
WORD get_window_word(HWND hwnd, int index);
WORD set_window_word(HWND hwnd, int index, WORD value);
WORD get_class_word(HWND hwnd, int index);
WORD set_class_word(HWND hwnd, int index, WORD value);

// Rectangle helpers.
void set_rect(RECT* r, int left, int top, int right, int bottom);
BOOL pt_in_rect(const RECT* r, POINT pt);
BOOL intersect_rect(RECT* out, const RECT* a, const RECT* b);
BOOL union_rect(RECT* out, const RECT* a, const RECT* b);
void offset_rect(RECT* r, int dx, int dy);
void inflate_rect(RECT* r, int dx, int dy);
BOOL is_rect_empty(const RECT* r);

}  // namespace win
