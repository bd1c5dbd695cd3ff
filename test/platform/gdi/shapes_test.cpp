// Lines and shapes on a memory DC, checked pixel by pixel: the Win16 edges
// (right and bottom left out, a line without its end point), pens, brushes,
// drawing modes and monochrome targets.
#include "test/platform/gdi/canvas.h"

namespace win {
namespace {

using test::PrintTo;
using test::black;
using test::red;
using test::white;

// Draws lines, rectangles, ellipses, arcs and polygons on the canvas and compares the coloured
// pixels with exact boxes and sample points. The fixture selects a pen and brush for a test and
// remembers both the new handles and the ones they replaced; teardown puts the old ones back,
// deletes the new ones and then lets the canvas drop its DC. Tests that never select anything draw
// with the DC's default black pen. Tables drive the rectangle, line and arc tests, with each
// expected box counted in whole pixels.
class gdi_shapes : public test::canvas {
protected:
    // Selects a pen and a brush for one drawing; both go when the test ends.
    void use(int pen_style, int pen_width, COLORREF pen_color, std::optional<COLORREF> brush) {
        // Meant for one call per test: a second would overwrite the handles that TearDown needs to
        // restore and delete.
        pen = create_pen(pen_style, pen_width, pen_color);
        old_pen = select_object(dc, pen);
        HBRUSH b = brush ? create_solid_brush(*brush) : get_stock_object(NULL_BRUSH);
        old_brush = select_object(dc, b);
        // Only a brush created here is remembered for deletion. The stock null brush is not, so
        // the member stays 0 for a hollow shape.
        if (brush) this->brush = b;
    }

    // Old objects go back first, since a selected pen or brush refuses deletion, and the base
    // teardown comes last because it deletes the DC used here. The checks for zero cover tests
    // that never called use().
    void TearDown() override {
        if (old_pen) select_object(dc, old_pen);
        if (old_brush) select_object(dc, old_brush);
        if (pen) delete_object(pen);
        if (brush) delete_object(brush);
        canvas::TearDown();
    }

    HPEN pen = 0;
    HBRUSH brush = 0;
    HGDIOBJ old_pen = 0, old_brush = 0;
};

TEST_F(gdi_shapes, FillRectLeavesOutRightAndBottom) {
    RECT r{2, 3, 7, 6};
    fill_rect(dc, &r, get_stock_object(BLACK_BRUSH));
    EXPECT_EQ(ink(), QRect(2, 3, 5, 3)) << art();
    // The null brush paints nothing: the black pixels stay, not turned white.
    fill_rect(dc, &r, get_stock_object(NULL_BRUSH));
    EXPECT_EQ(ink(), QRect(2, 3, 5, 3));
}

TEST_F(gdi_shapes, FrameRectIsOnePixelInsideTheRectangle) {
    RECT r{2, 2, 12, 9};
    frame_rect(dc, &r, get_stock_object(BLACK_BRUSH));
    EXPECT_EQ(ink(), QRect(2, 2, 10, 7)) << art();
    // The last pixel is (11, 8), one short of right 12 and bottom 9. White at (3, 3) and (10, 7)
    // shows that the frame is one pixel thick at both corners.
    EXPECT_EQ(at(11, 8), black);
    EXPECT_EQ(at(3, 3), white);
    EXPECT_EQ(at(10, 7), white);
}

// Both boxes are for the rectangle (4, 4)-(20, 16) that the test draws. An empty brush means a
// hollow shape.
struct rectangle_case {
    const char* name;
    int pen_style, pen_width;
    std::optional<COLORREF> brush;
    QRect outline;   // everything drawn
    QRect interior;  // what the brush fills (or what stays white without one)
};

class gdi_rectangle : public gdi_shapes, public ::testing::WithParamInterface<rectangle_case> {};

TEST_P(gdi_rectangle, OutlineAndInterior) {
    const rectangle_case& c = GetParam();
    use(c.pen_style, c.pen_width, black, c.brush);
    rectangle(dc, 4, 4, 20, 16);
    EXPECT_EQ(ink(), c.outline) << art();
    // A hollow shape is searched for white. The search is limited to the outline, because the
    // canvas around it is white too.
    EXPECT_EQ(box_of(c.brush.value_or(white), c.outline), c.interior) << art();
    // A null pen leaves no ring, so its outline and interior are the same box.
    if (c.pen_style != PS_NULL) {
        // The pen's colour is exactly the ring between them.
        EXPECT_EQ(at(c.outline.left(), c.outline.top()), black);
        EXPECT_EQ(at(c.outline.right(), c.outline.bottom()), black);
        EXPECT_EQ(at(c.interior.left() - 1, c.interior.top()), black);
        EXPECT_EQ(at(c.interior.right() + 1, c.interior.bottom()), black);
    }
}

// A thin pen covers columns 4 to 19. A centred pen of width 3 spreads one pixel to each side of
// that edge: the outline runs from 3 to 20, 18 wide, and the interior from 6 to 17. PS_INSIDEFRAME
// keeps the outer box at 4 to 19 and takes all three pixels inward, leaving 7 to 16.
INSTANTIATE_TEST_SUITE_P(
    pens_and_brushes, gdi_rectangle,
    ::testing::Values(rectangle_case{"thin", PS_SOLID, 1, red, QRect(4, 4, 16, 12), QRect(5, 5, 14, 10)},
                      rectangle_case{"width_0", PS_SOLID, 0, red, QRect(4, 4, 16, 12), QRect(5, 5, 14, 10)},
                      rectangle_case{"wide_centred", PS_SOLID, 3, red, QRect(3, 3, 18, 14),
                                     QRect(6, 6, 12, 8)},
                      rectangle_case{"inside_frame", PS_INSIDEFRAME, 3, red, QRect(4, 4, 16, 12),
                                     QRect(7, 7, 10, 6)},
                      rectangle_case{"hollow", PS_SOLID, 1, std::nullopt, QRect(4, 4, 16, 12),
                                     QRect(5, 5, 14, 10)},
                      // Without a pen Win16 fills one pixel less each way.
                      rectangle_case{"null_pen", PS_NULL, 1, red, QRect(4, 4, 15, 11), QRect(4, 4, 15, 11)}),
    [](const auto& info) { return std::string(info.param.name); });

struct line_case {
    const char* name;
    QPoint from, to;
    QRect drawn;
};

class gdi_line : public gdi_shapes, public ::testing::WithParamInterface<line_case> {};

// In every direction the end point is left out, so lines join without overlap.
TEST_P(gdi_line, LeavesOutItsEndPoint) {
    const line_case& c = GetParam();
    move_to(dc, c.from.x(), c.from.y());
    line_to(dc, c.to.x(), c.to.y());
    EXPECT_EQ(ink(), c.drawn) << art();
    EXPECT_EQ(at(c.to.x(), c.to.y()), white);
    EXPECT_EQ(at(c.from.x(), c.from.y()), black);
    // move_to returns the previous position, packed. It is the line's end point, which became the
    // current position although it was not drawn.
    EXPECT_EQ(move_to(dc, 0, 0), static_cast<DWORD>(MAKELONG(c.to.x(), c.to.y())));
}

// Leaving out the end shifts the box when a line runs backwards: from 9 to 2 the pixels are 9 down
// to 3, so the box starts at 3 and is still 7 wide.
INSTANTIATE_TEST_SUITE_P(directions, gdi_line,
                         ::testing::Values(line_case{"right", {2, 5}, {9, 5}, QRect(2, 5, 7, 1)},
                                           line_case{"left", {9, 5}, {2, 5}, QRect(3, 5, 7, 1)},
                                           line_case{"down", {5, 2}, {5, 9}, QRect(5, 2, 1, 7)},
                                           line_case{"up", {5, 9}, {5, 2}, QRect(5, 3, 1, 7)},
                                           line_case{"diagonal", {2, 2}, {6, 6}, QRect(2, 2, 4, 4)},
                                           line_case{"back_diagonal", {6, 6}, {2, 2}, QRect(3, 3, 4, 4)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one point is both start and end, and the end is left out.
TEST_F(gdi_shapes, APointLineDrawsNothing) {
    move_to(dc, 5, 5);
    line_to(dc, 5, 5);
    EXPECT_EQ(ink(), QRect());
}

TEST_F(gdi_shapes, PolylineDrawsItsCornersButNotItsLastPoint) {
    // The first segment covers x from 2 to 9 and the second starts at the corner (10, 2) and stops
    // at row 7, giving a box 9 wide and 6 high. A single point makes no segment and is refused.
    POINT pts[] = {{2, 2}, {10, 2}, {10, 8}};
    polyline(dc, pts, 3);
    EXPECT_EQ(ink(), QRect(2, 2, 9, 6)) << art();
    EXPECT_EQ(at(10, 2), black);
    EXPECT_EQ(at(10, 8), white);
    EXPECT_FALSE(polyline(dc, pts, 1));
}

TEST_F(gdi_shapes, WidePensAreCentredOnTheLine) {
    use(PS_SOLID, 3, black, std::nullopt);
    move_to(dc, 10, 10);
    line_to(dc, 30, 10);
    // Width 3 on row 10 covers rows 9 to 11. The horizontal extent is left unchecked.
    EXPECT_EQ(box_of(black).top(), 9);
    EXPECT_EQ(box_of(black).height(), 3) << art();
}

TEST_F(gdi_shapes, StyledPenGapsTakeTheBackgroundWhenOpaque) {
    use(PS_DOT, 1, black, std::nullopt);
    for (int mode : {TRANSPARENT, OPAQUE}) {
        SCOPED_TRACE(mode);
        clear(white);
        set_bk_mode(dc, mode);
        // The background colour is red in both rounds, so white gaps in the first show that
        // transparent mode ignores it.
        set_bk_color(dc, red);
        move_to(dc, 0, 1);
        line_to(dc, 12, 1);
        // Three on, three off.
        COLORREF gap = mode == OPAQUE ? red : white;
        // x / 3 numbers the runs: 0 to 2 is run 0 and black, 3 to 5 is run 1 and a gap. The line's
        // end at 12 is not drawn, so the loop stops at 11.
        for (int x = 0; x < 12; ++x) EXPECT_EQ(at(x, 1), (x / 3) % 2 ? gap : black) << x;
    }
}

TEST_F(gdi_shapes, EllipseFitsItsBoundingBox) {
    use(PS_SOLID, 1, black, red);
    // The box is 22 - 2 = 20 by 14 - 2 = 12, with its middle at (12, 8), where the fill is
    // sampled.
    ellipse(dc, 2, 2, 22, 14);
    EXPECT_EQ(ink(), QRect(2, 2, 20, 12)) << art();
    EXPECT_EQ(at(12, 8), red);
    EXPECT_EQ(at(2, 2), white);  // corners stay
}

TEST_F(gdi_shapes, HollowEllipseKeepsItsInterior) {
    use(PS_SOLID, 1, black, std::nullopt);
    ellipse(dc, 2, 2, 22, 14);
    EXPECT_EQ(at(12, 8), white);
    // The leftmost point of the outline, halfway down, shows that the ellipse was drawn at all.
    EXPECT_EQ(at(2, 8), black);
}

// Arcs run counterclockwise on the circle in (4,4)-(24,24) from the start ray
// to the end ray, and never fill: the brush selected stays unused.
struct arc_case {
    const char* name;
    // These points give directions from the centre (14, 14) and need not lie on the circle.
    POINT start, end;
    QRect ink;
};

class gdi_arc : public gdi_shapes, public ::testing::WithParamInterface<arc_case> {};

TEST_P(gdi_arc, RunsCounterclockwiseFromStartToEnd) {
    const arc_case& c = GetParam();
    // The red brush is there to be noticed: a red pixel would mean that the arc had been filled.
    use(PS_SOLID, 1, black, red);
    EXPECT_TRUE(arc(dc, 4, 4, 24, 24, c.start.x, c.start.y, c.end.x, c.end.y));
    EXPECT_EQ(ink(), c.ink) << art();
    EXPECT_EQ(box_of(red), QRect()) << "an arc is not filled";
}

// The right quarter runs between the two diagonals. On a radius of 10 they meet the circle about 7
// from the centre on each axis, so the box starts at x = 21 and spans rows 7 to 20. Equal rays
// give the full circle, not an empty arc.
INSTANTIATE_TEST_SUITE_P(
    rays, gdi_arc,
    ::testing::Values(arc_case{"right_quarter", {24, 24}, {24, 4}, QRect(21, 7, 3, 14)},
                      arc_case{"left_half_from_the_top", {14, 0}, {14, 30}, QRect(4, 4, 10, 20)},
                      arc_case{"end_beyond_the_box_counts_by_its_ray", {39, 14}, {14, 0}, QRect(14, 4, 10, 10)},
                      arc_case{"same_ray_is_the_whole_outline", {30, 14}, {30, 14}, QRect(4, 4, 20, 20)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(gdi_shapes, PolygonFillsWithTheBrushAndOutlinesWithThePen) {
    use(PS_SOLID, 1, black, red);
    // The long side follows x + y = 22, so (5, 5) is inside and (18, 18) outside; (2, 10) is on
    // the left edge.
    POINT tri[] = {{2, 2}, {20, 2}, {2, 20}};
    polygon(dc, tri, 3);
    EXPECT_EQ(at(5, 5), red);
    EXPECT_EQ(at(2, 10), black);
    EXPECT_EQ(at(18, 18), white);
}

TEST_F(gdi_shapes, XorDrawingTwiceLeavesNoTrace) {
    use(PS_SOLID, 1, white, black);
    set_rop2(dc, R2_XORPEN);
    rectangle(dc, 3, 3, 15, 12);
    // A corner painted twice in one outline would cancel itself and turn white again, so this also
    // shows that each corner is drawn once.
    EXPECT_EQ(at(3, 3), black);  // white pen ^ white
    EXPECT_EQ(at(6, 6), white);  // black brush ^ white
    rectangle(dc, 3, 3, 15, 12);
    EXPECT_EQ(ink(), QRect()) << art();
}

TEST_F(gdi_shapes, DrawingModesCombineWithTheDestination) {
    // On green (0, 255, 0), XOR with red gives (255, 255, 0). R2_NOT ignores the brush and inverts
    // green to (255, 0, 255).
    struct {
        int rop2;
        COLORREF result;  // of a red brush on green
    } cases[] = {{R2_COPYPEN, red},          {R2_XORPEN, RGB(255, 255, 0)}, {R2_NOT, RGB(255, 0, 255)},
                 {R2_BLACK, black},          {R2_WHITE, white},             {R2_NOP, test::green}};
    use(PS_NULL, 1, 0, red);
    for (auto& c : cases) {
        SCOPED_TRACE(c.rop2);
        // The mode of the previous round is still set here, so this depends on fill_rect ignoring
        // the drawing mode; the green at (5, 5) below confirms it.
        clear(test::green);
        EXPECT_NE(set_rop2(dc, c.rop2), 0);
        rectangle(dc, 0, 0, 5, 5);
        EXPECT_EQ(at(1, 1), c.result);
        EXPECT_EQ(at(5, 5), test::green);
    }
}

TEST_F(gdi_shapes, SetAndGetPixel) {
    EXPECT_EQ(set_pixel(dc, 3, 4, red), red);
    EXPECT_EQ(get_pixel(dc, 3, 4), red);
    EXPECT_EQ(ink(), QRect(3, 4, 1, 1));
    // x = width is the first column outside the bitmap. Pixels outside give CLR_INVALID for
    // writing and for reading.
    EXPECT_EQ(set_pixel(dc, width, 0, red), CLR_INVALID);
    EXPECT_EQ(get_pixel(dc, -1, 0), CLR_INVALID);
}

TEST_F(gdi_shapes, InvertRectInvertsEveryPixel) {
    RECT r{1, 1, 4, 3};
    invert_rect(dc, &r);
    EXPECT_EQ(box_of(black), QRect(1, 1, 3, 2));
    invert_rect(dc, &r);
    EXPECT_EQ(ink(), QRect());
}

TEST_F(gdi_shapes, MonochromeBitmapsHoldBlackAndWhiteOnly) {
    HDC mono = create_compatible_dc(0);
    // Made from a DC that still holds its one-bit first bitmap, so this bitmap is monochrome as
    // well.
    HBITMAP b = create_compatible_bitmap(mono, 8, 8);
    HGDIOBJ first = select_object(mono, b);
    RECT all{0, 0, 8, 8}, part{0, 0, 4, 8};
    HBRUSH light = create_solid_brush(RGB(255, 255, 0)), dark = create_solid_brush(RGB(128, 0, 0));
    // Neither brush is pure black or white: yellow is stored as white and dark red as black. The
    // second fill covers the left half, so column 6 keeps the first result and column 1 shows the
    // second.
    fill_rect(mono, &all, light);
    fill_rect(mono, &part, dark);
    EXPECT_EQ(get_pixel(mono, 6, 0), white);
    EXPECT_EQ(get_pixel(mono, 1, 0), black);
    // The first bitmap goes back in and the DC is deleted before b, which could not be deleted
    // while selected.
    select_object(mono, first);
    delete_dc(mono);
    for (HGDIOBJ o : {HGDIOBJ(b), HGDIOBJ(light), HGDIOBJ(dark)}) delete_object(o);
}

TEST_F(gdi_shapes, BevelsAreLightTopLeftAndDarkBottomRight) {
    detail::edge_colors colors{RGB(192, 192, 192), white, RGB(128, 128, 128)};
    for (bool sunken : {false, true}) {
        SCOPED_TRACE(sunken);
        RECT r{0, 0, 10, 8};
        detail::draw_3d_edge(dc, r, sunken, colors, 2);
        // A sunken edge swaps the two colours, so one set of checks serves both rounds.
        COLORREF light = sunken ? colors.shadow : colors.highlight;
        COLORREF dark = sunken ? colors.highlight : colors.shadow;
        // Ring 0 is the outermost pixel of the two-pixel edge and ring 1 the next one in. The
        // right and bottom sides count back from the last pixel, (9, 7).
        for (int ring = 0; ring < 2; ++ring) {
            EXPECT_EQ(at(ring, ring), light);
            EXPECT_EQ(at(ring, 4), light);
            EXPECT_EQ(at(9 - ring, 7 - ring), dark);
            EXPECT_EQ(at(9 - ring, ring), dark);  // the shared corners go dark
        }
        // Two pixels off each side of 10 x 8 leave a face of 6 x 4.
        EXPECT_EQ(box_of(colors.face), QRect(2, 2, 6, 4));
        EXPECT_EQ(at(10, 8), white);
    }
}

}  // namespace
}  // namespace win
