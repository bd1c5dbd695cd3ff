// The error meters: two columns of segments lit from the bottom up to the
// row of the worst error class present, full (eleven rows) or reduced (four),
// and the DCM/ACM marks on the film strip. Both are laid out in a space of
// 100 x 100 over the rectangle they are drawn in.
#include <array>
#include <cmath>

#include "devlink/draw/gdi_tools.h"
#include "devlink/draw/meters.h"

using namespace win;
using namespace devlink::draw;

namespace {

// Positions in hundredths of the rectangle's width and height.
class unit_space {
public:
    explicit unit_space(const RECT& r) : r_(r) {}
    int x(double v) const { return r_.left + static_cast<int>(std::lround(v * (r_.right - r_.left) / 100.0)); }
    int y(double v) const { return r_.top + static_cast<int>(std::lround(v * (r_.bottom - r_.top) / 100.0)); }

private:
    RECT r_;
};

struct meter_shape {
    int rows;
    int tick_y, step;                 // the tick of row r at y = tick_y - step * r
    int segment_top, segment_bottom;  // a lit segment of row r, less step * r
    std::array<int, 4> class_row;     // the row that error class 1, 2, 3 lights
    std::array<int, 11> colour_of_row;
};

constexpr meter_shape full_meter{11, 94, 8, 87, 92, {0, 1, 5, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
constexpr meter_shape reduced_meter{4, 99, 26, 87, 97, {0, 1, 2, 3}, {0, 1, 2, 10}};

// The highest row lit in a column: row 0 always, else the worst class present.
int top_lit_row(const meter_shape& shape, const std::int16_t* levels, bool show) {
    if (!show) return 0;
    for (int k = 3; k >= 1; --k)
        if (levels[k]) return shape.class_row[k];
    return 0;
}

void draw_meter(HDC hdc, const meter_shape& shape, const COLORREF* colours, const RECT& rect, bool show,
                const std::int16_t* levels_a, const std::int16_t* levels_b) {
    unit_space u(rect);
    RECT all = rect;
    fill_rect(hdc, &all, get_stock_object(BLACK_BRUSH));
    const int top_lit[2] = {top_lit_row(shape, levels_b, show), top_lit_row(shape, levels_a, show)};
    for (int c = 0; c < 2; ++c) {
        int left = u.x(23 + 35 * c), right = u.x(43 + 35 * c);
        for (int r = 0; r < shape.rows; ++r) {
            int shift = shape.step * r;
            {
                selected tick(hdc, pen(1, white));
                line(hdc, left, u.y(shape.tick_y - shift), right, u.y(shape.tick_y - shift));
            }
            if (r > top_lit[c]) continue;
            selected outline(hdc, pen(1, black));
            selected fill(hdc, brush(colours[shape.colour_of_row[r]]));
            rectangle(hdc, left, u.y(shape.segment_top - shift), right, u.y(shape.segment_bottom - shift));
        }
    }
}

}  // namespace

void UPDATE_LINEAR_ERROR_METER(std::uint16_t hdc, const COLORREF* colours, RECT rect, std::int16_t show,
                               const std::int16_t* levels_a, std::int16_t, const std::int16_t* levels_b,
                               std::int16_t) {
    kept_state keep(hdc);
    draw_meter(hdc, full_meter, colours, rect, show != 0, levels_a, levels_b);
}

void NON_PRIV_UPDATE_LINEAR_ERROR_METER(std::uint16_t hdc, const COLORREF* colours, RECT rect, std::int16_t show,
                                        const std::int16_t* levels_a, std::int16_t, const std::int16_t* levels_b,
                                        std::int16_t) {
    kept_state keep(hdc);
    draw_meter(hdc, reduced_meter, colours, rect, show != 0, levels_a, levels_b);
}

void UPDATE_LINEAR_DCM_ACM(std::uint16_t hdc, RECT rect, std::int16_t dcm, std::int16_t acm) {
    kept_state keep(hdc);
    unit_space u(rect);
    selected mark(hdc, pen(5, yellow));
    if (dcm) line(hdc, u.x(81.75), u.y(33), u.x(98.75), u.y(33));
    if (acm) line(hdc, u.x(81.75), u.y(64), u.x(98.75), u.y(64));
}
