// Mapping modes: the window (logical) and viewport (device) origins and
// extents, and the conversions between logical and device coordinates.
// Negative extents flip an axis, so y can grow upward.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gdi/gdi_impl.h"

namespace win::detail {
namespace {

// v * num / den rounded half away from zero, as MulDiv does.
int mul_div(int v, int num, int den) {
    if (den == 0) return 0;
    long long p = static_cast<long long>(v) * num;
    long long q = den;
    if (q < 0) p = -p, q = -q;
    return static_cast<int>(p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q));
}

DWORD pack(int x, int y) {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

bool scalable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// The fixed modes at 96 pixels to the inch: logical units per inch, y upward.
void set_fixed_extents(mapping& m, int mode) {
    static constexpr std::pair<int, int> per_inch[] = {
        {MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440}};
    for (auto [fixed, units] : per_inch) {
        if (mode != fixed) continue;
        m.window_ext = SIZE{units, units};
        m.viewport_ext = SIZE{96, -96};
        return;
    }
    m.window_ext = m.viewport_ext = SIZE{1, 1};
}

// Isotropic: one unit is as long on both axes, so the viewport shrinks on the
// axis that would be stretched more; the signs stay.
void fit_isotropic(mapping& m) {
    if (m.mode != MM_ISOTROPIC) return;
    SIZE& v = m.viewport_ext;
    const SIZE& w = m.window_ext;
    long long sx = std::llabs(static_cast<long long>(v.cx) * w.cy);
    long long sy = std::llabs(static_cast<long long>(v.cy) * w.cx);
    if (sx > sy) v.cx = (v.cx < 0 ? -1 : 1) * mul_div(std::abs(w.cx), std::abs(v.cy), std::abs(w.cy));
    else if (sy > sx) v.cy = (v.cy < 0 ? -1 : 1) * mul_div(std::abs(w.cy), std::abs(v.cx), std::abs(w.cx));
}

// Both return the old value, packed. Only the scalable modes take new extents.
DWORD exchange_extent(HDC hdc, SIZE mapping::*field, int x, int y) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return 0;
    mapping& m = dc->state.map;
    SIZE old = m.*field;
    if (scalable(m.mode) && x != 0 && y != 0) {
        m.*field = SIZE{x, y};
        fit_isotropic(m);
    }
    return pack(old.cx, old.cy);
}

DWORD exchange_origin(HDC hdc, POINT mapping::*field, int x, int y) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return 0;
    POINT old = std::exchange(dc->state.map.*field, POINT{x, y});
    return pack(old.x, old.y);
}

bool convert_points(HDC hdc, POINT* points, int count, QPoint (*convert)(const dc_state&, int, int)) {
    dc_object* dc = find_dc(hdc);
    if (!dc || (!points && count > 0)) return false;
    for (int i = 0; i < count; ++i) {
        QPoint q = convert(dc->state, points[i].x, points[i].y);
        points[i] = POINT{q.x(), q.y()};
    }
    return true;
}

}  // namespace

QPoint to_device(const dc_state& s, int x, int y) {
    const mapping& m = s.map;
    return QPoint(mul_div(x - m.window_org.x, m.viewport_ext.cx, m.window_ext.cx) + m.viewport_org.x,
                  mul_div(y - m.window_org.y, m.viewport_ext.cy, m.window_ext.cy) + m.viewport_org.y);
}

QPoint to_logical(const dc_state& s, int x, int y) {
    const mapping& m = s.map;
    return QPoint(mul_div(x - m.viewport_org.x, m.window_ext.cx, m.viewport_ext.cx) + m.window_org.x,
                  mul_div(y - m.viewport_org.y, m.window_ext.cy, m.viewport_ext.cy) + m.window_org.y);
}

QRect device_rect(const dc_state& s, int left, int top, int right, int bottom) {
    QPoint a = to_device(s, left, top);
    QPoint b = to_device(s, right, bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

int device_size_x(const dc_state& s, int v) {
    return std::abs(mul_div(v, s.map.viewport_ext.cx, s.map.window_ext.cx));
}
int device_size_y(const dc_state& s, int v) {
    return std::abs(mul_div(v, s.map.viewport_ext.cy, s.map.window_ext.cy));
}
int logical_size_x(const dc_state& s, int v) {
    return std::abs(mul_div(v, s.map.window_ext.cx, s.map.viewport_ext.cx));
}
int logical_size_y(const dc_state& s, int v) {
    return std::abs(mul_div(v, s.map.window_ext.cy, s.map.viewport_ext.cy));
}

}  // namespace win::detail

namespace win {

using namespace detail;

int set_map_mode(HDC hdc, int mode) {
    dc_object* dc = find_dc(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    mapping& m = dc->state.map;
    int old = std::exchange(m.mode, mode);
    // Anisotropic keeps the extents it finds; isotropic starts out metric.
    if (mode != MM_ANISOTROPIC) set_fixed_extents(m, mode == MM_ISOTROPIC ? MM_LOMETRIC : mode);
    return old;
}

int get_map_mode(HDC hdc) {
    dc_object* dc = find_dc(hdc);
    return dc ? dc->state.map.mode : 0;
}

DWORD set_window_ext(HDC hdc, int x, int y) {
    return exchange_extent(hdc, &mapping::window_ext, x, y);
}
DWORD set_viewport_ext(HDC hdc, int x, int y) {
    return exchange_extent(hdc, &mapping::viewport_ext, x, y);
}
DWORD set_window_org(HDC hdc, int x, int y) {
    return exchange_origin(hdc, &mapping::window_org, x, y);
}
DWORD set_viewport_org(HDC hdc, int x, int y) {
    return exchange_origin(hdc, &mapping::viewport_org, x, y);
}

BOOL dp_to_lp(HDC hdc, POINT* points, int count) {
    return convert_points(hdc, points, count, &to_logical) ? TRUE : FALSE;
}
BOOL lp_to_dp(HDC hdc, POINT* points, int count) {
    return convert_points(hdc, points, count, &to_device) ? TRUE : FALSE;
}

}  // namespace win
