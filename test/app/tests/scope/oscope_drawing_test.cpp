// The oscilloscope drawing, probed pixel by pixel on a bitmap of 1150 x 1000
// pixels (one unit to the pixel): where samples land at the zoom's edges,
// where a trace stops, and the two halves of the stacked display.
#include "app/tests/scope/oscope_drawing.h"

#include "platform/gdi/gdi.h"
#include "test/app/app_fixture.h"

namespace {

using namespace win;

constexpr COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);

class oscope_drawing : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        dc = create_compatible_dc(0);
        HDC screen = get_dc(0);
        bitmap = create_compatible_bitmap(screen, 1150, 1000);
        release_dc(0, screen);
        old = select_object(dc, bitmap);
    }
    void TearDown() override {
        select_object(dc, old);
        delete_dc(dc);
        delete_object(bitmap);
        main_dialog_fixture::TearDown();
    }
    // Both channels held at one value each, 61 samples.
    void hold(int left, int right, int vertical, int horizontal) {
        auto& c = *g_input_calibration;
        for (int k = 0; k < 61; ++k) {
            c.samples[k] = static_cast<std::int16_t>(left);
            c.samples[capture_samples + k] = static_cast<std::int16_t>(right);
        }
        c.oscope_state[2] = c.oscope_state[3] = 61;
        c.oscope_zoom = {static_cast<word>(vertical), static_cast<word>(horizontal)};
    }
    void draw(int mode) { draw_oscope_trace(1, dc, RECT{0, 0, 1150, 1000}, 0, mode, 0); }
    COLORREF at(int x, int y) { return get_pixel(dc, x, y); }

    HDC dc = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ old = 0;
};

TEST_F(oscope_drawing, full_scale_touches_the_top_line_and_zero_the_middle) {
    hold(127, 0, 127, 100);
    draw(oscope_left);
    EXPECT_EQ(at(150, 50), red);
    draw(oscope_right);
    EXPECT_EQ(at(150, 500), green);
}

TEST_F(oscope_drawing, a_trace_stops_at_the_right_edge) {
    hold(60, 0, 127, 1);  // ten samples span the screen
    draw(oscope_left);
    int y = static_cast<int>(950 - (5 * 60 + 5 * 127) * 900 / (10 * 127.0));
    EXPECT_EQ(at(1100, y), red);
    EXPECT_NE(at(1135, y), red);
}

TEST_F(oscope_drawing, both_channels_stack_left_below_right) {
    hold(0, 0, 100, 100);
    draw(oscope_both);
    EXPECT_EQ(at(150, 725), red);
    EXPECT_EQ(at(150, 275), green);
}

}  // namespace
