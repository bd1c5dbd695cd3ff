// What the message box and warning window tests share: the program's module
// with the templates registered, the virtual clock, a main dialog stand-in and
// an owner window, and a look at the colours a control shows.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/resources/message_dialogs.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "platform/core/journal.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

namespace message_test {

using namespace win;

inline RECT rect_of(HWND hwnd) {
    RECT r;
    get_window_rect(hwnd, &r);
    return r;
}

inline std::string text_of(HWND hwnd) {
    char buf[512];
    get_window_text(hwnd, buf, sizeof buf);
    return buf;
}

// Every colour a control shows on its top-level window's pixels.
inline std::set<COLORREF> colours_of(HWND control) {
    HWND top = control;
    while (get_window_long(top, GWL_STYLE) & WS_CHILD) top = get_parent(top);
    QImage image = win::testing::grab(control);
    RECT t = rect_of(top), r = rect_of(control);
    std::set<COLORREF> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            QRgb c = image.pixel(x - t.left, y - t.top);
            out.insert(RGB(qRed(c), qGreen(c), qBlue(c)));
        }
    return out;
}

class MessageDialogs : public ::testing::Test {
protected:
    HWND main_dialog = 0;  // g_dialog_windows[0]
    HWND owner = 0;        // another window, elsewhere on the screen

    static void SetUpTestSuite() {
        static const bool ready = [] {
            register_message_dialogs(register_module(zvr7100_module_name));
            WNDCLASS wc;
            wc.lpfnWndProc = def_window_proc;
            wc.lpszClassName = "MessageTestWindow";
            return register_class(&wc) != FALSE;
        }();
        ASSERT_TRUE(ready);
    }

    void SetUp() override {
        win::testing::use_virtual_time();
        // The two brushes of the table the boxes paint with, which the program makes at start.
        if (!g_brushes[black_brush_entry]) g_brushes[black_brush_entry] = create_solid_brush(black_colour);
        if (!g_brushes[light_grey_brush_entry]) g_brushes[light_grey_brush_entry] = create_solid_brush(light_grey_colour);
        main_dialog = create_window("MessageTestWindow", "EQ", WS_POPUP | WS_VISIBLE, 40, 30, 600, 420, 0, 0, 0,
                                    nullptr);
        owner = create_window("MessageTestWindow", "Owner", WS_POPUP | WS_VISIBLE, 700, 500, 300, 200, 0, 0, 0,
                              nullptr);
        g_dialog_windows.fill(0);
        g_dialog_windows[0] = main_dialog;
        g_warning_show.fill(1);
        win::testing::pump_until_idle();
        journal::clear();
    }

    void TearDown() override {
        win::testing::cancel_scheduled();
        for (int slot = 1; slot <= warning_slot_count; ++slot) destroy_window(g_dialog_windows[slot]);
        destroy_window(owner);
        destroy_window(main_dialog);
        win::testing::pump_until_idle();
        g_dialog_windows.fill(0);
    }
};

}  // namespace message_test
