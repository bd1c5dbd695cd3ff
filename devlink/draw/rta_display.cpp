// The real-time analyser display: 30 one-third-octave bands as vertical bars
// over a dB scale, one or two analyser frames at a time. From firmware 2.97
// the bytes are attenuations below full scale (0 = loudest) and the scale
// counts down from 0 dB; before, they are levels (255 = full scale) and the
// scale is 20 log10 of the level over 255.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "devlink/devlink.h"
#include "devlink/draw/artwork.h"
#include "devlink/draw/display_space.h"
#include "devlink/draw/displays.h"
#include "devlink/draw/gdi_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/user/window.h"

using namespace win;
using devlink::display_space;

namespace {

// Paints the whole spectrum picture anew on each call and keeps nothing between calls.
// UPDATE_RTA_DISPLAY hands a control's surface to DRAW_RTA, which clears the rectangle, then lays
// down frame, outline, band axis and level scale, and last the bars. Positions are in
// display_space units, with y growing downward to the baseline at 800. top and bottom bound the
// window of byte values shown, and the global firmware number decides how a byte becomes a bar
// height.
constexpr int bands = 30;
constexpr int bars_left = 100, bars_right = 950, baseline = 800, bars_top = 100, box_right = 952;
// Rounded down from 28.33, so the last band's bar stands at 100 + 28 * 30 = 940, still inside the
// outline.
constexpr int cell = 28;  // 850 / 30
constexpr int scale_lines = 10, scale_step = 70, bar_height = 700;
constexpr int attenuation_firmware = 297;

constexpr const char* band_labels[bands] = {
    "25",  "31.5", "40",  "50",  "63",    "80", "100", "125", "160",  "200",
    "250", "315",  "400", "500", "630",   "800", "1K", "1.25K", "1.6K", "2K",
    "2.5K", "3.15K", "4K", "5K", "6.3K", "8K", "10K", "12.5K", "16K", "20K"};

bool attenuations() { return g_link_firmware >= attenuation_firmware; }

void draw_band_axis(HDC dc, const display_space& s) {
    for (int i = 0; i < bands; ++i) {
        devlink::display_line(dc, s, 101 + cell * i, 790, 101 + cell * i, 810, 1, RGB(255, 255, 255));
        // Centred under the bar drawn with offset 1.0, which is x 128 for band 0; the two
        // alternating rows keep neighbouring labels apart.
        devlink::display_text(dc, s, bars_left + cell * (i + 1), i % 2 == 0 ? 820 : 860, band_labels[i],
                              TA_CENTER | TA_TOP);
    }
    devlink::display_text(dc, s, 525, 920, "Frequency Bands", TA_CENTER | TA_TOP);
}

// The label of scale line j (0 at the baseline) of the window bottom..top.
void scale_label(char* out, std::size_t size, int j, int top, int bottom) {
    double w = (top - bottom) / 10.0;
    if (attenuations()) {
        std::snprintf(out, size, "%3d ", static_cast<int>(-bottom - j * w));
        return;
    }
    double level = j == 0 ? bottom : j * w + bottom;
    if (level <= 0.0)
        std::snprintf(out, size, "-00");
    else
        std::snprintf(out, size, "%5.1f", 20.0 * std::log10(level / 255.0));
}

void draw_level_scale(HDC dc, const display_space& s, int top, int bottom) {
    for (int j = 0; j <= scale_lines; ++j) {
        int y = baseline - scale_step * j;
        devlink::display_line(dc, s, 90, y, 110, y, 1, RGB(255, 255, 255));
        devlink::display_line(dc, s, 110, y, bars_right, y, 1, RGB(128, 128, 128));
        char label[32];
        scale_label(label, sizeof label, j, top, bottom);
        int length = static_cast<int>(std::strlen(label));
        // Starts further left for longer texts, at ten units a character, so that labels end near
        // the same x: five characters start at 40, three at 60.
        devlink::display_text(dc, s, bars_left - (10 * length + 10), y - 30, label, TA_LEFT | TA_TOP);
    }
    devlink::display_text(dc, s, 15, 450, "dB", TA_LEFT | TA_TOP);
}

// The height of a band's bar in units of the window, or -1 for no bar.
int bar_extent(std::uint8_t level, int top, int bottom) {
    // A smaller attenuation gives a taller bar: with top 100 and bottom 0, byte 40 gives 60. Bytes
    // below bottom are held to the full window, and a byte equal to top gives 0, not -1.
    if (attenuations()) return level > top ? -1 : std::min(top - level, top - bottom);
    return level <= bottom ? -1 : std::min<int>(level, top) - bottom;
}

void draw_bars(HDC dc, const display_space& s, const std::uint8_t* levels, double offset, COLORREF colour, int top,
               int bottom) {
    // Also keeps the division below from meeting a zero window.
    if (top <= bottom) return;  // an empty window has no scale to draw bars on
    for (int i = 0; i < bands; ++i) {
        int extent = bar_extent(levels[i], top, bottom);
        if (extent < 0) continue;
        // Divides as double to keep the fraction until the end: an extent of 60 in a window of 100
        // becomes 420 units.
        int height = static_cast<int>(double(bar_height) / (top - bottom) * extent);
        int x = static_cast<int>(bars_left + cell * (i + offset));
        devlink::display_line(dc, s, x, baseline, x, baseline - height, 3, colour);
    }
}

}  // namespace

ZVR_EXPORT void DRAW_RTA(std::uint16_t hdc, const RECT* rect, const void*, std::uint16_t, std::int16_t second_set,
                         std::int16_t both_sets, float, std::int16_t top, std::int16_t bottom,
                         const std::uint8_t* first, const std::uint8_t* second) {
    // Nothing is painted for an empty or inverted rectangle.
    if (rect->right <= rect->left || rect->bottom <= rect->top) return;
    display_space s{*rect};
    HBRUSH black = create_solid_brush(RGB(0, 0, 0));
    fill_rect(hdc, rect, black);
    delete_object(black);
    devlink::draw_display_frame(hdc, s, RGB(92, 92, 92));
    devlink::display_outline(hdc, s, bars_left, bars_top, box_right, baseline, 1, RGB(255, 255, 255));
    devlink::label_font font(hdc);
    draw_band_axis(hdc, s);
    draw_level_scale(hdc, s, top, bottom);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    // both_sets wins over second_set. The red bars move a quarter cell (7 units) left so that the
    // green ones stand beside them; only the sets drawn are read, 30 bytes each.
    if (both_sets) {
        draw_bars(hdc, s, first, 0.75, red, top, bottom);
        draw_bars(hdc, s, second, 1.0, green, top, bottom);
    } else if (second_set) {
        draw_bars(hdc, s, second, 1.0, green, top, bottom);
    } else {
        draw_bars(hdc, s, first, 1.0, red, top, bottom);
    }
}

ZVR_EXPORT void UPDATE_RTA_DISPLAY(std::uint16_t dialog, std::int16_t control_id, std::int16_t second_set,
                                   std::int16_t both_sets, float value, std::int16_t top, std::int16_t bottom,
                                   const std::uint8_t* first, const std::uint8_t* second) {
    using namespace devlink::draw;
    draw_into_control(dialog, control_id, bitmap_name::black_rta, fit::stretch, [&](HDC dc, const RECT& r) {
        DRAW_RTA(dc, &r, nullptr, dialog, second_set, both_sets, value, top, bottom, first, second);
    });
}
