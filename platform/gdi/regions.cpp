// Regions (rectangles and ellipses, combined) and a DC's clip region. Regions
// are in device coordinates; intersect_clip_rect takes logical ones. The clip
// a program sets always stays within what the window itself shows.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/gdi_impl.h"

namespace win::detail {

int region_complexity(const QRegion& r) {
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

namespace {

HRGN add_region(QRegion region) {
    auto r = std::make_unique<region_object>();
    r->region = std::move(region);
    return add_object(std::move(r));
}

QRect normalized(int left, int top, int right, int bottom) {
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}

// What a DC may draw on now, for the results of the clip calls.
QRegion effective_clip(const dc_object& dc) {
    std::optional<target> t = target_of(dc);
    return t ? t->clip : dc.state.clip.value_or(QRegion());
}

}  // namespace
}  // namespace win::detail

namespace win {

using namespace detail;

HRGN create_rect_rgn(int left, int top, int right, int bottom) {
    return add_region(QRegion(normalized(left, top, right, bottom)));
}

HRGN create_rect_rgn_indirect(const RECT* rect) {
    return rect ? create_rect_rgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

HRGN create_elliptic_rgn(int left, int top, int right, int bottom) {
    return add_region(QRegion(normalized(left, top, right, bottom), QRegion::Ellipse));
}

int combine_rgn(HRGN dst, HRGN a, HRGN b, int mode) {
    region_object* d = lookup<region_object>(dst);
    region_object* ra = lookup<region_object>(a);
    region_object* rb = lookup<region_object>(b);
    if (!d || !ra || (mode != RGN_COPY && !rb)) return ERROR;
    switch (mode) {
    case RGN_AND: d->region = ra->region & rb->region; break;
    case RGN_OR: d->region = ra->region | rb->region; break;
    case RGN_XOR: d->region = ra->region ^ rb->region; break;
    case RGN_DIFF: d->region = ra->region - rb->region; break;
    case RGN_COPY: d->region = ra->region; break;
    default: return ERROR;
    }
    return region_complexity(d->region);
}

// The DC keeps its own copy, so the program may delete the region at once.
int select_clip_rgn(HDC hdc, HRGN rgn) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return ERROR;
    if (!rgn) {
        dc->state.clip.reset();
    } else {
        region_object* r = lookup<region_object>(rgn);
        if (!r) return ERROR;
        dc->state.clip = r->region;
    }
    return region_complexity(effective_clip(*dc));
}

int intersect_clip_rect(HDC hdc, int left, int top, int right, int bottom) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return ERROR;
    QRegion rect(device_rect(dc->state, left, top, right, bottom));
    dc->state.clip = dc->state.clip ? *dc->state.clip & rect : rect;
    return region_complexity(effective_clip(*dc));
}

int get_clip_box(HDC hdc, RECT* rect) {
    dc_object* dc = find_dc(hdc);
    if (!dc || !rect) return ERROR;
    QRegion clip = effective_clip(*dc);
    QRect box = clip.boundingRect();
    QPoint a = to_logical(dc->state, box.left(), box.top());
    QPoint b = to_logical(dc->state, box.left() + box.width(), box.top() + box.height());
    *rect = RECT{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                 std::max(a.y(), b.y())};
    return region_complexity(clip);
}

BOOL pt_in_region(HRGN rgn, int x, int y) {
    region_object* r = lookup<region_object>(rgn);
    return r && r->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

}  // namespace win
