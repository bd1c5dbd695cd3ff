// The XY and analyser displays, probed pixel by pixel on a memory bitmap of
// 500 x 500 pixels (two logical units to the pixel).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "devlink/devlink.h"
#include "platform/gdi/gdi.h"

using namespace win;

namespace {

constexpr int side = 500;
constexpr COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), black = RGB(0, 0, 0);

class display_canvas : public ::testing::Test {
protected:
    void SetUp() override {
        dc_ = create_compatible_dc(0);
        HDC screen = get_dc(0);
        bitmap_ = create_compatible_bitmap(screen, side, side);
        release_dc(0, screen);
        old_ = select_object(dc_, bitmap_);
        clear();
    }
    void TearDown() override {
        select_object(dc_, old_);
        delete_dc(dc_);
        delete_object(bitmap_);
        g_link_firmware = 297;
    }
    void clear() { pat_blt(dc_, 0, 0, side, side, BLACKNESS); }
    // A logical point of the display (0..1000 each way).
    COLORREF at(int lx, int ly) { return get_pixel(dc_, lx * side / 1000, ly * side / 1000); }

    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
    RECT rect_{0, 0, side, side};
};

// --- XY ---------------------------------------------------------------------------

struct capture {
    std::vector<std::int16_t> words = std::vector<std::int16_t>(4000, 0);
    void set(int k, int x, int y) {
        words[k] = static_cast<std::int16_t>(x);
        words[2000 + k] = static_cast<std::int16_t>(y);
    }
};

using xy_display = display_canvas;

TEST_F(xy_display, places_samples_on_the_square_with_y_upward) {
    capture c;
    c.set(0, 0, 0);
    c.set(1, 10, 10);
    c.set(2, -10, -10);
    c.set(3, 10, -10);
    DRAW_XY(dc_, &rect_, 1, 4, c.words.data());
    EXPECT_EQ(at(500, 500), red);  // centre
    EXPECT_EQ(at(970, 30), red);   // top right
    EXPECT_EQ(at(30, 970), red);   // bottom left
    EXPECT_EQ(at(970, 970), red);  // bottom right
    EXPECT_NE(at(30, 30), red);    // top left holds no sample
}

TEST_F(xy_display, a_redraw_adds_only_new_dots_and_a_shorter_capture_starts_again) {
    capture c;
    for (int k = 0; k < 150; ++k) c.set(k, k < 100 ? -6 : 6, 0);
    DRAW_XY(dc_, &rect_, 1, 100, c.words.data());
    clear();
    DRAW_XY(dc_, &rect_, 0, 150, c.words.data());
    EXPECT_EQ(at(500 - 282, 500), black);  // the first 100 are not drawn again
    EXPECT_EQ(at(500 + 282, 500), red);    // the 50 new ones are
    clear();
    DRAW_XY(dc_, &rect_, 0, 80, c.words.data());
    EXPECT_EQ(at(500 - 282, 500), red);  // 80 after 150: from the first sample
}

TEST_F(xy_display, full_redraw_draws_the_graticule) {
    capture c;
    DRAW_XY(dc_, &rect_, 1, 0, c.words.data());
    EXPECT_EQ(at(500, 200), green);                // the vertical arm of the cross
    EXPECT_EQ(at(500 + 94, 200), RGB(128, 128, 128));  // a grid line
    EXPECT_EQ(at(30, 400), green);                 // the border of the square
}

// --- Analyser ----------------------------------------------------------------------

using rta_display = display_canvas;

// The logical x of band i's bar when one set is drawn.
int bar_x(int band) { return 100 + 28 * (band + 1); }

TEST_F(rta_display, attenuation_bars_from_firmware_297) {
    g_link_firmware = 297;
    std::array<std::uint8_t, 30> first{}, second{};
    first.fill(200);  // above the window: no bar
    first[3] = 0;     // full height
    first[10] = 35;   // half height
    DRAW_RTA(dc_, &rect_, nullptr, 0, 0, 0, 7.6f, 70, 0, first.data(), second.data());
    EXPECT_EQ(at(bar_x(3), 110), red);
    EXPECT_EQ(at(bar_x(10), 460), red);
    EXPECT_NE(at(bar_x(10), 430), red);
    EXPECT_NE(at(bar_x(20), 700), red);
}

TEST_F(rta_display, level_bars_before_firmware_297) {
    g_link_firmware = 252;
    std::array<std::uint8_t, 30> first{}, second{};
    second[5] = 255;  // full scale
    second[6] = 0;    // at the bottom of the window: no bar
    DRAW_RTA(dc_, &rect_, nullptr, 0, 1, 0, 7.6f, 255, 0, first.data(), second.data());
    EXPECT_EQ(at(bar_x(5), 110), green);
    EXPECT_NE(at(bar_x(6), 790), green);
}

TEST_F(rta_display, both_sets_side_by_side) {
    std::array<std::uint8_t, 30> first{}, second{};
    DRAW_RTA(dc_, &rect_, nullptr, 0, 0, 1, 7.6f, 64, 0, first.data(), second.data());
    EXPECT_EQ(at(100 + 28 * 2 + 21, 400), red);  // band 1 of the first set at 0.75 of its cell
    EXPECT_EQ(at(bar_x(1), 400), green);
}

TEST_F(rta_display, draws_nothing_into_an_empty_rectangle_or_an_empty_window) {
    std::array<std::uint8_t, 30> levels{};
    RECT empty{0, 0, 0, side};
    DRAW_RTA(dc_, &empty, nullptr, 0, 0, 0, 7.6f, 64, 0, levels.data(), levels.data());
    EXPECT_EQ(at(500, 500), black);
    DRAW_RTA(dc_, &rect_, nullptr, 0, 0, 0, 7.6f, 0, 0, levels.data(), levels.data());  // top = bottom
    EXPECT_NE(at(bar_x(3), 500), red);
}

}  // namespace
