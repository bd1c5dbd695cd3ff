// The headphone monitor panel: the 24 sources as labelled boxes in two
// columns around the headphone symbol, the one under the mouse in navy, the
// routed ones in maroon with a green line to the symbol, in a bevelled frame.
#include "devlink/devlink.h"
#include "devlink/draw/artwork.h"
#include "devlink/draw/gdi_tools.h"

using namespace win;
using namespace devlink::draw;

namespace {

constexpr int source_count = 24;
constexpr std::int16_t model_k7100 = 2, model_k5400 = 3;

// Sources 0..7 and 8..15 share the digital names, 16..19 and 20..23 the analogue ones: source 9
// takes digital[1], "Left Center (LC)", and source 21 takes analog[1]. The link model picks the
// analogue table; any model but the ZVR-K7100 gets the Aux names.
const char* source_label(int source) {
    static constexpr const char* digital[8] = {"Left (L)",           "Left Center (LC)",    "Center (C)",
                                               "Right Center (RC)",  "Right (R)",           "Left Surround (LS)",
                                               "Right Surround (RS)", "Sub-woofer (SW)"};
    static constexpr const char* analog_k7100[4] = {"Left Total (Lt)", "Right Total (Rt)", "Center Analog (Lt+Rt)",
                                                    "Microphone #2"};
    static constexpr const char* analog_aux[4] = {"Left Aux", "Right Aux", "Center Aux", ""};
    if (source < 16) return digital[source % 8];
    const char* const* analog = g_link_model == model_k7100 ? analog_k7100 : analog_aux;
    return analog[(source - 16) % 4];
}

bool in_left_column(int source) { return source < 8 || (source >= 16 && source < 20); }

// The ZVR-K5400 has no fourth analogue source on either side.
bool can_be_routed(int source) { return !(g_link_model == model_k5400 && (source == 19 || source == 23)); }

// left_column is the right edge of the left boxes and right_column the left edge of the right
// ones, so boxes grow outward from the middle. A row is a twentieth of the height, rounded down.
struct panel_layout {
    panel_layout(HDC dc, const RECT& r, int symbol_width, int symbol_height) : rect(r) {
        int width = r.right - r.left, height = r.bottom - r.top;
        row = height / 20;
        left_column = r.left + static_cast<int>(width * 0.3333);
        right_column = r.left + static_cast<int>(width * 0.6666);
        // Measures the font selected in the DC at this moment, so the panel's font has to be
        // selected before the layout is built.
        TEXTMETRIC tm;
        get_text_metrics(dc, &tm);
        box_width = 10 * tm.tmMaxCharWidth + 5;
        int x = r.left + (width - symbol_width) / 2, y = r.top + (height - symbol_height) / 2;
        symbol = {x, y, x + symbol_width, y + symbol_height};
    }

    // The digital group starts at row 3, the analogue one at row 14. With rows of 20 pixels and
    // the top at 0, source 9 is second in its group and gets top 20 * (3 + 1) = 80 on the right;
    // source 18 gets 20 * (14 + 2) = 320 on the left.
    RECT box(int source) const {
        int in_group = source < 16 ? source % 8 : (source - 16) % 4;
        int top = rect.top + row * ((source < 16 ? 3 : 14) + in_group);
        if (in_left_column(source)) return {left_column - box_width, top, left_column, top + row};
        return {right_column, top, right_column + box_width, top + row};
    }

    RECT rect;
    int row, left_column, right_column, box_width;
    RECT symbol;
};

void draw_headings(HDC dc, const panel_layout& l) {
    // The mode stays set for the source labels drawn later, which in opaque mode would paint
    // background over the navy and maroon boxes.
    set_bk_mode(dc, TRANSPARENT);
    text_at(dc, l.left_column, l.rect.top + l.row, "Digital - Left", TA_RIGHT | TA_TOP, yellow);
    text_at(dc, l.left_column, l.rect.top + 12 * l.row, "Analog - left", TA_RIGHT | TA_TOP, yellow);
    text_at(dc, l.right_column, l.rect.top + l.row, "Digital - Right", TA_LEFT | TA_TOP, yellow);
    text_at(dc, l.right_column, l.rect.top + 12 * l.row, "Analog - Right", TA_LEFT | TA_TOP, yellow);
}

// Four lines, grey on the top and left, white on the bottom and right, each
// one pixel further in.
void draw_bevel(HDC dc, const RECT& r) {
    // Right and bottom lie just outside the rectangle, hence the extra 1: for a right edge of 200
    // the first line runs at 199, the fourth at 196.
    for (int i = 0; i < 4; ++i) {
        int left = r.left + i, top = r.top + i, right = r.right - 1 - i, bottom = r.bottom - 1 - i;
        {
            selected p(dc, pen(1, grey));
            move_to(dc, left, bottom);
            line_to(dc, left, top);
            line_to(dc, right, top);
        }
        // The grey lines end at the top right corner and the white ones go on from that current
        // position, so the two groups can't be reordered.
        selected p(dc, pen(1, white));
        line_to(dc, right, bottom);
        line_to(dc, left, bottom);
    }
}

void fill_box(HDC dc, const RECT& box, COLORREF colour) {
    selected p(dc, pen(1, white));
    selected b(dc, brush(colour));
    rectangle(dc, box.left, box.top, box.right, box.bottom);
}

// From just outside the box's inner edge to the middle of the symbol's near side.
void draw_route_line(HDC dc, const panel_layout& l, int source, const RECT& box) {
    int symbol_middle = (l.symbol.top + l.symbol.bottom) / 2;
    selected p(dc, pen(1, green));
    if (in_left_column(source))
        line(dc, box.right + 2, box.top + 5, l.symbol.left, symbol_middle);
    else
        line(dc, box.left - 2, box.top + 5, l.symbol.right, symbol_middle);
}

// The box comes first, then the route line, then the label, so the text lies on top of the fill. A
// source both under the mouse and routed stays navy but still gets its line.
void draw_source(HDC dc, const panel_layout& l, int source, bool selected_one, bool routed) {
    RECT box = l.box(source);
    if (selected_one) fill_box(dc, box, navy);
    if (routed && can_be_routed(source)) {
        if (!selected_one) fill_box(dc, box, maroon);
        draw_route_line(dc, l, source, box);
    }
    if (in_left_column(source))
        text_at(dc, box.right, box.top, source_label(source), TA_RIGHT | TA_TOP, white);
    else
        text_at(dc, box.left, box.top, source_label(source), TA_LEFT | TA_TOP, white);
}

}  // namespace

// All 24 entries of routes are read and all 24 of boxes written on each call, so both arrays need
// that many. The boxes are in the coordinates of hdc.
void DRAW_MONITOR_HEADPHONE_SELECTION(std::uint16_t hdc, const RECT* rect, RECT* boxes, std::int16_t selected_source,
                                      const std::int16_t* routes) {
    kept_state keep(hdc);
    selected font(hdc, point_font(hdc, 8));
    bitmap_dc symbol(hdc, bitmap_name::headphone_symbol);
    panel_layout layout(hdc, *rect, symbol.width(), symbol.height());
    bit_blt(hdc, layout.symbol.left, layout.symbol.top, symbol.width(), symbol.height(), symbol.dc(), 0, 0, SRCCOPY);
    draw_headings(hdc, layout);
    for (int s = 0; s < source_count; ++s) boxes[s] = layout.box(s);
    draw_bevel(hdc, *rect);
    for (int s = 0; s < source_count; ++s) draw_source(hdc, layout, s, s == selected_source, routes[s] != 0);
}

void DRAW_MONITOR_HEADPHONE_SIGNAL_ROUTES(std::uint16_t dialog, std::int16_t id, RECT* boxes,
                                          std::int16_t selected_source, const std::int16_t* routes) {
    // The picture is copied unscaled to the control's top left corner, so the boxes, computed in
    // picture coordinates, are also client coordinates of the control.
    draw_into_control(dialog, id, bitmap_name::large_black, fit::copy, [&](HDC dc, const RECT& area) {
        DRAW_MONITOR_HEADPHONE_SELECTION(dc, &area, boxes, selected_source, routes);
    });
}
