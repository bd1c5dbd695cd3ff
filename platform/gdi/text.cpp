// Text: text_out with the DC's alignment (and current position), draw_text's
// formatting (alignment, single line, word wrap, '&' mnemonics, measuring
// only), and the extents and metrics that go with what is drawn. Strings are
// the programs' ANSI text, read as Latin-1.
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_impl.h"

namespace win::detail {
namespace {

// Draws and measures text with one device font, so that the sizes reported match the pixels drawn.
// text_out places a single run by the DC's alignment. draw_text sends its string through prepare,
// then layout, then draw_run for each line, with mnemonics and lines held as indexes into the
// prepared text. Metrics are in device pixels throughout and turn logical only when handed back to
// the caller.
QString to_qstring(const char* text, int count) {
    if (!text) return {};
    // A negative count means the text runs to its zero byte; any other count is used as given,
    // without looking for a terminator.
    if (count < 0) count = static_cast<int>(std::strlen(text));
    return QString::fromLatin1(text, count);
}

// One run of text with its left end on a baseline (device pixels): the
// background box when OPAQUE, the glyphs, and the underlined mnemonics.
void draw_run(QPainter& p, const dc_object& dc, const target& t, const QFont& font, QPoint at,
              const QString& text, const std::vector<int>& mnemonics = {}) {
    QFontMetrics fm(font);
    if (dc.state.bk_mode == OPAQUE)
        p.fillRect(QRect(at.x(), at.y() - fm.ascent(), fm.horizontalAdvance(text), fm.height()),
                   device_color(t, dc.state.bk_color));
    p.setFont(font);
    p.setPen(device_color(t, dc.state.text_color));
    p.drawText(at, text);
    // The mnemonic's glyph is drawn a second time over the plain one, moved right by the advance
    // of the text before it, so that only that character gets the underline.
    QFont underlined = font;
    underlined.setUnderline(true);
    p.setFont(underlined);
    for (int i : mnemonics) p.drawText(at + QPoint(fm.horizontalAdvance(text.left(i)), 0), text.mid(i, 1));
}

// draw_text's input after '&' prefixes and tabs: the text to show and where
// the underlined mnemonics are in it.
struct prepared_text {
    QString text;
    std::vector<int> mnemonics;
};

// Mnemonic positions count characters of the output, not of raw: "&File" gives "File" with
// mnemonic 0, and "A&&B" gives "A&B" with none. Carriage returns are dropped in every format.
prepared_text prepare(const QString& raw, UINT format) {
    prepared_text out;
    QString& s = out.text;
    for (int i = 0; i < raw.size(); ++i) {
        QChar c = raw[i];
        if (c == '\r') continue;
        if (c == '&' && !(format & DT_NOPREFIX)) {
            // Steps on to the character after the '&', which is copied without further tests; an
            // '&' that ends the text is dropped.
            if (++i == raw.size()) break;
            if (raw[i] != '&') out.mnemonics.push_back(static_cast<int>(s.size()));
            s += raw[i];
        } else if (c == '\t' && (format & DT_EXPANDTABS)) {
            // Without an earlier newline lastIndexOf gives -1, so the line starts at 0. After
            // "abc" the column is 3, and five blanks lead to column 8.
            int column = static_cast<int>(s.size() - (s.lastIndexOf('\n') + 1));
            s += QString(8 - column % 8, ' ');
        } else if (c == '\n' && (format & DT_SINGLELINE)) {
            s += ' ';
        } else {
            s += c;
        }
    }
    return out;
}

// A slice of the prepared text, in characters; the newline or blanks where it was broken lie
// outside it.
struct line {
    int start, length;
};

// Breaks one paragraph [begin, end) at blanks so that lines fit width; a
// word wider than that has a line of its own.
void wrap(const QString& s, int begin, int end, const QFontMetrics& fm, int width, std::vector<line>& lines) {
    // The body runs once even for an empty paragraph, so that a blank line still takes up its
    // height. With room for five equal characters, "ab cd ef" gives {0, 5} and {6, 2}.
    int start = begin;
    do {
        // fit is the end of the last word accepted, -1 before the first. The first word is taken
        // whatever its width, so each pass moves on and the loop ends.
        int fit = -1, pos = start;
        while (pos < end) {
            int word_end = pos;
            while (word_end < end && s[word_end] != ' ') ++word_end;
            // Breaking here leaves pos at the word that did not fit, past the blanks before it,
            // and the next line starts there.
            if (fit >= 0 && fm.horizontalAdvance(s.mid(start, word_end - start)) > width) break;
            fit = word_end;
            for (pos = word_end; pos < end && s[pos] == ' ';) ++pos;
        }
        lines.push_back(line{start, std::max(fit, start) - start});
        start = pos;
    } while (start < end);
}

// There is at least one line, even for empty text, and a newline at the end adds an empty one:
// "a\n" gives {0, 1} and {2, 0}. DT_SINGLELINE wins over DT_WORDBREAK.
std::vector<line> layout(const QString& s, UINT format, const QFontMetrics& fm, int width) {
    if (format & DT_SINGLELINE) return {line{0, static_cast<int>(s.size())}};
    std::vector<line> lines;
    for (int begin = 0;;) {
        int end = static_cast<int>(s.indexOf('\n', begin));
        if (end < 0) end = static_cast<int>(s.size());
        if (format & DT_WORDBREAK) wrap(s, begin, end, fm, width, lines);
        else lines.push_back(line{begin, end - begin});
        if (end == s.size()) return lines;
        begin = end + 1;
    }
}

// Makes the positions relative to the line's start, as draw_run gets only that line's text.
std::vector<int> mnemonics_in(const prepared_text& t, const line& l) {
    std::vector<int> out;
    for (int m : t.mnemonics)
        if (m >= l.start && m < l.start + l.length) out.push_back(m - l.start);
    return out;
}

// TA_CENTER contains TA_RIGHT's bit, so it masks the whole field, and the whole field must be
// compared to tell the two apart.
int horizontal_offset(UINT align, int width) {
    switch (align & TA_CENTER) {
    case TA_CENTER: return width / 2;
    case TA_RIGHT: return width;
    default: return 0;
    }
}

// Added to the reference point's y to reach the baseline: down by the ascent for top alignment, up
// by the descent for TA_BOTTOM.
int baseline_offset(UINT align, const QFontMetrics& fm) {
    switch (align & TA_BASELINE) {
    case TA_BASELINE: return 0;
    case TA_BOTTOM: return -fm.descent();
    default: return fm.ascent();
    }
}

// The widest character of the ANSI set, not of the whole face (whose few huge
// glyphs would say nothing about the text the programs show).
int max_char_width(const QFontMetrics& fm) {
    int widest = 0;
    // Leaves out 0x7F to 0x9F, which are control codes in Latin-1.
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0) widest = std::max(widest, fm.horizontalAdvance(QChar(c)));
    return widest;
}

// The pitch comes from the font Qt really matched, the serif test from the family name asked for;
// fixed pitch is tested first.
BYTE pitch_and_family(const QFont& font) {
    QFontInfo info(font);
    // In TEXTMETRIC the low bit set means variable pitch.
    BYTE family = info.fixedPitch() ? FF_MODERN : font.family().contains("Serif") ? FF_ROMAN : FF_SWISS;
    return static_cast<BYTE>(family | (info.fixedPitch() ? 0 : 1));
}

}  // namespace
}  // namespace win::detail

namespace win {

using namespace detail;

BOOL text_out(HDC hdc, int x, int y, const char* text, int count) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return FALSE;
    QString s = to_qstring(text, count);
    dc_state& st = dc->state;
    UINT align = st.text_align;
    bool update_cp = align & TA_UPDATECP;
    // With TA_UPDATECP the x and y passed in are ignored.
    QPoint ref = update_cp ? to_device(st, st.position.x, st.position.y) : to_device(st, x, y);
    QFont font = device_font(*dc);
    QFontMetrics fm(font);
    int width = fm.horizontalAdvance(s);
    QPoint at(ref.x() - horizontal_offset(align, width), ref.y() + baseline_offset(align, fm));
    // Centred text leaves the position alone. From x 100, a run 30 pixels wide moves it to 130
    // when left-aligned and to 70 when right-aligned, so that the next run joins on.
    if (update_cp && (align & TA_CENTER) != TA_CENTER) {
        int end = (align & TA_RIGHT) ? ref.x() - width : ref.x() + width;
        st.position.x = to_logical(st, end, ref.y()).x();
    }
    return paint(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        draw_run(p, dc, t, font, at, s);
    });
}

int draw_text(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
    dc_object* dc = find_dc(hdc);
    if (!dc || !rect) return 0;
    const dc_state& st = dc->state;
    prepared_text prepared = prepare(to_qstring(text, count), format);
    QRect box = device_rect(st, rect->left, rect->top, rect->right, rect->bottom);
    QFont font = device_font(*dc);
    QFontMetrics fm(font);
    std::vector<line> lines = layout(prepared.text, format, fm, box.width());
    auto width_of = [&](const line& l) { return fm.horizontalAdvance(prepared.text.mid(l.start, l.length)); };
    int height = static_cast<int>(lines.size()) * fm.height();
    if (format & DT_CALCRECT) {
        // Only right and bottom change. The rectangle's incoming width has already served for
        // wrapping, and a single long word can make the result wider than that.
        int widest = 0;
        for (const line& l : lines) widest = std::max(widest, width_of(l));
        rect->right = rect->left + logical_size_x(st, widest);
        rect->bottom = rect->top + logical_size_y(st, height);
        return logical_size_y(st, height);
    }
    int top = box.top();
    // Vertical alignment needs DT_SINGLELINE. In a box 20 high, text 14 high moves down 3 for
    // DT_VCENTER and 6 for DT_BOTTOM.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top += (box.height() - height) / 2;
        else if (format & DT_BOTTOM) top += box.height() - height;
    }
    paint(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        if (!(format & DT_NOCLIP)) p.setClipRect(box, Qt::IntersectClip);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const line& l = lines[i];
            int w = width_of(l);
            int x = box.left();
            if (format & DT_CENTER) x += (box.width() - w) / 2;
            else if (format & DT_RIGHT) x += box.width() - w;
            QPoint at(x, top + static_cast<int>(i) * fm.height() + fm.ascent());
            draw_run(p, dc, t, font, at, prepared.text.mid(l.start, l.length), mnemonics_in(prepared, l));
        }
    });
    return logical_size_y(st, height);
}

// Measures the string as one line: '&', tabs and newlines get none of draw_text's treatment.
BOOL get_text_extent_point(HDC hdc, const char* text, int count, SIZE* size) {
    dc_object* dc = find_dc(hdc);
    if (!dc || !size) return FALSE;
    QFontMetrics fm(device_font(*dc));
    *size = SIZE{logical_size_x(dc->state, fm.horizontalAdvance(to_qstring(text, count))),
                 logical_size_y(dc->state, fm.height())};
    return TRUE;
}

DWORD get_text_extent(HDC hdc, const char* text, int count) {
    SIZE size;
    if (!get_text_extent_point(hdc, text, count, &size)) return 0;
    // Width in the low word, height in the high one, each cut to 16 bits: 40 by 16 gives
    // 0x00100028.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

BOOL get_text_metrics(HDC hdc, TEXTMETRIC* tm) {
    dc_object* dc = find_dc(hdc);
    if (!dc || !tm) return FALSE;
    const dc_state& st = dc->state;
    const LOGFONT& lf = dc_font(*dc).lf;
    QFont font = device_font(*dc);
    QFontMetrics fm(font);
    auto ly = [&](int v) { return logical_size_y(st, v); };
    auto lx = [&](int v) { return logical_size_x(st, v); };
    *tm = TEXTMETRIC{};
    tm->tmHeight = ly(fm.height());
    tm->tmAscent = ly(fm.ascent());
    tm->tmDescent = ly(fm.descent());
    // What the line height has beyond the font's pixel size: 19 against 16 gives 3.
    tm->tmInternalLeading = ly(std::max(0, fm.height() - font.pixelSize()));
    tm->tmExternalLeading = ly(std::max(0, fm.leading()));
    tm->tmAveCharWidth = lx(fm.averageCharWidth());
    tm->tmMaxCharWidth = lx(max_char_width(fm));
    tm->tmWeight = font.weight();
    tm->tmItalic = lf.lfItalic ? 1 : 0;
    tm->tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm->tmPitchAndFamily = pitch_and_family(font);
    // DEFAULT_CHARSET is a request rather than a real set, so the ANSI set is reported for it.
    tm->tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    return TRUE;
}

}  // namespace win
