// Regions and clipping: combining, hit tests, and clip regions that stop drawing.
#include "test/platform/gdi/canvas.h"

namespace win {
namespace {

using test::black;
using test::white;

// Checks region arithmetic and the way a clip limits drawing. The clipping tests set a clip, flood
// the canvas with black and read the clip's shape back from the pixels that changed. A DC takes a
// copy of the region it is given, so tests may delete theirs straight away. Regions are in device
// units, while clip rectangles pass through the mapping.
class gdi_regions : public test::canvas {
protected:
    // The rectangle reaches far past the 40 x 30 canvas on each side, so it still covers
    // everything under the small scale and origin used below, and whatever stays white was
    // clipped.
    void fill_all() {
        RECT all{-100, -100, 100, 100};
        fill_rect(dc, &all, get_stock_object(BLACK_BRUSH));
    }
};

TEST_F(gdi_regions, CombineGivesTheRegionAndItsKind) {
    struct {
        int mode;
        int kind;
        bool left, middle, right;  // contains (2,5), (7,5), (12,5)
    } cases[] = {{RGN_AND, SIMPLEREGION, false, true, false},  {RGN_OR, SIMPLEREGION, true, true, true},
                 {RGN_XOR, COMPLEXREGION, true, false, true},  {RGN_DIFF, SIMPLEREGION, true, false, false},
                 {RGN_COPY, SIMPLEREGION, true, true, false}};
    // The regions overlap from x = 5 to 9, so the three probes lie in a alone, in both and in b
    // alone. XOR leaves two separate strips, hence COMPLEXREGION; DIFF leaves the single strip
    // from 0 to 4.
    HRGN a = create_rect_rgn(0, 0, 10, 10), b = create_rect_rgn(5, 0, 15, 10);
    for (auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // combine_rgn writes into an existing region, so an empty one is made to receive the
        // result.
        HRGN out = create_rect_rgn(0, 0, 0, 0);
        EXPECT_EQ(combine_rgn(out, a, b, c.mode), c.kind);
        EXPECT_EQ(pt_in_region(out, 2, 5), c.left);
        EXPECT_EQ(pt_in_region(out, 7, 5), c.middle);
        EXPECT_EQ(pt_in_region(out, 12, 5), c.right);
        delete_object(out);
    }
    HRGN far_away = create_rect_rgn(50, 50, 60, 60);
    EXPECT_EQ(combine_rgn(a, a, far_away, RGN_AND), NULLREGION);  // into one of its own inputs
    EXPECT_EQ(combine_rgn(a, a, 0, RGN_AND), ERROR);
    for (HRGN r : {a, b, far_away}) delete_object(r);
}

TEST_F(gdi_regions, RectangleRegionsLeaveOutRightAndBottom) {
    HRGN r = create_rect_rgn(0, 0, 10, 10);
    EXPECT_TRUE(pt_in_region(r, 9, 9));
    EXPECT_FALSE(pt_in_region(r, 10, 5));
    EXPECT_FALSE(pt_in_region(r, 5, 10));
    delete_object(r);
    EXPECT_FALSE(pt_in_region(r, 5, 5));  // stale
}

TEST_F(gdi_regions, ASelectedClipRegionStopsDrawingAndIsTheDcsOwnCopy) {
    HRGN r = create_rect_rgn(5, 5, 15, 12);
    EXPECT_EQ(select_clip_rgn(dc, r), SIMPLEREGION);
    delete_object(r);  // the DC keeps its copy
    // The opaque text background paints whole character cells, so the ink fills the clip box
    // whatever the shapes of the letters.
    set_bk_color(dc, test::red);
    text_out(dc, 0, 0, "WWWWWWWW", 8);
    EXPECT_EQ(ink(), QRect(5, 5, 10, 7)) << art();
    fill_all();
    EXPECT_EQ(box_of(black), QRect(5, 5, 10, 7)) << art();
    // A zero handle removes the clip, leaving the whole bitmap, which is again a single rectangle.
    EXPECT_EQ(select_clip_rgn(dc, 0), SIMPLEREGION);
    fill_all();
    EXPECT_EQ(ink(), QRect(0, 0, width, height));
}

TEST_F(gdi_regions, SelectObjectOfARegionSetsTheClip) {
    HRGN r = create_elliptic_rgn(0, 0, 20, 20);
    // For a region, select_object returns the kind of the resulting clip and not a previous
    // object.
    EXPECT_EQ(select_object(dc, r), static_cast<HGDIOBJ>(COMPLEXREGION));
    fill_all();
    EXPECT_EQ(at(10, 10), black);
    EXPECT_EQ(at(1, 1), white);
    EXPECT_EQ(at(25, 10), white);
    EXPECT_TRUE(delete_object(r));  // a region is copied, never held
}

// Clip regions are in device units whatever the mapping; intersect_clip_rect takes logical ones.
TEST_F(gdi_regions, ClipRegionsAreDeviceUnitsAndClipRectanglesLogical) {
    set_map_mode(dc, MM_ANISOTROPIC);
    set_viewport_ext(dc, 2, 2);
    set_window_org(dc, 1, 1);
    HRGN r = create_rect_rgn(0, 0, 20, 20);
    select_clip_rgn(dc, r);
    delete_object(r);
    // Device x is (x - 1) * 2, so this rectangle becomes (0, 0)-(10, 30). The 20 x 20 region cuts
    // the height to 20.
    EXPECT_EQ(intersect_clip_rect(dc, 1, 1, 6, 16), SIMPLEREGION);
    fill_all();
    EXPECT_EQ(ink(), QRect(0, 0, 10, 20)) << art();
    RECT box;
    // The box comes back in logical units: right is 10 / 2 + 1 = 6 and bottom is 20 / 2 + 1 = 11.
    EXPECT_EQ(get_clip_box(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 11);
}

TEST_F(gdi_regions, TheClipNeverReachesPastTheBitmap) {
    HRGN huge = create_rect_rgn(-50, -50, 500, 500);
    select_clip_rgn(dc, huge);
    RECT box;
    get_clip_box(dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, width);
    EXPECT_EQ(box.bottom, height);
    // This rectangle lies inside the huge region but outside the bitmap, so nothing is left.
    EXPECT_EQ(intersect_clip_rect(dc, 100, 100, 200, 200), NULLREGION);
    delete_object(huge);
}

}  // namespace
}  // namespace win
