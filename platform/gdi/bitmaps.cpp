// Bitmaps: compatible ones for memory DCs, ones made from Win16 bits (1 bpp
// with word-aligned rows, or 32 bpp), and ones made from images for the
// resource loader.
#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi_impl.h"

namespace win::detail {
namespace {

HBITMAP add_bitmap(QImage image, bool mono) {
    auto b = std::make_unique<bitmap_object>();
    b->image = std::move(image);
    b->mono = mono;
    return add_object(std::move(b));
}

// 1 bpp: most significant bit first, 1 is white; each row a whole number of 16-bit words.
QImage from_mono_bits(int width, int height, const BYTE* bits) {
    QImage image(width, height, QImage::Format_RGB32);
    int stride = (width + 15) / 16 * 2;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bits + y * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFF : 0xFF000000;
    }
    return image;
}

// 32 bpp: blue, green, red and an unused byte per pixel.
QImage from_color_bits(int width, int height, const BYTE* bits) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const BYTE* in = bits + y * width * 4;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) out[x] = qRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
    }
    return image;
}

}  // namespace

HBITMAP create_bitmap_from_image(const QImage& image) {
    if (image.isNull()) return 0;
    bool mono = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
    return add_bitmap(image.convertToFormat(QImage::Format_RGB32), mono);
}

QImage bitmap_image(HBITMAP bitmap) {
    const bitmap_object* b = lookup<bitmap_object>(bitmap);
    return b ? b->image : QImage();
}

}  // namespace win::detail

namespace win {

using namespace detail;

// Compatible with a memory DC means like the bitmap it holds, so a DC that
// still has its first 1x1 bitmap gives monochrome ones, as in Win16.
HBITMAP create_compatible_bitmap(HDC hdc, int width, int height) {
    dc_object* dc = find_dc(hdc);
    if (!dc || width < 0 || height < 0) return 0;
    if (width == 0 || height == 0) return create_bitmap(1, 1, 1, 1, nullptr);
    bool mono = dc->type == dc_type::memory && dc_bitmap(*dc).mono;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return add_bitmap(std::move(image), mono);
}

HBITMAP create_bitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    int depth = planes * bits_per_pixel;
    if (width <= 0 || height <= 0 || (depth != 1 && depth != 32)) return 0;
    const BYTE* b = static_cast<const BYTE*>(bits);
    QImage image;
    if (!b) {
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
    } else {
        image = depth == 1 ? from_mono_bits(width, height, b) : from_color_bits(width, height, b);
    }
    return add_bitmap(std::move(image), depth == 1);
}

}  // namespace win
