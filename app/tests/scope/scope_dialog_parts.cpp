// The colours and the PEC choice of the scope and analyser dialogs.
#include "app/tests/scope/scope_dialog_parts.h"

#include <algorithm>

#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/window.h"

namespace {

// Answers colour requests for the dialogs and keeps the chosen projector in the global calibration
// record. The status control is handled here, and every other request goes on to
// black_on_dialog_colours.
constexpr int white_brush_entry = 0, red_brush_entry = 10, button_brush_entry = 7;

}  // namespace

win::BOOL scope_dialog_colours(win::HWND dialog, win::WPARAM wParam, win::LPARAM lParam, int status_id, bool ok) {
    auto control = static_cast<win::HWND>(win::LOWORD(lParam));
    // get_dlg_item gives 0 for an identifier the dialog lacks, so without the first test a request
    // with no control could pass for the status line.
    if (control != 0 && control == win::get_dlg_item(dialog, status_id)) {
        auto hdc = static_cast<win::HDC>(wParam);
        win::set_text_color(hdc, ok ? black_colour : white_colour);
        win::set_bk_color(hdc, ok ? white_colour : win::RGB(255, 0, 0));
        return static_cast<win::BOOL>(g_brushes[ok ? white_brush_entry : red_brush_entry]);
    }
    return black_on_dialog_colours(wParam, lParam, light_grey_colour, button_brush_entry);
}

void select_projector(int projector) {
    g_input_calibration->selected_projector = static_cast<word>(projector & 1);
    // The kind follows the projector: 2 for projector 0 and 3 for projector 1.
    g_input_calibration->kind = static_cast<word>((projector & 1) + 2);
}

win::RECT client_rect_between(win::HWND control, win::POINT corner1, win::POINT corner2) {
    // The corners are copies and are converted in place. They may come in either order, so the
    // smaller and larger coordinates are sorted out below.
    win::screen_to_client(control, &corner1);
    win::screen_to_client(control, &corner2);
    return {std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y), std::max(corner1.x, corner2.x),
            std::max(corner1.y, corner2.y)};
}
