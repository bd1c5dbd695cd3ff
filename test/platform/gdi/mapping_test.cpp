// Mapping modes: logical to device and back, isotropic fitting, and drawing
// through a mapping (the programs' 100 x 100 progress bars and y-up plots).
#include "test/platform/gdi/canvas.h"

namespace win {
namespace {

using test::PrintTo;
using test::black;
using test::red;
using test::white;

// Checks the arithmetic that takes logical points to device pixels and back, first on bare points
// and then through what shapes and pens leave on the canvas. A table of cases feeds the
// parameterised test, which loads one row into the DC and converts a point forward and back; the
// other tests set the DC up by hand. Each test gets a new DC from the canvas fixture, so the
// mapping starts as MM_TEXT with 1 x 1 extents. The mode has to be set before the extents, because
// MM_TEXT ignores them.
struct mapping_case {
    const char* name;
    int mode;
    POINT window_org, window_ext, viewport_org, viewport_ext;
    POINT logical, device;
};

class gdi_mapping : public test::canvas, public ::testing::WithParamInterface<mapping_case> {
protected:
    // The mode goes first: extents set while the DC is still in MM_TEXT would be dropped, and the
    // scalable cases would then run at 1 to 1.
    void apply(const mapping_case& c) {
        set_map_mode(dc, c.mode);
        set_window_ext(dc, c.window_ext.x, c.window_ext.y);
        set_viewport_ext(dc, c.viewport_ext.x, c.viewport_ext.y);
        set_window_org(dc, c.window_org.x, c.window_org.y);
        set_viewport_org(dc, c.viewport_org.x, c.viewport_org.y);
    }
};

// The expected point is (logical - window_org) * viewport_ext / window_ext + viewport_org on each
// axis. For y_up, y is 75 * -100 / 100 + 100 = 25; for x_flipped, x is 5 * 40 / -10 + 40 = 20.
TEST_P(gdi_mapping, ConvertsBothWays) {
    const mapping_case& c = GetParam();
    apply(c);
    POINT p = c.logical;
    ASSERT_TRUE(lp_to_dp(dc, &p, 1));
    EXPECT_EQ(p.x, c.device.x);
    EXPECT_EQ(p.y, c.device.y);
    // Converts the result of the first call back in place. The table's values divide exactly, so
    // no rounding can spoil the round trip; a new row needs the same property.
    ASSERT_TRUE(dp_to_lp(dc, &p, 1));
    EXPECT_EQ(p.x, c.logical.x);
    EXPECT_EQ(p.y, c.logical.y);
}

INSTANTIATE_TEST_SUITE_P(
    modes, gdi_mapping,
    ::testing::Values(
        mapping_case{"text", MM_TEXT, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {7, 9}, {7, 9}},
        // Fixed modes ignore the extents they are given.
        mapping_case{"text_ignores_extents", MM_TEXT, {0, 0}, {10, 10}, {0, 0}, {1, 1}, {7, 9}, {7, 9}},
        mapping_case{"text_with_origins", MM_TEXT, {10, 20}, {1, 1}, {3, 4}, {1, 1}, {10, 20}, {3, 4}},
        mapping_case{"progress_bar", MM_ANISOTROPIC, {0, 0}, {100, 100}, {0, 0}, {200, 50}, {50, 60},
                     {100, 30}},
        mapping_case{"y_up", MM_ANISOTROPIC, {0, 0}, {100, 100}, {0, 100}, {200, -100}, {25, 75}, {50, 25}},
        mapping_case{"x_flipped", MM_ANISOTROPIC, {0, 0}, {-10, 10}, {40, 0}, {40, 10}, {5, 5}, {20, 5}},
        mapping_case{"window_origin", MM_ANISOTROPIC, {50, 50}, {100, 100}, {0, 0}, {200, 200}, {60, 40},
                     {20, -20}},
        // One hundredth of an inch at 96 pixels to the inch, y upward.
        mapping_case{"lo_english", MM_LOENGLISH, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {100, -200}, {96, 192}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(gdi_mapping, DeviceToLogicalRoundsToTheNearestUnit) {
    set_map_mode(dc, MM_ANISOTROPIC);
    set_window_ext(dc, 3, 3);
    set_viewport_ext(dc, 2, 2);
    // With a scale of 2/3 the negative point gives -0.67. Getting -1 there and 1 for 0.67 rules
    // out cutting off the fraction, and 1.33 giving 1 rules out rounding up.
    POINT pts[] = {{1, 1}, {2, 2}, {-1, -1}};
    lp_to_dp(dc, pts, 3);
    EXPECT_EQ(pts[0].x, 1);  // 0.67
    EXPECT_EQ(pts[1].x, 1);  // 1.33
    EXPECT_EQ(pts[2].x, -1);
}

// Each setter returns the value it replaces, x in the low word and y in the high word, so a call's
// effect shows in the result of the next one. A refused call still returns the current extents.
TEST_F(gdi_mapping, ExtentsComeBackPackedAndNeedAScalableMode) {
    EXPECT_EQ(set_window_ext(dc, 100, 100), static_cast<DWORD>(MAKELONG(1, 1)));  // MM_TEXT: ignored
    set_map_mode(dc, MM_ANISOTROPIC);
    EXPECT_EQ(set_window_ext(dc, 100, 50), static_cast<DWORD>(MAKELONG(1, 1)));
    EXPECT_EQ(set_window_ext(dc, 0, 10), static_cast<DWORD>(MAKELONG(100, 50)));  // zero: refused
    EXPECT_EQ(set_window_ext(dc, 1, 1), static_cast<DWORD>(MAKELONG(100, 50)));
    EXPECT_EQ(set_viewport_org(dc, -3, 4), 0u);
    // The -3 comes back as the 16-bit value 0xFFFD, so the packed result is 0x0004FFFD.
    EXPECT_EQ(set_viewport_org(dc, 0, 0), static_cast<DWORD>(MAKELONG(static_cast<WORD>(-3), 4)));
    EXPECT_EQ(set_map_mode(dc, MM_TEXT), MM_ANISOTROPIC);
}

// The scale of smaller magnitude is used on both axes and each axis keeps its sign. For {40, -200}
// over 100 the scales are 0.4 and -2, so 0.4 wins and the corner lands on (40, -40).
TEST_F(gdi_mapping, IsotropicShrinksTheMoreStretchedAxis) {
    struct {
        POINT viewport;
        POINT corner;  // where logical (100, 100) lands
    } cases[] = {{{200, 50}, {50, 50}}, {{40, -200}, {40, -40}}, {{-30, 30}, {-30, 30}}};
    for (auto& c : cases) {
        set_map_mode(dc, MM_ISOTROPIC);
        // The window extent goes before the viewport extent, since the fit is worked out from
        // both.
        set_window_ext(dc, 100, 100);
        set_viewport_ext(dc, c.viewport.x, c.viewport.y);
        POINT p{100, 100};
        lp_to_dp(dc, &p, 1);
        EXPECT_EQ(p.x, c.corner.x);
        EXPECT_EQ(p.y, c.corner.y);
    }
}

// The progress bar: 100 x 100 logical units over the client area, red up to the percentage.
TEST_F(gdi_mapping, ShapesFollowTheMapping) {
    set_map_mode(dc, MM_ANISOTROPIC);
    set_window_ext(dc, 100, 100);
    set_viewport_ext(dc, width, height);
    HBRUSH brush = create_solid_brush(red);
    // On the 40 x 30 canvas, x = 25 maps to 25 * 40 / 100 = 10 and y = 100 maps to 30.
    RECT done{0, 0, 25, 100};
    fill_rect(dc, &done, brush);
    EXPECT_EQ(ink(), QRect(0, 0, 10, 30)) << art();
    delete_object(brush);
}

TEST_F(gdi_mapping, YUpwardPutsLogicalZeroAtTheBottom) {
    set_map_mode(dc, MM_ANISOTROPIC);
    set_window_ext(dc, 100, 100);
    set_viewport_ext(dc, width, -height);
    set_viewport_org(dc, 0, height);
    HBRUSH brush = create_solid_brush(red);
    // Device y is 30 - y * 30 / 100, so 0 lands on 30 and 20 on 24. The mapped top is below the
    // mapped bottom, and the fill must still cover rows 24 to 29.
    RECT low{0, 0, 100, 20};  // the bottom fifth
    fill_rect(dc, &low, brush);
    EXPECT_EQ(ink(), QRect(0, 24, 40, 6)) << art();
    move_to(dc, 0, 50);
    line_to(dc, 100, 50);
    // The line uses the DC's default black pen, so looking for black alone leaves out the red
    // band. Logical y = 50 is device row 15.
    EXPECT_EQ(box_of(black), QRect(0, 15, 40, 1)) << art();
    delete_object(brush);
}

TEST_F(gdi_mapping, PenWidthsAreLogicalButZeroIsOnePixel) {
    struct {
        int pen_width, scale, thickness;
    } cases[] = {{0, 4, 1}, {1, 4, 4}, {2, 2, 4}, {3, 1, 3}};
    for (auto& c : cases) {
        // Labels a failure with the pen width as the tens digit and the scale as the units: 22 is
        // width 2 at scale 2.
        SCOPED_TRACE(c.pen_width * 10 + c.scale);
        clear(white);
        set_map_mode(dc, MM_ANISOTROPIC);
        // The window extent stays 1 x 1, so the viewport extent is itself the scale.
        set_viewport_ext(dc, c.scale, c.scale);
        HPEN pen = create_pen(PS_SOLID, c.pen_width, black);
        HGDIOBJ old = select_object(dc, pen);
        // Dividing by the scale keeps the line on device row 12 in each case, far enough from the
        // top for the thickest pen.
        move_to(dc, 1, 12 / c.scale);
        line_to(dc, 36 / c.scale, 12 / c.scale);
        EXPECT_EQ(ink().height(), c.thickness) << art();
        // The old pen goes back first, because a pen still selected cannot be deleted.
        select_object(dc, old);
        delete_object(pen);
    }
}

}  // namespace
}  // namespace win
