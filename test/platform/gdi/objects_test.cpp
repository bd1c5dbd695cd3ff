// Selecting and deleting GDI objects, stock objects, saving and restoring a DC,
// and calls on stale handles.
#include <cstring>

#include "platform/core/handles.h"
#include "test/platform/gdi/canvas.h"

namespace win {
namespace {

using test::white;

// Checks the life of GDI objects: what selecting returns, when deletion is refused, what a saved
// DC state brings back and how calls answer once a handle is dead. Much of the state is read
// through return values, since selecting an object or setting a mode gives back the previous one.
// The order of cleanup matters throughout: an object must leave its DC, by another selection or by
// the DC's deletion, before it can be deleted. The inherited DC already holds the fixture's
// bitmap, and several tests depend on that.
class gdi_objects : public test::canvas {};

TEST_F(gdi_objects, SelectReturnsThePreviousObjectOfItsKind) {
    HDC fresh = create_compatible_dc(0);
    HPEN pen = create_pen(PS_SOLID, 1, test::red);
    HBRUSH brush = create_solid_brush(test::red);
    HFONT font = create_font(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    HBITMAP bits = test::screen_bitmap(4, 4);

    // The first selection of each kind reveals the defaults of a new DC: black pen, white brush,
    // system font and, below, a 1 x 1 bitmap of one bit per pixel.
    EXPECT_EQ(select_object(fresh, pen), get_stock_object(BLACK_PEN));
    EXPECT_EQ(select_object(fresh, brush), get_stock_object(WHITE_BRUSH));
    EXPECT_EQ(select_object(fresh, font), get_stock_object(SYSTEM_FONT));
    HGDIOBJ first = select_object(fresh, bits);
    BITMAP bm;
    ASSERT_EQ(get_object(first, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Second selections give back the first ones.
    EXPECT_EQ(select_object(fresh, get_stock_object(NULL_PEN)), pen);
    EXPECT_EQ(select_object(fresh, first), bits);

    // The brush and font are still selected here. Deleting the DC releases them, which lets the
    // deletions below succeed.
    delete_dc(fresh);
    for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(bits)}) {
        EXPECT_TRUE(delete_object(o));
    }
}

TEST_F(gdi_objects, StockAndSelectedObjectsSurviveDelete) {
    HGDIOBJ stock = get_stock_object(BLACK_BRUSH);
    // Deleting a stock object reports success but does nothing, as the fill with the same handle
    // then shows.
    EXPECT_TRUE(delete_object(stock));
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(fill_rect(dc, &r, stock), 1);
    EXPECT_EQ(at(0, 0), test::black);

    // Counted beforehand so that the checks measure a change and do not depend on pens that
    // already exist.
    int pens = detail::count_objects(detail::object_kind::pen);
    HPEN pen = create_pen(PS_SOLID, 1, test::red);
    EXPECT_EQ(detail::count_objects(detail::object_kind::pen), pens + 1);
    HGDIOBJ old = select_object(dc, pen);
    EXPECT_FALSE(delete_object(pen));
    EXPECT_EQ(select_object(dc, old), pen);  // still alive
    EXPECT_TRUE(delete_object(pen));
    EXPECT_EQ(detail::count_objects(detail::object_kind::pen), pens);
    EXPECT_EQ(select_object(dc, pen), 0);  // now stale
    EXPECT_FALSE(delete_object(pen));

    EXPECT_FALSE(delete_object(dc));  // a DC is not a GDI object
    EXPECT_FALSE(delete_object(bitmap));  // selected by the fixture
}

// A refused selection returns 0 and leaves the DC's current bitmap in place, which is why the
// later selections on the same DCs still return the expected ones.
TEST_F(gdi_objects, ABitmapIsOnOneMemoryDcAtATime) {
    HDC a = create_compatible_dc(0), b = create_compatible_dc(0);
    EXPECT_EQ(select_object(a, bitmap), 0);  // the fixture's DC has it
    HBITMAP mine = test::screen_bitmap(2, 2);
    HGDIOBJ first = select_object(a, mine);
    EXPECT_EQ(select_object(b, mine), 0);
    // The first 1x1 bitmap goes on any number of DCs at once.
    EXPECT_EQ(select_object(a, first), mine);
    EXPECT_EQ(select_object(b, mine), first);
    delete_dc(b);  // lets go of mine
    EXPECT_EQ(select_object(a, mine), first);
    // mine is still selected into a, so the DC has to go before the bitmap can.
    delete_dc(a);
    EXPECT_TRUE(delete_object(mine));
}

TEST_F(gdi_objects, OnlyMemoryDcsTakeBitmaps) {
    HDC screen = get_dc(0);
    HBITMAP b = test::screen_bitmap(2, 2);
    EXPECT_EQ(select_object(screen, b), 0);
    release_dc(0, screen);
    delete_object(b);
}

TEST_F(gdi_objects, CompatibleBitmapsFollowTheDc) {
    struct {
        const char* name;
        bool memory_with_first_bitmap;
        int bits;
    } cases[] = {{"screen", false, 32}, {"fresh memory DC", true, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HDC d = c.memory_with_first_bitmap ? create_compatible_dc(0) : get_dc(0);
        HBITMAP b = create_compatible_bitmap(d, 20, 10);
        BITMAP bm;
        get_object(b, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 20);
        EXPECT_EQ(bm.bmHeight, 10);
        EXPECT_EQ(bm.bmBitsPixel, c.bits);
        delete_object(b);
        // The two kinds of DC end differently: one that was created is deleted, one that was got
        // is released.
        c.memory_with_first_bitmap ? delete_dc(d) : release_dc(0, d);
    }
}

TEST_F(gdi_objects, GetObjectOfAFontGivesItsLogfont) {
    HFONT f = create_font(-8, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, "Courier");
    LOGFONT lf;
    EXPECT_EQ(get_object(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -8);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_STREQ(lf.lfFaceName, "Courier");
    // Without a buffer the call returns the size that is needed.
    EXPECT_EQ(get_object(f, 0, nullptr), static_cast<int>(sizeof lf));
    HBRUSH brush = create_solid_brush(0);
    // Asking a brush for a font-sized record yields 0, so the result tells whether the structure
    // was filled.
    EXPECT_EQ(get_object(brush, sizeof lf, &lf), 0);
    delete_object(brush);
    delete_object(f);
}

TEST_F(gdi_objects, RestoreDcBringsBackObjectsAttributesMappingAndClip) {
    // The return value is the depth of the save stack, counted from 1, and also the level that
    // restore_dc takes.
    int level = save_dc(dc);
    EXPECT_EQ(level, 1);
    HPEN pen = create_pen(PS_SOLID, 1, test::red);
    select_object(dc, pen);
    set_text_color(dc, test::red);
    set_bk_mode(dc, TRANSPARENT);
    set_map_mode(dc, MM_ANISOTROPIC);
    set_viewport_ext(dc, 2, 2);
    intersect_clip_rect(dc, 0, 0, 1, 1);
    // This second save records the red pen as well, so the restore has to discard a saved state
    // that refers to it.
    EXPECT_EQ(save_dc(dc), 2);

    EXPECT_TRUE(restore_dc(dc, 1));  // drops both saves
    EXPECT_FALSE(restore_dc(dc, -1));
    // Selecting the black pen and getting it back proves that it was already current; set_bk_mode
    // is used the same way below.
    EXPECT_EQ(select_object(dc, get_stock_object(BLACK_PEN)), get_stock_object(BLACK_PEN));
    EXPECT_EQ(get_text_color(dc), test::black);
    EXPECT_EQ(set_bk_mode(dc, OPAQUE), OPAQUE);
    EXPECT_EQ(get_map_mode(dc), MM_TEXT);
    RECT box;
    EXPECT_EQ(get_clip_box(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, width);
    // Succeeds only when neither the DC nor a dropped save still holds the pen.
    EXPECT_TRUE(delete_object(pen));
}

// A negative argument counts from the newest save and a positive one names a level. After the
// first restore one save is left, so level 2 no longer exists while -1 still reaches the black of
// the start.
TEST_F(gdi_objects, RestoreDcCountsBackFromTheLastSave) {
    save_dc(dc);
    set_text_color(dc, test::red);
    save_dc(dc);
    set_text_color(dc, test::green);
    EXPECT_TRUE(restore_dc(dc, -1));
    EXPECT_EQ(get_text_color(dc), test::red);
    EXPECT_FALSE(restore_dc(dc, 2));
    EXPECT_TRUE(restore_dc(dc, -1));
    EXPECT_EQ(get_text_color(dc), test::black);
}

TEST_F(gdi_objects, CallsOnStaleHandlesFailQuietly) {
    HDC gone = create_compatible_dc(0);
    delete_dc(gone);
    RECT r{0, 0, 2, 2};
    // The null handle and a deleted one must give the same failure values.
    for (HDC h : {HDC(0), gone}) {
        EXPECT_FALSE(rectangle(h, 0, 0, 2, 2));
        EXPECT_FALSE(text_out(h, 0, 0, "x", 1));
        EXPECT_EQ(fill_rect(h, &r, get_stock_object(BLACK_BRUSH)), 0);
        EXPECT_EQ(get_pixel(h, 0, 0), CLR_INVALID);
        EXPECT_EQ(select_object(h, get_stock_object(BLACK_PEN)), 0);
        // Here the target is live and the source is not. The empty ink at the end shows that the
        // failed copies left the canvas alone.
        EXPECT_FALSE(bit_blt(dc, 0, 0, 2, 2, h, 0, 0, SRCCOPY));
        EXPECT_EQ(save_dc(h), 0);
    }
    EXPECT_FALSE(delete_dc(gone));
    EXPECT_EQ(get_dc(0xFFF0), 0);  // no such window
    EXPECT_EQ(ink(), QRect());
}

TEST_F(gdi_objects, DeviceCapsDescribeA96DpiColourScreen) {
    EXPECT_EQ(get_device_caps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(get_device_caps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(get_device_caps(dc, PLANES), 1);
    EXPECT_GE(get_device_caps(dc, BITSPIXEL), 24);
    EXPECT_GT(get_device_caps(dc, HORZRES), 0);
}

// Handles wrap round the 16-bit table, but never to 0xFFFF: a window with
// that handle would be HWND_BROADCAST, and its messages would go to all.
TEST_F(gdi_objects, HandlesWrapWithoutEverBeingTheBroadcastHandle) {
    // The loop makes 0x10010 brushes, 16 more than there are 16-bit values, so that handles given
    // out in sequence come round again. Each brush is deleted at once, which keeps the table from
    // filling up.
    for (int i = 0; i < 0x10010; ++i) {
        HBRUSH brush = create_solid_brush(RGB(1, 2, 3));
        ASSERT_NE(brush, 0);
        ASSERT_NE(static_cast<unsigned>(brush), 0xFFFFu) << "after " << i << " brushes";
        delete_object(brush);
    }
}

}  // namespace
}  // namespace win
