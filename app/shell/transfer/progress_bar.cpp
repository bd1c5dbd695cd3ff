// The connection progress dialogs' shared step, percent bar and Help box.
#include "app/shell/transfer/progress_bar.h"

#include <cstdio>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Advances a step count, converts it to a fraction and paints that as a two-coloured bar with a
// percentage on it. A step updates the caller's count first, then forces a WM_PAINT, whose handler
// is expected to pass the new fraction to paint_percent_bar. Messages are pumped afterwards, so
// other handlers can run before progress_step returns. Drawing uses a 100 by 100 logical space,
// which makes one horizontal unit equal to one percent whatever the control's pixel size.
constexpr COLORREF bar_red = RGB(255, 0, 0);
constexpr COLORREF bar_white = RGB(255, 255, 255);

// The text starts at the bar's middle, one character every 2 units, 30 down.
constexpr int text_x = 50, text_step = 2, text_y = 30;

// fill_rect leaves out the right edge, so the red and white parts meet at percent without
// overlapping. The brush is never selected into the DC and can be deleted at once.
void fill_logical(HDC hdc, int left, int right, COLORREF colour) {
    RECT r{left, 0, right, 100};
    HBRUSH brush = create_solid_brush(colour);
    fill_rect(hdc, &r, brush);
    delete_object(brush);
}

// Window handle 0 takes messages for every window of this thread. The loop ends when the queue is
// empty and does not wait for more.
void pump_pending_messages() {
    MSG msg;
    while (peek_message(&msg, 0, 0, 0, PM_REMOVE)) {
        translate_message(&msg);
        dispatch_message(&msg);
    }
}

}  // namespace

float progress_fraction(int steps_done) {
    if (steps_done >= progress_step_total) return 1.0f;
    // Without the casts the integer division would give 0 for every step before the last. Step 119
    // gives 0.5.
    return static_cast<float>(steps_done) / static_cast<float>(progress_step_total);
}

void progress_step(HWND dialog, progress_count& count) {
    ++count.steps_done;
    count.fraction = progress_fraction(count.steps_done);
    // The small corner serves only to make a WM_PAINT due; the paint handler redraws the whole bar
    // through the bar's own DC.
    RECT corner{0, 0, 10, 10};
    invalidate_rect(dialog, &corner, FALSE);
    update_window(dialog);
    pump_pending_messages();
}

void draw_percent_bar(HDC hdc, int width, int height, float fraction) {
    // The mapping mode has to come first, because the extents are ignored in a mode with fixed
    // scaling such as MM_TEXT.
    set_map_mode(hdc, MM_ANISOTROPIC);
    set_window_ext(hdc, 100, 100);
    set_viewport_ext(hdc, width, height);
    // The conversion truncates, so step 237 (0.9958) still shows 99 and 100 appears only from step
    // 238.
    int percent = static_cast<int>(fraction * 100.0f);
    fill_logical(hdc, 0, percent, bar_red);
    fill_logical(hdc, percent, 100, bar_white);

    char text[16];
    std::snprintf(text, sizeof text, "%d %%", percent);
    set_bk_mode(hdc, TRANSPARENT);
    int x = text_x;
    for (std::size_t i = 0; i < std::strlen(text); ++i, x += text_step) {
        // The colour follows the character's left edge. At 55 % the text "55 %" stands at 50, 52,
        // 54 and 56: the first three are white, the percent sign red.
        set_text_color(hdc, x < percent ? bar_white : bar_red);
        text_out(hdc, x, text_y, text + i, 1);
    }
}

void paint_percent_bar(HWND dialog, int bar_id, float fraction) {
    PAINTSTRUCT ps;
    // The DC in ps is not drawn on, but begin_paint must be called to validate the dialog;
    // otherwise WM_PAINT would keep coming back.
    begin_paint(dialog, &ps);
    HWND bar = get_dlg_item(dialog, bar_id);
    RECT client;
    get_client_rect(bar, &client);
    HDC hdc = get_dc(bar);
    draw_percent_bar(hdc, client.right, client.bottom, fraction);
    release_dc(bar, hdc);
    end_paint(dialog, &ps);
}

void show_progress_help(HWND dialog) {
    message_box(dialog,
                "Once the connection between the computer and"
                " the hardware is established, the software"
                " determines the current operating state of the"
                " hardware.  The display is updated to reflect the"
                " current operating state.  This initialization"
                " process should take between 30 seconds and 2"
                " minutes depending on the type of computer used"
                " and if a modem connection is being used.",
                "Determining the current state of the hardware", MB_OK);
}

HCURSOR show_busy_pointer(HWND dialog, int help_id) {
    HCURSOR previous = set_cursor(load_cursor(0, IDC_WAIT));
    RECT help;
    get_window_rect(get_dlg_item(dialog, help_id), &help);
    set_cursor_pos(help.left + 2, help.top + 2);
    return previous;
}
