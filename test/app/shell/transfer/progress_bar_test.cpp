// The percent bar of the progress dialogs: the fraction a step count gives,
// and the pixels of a known percentage (red up to it, white beyond, the text
// in the other colour).
#include <gtest/gtest.h>

#include "app/shell/transfer/progress_bar.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int width = 200, height = 40;
constexpr win::COLORREF red = win::RGB(255, 0, 0);
constexpr win::COLORREF white = win::RGB(255, 255, 255);

TEST(progress_fraction, CountsOutOf238AndStaysFullAfterIt) {
    struct step_case {
        int steps;
        float fraction;
    };
    for (step_case c : {step_case{0, 0.0f}, {119, 0.5f}, {238, 1.0f}, {239, 1.0f}}) {
        EXPECT_FLOAT_EQ(progress_fraction(c.steps), c.fraction) << c.steps;
    }
    EXPECT_LT(progress_fraction(237), 1.0f);
}

class percent_bar : public ::testing::Test {
protected:
    void SetUp() override {
        // A colour bitmap, as one compatible with the screen is.
        win::HDC screen = win::get_dc(0);
        hdc = win::create_compatible_dc(screen);
        bitmap = win::create_compatible_bitmap(screen, width, height);
        win::release_dc(0, screen);
        old = win::select_object(hdc, bitmap);
    }
    void TearDown() override {
        win::select_object(hdc, old);
        win::delete_object(bitmap);
        win::delete_dc(hdc);
    }

    void draw(float fraction) {
        draw_percent_bar(hdc, width, height, fraction);
        win::set_map_mode(hdc, win::MM_TEXT);  // read back in pixels
    }
    win::COLORREF at(int x, int y) { return win::get_pixel(hdc, x, y); }

    // Pixels of the colour in the text's rows (logical y 30 on: pixel 12 on), left and right of x.
    int count(win::COLORREF colour, int from_x, int to_x) {
        int n = 0;
        for (int x = from_x; x < to_x; ++x)
            for (int y = height * 30 / 100; y < height; ++y) n += at(x, y) == colour;
        return n;
    }

    win::HDC hdc = 0;
    win::HBITMAP bitmap = 0;
    win::HGDIOBJ old = 0;
};

// Above the text the bar is only its two colours, split at the percentage.
TEST_F(percent_bar, IsRedUpToThePercentageAndWhiteBeyond) {
    draw(0.25f);
    EXPECT_EQ(at(2, 2), red);
    EXPECT_EQ(at(width / 4 - 2, 2), red);
    EXPECT_EQ(at(width / 4 + 2, 2), white);
    EXPECT_EQ(at(width - 2, 2), white);
}

// The text starts at the middle; over the red it is white, over the white red.
TEST_F(percent_bar, WritesThePercentageInTheOtherColour) {
    draw(1.0f);
    EXPECT_GT(count(white, width / 2, width), 0);
    EXPECT_EQ(count(white, 0, width / 2), 0);

    draw(0.0f);
    EXPECT_GT(count(red, width / 2, width), 0);
    EXPECT_EQ(count(red, 0, width / 2), 0);
}

}  // namespace
