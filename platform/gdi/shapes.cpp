// Lines, polylines, polygons, rectangles, rounded rectangles, ellipses, arcs,
// pixels and rectangle fills. Coordinates are logical and go to device pixels
// first, so the Win16 pixel rules hold at any mapping: a line leaves out its
// end point, a rectangle its right and bottom edges.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi_impl.h"

namespace win::detail {
namespace {

// The DC's pen at device scale.
struct device_pen {
    bool null = false;
    int width = 1;  // pixels
    bool inside_frame = false;
    std::vector<int> dashes;  // pixels on, off, on...; empty when solid
    QColor color;
    QColor gap;  // what the gaps of a styled line get (the bk colour when OPAQUE); invalid: nothing
};

std::vector<int> dash_pattern(int style) {
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

device_pen realize_pen(const dc_object& dc, const target& t) {
    const pen_object& pen = dc_pen(dc);
    device_pen d;
    d.null = pen.style == PS_NULL;
    d.width = std::max(1, device_size_x(dc.state, pen.width));
    d.inside_frame = pen.style == PS_INSIDEFRAME;
    // As in Win16, only one-pixel pens have styles; wider ones draw solid.
    if (d.width == 1) d.dashes = dash_pattern(pen.style);
    d.color = device_color(t, pen.color);
    if (!d.dashes.empty() && dc.state.bk_mode == OPAQUE) d.gap = device_color(t, dc.state.bk_color);
    return d;
}

QPen qt_pen(const device_pen& pen) {
    if (pen.null) return Qt::NoPen;
    QPen q(pen.color, pen.width, Qt::SolidLine, pen.width > 1 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
    if (!pen.dashes.empty()) q.setDashPattern(QList<qreal>(pen.dashes.begin(), pen.dashes.end()));
    return q;
}

std::optional<QColor> brush_color(const dc_object& dc, const target& t) {
    const brush_object& b = dc_brush(dc);
    if (b.hollow) return std::nullopt;
    return device_color(t, b.color);
}

void fill(QPainter& p, const QRect& r, const std::optional<QColor>& color) {
    if (color && r.isValid()) p.fillRect(r, *color);
}

// A ring `width` pixels deep inside outer, as four rectangles that do not
// overlap (so that XOR drawing stays right).
void fill_ring(QPainter& p, const QRect& outer, int width, const QColor& color) {
    if (2 * width >= outer.width() || 2 * width >= outer.height()) return fill(p, outer, color);
    p.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), color);
    p.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), color);
    QRect side(outer.left(), outer.top() + width, width, outer.height() - 2 * width);
    p.fillRect(side, color);
    p.fillRect(side.translated(outer.width() - width, 0), color);
}

// The pixels of one-pixel lines, each segment without its end point; the
// pattern of a styled pen runs on from segment to segment.
class thin_line {
public:
    explicit thin_line(const device_pen& pen)
        : pen_(pen), period_(std::accumulate(pen.dashes.begin(), pen.dashes.end(), 0)) {}

    void segment(QPoint a, QPoint b) {
        int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
        int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
        int err = dx + dy;
        for (QPoint q = a; q != b;) {
            (lit() ? on_ : off_) << q;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, q.rx() += sx;
            if (e2 <= dx) err += dx, q.ry() += sy;
        }
    }

    void draw(QPainter& p) const {
        p.setPen(QPen(pen_.color, 1));
        p.drawPoints(on_);
        if (!pen_.gap.isValid()) return;
        p.setPen(QPen(pen_.gap, 1));
        p.drawPoints(off_);
    }

private:
    bool lit() {
        if (!period_) return true;
        int at = step_++ % period_;
        for (std::size_t i = 0; i < pen_.dashes.size(); at -= pen_.dashes[i++])
            if (at < pen_.dashes[i]) return i % 2 == 0;
        return true;
    }

    const device_pen& pen_;
    int period_;
    int step_ = 0;
    QPolygon on_, off_;
};

void stroke(QPainter& p, const device_pen& pen, const QPolygon& points, bool closed) {
    if (pen.null || points.size() < 2) return;
    if (pen.width > 1) {
        p.setPen(qt_pen(pen));
        p.setBrush(Qt::NoBrush);
        closed ? p.drawPolygon(points) : p.drawPolyline(points);
        return;
    }
    thin_line line(pen);
    for (int i = 1; i < points.size(); ++i) line.segment(points[i - 1], points[i]);
    if (closed) line.segment(points.back(), points.front());
    line.draw(p);
}

QPolygon device_points(const dc_state& s, const POINT* points, int count) {
    QPolygon out;
    for (int i = 0; i < count; ++i) out << to_device(s, points[i].x, points[i].y);
    return out;
}

BOOL draw_polyline(HDC hdc, const QPolygon& device, bool closed) {
    return paint_shape(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        stroke(p, realize_pen(dc, t), device, closed);
    });
}

// Ellipses and rounded rectangles: Qt draws their outline one pixel beyond
// the rectangle's size, so the box is one smaller to keep Win16's edges.
QRect curve_box(const dc_state& s, int left, int top, int right, int bottom) {
    return device_rect(s, left, top, right, bottom).adjusted(0, 0, -1, -1);
}

BOOL draw_curved(HDC hdc, int left, int top, int right, int bottom, int ew, int eh) {
    return paint_shape(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        QRect box = curve_box(dc.state, left, top, right, bottom);
        device_pen pen = realize_pen(dc, t);
        if (pen.inside_frame) box.adjust(pen.width / 2, pen.width / 2, -pen.width / 2, -pen.width / 2);
        std::optional<QColor> brush = brush_color(dc, t);
        p.setPen(qt_pen(pen));
        p.setBrush(brush ? QBrush(*brush) : QBrush(Qt::NoBrush));
        if (ew <= 0 || eh <= 0) return p.drawEllipse(box);
        p.drawRoundedRect(box, device_size_x(dc.state, ew) / 2.0, device_size_y(dc.state, eh) / 2.0);
    });
}

// The angle of the ray from the box's centre through a device point, in
// sixteenths of a degree counterclockwise from three o'clock, as Qt takes them.
int ray_angle(const QRect& box, QPoint at) {
    QPointF centre = QRectF(box).center();
    double degrees = std::atan2(centre.y() - at.y(), at.x() - centre.x()) * 180 / std::numbers::pi;
    return static_cast<int>(std::lround(degrees * 16));
}

}  // namespace
}  // namespace win::detail

namespace win {

using namespace detail;

DWORD move_to(HDC hdc, int x, int y) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return 0;
    POINT old = std::exchange(dc->state.position, POINT{x, y});
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

BOOL line_to(HDC hdc, int x, int y) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return FALSE;
    POINT from = std::exchange(dc->state.position, POINT{x, y});
    QPolygon device;
    device << to_device(dc->state, from.x, from.y) << to_device(dc->state, x, y);
    return draw_polyline(hdc, device, false);
}

BOOL polyline(HDC hdc, const POINT* points, int count) {
    dc_object* dc = find_dc(hdc);
    if (!dc || !points || count < 2) return FALSE;
    return draw_polyline(hdc, device_points(dc->state, points, count), false);
}

BOOL polygon(HDC hdc, const POINT* points, int count) {
    dc_object* dc = find_dc(hdc);
    if (!dc || !points || count < 2) return FALSE;
    QPolygon device = device_points(dc->state, points, count);
    return paint_shape(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        if (std::optional<QColor> brush = brush_color(dc, t)) {
            p.setPen(Qt::NoPen);
            p.setBrush(*brush);
            p.drawPolygon(device, Qt::OddEvenFill);
        }
        stroke(p, realize_pen(dc, t), device, true);
    });
}

// The outline runs along the rectangle's inner edge pixels (the pen centred on
// them), or wholly inside for PS_INSIDEFRAME; the brush fills what is inside
// it. Without a pen the fill is one pixel smaller each way, as in Win16.
BOOL rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return paint_shape(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        QRect box = device_rect(dc.state, left, top, right, bottom);
        device_pen pen = realize_pen(dc, t);
        std::optional<QColor> brush = brush_color(dc, t);
        if (pen.null) return fill(p, box.adjusted(0, 0, -1, -1), brush);
        int w = pen.width;
        QRect outer = pen.inside_frame ? box
                                       : QRect(box.left() - w / 2, box.top() - w / 2, box.width() - 1 + w,
                                               box.height() - 1 + w);
        if (outer.isEmpty()) return;
        fill(p, outer.adjusted(w, w, -w, -w), brush);
        if (pen.dashes.empty()) return fill_ring(p, outer, w, pen.color);
        QPolygon corners;
        corners << outer.topLeft() << outer.topRight() << outer.bottomRight() << outer.bottomLeft();
        stroke(p, pen, corners, true);
    });
}

BOOL round_rect(HDC hdc, int left, int top, int right, int bottom, int ew, int eh) {
    return draw_curved(hdc, left, top, right, bottom, std::max(ew, 1), std::max(eh, 1));
}

BOOL ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return draw_curved(hdc, left, top, right, bottom, 0, 0);
}

// The ellipse's own outline, kept to the wedge between the two rays, so that
// an arc has the same pixels as the part of the ellipse it covers.
BOOL arc(HDC hdc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end) {
    return paint_shape(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        QRect box = curve_box(dc.state, left, top, right, bottom);
        int from = ray_angle(box, to_device(dc.state, x_start, y_start));
        int span = ray_angle(box, to_device(dc.state, x_end, y_end)) - from;
        constexpr int full = 360 * 16;
        span = ((span % full) + full) % full;
        if (span) {
            QPainterPath wedge(QRectF(box).center());
            QRectF beyond = QRectF(box).adjusted(-box.width(), -box.height(), box.width(), box.height());
            wedge.arcTo(beyond, from / 16.0, span / 16.0);
            wedge.closeSubpath();
            p.setClipPath(wedge, Qt::IntersectClip);
        }
        p.setPen(qt_pen(realize_pen(dc, t)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
    });
}

COLORREF set_pixel(HDC hdc, int x, int y, COLORREF color) {
    COLORREF result = CLR_INVALID;
    paint(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        QPoint at = to_device(dc.state, x, y);
        if (!t.clip.contains(at)) return;
        QColor c = device_color(t, color);
        p.fillRect(QRect(at, QSize(1, 1)), c);
        result = to_colorref(c.rgb());
    });
    return result;
}

COLORREF get_pixel(HDC hdc, int x, int y) {
    dc_object* dc = find_dc(hdc);
    std::optional<target> t = dc ? target_of(*dc) : std::nullopt;
    if (!t) return CLR_INVALID;
    QPoint at = to_device(dc->state, x, y);
    if (!t->clip.contains(at)) return CLR_INVALID;
    return to_colorref(t->image->pixel(at + t->origin));
}

// fill_rect and frame_rect draw with the brush given, whatever the DC's drawing mode.
int fill_rect(HDC hdc, const RECT* rect, HBRUSH brush) {
    const brush_object* b = lookup<brush_object>(brush);
    if (!rect || !b) return 0;
    bool drawn = paint(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        QRect r = device_rect(dc.state, rect->left, rect->top, rect->right, rect->bottom);
        if (!b->hollow) fill(p, r, device_color(t, b->color));
    });
    return drawn ? 1 : 0;
}

int frame_rect(HDC hdc, const RECT* rect, HBRUSH brush) {
    const brush_object* b = lookup<brush_object>(brush);
    if (!rect || !b) return 0;
    bool drawn = paint(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        QRect r = device_rect(dc.state, rect->left, rect->top, rect->right, rect->bottom);
        if (!b->hollow && !r.isEmpty()) fill_ring(p, r, 1, device_color(t, b->color));
    });
    return drawn ? 1 : 0;
}

void invert_rect(HDC hdc, const RECT* rect) {
    if (!rect) return;
    pat_blt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

}  // namespace win
