// Blits: bit_blt, stretch_blt and pat_blt with any ternary raster operation
// (computed per pixel from the operation's truth table), mirroring when the
// rectangles run in opposite directions, and Win16's colour/monochrome
// conversions between source and destination.
#include <cstdlib>

#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi_impl.h"

namespace win::detail {
namespace {

BYTE rop_code(DWORD rop) { return static_cast<BYTE>((rop >> 16) & 0xFF); }

// The code is the result for pattern 0xF0, source 0xCC and destination 0xAA,
// so bit (P S D) of it says what each combination of bits gives.
QRgb rop3(BYTE code, QRgb p, QRgb s, QRgb d) {
    if (code == 0xCC) return s | 0xFF000000;  // SRCCOPY, by far the most common
    QRgb r = 0;
    for (int i = 0; i < 8; ++i)
        if (code & (1 << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return r | 0xFF000000;
}

bool uses_source(BYTE code) { return ((code >> 2) ^ code) & 0x33; }
bool uses_pattern(BYTE code) { return ((code >> 4) ^ code) & 0x0F; }

// A monochrome source becomes the destination's text colour (black bits) and
// bk colour (white bits); a colour source onto a monochrome destination
// becomes white where it has the source DC's bk colour and black elsewhere.
void convert_colors(QImage& image, const dc_object& src, bool src_mono, const dc_object& dst, bool dst_mono) {
    if (src_mono == dst_mono) return;
    QRgb text = to_qcolor(dst.state.text_color).rgb(), bk = to_qcolor(dst.state.bk_color).rgb();
    QRgb src_bk = to_qcolor(src.state.bk_color).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb c = line[x] & 0xFFFFFF;
            if (src_mono) line[x] = c == 0xFFFFFF ? bk : text;
            else line[x] = c == src_bk ? 0xFFFFFFFF : 0xFF000000;
        }
    }
}

// Combines pattern, source (at dest's size, or none) and the pixels of dest
// (device coordinates) within the clip.
void combine(const target& t, const QRect& dest, const QImage* source, QRgb pattern, BYTE code) {
    for (const QRect& r : t.clip & dest) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(t.image->scanLine(y + t.origin.y()));
            const auto* src =
                source ? reinterpret_cast<const QRgb*>(source->constScanLine(y - dest.top())) : nullptr;
            for (int x = r.left(); x <= r.right(); ++x) {
                QRgb& d = line[x + t.origin.x()];
                d = rop3(code, pattern, src ? src[x - dest.left()] : 0, d);
            }
        }
    }
}

BOOL blit(HDC hdc, const QRect& dest, const QImage* source, BYTE code) {
    if (dest.isEmpty()) return TRUE;
    bool drawn = modify_pixels(hdc, [&](dc_object& dc, const target& t) {
        QRgb pattern = 0;
        if (uses_pattern(code)) {
            const brush_object& brush = dc_brush(dc);
            if (brush.hollow) return;
            pattern = device_color(t, brush.color).rgb();
        }
        combine(t, dest, source, pattern, code);
    });
    return drawn ? TRUE : FALSE;
}

// The source rectangle's pixels at the destination's size, mirrored on each
// axis where the two rectangles run in opposite directions.
std::optional<QImage> source_pixels(const dc_object& src, int sx, int sy, int sw, int sh,
                                    const dc_object& dst, int dw, int dh, QSize size) {
    std::optional<target> t = target_of(src);
    QRect from = device_rect(src.state, sx, sy, sx + sw, sy + sh);
    if (!t || from.isEmpty()) return std::nullopt;
    QImage image = t->image->copy(from.translated(t->origin));
    if (image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPoint s0 = to_device(src.state, sx, sy), s1 = to_device(src.state, sx + sw, sy + sh);
    QPoint d0 = to_device(dst.state, 0, 0), d1 = to_device(dst.state, dw, dh);
    bool flip_x = (s1.x() < s0.x()) != (d1.x() < d0.x());
    bool flip_y = (s1.y() < s0.y()) != (d1.y() < d0.y());
    if (flip_x || flip_y) image = image.mirrored(flip_x, flip_y);
    std::optional<target> dt = target_of(dst);
    convert_colors(image, src, t->mono, dst, dt && dt->mono);
    return image;
}

}  // namespace

BOOL draw_image(HDC hdc, int x, int y, const QImage& image) {
    bool drawn = paint(hdc, [&](QPainter& p, dc_object& dc, const target&) {
        p.drawImage(to_device(dc.state, x, y), image);
    });
    return drawn ? TRUE : FALSE;
}

}  // namespace win::detail

namespace win {

using namespace detail;

BOOL bit_blt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
    return stretch_blt(dst, x, y, width, height, src, src_x, src_y, width, height, rop);
}

// Stretching and shrinking take the nearest pixel whatever the stretch mode.
BOOL stretch_blt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                 int src_height, DWORD rop) {
    dc_object* d = find_dc(dst);
    if (!d) return FALSE;
    BYTE code = rop_code(rop);
    QRect dest = device_rect(d->state, x, y, x + width, y + height);
    if (!uses_source(code)) return blit(dst, dest, nullptr, code);
    dc_object* s = find_dc(src);
    if (!s) return FALSE;
    if (dest.isEmpty()) return TRUE;
    std::optional<QImage> source =
        source_pixels(*s, src_x, src_y, src_width, src_height, *d, width, height, dest.size());
    if (!source) return FALSE;
    return blit(dst, dest, &*source, code);
}

BOOL pat_blt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    dc_object* dc = find_dc(hdc);
    BYTE code = rop_code(rop);
    if (!dc || uses_source(code)) return FALSE;
    return blit(hdc, device_rect(dc->state, x, y, x + width, y + height), nullptr, code);
}

}  // namespace win
