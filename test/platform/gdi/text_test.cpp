// Fonts and text: Win16 heights and faces, text_out alignment (the opaque
// background box shows exactly where the text cell went), draw_text
// formatting, and metrics that agree with what is drawn.
#include <QFontInfo>

#include "test/platform/gdi/canvas.h"

namespace win {
namespace {

using test::PrintTo;
using test::black;
using test::blue;
using test::red;
using test::white;

// Checks text drawing against text measuring: strings are drawn on the canvas and the bounds of
// the ink are compared with sizes that extent and metrics report. The fixture keeps one created
// font selected in dc, and tests swap it through use_font. Expected boxes are mostly computed from
// measured sizes instead of fixed pixel numbers, so drawing and measuring are held to each other.
// Tests that need to see whole text cells call opaque_colours first; with a transparent background
// only the glyph pixels count as ink.
class gdi_text : public test::canvas {
protected:
    void SetUp() override {
        canvas::SetUp();
        use_font(-11, FW_NORMAL, "MS Sans Serif");
    }
    void TearDown() override {
        // A stock font takes the place of the created one first, so the font is no longer selected
        // in dc when it is deleted. The canvas is torn down last because these calls still need
        // dc.
        select_object(dc, get_stock_object(SYSTEM_FONT));
        if (font) delete_object(font);
        canvas::TearDown();
    }
    // The new font is selected before the old one is deleted, so dc never holds a deleted font.
    // The fixture owns the result; on the first call, from SetUp, font is still 0 and there is
    // nothing to delete.
    void use_font(int height, int weight, const char* face) {
        HFONT f = create_font(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face);
        select_object(dc, f);
        if (font) delete_object(font);
        font = f;
    }
    SIZE extent(const char* s) {
        SIZE size;
        // A count of -1 measures the whole string up to its terminating null.
        get_text_extent_point(dc, s, -1, &size);
        return size;
    }
    TEXTMETRIC metrics() {
        TEXTMETRIC tm;
        get_text_metrics(dc, &tm);
        return tm;
    }
    // Text in black on a blue background box.
    void opaque_colours() {
        set_bk_mode(dc, OPAQUE);
        set_bk_color(dc, blue);
        set_text_color(dc, black);
    }

    HFONT font = 0;
};

struct align_case {
    const char* name;
    UINT align;
    int dx_in_widths;  // the cell's left edge from x, in halves of the text width
    enum { top, bottom, baseline } vertical;
};

class gdi_text_align : public gdi_text, public ::testing::WithParamInterface<align_case> {};

TEST_P(gdi_text_align, TheCellSitsOnTheReferencePoint) {
    const align_case& c = GetParam();
    opaque_colours();
    set_text_align(dc, c.align);
    const int x = 20, y = 15;
    text_out(dc, x, y, "Hg", 2);
    SIZE size = extent("Hg");
    TEXTMETRIC tm = metrics();
    // With a text 14 wide, -1 gives 20 - 7 = 13 and -2 gives 20 - 14 = 6. Multiplying before
    // halving keeps right alignment exact for odd widths: 15 wide gives -30 / 2 = -15, while
    // centring gives -15 / 2 = -7, cut toward zero.
    int left = x + c.dx_in_widths * size.cx / 2;
    // Under bottom alignment the cell's last row is y - 1. Under baseline alignment the ascent
    // lies above y, so row y is the first one of the descent.
    int top = c.vertical == align_case::top      ? y
              : c.vertical == align_case::bottom ? y - size.cy
                                                 : y - tm.tmAscent;
    EXPECT_EQ(ink(), QRect(left, top, size.cx, size.cy)) << art();
    EXPECT_EQ(size.cy, tm.tmHeight);
}

INSTANTIATE_TEST_SUITE_P(
    flags, gdi_text_align,
    ::testing::Values(align_case{"left_top", TA_LEFT | TA_TOP, 0, align_case::top},
                      align_case{"right_top", TA_RIGHT | TA_TOP, -2, align_case::top},
                      align_case{"center_top", TA_CENTER | TA_TOP, -1, align_case::top},
                      align_case{"left_bottom", TA_LEFT | TA_BOTTOM, 0, align_case::bottom},
                      align_case{"center_bottom", TA_CENTER | TA_BOTTOM, -1, align_case::bottom},
                      align_case{"center_baseline", TA_CENTER | TA_BASELINE, -1, align_case::baseline},
                      align_case{"right_baseline", TA_RIGHT | TA_BASELINE, -2, align_case::baseline}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(gdi_text, TransparentTextDrawsOnlyGlyphsInsideItsCell) {
    set_bk_mode(dc, TRANSPARENT);
    set_text_color(dc, red);
    set_text_align(dc, TA_LEFT | TA_BASELINE);
    text_out(dc, 5, 20, "HH", 2);
    QRect drawn = ink();
    // The red box must equal the box of all ink, so no pixel of another colour, such as a blended
    // edge, may lie outside it.
    EXPECT_EQ(box_of(red), drawn) << art();
    // QRect::bottom() is the last row inside the box, so a baseline at y = 20 puts the feet of the
    // capitals on row 19.
    EXPECT_EQ(drawn.bottom(), 19);  // capitals stand on the baseline
    EXPECT_GE(drawn.left(), 5);
    EXPECT_LE(drawn.left(), 7);
    EXPECT_LE(drawn.right(), 5 + extent("HH").cx);
}

TEST_F(gdi_text, UpdateCpMovesThePositionAlongTheText) {
    opaque_colours();
    set_text_align(dc, TA_UPDATECP);
    move_to(dc, 2, 3);
    text_out(dc, 30, 30, "ab", 2);  // x and y are not used
    int ab = extent("ab").cx;
    // move_to returns the previous position, x in the low word and y in the high one. The call
    // therefore reads where text_out left the position and also sets the start for the next text.
    EXPECT_EQ(move_to(dc, 30, 3), static_cast<DWORD>(MAKELONG(2 + ab, 3)));
    set_text_align(dc, TA_UPDATECP | TA_RIGHT);
    text_out(dc, 0, 0, "ab", 2);
    // Right-aligned text ends at the position, so the position moves back by the text width, from
    // 30 to 30 - ab, and y stays at 3.
    EXPECT_EQ(move_to(dc, 0, 0), static_cast<DWORD>(MAKELONG(30 - ab, 3)));
    // The ink starts at the row of the current position, although the two calls passed 30 and 0
    // for y.
    EXPECT_EQ(ink().top(), 3);
}

// A negative height asks for the em height, which is the cell without its internal leading; a
// positive one asks for the whole cell; 0 gives a default cell of 16. So -11 must give tmHeight -
// tmInternalLeading = 11, while 13 must give tmHeight = 13.
TEST_F(gdi_text, HeightsFollowWin16Rules) {
    struct {
        int height;
        int em, cell;  // -1: not checked
    } cases[] = {{-11, 11, -1}, {-8, 8, -1}, {16, -1, 16}, {13, -1, 13}, {0, -1, 16}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.height);
        use_font(c.height, FW_NORMAL, "Arial");
        TEXTMETRIC tm = metrics();
        if (c.em >= 0) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.em);
        }
        if (c.cell >= 0) {
            EXPECT_EQ(tm.tmHeight, c.cell);
        }
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    }
}

// Listed names decide the family by themselves, whatever their case. For "Unheard Of" the pitch
// and family byte decides: FIXED_PITCH leads to the monospaced font and FF_ROMAN to the serif one.
TEST_F(gdi_text, FacesMapToTheFontsWeHave) {
    struct {
        const char* face;
        BYTE pitch_and_family;
        const char* family;
    } cases[] = {{"Helv", 0, "DejaVu Sans"},         {"MS Sans Serif", 0, "DejaVu Sans"},
                 {"System", 0, "DejaVu Sans"},       {"Arial", 0, "DejaVu Sans"},
                 {"Courier", 0, "DejaVu Sans Mono"}, {"Tms Rmn", 0, "DejaVu Serif"},
                 {"times new roman", 0, "DejaVu Serif"}, {"", 0, "DejaVu Sans"},
                 {"Unheard Of", FIXED_PITCH, "DejaVu Sans Mono"}, {"Unheard Of", FF_ROMAN, "DejaVu Serif"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.face);
        HFONT f = create_font(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.pitch_and_family, c.face);
        // QFontInfo reports the font that Qt really uses, not the one asked for, so this also
        // needs the DejaVu fonts to be installed.
        EXPECT_EQ(QFontInfo(detail::font_qfont(f)).family(), c.family);
        delete_object(f);
    }
}

TEST_F(gdi_text, MonospaceFacesReportFixedPitch) {
    use_font(-11, FW_NORMAL, "Courier");
    // The low bit reads the wrong way round: in Windows it is set for variable pitch and clear for
    // fixed pitch.
    EXPECT_EQ(metrics().tmPitchAndFamily & 1, 0);
    EXPECT_EQ(extent("iii").cx, extent("WWW").cx);
    use_font(-11, FW_NORMAL, "Helv");
    EXPECT_EQ(metrics().tmPitchAndFamily & 1, 1);
    EXPECT_LT(extent("iii").cx, extent("WWW").cx);
}

TEST_F(gdi_text, WeightItalicAndUnderlineShowInTheText) {
    // Measured with the MS Sans Serif font from SetUp. It maps to the same family as Helv, so the
    // wider bold text below comes from the weight and not from another face.
    SIZE normal = extent("Meter");
    use_font(-11, FW_BOLD, "Helv");
    EXPECT_GT(extent("Meter").cx, normal.cx);
    EXPECT_EQ(metrics().tmWeight, FW_BOLD);

    HFONT underlined = create_font(-11, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, "Helv");
    select_object(dc, underlined);
    set_bk_mode(dc, TRANSPARENT);
    text_out(dc, 2, 2, "ace", 3);  // no descenders: only the underline goes below the baseline
    // The text starts at row 2, so 2 + tmAscent - 1 is the last row above the baseline.
    EXPECT_GT(ink().bottom(), 2 + metrics().tmAscent - 1);
    EXPECT_EQ(metrics().tmUnderlined, 1);
    // This font is not the one the fixture owns, so it is deselected and deleted here; TearDown
    // knows only about font.
    select_object(dc, font);
    delete_object(underlined);
}

TEST_F(gdi_text, StockFonts) {
    struct {
        int index;
        int weight;
    } cases[] = {{SYSTEM_FONT, FW_BOLD}, {ANSI_VAR_FONT, FW_NORMAL}, {ANSI_FIXED_FONT, FW_NORMAL}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        select_object(dc, get_stock_object(c.index));
        TEXTMETRIC tm = metrics();
        EXPECT_EQ(tm.tmWeight, c.weight);
        EXPECT_GT(tm.tmHeight, 10);
        EXPECT_LE(tm.tmHeight, 16);
    }
    select_object(dc, get_stock_object(SYSTEM_FONT));
    EXPECT_EQ(metrics().tmHeight, 16);
}

TEST_F(gdi_text, MetricsAgreeWithExtents) {
    TEXTMETRIC tm = metrics();
    EXPECT_EQ(extent("x").cy, tm.tmHeight);
    EXPECT_GT(tm.tmAveCharWidth, 2);
    EXPECT_GE(tm.tmMaxCharWidth, extent("W").cx);
    EXPECT_LT(tm.tmMaxCharWidth, 2 * extent("W").cx);  // widest of the ANSI set, not of the face
    // The older call packs its result into one DWORD, width in the low word and height in the high
    // word.
    EXPECT_EQ(get_text_extent(dc, "Hello", 5), static_cast<DWORD>(MAKELONG(extent("Hello").cx, tm.tmHeight)));
    // The vertical unit must match the font height exactly, while the horizontal one is only held
    // between the average width, less one pixel, and the widest character.
    SIZE units = detail::dialog_base_units(font);
    EXPECT_EQ(units.cy, tm.tmHeight);
    EXPECT_GE(units.cx, tm.tmAveCharWidth - 1);
    EXPECT_LE(units.cx, tm.tmMaxCharWidth);
}

// A font's height is logical, so under a 2x mapping it draws twice as large
// while its metrics stay in logical units.
TEST_F(gdi_text, FontsScaleWithTheMapping) {
    TEXTMETRIC at_one = metrics();
    // The doubled font is measured while the mapping is still one to one, which gives the device
    // size that the -11 font must reach under the 2x mapping.
    use_font(-22, FW_NORMAL, "MS Sans Serif");
    TEXTMETRIC device_big = metrics();
    use_font(-11, FW_NORMAL, "MS Sans Serif");
    set_map_mode(dc, MM_ANISOTROPIC);
    set_viewport_ext(dc, 2, 2);
    TEXTMETRIC scaled = metrics();
    // The device height is halved and rounded up: 27 gives 28 / 2 = 14, and 26 gives 27 / 2 = 13.
    EXPECT_EQ(scaled.tmHeight, (device_big.tmHeight + 1) / 2);
    // If both sizes had the same height, the comparisons around this line would prove no scaling.
    EXPECT_NE(device_big.tmHeight, at_one.tmHeight);
    opaque_colours();
    text_out(dc, 0, 0, "A", 1);
    EXPECT_EQ(ink().height(), device_big.tmHeight);
}

TEST_F(gdi_text, DrawTextAlignsInItsRectangle) {
    struct {
        UINT format;
        int left_of_box;  // -1 left, 0 centred, 1 right
        bool vcenter;
    } cases[] = {{DT_LEFT | DT_SINGLELINE, -1, false},
                 {DT_CENTER | DT_SINGLELINE, 0, false},
                 {DT_RIGHT | DT_SINGLELINE, 1, false},
                 {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, true}};
    opaque_colours();
    SIZE size = extent("Go");
    for (auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Without this the box of the previous case would still count as ink.
        clear(white);
        RECT r{4, 2, 36, 28};
        int h = draw_text(dc, "Go", -1, &r, c.format);
        EXPECT_EQ(h, size.cy);
        QRect box = ink();
        // The rectangle spans 4 to 36, so it is 32 wide. A text 14 wide starts at 36 - 14 = 22 on
        // the right and at 4 + 18 / 2 = 13 in the centre.
        int left = c.left_of_box < 0 ? 4 : c.left_of_box > 0 ? 36 - size.cx : 4 + (32 - size.cx) / 2;
        EXPECT_EQ(box.left(), left) << art();
        // The rectangle is 26 high, so a cell 13 high is centred at 2 + 13 / 2 = 8.
        EXPECT_EQ(box.top(), c.vcenter ? 2 + (26 - size.cy) / 2 : 2);
        EXPECT_EQ(box.size(), QSize(size.cx, size.cy));
    }
}

TEST_F(gdi_text, CalcRectMeasuresWithoutDrawing) {
    // The rectangle starts empty in height and far too wide; measuring must pull right in to the
    // text and push bottom down by the returned height.
    RECT r{3, 4, 200, 4};
    int h = draw_text(dc, "One line", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, extent("x").cy);
    EXPECT_EQ(r.right, 3 + extent("One line").cx);
    EXPECT_EQ(r.bottom, 4 + h);

    // Just wide enough for "aaa bbb", so "ccc" wraps to a second line and the newline puts "d" on
    // a third.
    RECT narrow{0, 0, extent("aaa bbb").cx, 0};
    h = draw_text(dc, "aaa bbb ccc\nd", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h, 3 * extent("x").cy);
    EXPECT_EQ(narrow.right, extent("aaa bbb").cx);
    EXPECT_EQ(ink(), QRect());
}

TEST_F(gdi_text, WordBreakWrapsAtBlanksAndKeepsLongWordsWhole) {
    opaque_colours();
    int line = extent("x").cy;
    struct {
        const char* text;
        int lines;
    } cases[] = {{"aaa bbb ccc", 2}, {"aaa\nbbb", 2}, {"aaaaaaaaaaaaaaaaaaaa", 1}, {"aaa   bbb ccc ddd", 3}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        clear(white);
        RECT r{0, 0, extent("aaa bbb").cx, height};
        EXPECT_EQ(draw_text(dc, c.text, -1, &r, DT_WORDBREAK), c.lines * line);
        // Lines may run past the bottom of the canvas, where no ink can be seen, so the expected
        // height is capped there. The returned height is not.
        EXPECT_EQ(ink().height(), std::min(c.lines * line, static_cast<int>(height))) << art();
    }
}

TEST_F(gdi_text, AmpersandsUnderlineTheirLetterUnlessNoPrefix) {
    set_bk_mode(dc, TRANSPARENT);
    RECT r{2, 2, 38, 28};
    draw_text(dc, "File", -1, &r, DT_SINGLELINE);
    QRect plain = ink();
    clear(white);
    draw_text(dc, "&File", -1, &r, DT_SINGLELINE);
    QRect marked = ink();
    // The ampersand must take no room: the glyphs stay in place and the mark only adds to them.
    EXPECT_TRUE(marked.contains(plain));
    // The line under the F, as long as the F is wide.
    QRect below(0, plain.bottom() + 1, width, height - plain.bottom() - 1);
    EXPECT_EQ(box_where([](COLORREF c) { return c != white; }, below).left(), 2) << art();
    EXPECT_EQ(box_where([](COLORREF c) { return c != white; }, below).width(), extent("F").cx);
    clear(white);
    // A doubled ampersand shows as one, so this must cover the same box as "A&B" drawn with
    // prefixes turned off.
    draw_text(dc, "A&&B", -1, &r, DT_SINGLELINE);
    QRect doubled = ink();
    clear(white);
    draw_text(dc, "A&B", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(ink(), doubled);
}

TEST_F(gdi_text, DrawTextClipsToItsRectangleUnlessNoClip) {
    opaque_colours();
    RECT r{2, 2, 10, 20};
    draw_text(dc, "WWWWWWWW", -1, &r, DT_SINGLELINE);
    // The right edge of a RECT is exclusive, so with right = 10 the last column drawn is 9.
    EXPECT_EQ(ink().right(), 9);
    // The canvas is not cleared in between, but the first text reached only column 9, so ink
    // beyond it must come from this call.
    draw_text(dc, "WWWWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(ink().right(), 9);
}

}  // namespace
}  // namespace win
