// What the control tests share: a headless dialog made from a template on the
// virtual clock, a record of what its procedure hears, a person's input at a
// control's place on the screen, and the pixels the dialog shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace controls_test {

using namespace win;

// One message the dialog procedure heard.
struct heard {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    WORD code() const { return HIWORD(lParam); }  // notification of WM_COMMAND
    HWND control() const { return msg == WM_COMMAND ? LOWORD(lParam) : HIWORD(lParam); }
    int position() const { return static_cast<std::int16_t>(LOWORD(lParam)); }  // of a scroll message
};

class Controls : public ::testing::Test {
protected:
    static inline std::vector<heard> log;
    // A test's own answers (WM_CTLCOLOR, WM_DRAWITEM); FALSE leaves the message to the dialog.
    static inline std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> answer;
    HWND dlg = 0;

    static BOOL dialog_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_LBUTTONDOWN:
        case WM_DRAWITEM: log.push_back({msg, wParam, lParam}); break;
        default: break;
        }
        return answer ? answer(hwnd, msg, wParam, lParam) : FALSE;
    }

    void SetUp() override {
        clock::use_virtual(true);
        log.clear();
        answer = nullptr;
    }

    void TearDown() override {
        if (dlg) destroy_window(dlg);
        pump();
        release_capture();
        answer = nullptr;
    }

    // A visible modeless dialog of 240 x 160 dialog units holding the controls.
    void open(std::vector<control_template> controls) {
        if (dlg) destroy_window(dlg);
        dialog_template t;
        t.name = "CONTROLS";
        t.caption = "Controls";
        t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
        t.x = 10;
        t.y = 10;
        t.cx = 240;
        t.cy = 160;
        t.controls = std::move(controls);
        dlg = create_dialog_indirect_param(0, t, 0, dialog_proc, 0);
        ASSERT_NE(dlg, 0);
        pump();
        log.clear();
    }

    HWND item(int id) const { return get_dlg_item(dlg, id); }

    void pump() {
        MSG m;
        while (peek_message(&m, 0, 0, 0, PM_REMOVE)) {
            if (dlg && is_window(dlg) && is_dialog_message(dlg, &m)) continue;
            translate_message(&m);
            dispatch_message(&m);
        }
    }

    // A screen point in a control: its centre, or an offset from its top left
    // (negative offsets count from the right and bottom).
    static POINT at(HWND control, std::optional<POINT> offset = std::nullopt) {
        RECT r;
        get_window_rect(control, &r);
        if (!offset) return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return POINT{offset->x >= 0 ? r.left + offset->x : r.right + offset->x,
                     offset->y >= 0 ? r.top + offset->y : r.bottom + offset->y};
    }

    void mouse(UINT msg, POINT pt) {
        detail::input_mouse(msg, pt);
        pump();
    }
    void press(POINT pt) { mouse(WM_LBUTTONDOWN, pt); }
    void release(POINT pt) { mouse(WM_LBUTTONUP, pt); }
    void move(POINT pt) { mouse(WM_MOUSEMOVE, pt); }
    void click(POINT pt) {
        press(pt);
        release(pt);
    }
    void click(HWND control) { click(at(control)); }

    void key_down(int vk) {
        detail::input_key(WM_KEYDOWN, vk);
        pump();
    }
    void key_up(int vk) {
        detail::input_key(WM_KEYUP, vk);
        pump();
    }
    void key(int vk) {
        key_down(vk);
        key_up(vk);
    }
    // With Shift held.
    void shift_key(int vk) {
        key_down(VK_SHIFT);
        key(vk);
        key_up(VK_SHIFT);
    }
    // Lower-case letters, digits and spaces, key by key.
    void type(const std::string& text) {
        for (char c : text) key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }

    // What the dialog heard of one kind, from one control.
    std::vector<heard> heard_from(UINT msg, HWND control) const {
        std::vector<heard> out;
        for (const heard& h : log)
            if (h.msg == msg && h.control() == control) out.push_back(h);
        return out;
    }
    std::vector<WORD> codes_from(UINT msg, HWND control) const {
        std::vector<WORD> out;
        for (const heard& h : heard_from(msg, control)) out.push_back(msg == WM_COMMAND ? h.code() : h.wParam);
        return out;
    }
    std::vector<WORD> notifications(HWND control) const { return codes_from(WM_COMMAND, control); }
    int commands() const {
        int n = 0;
        for (const heard& h : log) n += h.msg == WM_COMMAND;
        return n;
    }

    std::string text_of(HWND hwnd) const {
        char buf[256];
        get_window_text(hwnd, buf, sizeof buf);
        return buf;
    }

    // A pixel of a control's client area as the dialog shows it.
    static COLORREF pixel(HWND control, int x, int y) {
        auto view = detail::client_surface(control);
        if (!view) return 0xFFFFFFFF;
        QRgb c = view->image->pixel(view->origin_x + x, view->origin_y + y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // Every pixel of a control's client area, row by row.
    static std::vector<COLORREF> pixels(HWND control) {
        RECT rc;
        get_client_rect(control, &rc);
        std::vector<COLORREF> out;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x) out.push_back(pixel(control, x, y));
        return out;
    }
    static bool shows(HWND control, COLORREF color) {
        for (COLORREF c : pixels(control))
            if (c == color) return true;
        return false;
    }
};

}  // namespace controls_test
