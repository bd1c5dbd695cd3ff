// DCs on windows: drawing lands on the top-level surface at the window's
// place, stays inside what the window shows, and tells the backend.
#include "platform/user/constants.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"
#include "test/platform/gdi/canvas.h"

namespace win {
namespace {

using test::black;
using test::white;

// Checks that drawing through a window's DC reaches the surface of its top-level window, shifted
// to the window's place and clipped to it. SetUp makes a 60 by 40 popup with a 20 by 10 child at
// (10, 5); tests draw through the child's DC and look straight at the popup's surface. Client
// point (0, 0) of the child is therefore surface pixel (10, 5), the offset behind the expected
// boxes. The window procedure leaves every message to the default handling.
LRESULT plain_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return def_window_proc(hwnd, msg, wParam, lParam);
}

class gdi_window_dc : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc;
        wc.lpfnWndProc = plain_proc;
        wc.lpszClassName = "gdi_test_window";
        register_class(&wc);  // once per process; later calls find it there
        top = create_window("gdi_test_window", "", WS_POPUP, 0, 0, 60, 40, 0, 0, 0, nullptr);
        child = create_window("gdi_test_window", "", WS_CHILD | WS_VISIBLE, 10, 5, 20, 10, top, 1, 0, nullptr);
        ASSERT_NE(child, 0);
        // Starts from a white surface with the dirty flag down, so ink and the flag show only what
        // the test itself draws.
        surface().fill(Qt::white);
        detail::find_window(top)->surface_dirty = false;
    }
    // Destroying the popup takes the child with it, so the child needs no call of its own.
    void TearDown() override { destroy_window(top); }

    QImage& surface() { return detail::find_window(top)->surface; }
    // Unites the pixels that are not opaque white. With none the result is a null QRect, which the
    // tests for drawing nothing compare with.
    QRect ink() {
        QRect box;
        for (int y = 0; y < surface().height(); ++y)
            for (int x = 0; x < surface().width(); ++x)
                if (surface().pixel(x, y) != 0xFFFFFFFF) box |= QRect(x, y, 1, 1);
        return box;
    }
    void fill_everything(HDC hdc) {
        // Reaches beyond the child on all sides, so the ink that results shows the clipping and
        // not the shape of the fill.
        RECT all{-100, -100, 100, 100};
        fill_rect(hdc, &all, get_stock_object(BLACK_BRUSH));
    }

    HWND top = 0, child = 0;
};

TEST_F(gdi_window_dc, DrawingLandsInTheClientAreaAndMarksTheSurface) {
    HDC hdc = get_dc(child);
    set_pixel(hdc, 0, 0, black);
    EXPECT_EQ(detail::to_colorref(surface().pixel(10, 5)), black);
    EXPECT_EQ(get_pixel(hdc, 0, 0), black);
    fill_everything(hdc);
    EXPECT_EQ(ink(), QRect(10, 5, 20, 10));
    const detail::window* w = detail::find_window(top);
    EXPECT_TRUE(w->surface_dirty);
    // The dirty rectangle is in surface coordinates with an exclusive bottom: 5 + 10 = 15.
    EXPECT_EQ(w->dirty.left, 10);
    EXPECT_EQ(w->dirty.bottom, 15);
    EXPECT_EQ(release_dc(child, hdc), 1);
}

TEST_F(gdi_window_dc, AClipRegionStaysWithinTheWindow) {
    HDC hdc = get_dc(child);
    HRGN r = create_rect_rgn(15, -5, 100, 100);
    EXPECT_EQ(select_clip_rgn(hdc, r), SIMPLEREGION);
    // The region is deleted while its clip is in use, so the DC must go on clipping without this
    // handle.
    delete_object(r);
    RECT box;
    get_clip_box(hdc, &box);
    EXPECT_EQ(box.left, 15);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 10);
    fill_everything(hdc);
    // The region starts at client x = 15 and the child ends at 20, which leaves 5 columns from
    // surface x = 10 + 15 = 25.
    EXPECT_EQ(ink(), QRect(25, 5, 5, 10));
    release_dc(child, hdc);
}

// As the programs do: draw on a memory bitmap, then copy it onto a control.
TEST_F(gdi_window_dc, MemoryBitmapsBlitOntoControlsAndBack) {
    HDC hdc = get_dc(child);
    HDC mem = create_compatible_dc(hdc);
    HBITMAP b = create_compatible_bitmap(hdc, 4, 4);  // black
    HGDIOBJ first = select_object(mem, b);
    EXPECT_TRUE(bit_blt(hdc, 2, 2, 4, 4, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(ink(), QRect(12, 7, 4, 4));
    RECT all{0, 0, 4, 4};
    // Whitening the bitmap first means that black found in it later must have been copied from the
    // surface.
    fill_rect(mem, &all, get_stock_object(WHITE_BRUSH));
    // The black square starts at client (2, 2). Copying from (1, 1) puts a white pixel at (0, 0)
    // of the bitmap and the first black one at (1, 1).
    EXPECT_TRUE(bit_blt(mem, 0, 0, 4, 4, hdc, 1, 1, SRCCOPY));  // reads the surface
    EXPECT_EQ(detail::bitmap_image(b).pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(detail::bitmap_image(b).pixel(1, 1), 0xFF000000u);
    // The bitmap must leave the memory DC before it is deleted.
    select_object(mem, first);
    delete_dc(mem);
    delete_object(b);
    release_dc(child, hdc);
}

TEST_F(gdi_window_dc, ADestroyedWindowsDcDrawsNothing) {
    HDC hdc = get_dc(child);
    destroy_window(child);
    RECT r{0, 0, 5, 5};
    EXPECT_EQ(fill_rect(hdc, &r, get_stock_object(BLACK_BRUSH)), 0);
    EXPECT_EQ(ink(), QRect());
    // The handle outlives its window and can still be released.
    EXPECT_EQ(release_dc(child, hdc), 1);
}

TEST_F(gdi_window_dc, TheScreenDcMeasuresButDoesNotPaint) {
    HDC screen = get_dc(0);
    EXPECT_EQ(get_device_caps(screen, LOGPIXELSY), 96);
    SIZE size;
    EXPECT_TRUE(get_text_extent_point(screen, "abc", 3, &size));
    EXPECT_GT(size.cx, 0);
    RECT r{0, 0, 5, 5};
    fill_rect(screen, &r, get_stock_object(BLACK_BRUSH));
    EXPECT_EQ(ink(), QRect());
    release_dc(0, screen);
}

}  // namespace
}  // namespace win
