// Bitmaps and blits: every raster operation on known pixels, stretching and
// mirroring, colour/monochrome conversion, and Win16 bitmap bits.
#include <functional>

#include "test/platform/gdi/canvas.h"

namespace win {
namespace {

using test::PrintTo;
using test::black;
using test::blue;
using test::green;
using test::red;
using test::white;

// A second memory DC holding a small source bitmap.
class gdi_blit : public test::canvas {
protected:
    void SetUp() override {
        canvas::SetUp();
        src = create_compatible_dc(dc);
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the first one goes back in
    // before the DC and then the bitmap are deleted. A test that never called source() has zeros
    // here and skips both steps.
    void TearDown() override {
        if (src_old) select_object(src, src_old);
        delete_dc(src);
        if (src_bitmap) delete_object(src_bitmap);
        canvas::TearDown();
    }
    // The fixture owns the bitmap from here on and deletes it in TearDown. Call this once in a
    // test: a second call would lose the first bitmap and the DC's original one.
    void source(HBITMAP b) {
        src_bitmap = b;
        src_old = select_object(src, b);
    }
    // A 2 x 2 source: red, green / blue, black.
    void quadrants() {
        QImage img(2, 2, QImage::Format_RGB32);
        img.setPixel(0, 0, qRgb(255, 0, 0));
        img.setPixel(1, 0, qRgb(0, 255, 0));
        img.setPixel(0, 1, qRgb(0, 0, 255));
        img.setPixel(1, 1, qRgb(0, 0, 0));
        source(detail::create_bitmap_from_image(img));
    }

    HDC src = 0;
    HBITMAP src_bitmap = 0;
    HGDIOBJ src_old = 0;
};

struct rop_case {
    const char* name;
    DWORD rop;
    // The expectation works on whole COLORREF values. Bitwise operations carry nothing between
    // bytes, so the three channels are checked at once.
    std::function<COLORREF(COLORREF p, COLORREF s, COLORREF d)> expected;
};

class gdi_rop : public gdi_blit, public ::testing::WithParamInterface<rop_case> {};

// Pattern, source and destination with bits that tell every operation apart.
TEST_P(gdi_rop, CombinesPatternSourceAndDestination) {
    const rop_case& c = GetParam();
    // In the red bytes, 0xF0, 0xCC and 0xAA, the eight bit positions run through all eight
    // combinations of pattern, source and destination. Two operations that differ for any
    // combination therefore give different reds: SRCINVERT gives 0xCC ^ 0xAA = 0x66, SRCAND gives
    // 0x88.
    const COLORREF p = RGB(0xF0, 0x3C, 0x55), s = RGB(0xCC, 0x0F, 0x33), d = RGB(0xAA, 0x66, 0x0F);
    QImage img(1, 1, QImage::Format_RGB32);
    img.fill(detail::to_qcolor(s));
    source(detail::create_bitmap_from_image(img));
    clear(d);
    HBRUSH brush = create_solid_brush(p);
    HGDIOBJ old = select_object(dc, brush);
    EXPECT_TRUE(bit_blt(dc, 3, 3, 1, 1, src, 0, 0, c.rop));
    // The mask drops the top byte, which the lambdas using ~ fill with ones and which is no part
    // of the colour.
    EXPECT_EQ(at(3, 3), c.expected(p, s, d) & 0xFFFFFF);
    // The pixel next to it must keep the destination colour, which shows that the blit stayed
    // within its one pixel.
    EXPECT_EQ(at(4, 3), d);
    select_object(dc, old);
    delete_object(brush);
}

// Each lambda states its operation as a formula on p, s and d. For PATPAINT the red byte is 0xF0 |
// 0x33 | 0xAA = 0xFB, where 0x33 is the inverted source. The names become part of the test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    all, gdi_rop,
    ::testing::Values(rop_case{"SRCCOPY", SRCCOPY, [](auto, auto s, auto) { return s; }},
                      rop_case{"SRCPAINT", SRCPAINT, [](auto, auto s, auto d) { return s | d; }},
                      rop_case{"SRCAND", SRCAND, [](auto, auto s, auto d) { return s & d; }},
                      rop_case{"SRCINVERT", SRCINVERT, [](auto, auto s, auto d) { return s ^ d; }},
                      rop_case{"SRCERASE", SRCERASE, [](auto, auto s, auto d) { return s & ~d; }},
                      rop_case{"NOTSRCCOPY", NOTSRCCOPY, [](auto, auto s, auto) { return ~s; }},
                      rop_case{"NOTSRCERASE", NOTSRCERASE, [](auto, auto s, auto d) { return ~(s | d); }},
                      rop_case{"MERGECOPY", MERGECOPY, [](auto p, auto s, auto) { return p & s; }},
                      rop_case{"MERGEPAINT", MERGEPAINT, [](auto, auto s, auto d) { return ~s | d; }},
                      rop_case{"PATCOPY", PATCOPY, [](auto p, auto, auto) { return p; }},
                      rop_case{"PATPAINT", PATPAINT, [](auto p, auto s, auto d) { return p | ~s | d; }},
                      rop_case{"PATINVERT", PATINVERT, [](auto p, auto, auto d) { return p ^ d; }},
                      rop_case{"DSTINVERT", DSTINVERT, [](auto, auto, auto d) { return ~d; }},
                      rop_case{"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return COLORREF(0); }},
                      rop_case{"WHITENESS", WHITENESS, [](auto, auto, auto) { return COLORREF(0xFFFFFF); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(gdi_blit, PatBltNeedsNoSourceAndRefusesOperationsThatDo) {
    HGDIOBJ old = select_object(dc, get_stock_object(BLACK_BRUSH));
    EXPECT_TRUE(pat_blt(dc, 2, 2, 3, 4, PATCOPY));
    EXPECT_EQ(ink(), QRect(2, 2, 3, 4));
    EXPECT_FALSE(pat_blt(dc, 10, 10, 3, 3, SRCCOPY));
    // Inverting the black box makes it white again, like the empty canvas. That no ink is left
    // also proves that the refused SRCCOPY drew nothing.
    EXPECT_TRUE(pat_blt(dc, 2, 2, 3, 4, DSTINVERT));
    EXPECT_EQ(ink(), QRect());
    select_object(dc, old);
}

TEST_F(gdi_blit, StretchScalesToTheDestination) {
    quadrants();
    // Two source pixels over 8 x 6 make blocks of 4 x 3, so green begins at x = 4 + 4 = 8 and blue
    // at y = 2 + 3 = 5.
    EXPECT_TRUE(stretch_blt(dc, 4, 2, 8, 6, src, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(box_of(red), QRect(4, 2, 4, 3)) << art();
    EXPECT_EQ(box_of(green), QRect(8, 2, 4, 3));
    EXPECT_EQ(box_of(blue), QRect(4, 5, 4, 3));
    EXPECT_EQ(box_of(black), QRect(8, 5, 4, 3));
    EXPECT_EQ(ink(), QRect(4, 2, 8, 6));
}

struct mirror_case {
    const char* name;
    int x, y, w, h;      // destination, logical
    int sx, sy, sw, sh;  // source
    COLORREF top_left;   // what lands in the top-left quadrant
    COLORREF top_right;
};

class gdi_mirror : public gdi_blit, public ::testing::WithParamInterface<mirror_case> {};

TEST_P(gdi_mirror, NegativeSizesMirror) {
    const mirror_case& c = GetParam();
    quadrants();
    EXPECT_TRUE(stretch_blt(dc, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
    EXPECT_EQ(ink(), QRect(0, 0, 8, 8)) << art();
    // Each source pixel covers 4 x 4 here, so x = 1 and x = 6 lie well inside the left and right
    // blocks of the upper half.
    EXPECT_EQ(at(1, 1), c.top_left);
    EXPECT_EQ(at(6, 1), c.top_right);
}

// A negative size starts at the far edge and runs back, so the origin moves to 8, or to 2 in the
// source, to cover the same area. Mirroring one side swaps red and green; mirroring source and
// destination along x cancels out.
INSTANTIATE_TEST_SUITE_P(
    signs, gdi_mirror,
    ::testing::Values(mirror_case{"none", 0, 0, 8, 8, 0, 0, 2, 2, red, green},
                      mirror_case{"destination_x", 8, 0, -8, 8, 0, 0, 2, 2, green, red},
                      mirror_case{"destination_y", 0, 8, 8, -8, 0, 0, 2, 2, blue, black},
                      mirror_case{"both", 8, 8, -8, -8, 0, 0, 2, 2, black, blue},
                      mirror_case{"source_x", 0, 0, 8, 8, 2, 0, -2, 2, green, red},
                      mirror_case{"source_and_destination_x", 8, 0, -8, 8, 2, 0, -2, 2, red, green}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(gdi_blit, BlitsStayInsideTheClip) {
    quadrants();
    intersect_clip_rect(dc, 0, 0, 6, 6);
    stretch_blt(dc, 0, 0, 8, 8, src, 0, 0, 2, 2, SRCCOPY);
    // All four source colours differ from the white canvas, so without the clip the ink would fill
    // the whole 8 x 8.
    EXPECT_EQ(ink(), QRect(0, 0, 6, 6));
}

TEST_F(gdi_blit, MonochromeSourcesTakeTheDestinationsColours) {
    const BYTE bits[] = {0xA0, 0x00};  // 1 0 1 0: white black white black
    source(create_bitmap(4, 1, 1, 1, bits));
    // The colours come from the destination DC: a 1 bit takes its background colour and a 0 bit
    // its text colour.
    set_text_color(dc, red);
    set_bk_color(dc, blue);
    bit_blt(dc, 0, 0, 4, 1, src, 0, 0, SRCCOPY);
    EXPECT_EQ(at(0, 0), blue);
    EXPECT_EQ(at(1, 0), red);
    EXPECT_EQ(at(2, 0), blue);
    EXPECT_EQ(at(3, 0), red);
}

TEST_F(gdi_blit, ColourOntoMonochromeIsWhiteWhereTheSourceHasItsBkColour) {
    HDC mono = create_compatible_dc(0);
    HBITMAP mask = create_compatible_bitmap(mono, 4, 1);  // monochrome, like its DC's first bitmap
    HGDIOBJ first = select_object(mono, mask);
    set_pixel(dc, 0, 0, green);
    set_pixel(dc, 1, 0, red);
    set_pixel(dc, 2, 0, green);
    set_pixel(dc, 3, 0, white);
    // The background colour is set on the source DC this time. Only pixels equal to it turn white,
    // so even the white pixel at x = 3 comes out black.
    set_bk_color(dc, green);
    bit_blt(mono, 0, 0, 4, 1, dc, 0, 0, SRCCOPY);
    QImage m = detail::bitmap_image(mask);
    EXPECT_EQ(m.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(m.pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(m.pixel(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(m.pixel(3, 0), 0xFF000000u);
    // The mask has to leave the DC before it can be deleted.
    select_object(mono, first);
    delete_dc(mono);
    delete_object(mask);
}

// 1 bpp bits: most significant bit first, 1 white, rows padded to 16 bits.
TEST_F(gdi_blit, MonochromeBitsHaveWordAlignedRows) {
    // Seventeen pixels need three bytes, and padding to 16 bits makes four. The 0xAA that ends row
    // 1 is padding, and so are the low seven bits of the byte before it; none of them may show up
    // as pixels.
    const BYTE bits[] = {0x80, 0x00, 0x80, 0x00,   // row 0: x 0 and 16
                         0x7F, 0xFF, 0x7F, 0xAA};  // row 1: all but 0 and 16
    HBITMAP b = create_bitmap(17, 2, 1, 1, bits);
    BITMAP bm;
    get_object(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidthBytes, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    QImage img = detail::bitmap_image(b);
    ASSERT_EQ(img.size(), QSize(17, 2));
    for (int x = 0; x < 17; ++x) {
        bool edge = x == 0 || x == 16;
        EXPECT_EQ(img.pixel(x, 0), edge ? 0xFFFFFFFFu : 0xFF000000u) << x;
        EXPECT_EQ(img.pixel(x, 1), edge ? 0xFF000000u : 0xFFFFFFFFu) << x;
    }
    delete_object(b);
}

TEST_F(gdi_blit, ColourBitsAreBlueGreenRedAndAPadByte) {
    // The first pixel reads blue 0x10, green 0x20, red 0x30. The second has 0xFF in its first byte
    // and so is pure blue.
    const BYTE bits[] = {0x10, 0x20, 0x30, 0x00, 0xFF, 0x00, 0x00, 0x00};
    HBITMAP b = create_bitmap(2, 1, 1, 32, bits);
    QImage img = detail::bitmap_image(b);
    EXPECT_EQ(detail::to_colorref(img.pixel(0, 0)), RGB(0x30, 0x20, 0x10));
    EXPECT_EQ(detail::to_colorref(img.pixel(1, 0)), blue);
    EXPECT_EQ(create_bitmap(2, 1, 1, 8, bits), 0);  // depths we do not keep
    // An empty size is refused in the same way as an unsupported depth, with a handle of 0.
    EXPECT_EQ(create_bitmap(0, 1, 1, 1, bits), 0);
    delete_object(b);
}

TEST_F(gdi_blit, ImagesBecomeBitmapsOfTheirSize) {
    QImage img(5, 3, QImage::Format_ARGB32);
    img.fill(qRgb(1, 2, 3));
    HBITMAP b = detail::create_bitmap_from_image(img);
    BITMAP bm;
    get_object(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // The pixel at (4, 2) is the far corner of the 5 x 3 image, so this also shows that the copy
    // reaches the last row and column.
    EXPECT_EQ(detail::bitmap_image(b).pixel(4, 2), qRgb(1, 2, 3));
    // The handle 0 gives a null image, which a caller can test for with isNull.
    EXPECT_TRUE(detail::bitmap_image(0).isNull());
    delete_object(b);
}

}  // namespace
}  // namespace win
