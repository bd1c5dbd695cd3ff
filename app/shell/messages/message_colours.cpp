// answer_box_colours: the colours of the message boxes and warning windows.
#include "app/shell/messages/message_colours.h"

#include "app/shell/records/globals.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"

namespace {

// Answers WM_CTLCOLOR for dialog procedures: each route picks a text colour, a background and a
// brush entry, sets both colours on the device context and hands back the brush handle as the
// message result. A result of FALSE leaves the control in the system's default colours. A brush
// entry that is still 0 gives that same result, so g_brushes has to be filled before the boxes
// open.
win::BOOL answer_colours(win::HDC hdc, win::COLORREF text, win::COLORREF background, int brush_entry) {
    win::set_text_color(hdc, text);
    win::set_bk_color(hdc, background);
    return static_cast<win::BOOL>(g_brushes.at(brush_entry));
}

}  // namespace

win::BOOL answer_box_colours(win::HDC hdc, win::WORD kind, static_colours statics) {
    switch (kind) {
    case win::CTLCOLOR_BTN:
    case win::CTLCOLOR_DLG: return answer_colours(hdc, black_colour, light_grey_colour, light_grey_brush_entry);
    case win::CTLCOLOR_STATIC: return answer_colours(hdc, statics.text, statics.background, statics.brush_entry);
    default: return win::FALSE;
    }
}

win::BOOL black_on_dialog_colours(win::WPARAM wParam, win::LPARAM lParam, win::COLORREF background, int brush_entry) {
    int kind = win::HIWORD(lParam);
    if (kind != win::CTLCOLOR_BTN && kind != win::CTLCOLOR_DLG && kind != win::CTLCOLOR_STATIC) return win::FALSE;
    return answer_colours(static_cast<win::HDC>(wParam), black_colour, background, brush_entry);
}

win::BOOL bars_and_dialog_colours(win::WPARAM wParam, win::LPARAM lParam, win::COLORREF bar_colour,
                                  win::HBRUSH bar_brush, win::COLORREF background, int brush_entry) {
    // Scroll bars are split off first, because black_on_dialog_colours would answer FALSE for
    // them.
    if (win::HIWORD(lParam) != win::CTLCOLOR_SCROLLBAR)
        return black_on_dialog_colours(wParam, lParam, background, brush_entry);
    auto hdc = static_cast<win::HDC>(wParam);
    win::set_text_color(hdc, black_colour);
    win::set_bk_color(hdc, bar_colour);
    return static_cast<win::BOOL>(bar_brush);
}
