// What the drawing tests draw on: a memory DC over a black bitmap, a modeless
// dialog whose controls the exports draw into, and ways to read their pixels
// and to count the GDI objects alive.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "devlink/devlink.h"
#include "platform/core/handles.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace draw_test {

using win::COLORREF;
using win::RGB;

constexpr COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), red = RGB(255, 0, 0),
                   green = RGB(0, 255, 0), yellow = RGB(255, 255, 0), navy = RGB(0, 0, 128),
                   maroon = RGB(128, 0, 0);

// Table rows show as their names in test listings.
template <typename Row>
    requires requires(const Row& r) { r.name; }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// A memory DC over a black colour bitmap.
class picture {
public:
    picture(int width, int height) : width(width), height(height), dc(win::create_compatible_dc(0)) {
        win::HDC screen = win::get_dc(0);
        bitmap_ = win::create_compatible_bitmap(screen, width, height);
        win::release_dc(0, screen);
        first_ = win::select_object(dc, bitmap_);
        win::pat_blt(dc, 0, 0, width, height, win::BLACKNESS);
    }
    ~picture() {
        win::select_object(dc, first_);
        win::delete_dc(dc);
        win::delete_object(bitmap_);
    }
    picture(const picture&) = delete;
    picture& operator=(const picture&) = delete;

    win::RECT area() const { return {0, 0, width, height}; }
    COLORREF at(int x, int y) const { return win::get_pixel(dc, x, y); }
    // Whether the colour is at (x, y) or one pixel beside it: lines drawn
    // from rounded points may sit a pixel off.
    bool near(int x, int y, COLORREF colour) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy) == colour) return true;
        return false;
    }
    int count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += at(x, y) == colour;
        return n;
    }

    const int width, height;
    const win::HDC dc;

private:
    win::HBITMAP bitmap_ = 0;
    win::HGDIOBJ first_ = 0;
};

// DCs, pens, brushes, fonts, bitmaps and regions alive right now.
inline std::vector<int> gdi_objects_alive() {
    using win::detail::object_kind;
    std::vector<int> counts;
    for (object_kind k : {object_kind::dc, object_kind::pen, object_kind::brush, object_kind::font,
                          object_kind::bitmap, object_kind::region})
        counts.push_back(win::detail::count_objects(k));
    return counts;
}

// A visible modeless dialog with the given controls, and the model the
// library draws for, put back afterwards.
class dialog_test : public ::testing::Test {
protected:
    ~dialog_test() override {
        if (dialog) win::destroy_window(dialog);
        pump();
        g_link_model = kept_model_;
    }

    void open(std::vector<win::control_template> controls) {
        win::dialog_template t;
        t.name = "DRAWING";
        t.caption = "Drawing";
        t.style = win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION;
        t.cx = 400;
        t.cy = 260;
        t.controls = std::move(controls);
        dialog = win::create_dialog_indirect_param(0, t, 0, nullptr, 0);
        ASSERT_NE(dialog, 0);
        pump();
    }

    static void pump() {
        win::MSG m;
        while (win::peek_message(&m, 0, 0, 0, win::PM_REMOVE)) win::dispatch_message(&m);
    }

    win::RECT client_of(int id) const {
        win::RECT r;
        win::get_client_rect(win::get_dlg_item(dialog, id), &r);
        return r;
    }
    // The colour at a point of a control's client area.
    COLORREF pixel(int id, int x, int y) const {
        win::HWND control = win::get_dlg_item(dialog, id);
        win::HDC dc = win::get_dc(control);
        COLORREF c = win::get_pixel(dc, x, y);
        win::release_dc(control, dc);
        return c;
    }

    win::HWND dialog = 0;

private:
    std::int16_t kept_model_ = g_link_model;
};

}  // namespace draw_test
