// Device contexts: on a window's client area, on a memory bitmap and on the
// screen; their attributes, save/restore, device capabilities, and paint(),
// through which every drawing call reaches the pixels.
#include <algorithm>
#include <utility>

#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/user/backend.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Every DC alive, so that deleting an object can see whether one holds it.
std::vector<HDC>& live_dcs() {
    static std::vector<HDC> dcs;
    return dcs;
}

// Gives the DC its starting tools and lists its handle in live_dcs(), so it has to go through
// free_dc() and not remove_object() alone.
HDC new_dc(dc_type type, HWND hwnd) {
    auto dc = std::make_unique<dc_object>();
    dc->type = type;
    dc->hwnd = hwnd;
    dc->state.pen = get_stock_object(BLACK_PEN);
    dc->state.brush = get_stock_object(WHITE_BRUSH);
    dc->state.font = get_stock_object(SYSTEM_FONT);
    if (type == dc_type::memory) dc->state.bitmap = default_bitmap();
    HDC h = add_object(std::move(dc));
    live_dcs().push_back(h);
    return h;
}

void free_dc(HDC hdc) {
    auto& dcs = live_dcs();
    // The handle leaves the list along with the object because is_selected() dereferences
    // find_dc() for the listed handles without a null check.
    dcs.erase(std::remove(dcs.begin(), dcs.end(), hdc), dcs.end());
    remove_object(hdc);
}

bool holds(const dc_state& s, HGDIOBJ obj) {
    return s.pen == obj || s.brush == obj || s.font == obj || s.bitmap == obj;
}

// The Win16 drawing modes as Qt's raster operations, indexed by R2_* - 1.
QPainter::CompositionMode rop2_mode(int rop2) {
    using M = QPainter::CompositionMode;
    static constexpr M modes[16] = {
        M::RasterOp_ClearDestination,            // R2_BLACK
        M::RasterOp_NotSourceAndNotDestination,  // R2_NOTMERGEPEN
        M::RasterOp_NotSourceAndDestination,     // R2_MASKNOTPEN
        M::RasterOp_NotSource,                   // R2_NOTCOPYPEN
        M::RasterOp_SourceAndNotDestination,     // R2_MASKPENNOT
        M::RasterOp_NotDestination,              // R2_NOT
        M::RasterOp_SourceXorDestination,        // R2_XORPEN
        M::RasterOp_NotSourceOrNotDestination,   // R2_NOTMASKPEN
        M::RasterOp_SourceAndDestination,        // R2_MASKPEN
        M::RasterOp_NotSourceXorDestination,     // R2_NOTXORPEN
        M::CompositionMode_Destination,          // R2_NOP
        M::RasterOp_NotSourceOrDestination,      // R2_MERGENOTPEN
        M::CompositionMode_SourceOver,           // R2_COPYPEN
        M::RasterOp_SourceOrNotDestination,      // R2_MERGEPENNOT
        M::RasterOp_SourceOrDestination,         // R2_MERGEPEN
        M::RasterOp_SetDestination,              // R2_WHITE
    };
    // The clamp keeps an out-of-range mode inside the table; R2_COPYPEN, 13, picks modes[12],
    // plain SourceOver.
    return modes[std::clamp(rop2, 1, 16) - 1];
}

QSize screen_size() {
    if (backend* b = current_backend()) {
        RECT r = b->screen_rect();
        return QSize(r.right - r.left, r.bottom - r.top);
    }
    // With no backend there is no screen to measure, so a fixed size stands in.
    return QSize(1024, 768);
}

// Stores the value through a member pointer and returns the old one; a bad DC gives fail and
// changes nothing. Field, value and fail must agree on T, hence the cast in set_text_align().
template <typename T>
T exchange_attribute(HDC hdc, T dc_state::*field, T value, T fail) {
    dc_object* dc = find_dc(hdc);
    return dc ? std::exchange(dc->state.*field, value) : fail;
}

}  // namespace

dc_object* find_dc(HDC hdc) { return lookup<dc_object>(hdc); }

// Passing a DC as except leaves it out of the search, so the question becomes whether some other
// DC holds the object.
bool is_selected(HGDIOBJ obj, HDC except) {
    for (HDC h : live_dcs())
        if (h != except && holds(find_dc(h)->state, obj)) return true;
    return false;
}

// Finds the image behind a DC, with the clip in device coordinates; adding origin to a device
// point gives the pixel in the image. The target points into the bitmap or surface and owns
// neither.
std::optional<target> target_of(const dc_object& dc) {
    target t;
    if (dc.type == dc_type::screen) return std::nullopt;  // the desktop is not ours to paint
    if (dc.type == dc_type::memory) {
        bitmap_object& b = dc_bitmap(dc);
        t.image = &b.image;
        t.mono = b.mono;
        t.clip = QRegion(b.image.rect());
    } else {
        auto view = client_surface(dc.hwnd);
        if (!view || !view->image || view->image->isNull()) return std::nullopt;
        t.image = view->image;
        t.origin = QPoint(view->origin_x, view->origin_y);
        t.top = view->top;
        QRegion visible = QRegion(to_qrect(view->clip)) & QRegion(t.image->rect());
        // The view's clip is in image pixels, so it is moved back by the origin: with origin (10,
        // 20), image column 10 becomes device column 0.
        t.clip = visible.translated(-t.origin);
    }
    if (dc.state.clip) t.clip &= *dc.state.clip;
    return t;
}

QColor device_color(const target& t, COLORREF c) {
    // qGray weighs red, green and blue 11:16:5 out of 32, so pure green comes to 127 and turns
    // black, while yellow comes to 215 and turns white.
    if (t.mono) return qGray(GetRValue(c), GetGValue(c), GetBValue(c)) >= 128 ? Qt::white : Qt::black;
    return to_qcolor(c);
}

bool modify_pixels(HDC hdc, const std::function<void(dc_object&, const target&)>& change) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return false;
    std::optional<target> t = target_of(*dc);
    if (!t) return false;
    // An empty clip counts as success: there is nothing to change, but the DC is good. False is
    // kept for a bad handle or a DC without pixels.
    if (t->clip.isEmpty()) return true;
    change(*dc, *t);
    // Only window targets have a top. The whole clip's bounding box is marked, in image
    // coordinates, however little the callback changed.
    if (t->top) mark_surface_dirty(t->top, to_rect(t->clip.boundingRect().translated(t->origin)));
    return true;
}

namespace {

// The painter lives inside the callback, so it has finished with the image before modify_pixels()
// marks the surface dirty.
bool paint_with(HDC hdc, const draw_fn& draw, bool with_rop2) {
    return modify_pixels(hdc, [&](dc_object& dc, const target& t) {
        ensure_gui_application();
        QPainter p(t.image);
        // Translate before clipping: Qt reads the clip region in the painter's current
        // coordinates, and t.clip is in device ones.
        p.translate(t.origin);
        p.setClipRegion(t.clip);
        if (with_rop2) p.setCompositionMode(rop2_mode(dc.state.rop2));
        draw(p, dc, t);
    });
}

}  // namespace

// paint() ignores the DC's drawing mode; paint_shape() applies it.
bool paint(HDC hdc, const draw_fn& draw) { return paint_with(hdc, draw, false); }
bool paint_shape(HDC hdc, const draw_fn& draw) { return paint_with(hdc, draw, true); }

}  // namespace win::detail

namespace win {

using namespace detail;

HDC get_dc(HWND hwnd) {
    // A screen DC holds attributes and answers queries, but painting on it fails because
    // target_of() gives it no image.
    if (!hwnd) return new_dc(dc_type::screen, 0);
    return find_window(hwnd) ? new_dc(dc_type::window, hwnd) : 0;
}

int release_dc(HWND, HDC hdc) {
    dc_object* dc = find_dc(hdc);
    // Memory DCs are refused here and end through delete_dc(). The window argument is not looked
    // at.
    if (!dc || dc->type == dc_type::memory) return 0;
    free_dc(hdc);
    return 1;
}

HDC create_compatible_dc(HDC hdc) {
    // The given DC is only checked, and 0 is accepted; none of its attributes carry over to the
    // new one.
    if (hdc && !find_dc(hdc)) return 0;
    return new_dc(dc_type::memory, 0);
}

BOOL delete_dc(HDC hdc) {
    if (!find_dc(hdc)) return FALSE;
    free_dc(hdc);
    return TRUE;
}

int save_dc(HDC hdc) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    // The level returned counts from 1, so 0 can mean failure.
    return static_cast<int>(dc->saved.size());
}

// A positive level restores that save; a negative one counts back from the last.
BOOL restore_dc(HDC hdc, int saved) {
    dc_object* dc = find_dc(hdc);
    if (!dc) return FALSE;
    int count = static_cast<int>(dc->saved.size());
    // With three saves, -1 gives level 3 and -3 gives level 1; -4 gives 0 and is refused, as is a
    // plain 0.
    int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count) return FALSE;
    dc->state = dc->saved[level - 1];
    // The restored save and those after it are dropped: restoring level 2 of 3 leaves one.
    dc->saved.resize(level - 1);
    return TRUE;
}

int get_device_caps(HDC hdc, int index) {
    if (!find_dc(hdc)) return 0;
    switch (index) {
    case HORZRES: return screen_size().width();
    case VERTRES: return screen_size().height();
    // The same depth is reported for any valid DC, even one holding a monochrome bitmap.
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

COLORREF set_text_color(HDC hdc, COLORREF color) {
    return exchange_attribute(hdc, &dc_state::text_color, color, CLR_INVALID);
}

COLORREF get_text_color(HDC hdc) {
    dc_object* dc = find_dc(hdc);
    return dc ? dc->state.text_color : CLR_INVALID;
}

COLORREF set_bk_color(HDC hdc, COLORREF color) {
    return exchange_attribute(hdc, &dc_state::bk_color, color, CLR_INVALID);
}

COLORREF get_bk_color(HDC hdc) {
    dc_object* dc = find_dc(hdc);
    return dc ? dc->state.bk_color : CLR_INVALID;
}

int set_bk_mode(HDC hdc, int mode) {
    // A bad mode returns 0, as a bad DC does, and leaves the current mode in place.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return exchange_attribute(hdc, &dc_state::bk_mode, mode, 0);
}

UINT set_text_align(HDC hdc, UINT align) {
    return exchange_attribute(hdc, &dc_state::text_align, align, static_cast<UINT>(0));
}

int set_rop2(HDC hdc, int mode) {
    // Checked before storing, so modes set here never need the clamp in rop2_mode().
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return exchange_attribute(hdc, &dc_state::rop2, mode, 0);
}

int set_stretch_blt_mode(HDC hdc, int mode) {
    if (mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
    return exchange_attribute(hdc, &dc_state::stretch_mode, mode, 0);
}

}  // namespace win
