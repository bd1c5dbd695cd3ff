// A memory DC over a white colour bitmap, and ways to look at its pixels:
// what the GDI tests draw on.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <ostream>
#include <string>

#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi.h"

namespace win::test {

constexpr COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), red = RGB(255, 0, 0),
                   green = RGB(0, 255, 0), blue = RGB(0, 0, 255);

// A colour bitmap compatible with the screen, as the programs make them.
inline HBITMAP screen_bitmap(int width, int height) {
    HDC screen = get_dc(0);
    HBITMAP b = create_compatible_bitmap(screen, width, height);
    release_dc(0, screen);
    return b;
}

// Rows of test tables show as their names in test listings (with `using test::PrintTo;`).
template <typename Row>
    requires requires(const Row& r) { r.name; }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class canvas : public ::testing::Test {
protected:
    static constexpr int width = 40, height = 30;

    void SetUp() override {
        dc = create_compatible_dc(0);
        bitmap = screen_bitmap(width, height);
        first_bitmap = select_object(dc, bitmap);
        clear(white);
    }

    void TearDown() override {
        select_object(dc, first_bitmap);
        delete_dc(dc);
        delete_object(bitmap);
    }

    void clear(COLORREF c) {
        HBRUSH b = create_solid_brush(c);
        RECT all{0, 0, width, height};
        fill_rect(dc, &all, b);
        delete_object(b);
    }

    QImage pixels() const { return detail::bitmap_image(bitmap); }
    COLORREF at(int x, int y) const { return detail::to_colorref(pixels().pixel(x, y)); }

    // The bounding box of the pixels that are not `background`, or of those that are `color`.
    QRect ink(COLORREF background = white) const {
        return box_where([&](COLORREF c) { return c != background; });
    }
    QRect box_of(COLORREF color, QRect within = QRect(0, 0, width, height)) const {
        return box_where([&](COLORREF c) { return c == color; }, within);
    }

    template <typename F>
    QRect box_where(F match, QRect within = QRect(0, 0, width, height)) const {
        QImage img = pixels();
        QRect box;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (match(detail::to_colorref(img.pixel(x, y)))) box |= QRect(x, y, 1, 1);
        return box;
    }

    // The picture as text ('#' for any colour but white), for failure messages.
    std::string art() const {
        QImage img = pixels();
        std::string s = "\n";
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) s += img.pixel(x, y) == 0xFFFFFFFF ? '.' : '#';
            s += '\n';
        }
        return s;
    }

    HDC dc = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ first_bitmap = 0;
};

}  // namespace win::test
