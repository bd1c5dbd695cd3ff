// Pens, brushes and the stock objects; selecting objects into DCs and deleting
// them, with the Win16 rules: a stock object or one selected into a DC stays.
#include <array>
#include <cstring>
#include <utility>

#include "platform/gdi/gdi_impl.h"

namespace win::detail {
namespace {

// Makes pens, brushes and the process-wide stock objects, and applies the rules for selecting,
// deleting and describing GDI objects. Handles resolve to records first, and the record's kind
// then decides which field of the DC state is exchanged. The stock table is built once, on first
// need, and also supplies the fallbacks when a handle in a DC state no longer resolves. Deletion
// depends on two things kept elsewhere: the stock flag on the record and the handles held in DC
// states.
gdi_object* find_gdi_object(HGDIOBJ h) {
    object* o = find_object(h);
    if (!o) return nullptr;
    switch (o->kind()) {
    case object_kind::pen:
    case object_kind::brush:
    case object_kind::font:
    case object_kind::bitmap:
    case object_kind::region:
        // The downcast holds because each kind listed above derives from gdi_object; a kind that
        // does not, such as a DC, must stay out of the list.
        return static_cast<gdi_object*>(o);
    default:
        return nullptr;
    }
}

HGDIOBJ make_stock(HGDIOBJ h) {
    if (gdi_object* o = find_gdi_object(h)) o->stock = true;
    return h;
}

HFONT stock_font(int height, int weight, BYTE pitch_and_family, const char* face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitch_and_family;
    // The record starts zeroed and the copy stops one byte short, so even a cut-off name keeps its
    // NUL.
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return make_stock(create_font_indirect(&lf));
}

HBRUSH hollow_brush() {
    auto b = std::make_unique<brush_object>();
    b->hollow = true;
    return add_object(std::move(b));
}

struct stock_table {
    std::array<HGDIOBJ, SYSTEM_FIXED_FONT + 1> objects{};
    // Kept outside the indexed array, so get_stock_object cannot hand it out.
    HBITMAP bitmap = 0;
};

// The Windows 3.1 stock set at VGA sizes; the fonts as our faces stand in for them.
stock_table make_stock_table() {
    stock_table t;
    auto& o = t.objects;
    o[WHITE_BRUSH] = make_stock(create_solid_brush(RGB(255, 255, 255)));
    o[LTGRAY_BRUSH] = make_stock(create_solid_brush(RGB(192, 192, 192)));
    o[GRAY_BRUSH] = make_stock(create_solid_brush(RGB(128, 128, 128)));
    o[DKGRAY_BRUSH] = make_stock(create_solid_brush(RGB(64, 64, 64)));
    o[BLACK_BRUSH] = make_stock(create_solid_brush(RGB(0, 0, 0)));
    o[NULL_BRUSH] = make_stock(hollow_brush());
    // Width 0 keeps the line one pixel wide under every mapping mode.
    o[WHITE_PEN] = make_stock(create_pen(PS_SOLID, 0, RGB(255, 255, 255)));
    o[BLACK_PEN] = make_stock(create_pen(PS_SOLID, 0, RGB(0, 0, 0)));
    o[NULL_PEN] = make_stock(create_pen(PS_NULL, 0, 0));
    o[SYSTEM_FONT] = stock_font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    o[DEVICE_DEFAULT_FONT] = o[SYSTEM_FONT];
    o[ANSI_VAR_FONT] = stock_font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    o[ANSI_FIXED_FONT] = stock_font(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    o[OEM_FIXED_FONT] = stock_font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
    o[SYSTEM_FIXED_FONT] = stock_font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
    t.bitmap = make_stock(create_bitmap(1, 1, 1, 1, nullptr));
    return t;
}

// The table is a local static, so nothing make_stock_table calls may come back here: re-entering
// its initialisation is undefined.
stock_table& stock() {
    static stock_table t = make_stock_table();
    return t;
}

template <typename T>
T& or_stock(HGDIOBJ h, int fallback) {
    T* o = lookup<T>(h);
    return o ? *o : *lookup<T>(stock().objects[fallback]);
}

HGDIOBJ select_bitmap(dc_object& dc, HBITMAP bitmap) {
    // A bitmap is on one memory DC at a time; only memory DCs take one.
    if (dc.type != dc_type::memory) return 0;
    // The DC itself is left out of the check, so selecting its current bitmap again succeeds and
    // returns that same handle. Stock bitmaps are exempt because new memory DCs all start with the
    // same one.
    if (!lookup<bitmap_object>(bitmap)->stock && is_selected(bitmap, dc.handle)) return 0;
    return std::exchange(dc.state.bitmap, bitmap);
}

}  // namespace

const pen_object& dc_pen(const dc_object& dc) { return or_stock<pen_object>(dc.state.pen, BLACK_PEN); }
const brush_object& dc_brush(const dc_object& dc) {
    return or_stock<brush_object>(dc.state.brush, WHITE_BRUSH);
}
font_object& dc_font(const dc_object& dc) { return or_stock<font_object>(dc.state.font, SYSTEM_FONT); }

HBITMAP default_bitmap() { return stock().bitmap; }

bitmap_object& dc_bitmap(const dc_object& dc) {
    bitmap_object* b = lookup<bitmap_object>(dc.state.bitmap);
    return b ? *b : *lookup<bitmap_object>(default_bitmap());
}

}  // namespace win::detail

namespace win {

using namespace detail;

HPEN create_pen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
    auto p = std::make_unique<pen_object>();
    p->style = style;
    p->width = width < 0 ? 0 : width;
    p->color = color;
    return add_object(std::move(p));
}

HBRUSH create_solid_brush(COLORREF color) {
    auto b = std::make_unique<brush_object>();
    b->color = color;
    return add_object(std::move(b));
}

HGDIOBJ get_stock_object(int index) {
    // Indexes 9 and 15 pass this check but have no object, so they give 0 from the zeroed array.
    if (index < 0 || index >= static_cast<int>(stock().objects.size())) return 0;
    return stock().objects[index];
}

HGDIOBJ select_object(HDC hdc, HGDIOBJ obj) {
    dc_object* dc = find_dc(hdc);
    gdi_object* o = find_gdi_object(obj);
    if (!dc || !o) return 0;
    dc_state& s = dc->state;
    switch (o->kind()) {
    case object_kind::pen: return std::exchange(s.pen, obj);
    case object_kind::brush: return std::exchange(s.brush, obj);
    case object_kind::font: return std::exchange(s.font, obj);
    case object_kind::bitmap: return select_bitmap(*dc, obj);
    // Returns the complexity of the resulting clip, not a previous handle. The DC copies the
    // region, so the region never counts as selected.
    case object_kind::region: return static_cast<HGDIOBJ>(select_clip_rgn(hdc, obj));
    default: return 0;
    }
}

BOOL delete_object(HGDIOBJ obj) {
    gdi_object* o = find_gdi_object(obj);
    if (!o) return FALSE;
    // Tested before the selection check, so a stock object reports success even while a DC holds
    // it.
    if (o->stock) return TRUE;
    if (is_selected(obj)) return FALSE;
    remove_object(obj);
    return TRUE;
}

int get_object(HGDIOBJ obj, int size, void* out) {
    auto copy = [&](const auto& value) {
        int n = static_cast<int>(sizeof value);
        // A null buffer asks for the full size; otherwise a short buffer gets only the first size
        // bytes, and a size of zero or less copies nothing.
        if (!out) return n;
        n = std::min(n, size);
        if (n <= 0) return 0;
        std::memcpy(out, &value, static_cast<std::size_t>(n));
        return n;
    };
    if (auto* b = lookup<bitmap_object>(obj)) {
        BITMAP bm;
        bm.bmWidth = b->image.width();
        bm.bmHeight = b->image.height();
        // The depth comes from the flag because monochrome pixels are stored as RGB32 too. For a
        // monochrome width of 17, the row below is (17 + 15) / 16 * 2 = 4 bytes.
        bm.bmBitsPixel = b->mono ? 1 : 32;
        // Win16 rows are word-aligned.
        bm.bmWidthBytes = b->mono ? (bm.bmWidth + 15) / 16 * 2 : bm.bmWidth * 4;
        return copy(bm);
    }
    if (auto* f = lookup<font_object>(obj)) return copy(f->lf);
    return 0;
}

}  // namespace win
