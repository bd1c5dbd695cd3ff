// Invalidation and painting: update regions, WM_PAINT, BeginPaint/EndPaint
// (which also work outside WM_PAINT, as programs do call them there).
#pragma once

#include "platform/types.h"

namespace win {

struct PAINTSTRUCT {
    HDC hdc = 0;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

BOOL invalidate_rect(HWND hwnd, const RECT* rect, BOOL erase);  // null rect: whole client area
BOOL validate_rect(HWND hwnd, const RECT* rect);
BOOL get_update_rect(HWND hwnd, RECT* rect, BOOL erase);
void update_window(HWND hwnd);  // paints now if anything is invalid
HDC begin_paint(HWND hwnd, PAINTSTRUCT* ps);
BOOL end_paint(HWND hwnd, const PAINTSTRUCT* ps);

}  // namespace win

namespace win::detail {

// The first window (parents before children) that needs painting.
HWND next_window_to_paint(HWND filter);

}  // namespace win::detail
