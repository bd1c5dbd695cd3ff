// The parametric equaliser's response graph: where frequencies, gains and the
// bands' bumps fall, and the pixels drawn for a known setting, straight into
// a memory bitmap and through the graph panel of the main dialog.
#include "app/shell/strip/subwoofer_graph.h"

#include <QImage>
#include <cmath>

#include "app/shell/strip/subwoofer.h"
#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi.h"
#include "test/app/app_fixture.h"

namespace {

using win::RGB;

constexpr win::COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0), yellow = RGB(255, 255, 0);
constexpr win::COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), grey = RGB(128, 128, 128);

TEST(subwoofer_graph_geometry, FrequencyAxisIsLogarithmicFromOneHertzToOneKilohertz) {
    EXPECT_DOUBLE_EQ(peq_graph_x(1), 100);
    EXPECT_DOUBLE_EQ(peq_graph_x(10), 383);
    EXPECT_NEAR(peq_graph_x(1000), 949, 1e-9);
}

TEST(subwoofer_graph_geometry, GainAxisRunsFromMinusTenDbAtTheBottomToPlusTenAtTheTop) {
    EXPECT_DOUBLE_EQ(peq_graph_y(-100), 775);
    EXPECT_DOUBLE_EQ(peq_graph_y(0), 425);
    EXPECT_DOUBLE_EQ(peq_graph_y(100), 75);
}

TEST(subwoofer_graph_geometry, CentreFrequenciesComeFromTheFrequencyLabels) {
    EXPECT_DOUBLE_EQ(peq_centre_frequency(0), 10);
    EXPECT_DOUBLE_EQ(peq_centre_frequency(3), 31.5);
    EXPECT_DOUBLE_EQ(peq_centre_frequency(11), 200);
    EXPECT_EQ(peq_centre_frequency(12), 0);
    EXPECT_EQ(peq_centre_frequency(-1), 0);
}

// Q 0.5, 3.0 and 6.0 draw bumps 0.4, 0.3 and 0.2 decade wide.
TEST(subwoofer_graph_geometry, BumpWidthFollowsTheQ) {
    struct row {
        int q_index, half_width;
        double decades;
    };
    for (const row& r : {row{0, 20, 0.4}, row{1, 15, 0.3}, row{2, 10, 0.2}}) {
        SCOPED_TRACE(r.q_index);
        EXPECT_EQ(peq_bump_half_width(r.q_index), r.half_width);
        auto line = peq_band_line(8, 50, r.q_index);  // 100 Hz, +5.0 dB
        ASSERT_EQ(line.size(), static_cast<std::size_t>(2 * r.half_width + 3));
        const auto& first = line[1];
        const auto& last = line[line.size() - 2];
        EXPECT_NEAR(last.x - first.x, 283 * r.decades, 1e-9);
        // The bump leaves and rejoins the 0 dB line and peaks at the band's gain over its centre.
        EXPECT_NEAR(first.y, peq_graph_y(0), 1e-9);
        EXPECT_NEAR(last.y, peq_graph_y(0), 1e-9);
        const auto& peak = line[1 + r.half_width];
        EXPECT_NEAR(peak.x, peq_graph_x(100), 1e-9);
        EXPECT_NEAR(peak.y, peq_graph_y(50), 1e-9);
    }
}

TEST(subwoofer_graph_geometry, ABandLineRunsAcrossThePlotAtZeroDb) {
    auto line = peq_band_line(0, -100, 2);
    EXPECT_DOUBLE_EQ(line.front().x, 100);
    EXPECT_DOUBLE_EQ(line.back().x, 950);
    EXPECT_DOUBLE_EQ(line.front().y, peq_graph_y(0));
    EXPECT_DOUBLE_EQ(line.back().y, peq_graph_y(0));
}

TEST(subwoofer_graph_geometry, ABandOutsideTheTablesDrawsNothing) {
    EXPECT_TRUE(peq_band_line(12, 50, 0).empty());
    EXPECT_TRUE(peq_band_line(-1, 50, 0).empty());
    EXPECT_TRUE(peq_band_line(5, 50, 3).empty());
    EXPECT_TRUE(peq_band_line(5, 50, -1).empty());
}

// A 400 x 400 memory bitmap, so one graph unit is 0.4 pixel on both axes.
class subwoofer_graph_pixels : public ::testing::Test {
protected:
    void SetUp() override {
        screen = win::get_dc(0);
        memory = win::create_compatible_dc(screen);
        bitmap = win::create_compatible_bitmap(screen, size, size);
        old = win::select_object(memory, bitmap);
        // Band 1 peaks at 100 Hz, +5.0 dB; band 2 dips at 20 Hz, -6.0 dB; band 3 lies flat at 200 Hz.
        setting.bands = {{{8, 50, 0}, {1, -60, 2}, {11, 0, 1}}};
        setting.selected_band = 0;
        setting.lpf_index = 5;  // 250 Hz
    }
    void TearDown() override {
        win::select_object(memory, old);
        win::delete_object(bitmap);
        win::delete_dc(memory);
        win::release_dc(0, screen);
    }

    QImage draw() {
        win::RECT r{0, 0, size, size};
        draw_peq_graph(memory, r, setting);
        return win::detail::bitmap_image(bitmap);
    }

    static win::COLORREF at(const QImage& image, int x, int y) { return win::detail::to_colorref(image.pixel(x, y)); }
    // The pen is 3 pixels wide: the colour is found within a pixel of the point.
    static bool near(const QImage& image, int x, int y, win::COLORREF colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(image, x + dx, y + dy) == colour) return true;
        return false;
    }
    static int count_in_rows(const QImage& image, int top, int bottom, win::COLORREF colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x) n += at(image, x, y) == colour;
        return n;
    }

    static constexpr int size = 400;
    win::HDC screen = 0, memory = 0;
    win::HBITMAP bitmap = 0;
    win::HGDIOBJ old = 0;
    peq_graph_setting setting;
};

TEST_F(subwoofer_graph_pixels, KnownSettingDrawsItsBandsGridAndLowPassMarker) {
    QImage image = draw();
    EXPECT_TRUE(near(image, 266, 100, green));  // band 1's peak: X 666, Y 250
    EXPECT_TRUE(near(image, 187, 254, red));    // band 2's dip: X 468, Y 635
    EXPECT_TRUE(near(image, 311, 240, yellow)); // the low-pass marker at 250 Hz, X 779
    EXPECT_EQ(at(image, 0, 200), white);        // the outer frame
    EXPECT_EQ(at(image, 40, 200), white);       // the plot's left edge, X 100
    EXPECT_EQ(at(image, 358, 86), grey);        // the +6 dB line, between the 600 and 700 Hz lines
    EXPECT_EQ(at(image, 125, 70), black);       // background between the lines
}

TEST_F(subwoofer_graph_pixels, SelectedBandIsDrawnOnTop) {
    setting.bands[1] = setting.bands[0];  // bands 1 and 2 on the same line
    for (int selected : {0, 1}) {
        setting.selected_band = selected;
        EXPECT_TRUE(near(draw(), 266, 100, selected == 0 ? green : red)) << selected;
    }
}

// Above the 0 dB line (where band 3 lies, yellow too) only the marker is yellow.
TEST_F(subwoofer_graph_pixels, LowPassIndexOutsideTheTableDrawsNoMarker) {
    EXPECT_GT(count_in_rows(draw(), 30, 160, yellow), 0);
    setting.lpf_index = 7;  // what the model switch's template presets hold
    EXPECT_EQ(count_in_rows(draw(), 30, 160, yellow), 0);
}

// The panel of the main dialog gets the graph of the live records.
class subwoofer_panel_paint : public app_test::main_dialog_fixture {};

// The refresh of the Subwoofer's view asks for the graph (timer 1001), whose
// repaint of the dialog leads to the panel's paint (timer 1000).
TEST_F(subwoofer_panel_paint, RefreshOnTheSubwooferDrawsItsBandsOnThePanel) {
    channel_record& sub = g_channels[subwoofer_channel];
    sub.peq_frequency = {8, 1, 11};
    sub.peq_gain = {100, 0, 0};
    sub.peq_q = {0, 0, 0};
    g_selected_peq_band = 0;
    g_selected_channel = subwoofer_channel;
    win::send_message(g_main_dialog, win::WM_COMMAND, 500, 0);
    win::testing::advance(200);

    // Band 1's peak at 100 Hz, +10.0 dB: X 666, Y 75 of the panel's 1000 x 1000 units.
    win::HWND panel = win::get_dlg_item(g_main_dialog, eq_id::peq_graph);
    ASSERT_TRUE(win::is_window_visible(panel));
    win::RECT r;
    win::get_client_rect(panel, &r);
    int x = static_cast<int>(std::lround(666.0 * r.right / 1000)), y = static_cast<int>(std::lround(75.0 * r.bottom / 1000));
    win::HDC dc = win::get_dc(panel);
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) found = found || win::get_pixel(dc, x + dx, y + dy) == green;
    EXPECT_TRUE(found);
    EXPECT_EQ(win::get_pixel(dc, 0, r.bottom / 2), white);  // the frame
    win::release_dc(panel, dc);
}

}  // namespace
