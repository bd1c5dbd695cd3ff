// What a backend does for the layer: show our top-level surfaces and hand back
// a person's input (through detail::input_mouse / input_key). Without one the
// layer is headless: the same pixels are drawn and nobody sees them.
#pragma once

#include <string>

#include "platform/types.h"

namespace win::detail {

struct backend {
    virtual ~backend() = default;
    virtual void window_shown(HWND top, bool visible) = 0;
    virtual void window_moved(HWND top) = 0;     // position or size changed
    virtual void window_titled(HWND top) = 0;
    virtual void window_destroyed(HWND top) = 0;
    virtual void window_activated(HWND top) = 0;
    virtual void surface_changed(HWND top, const RECT& r) = 0;
    // Lets the platform's own events through, waiting at most max_ms for input.
    virtual void wait_for_input(DWORD max_ms) = 0;
    virtual void beep() = 0;
    virtual void cursor_changed(int shape) = 0;
    virtual void cursor_moved(int x, int y) = 0;
    virtual RECT screen_rect() = 0;
    // The person's clipboard, as text in the ANSI character set. A backend
    // without one keeps the process-local text that headless programs use.
    virtual std::string clipboard_text();
    virtual void set_clipboard_text(const std::string& text);
};

void set_backend(backend* b);
backend* current_backend();  // null when headless

}  // namespace win::detail
