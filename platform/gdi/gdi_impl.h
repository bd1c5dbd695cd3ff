// Inside the GDI module: the records behind pen, brush, font, bitmap, region
// and DC handles, the mapping from logical to device coordinates, and the one
// way every drawing call reaches the pixels (paint()).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/handles.h"
#include "platform/gdi/gdi.h"

namespace win::detail {

// Everything select_object and delete_object deal with. Stock objects are
// shared by the whole process and never deleted.
struct gdi_object : object {
    bool stock = false;
};

struct pen_object : gdi_object {
    static constexpr object_kind static_kind = object_kind::pen;
    object_kind kind() const override { return static_kind; }
    int style = PS_SOLID;
    int width = 1;  // logical units; 0 is always one pixel
    COLORREF color = 0;
};

struct brush_object : gdi_object {
    static constexpr object_kind static_kind = object_kind::brush;
    object_kind kind() const override { return static_kind; }
    bool hollow = false;
    COLORREF color = 0;
};

struct font_object : gdi_object {
    static constexpr object_kind static_kind = object_kind::font;
    object_kind kind() const override { return static_kind; }
    LOGFONT lf;
    std::map<int, QFont> realized;  // by device height, as Win16 heights go (negative: em)
};

// Every bitmap keeps its pixels as RGB32; a monochrome one holds only black and white.
struct bitmap_object : gdi_object {
    static constexpr object_kind static_kind = object_kind::bitmap;
    object_kind kind() const override { return static_kind; }
    QImage image;
    bool mono = false;
};

struct region_object : gdi_object {
    static constexpr object_kind static_kind = object_kind::region;
    object_kind kind() const override { return static_kind; }
    QRegion region;
};

struct mapping {
    int mode = MM_TEXT;
    POINT window_org, viewport_org;
    SIZE window_ext{1, 1}, viewport_ext{1, 1};
};

// What save_dc keeps and restore_dc brings back.
struct dc_state {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;  // memory DCs only
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF bk_color = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    UINT text_align = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int stretch_mode = BLACKONWHITE;
    mapping map;
    POINT position;               // logical
    std::optional<QRegion> clip;  // device coordinates; none: all the device has
};

enum class dc_type { window, memory, screen };

struct dc_object : object {
    static constexpr object_kind static_kind = object_kind::dc;
    object_kind kind() const override { return static_kind; }
    dc_type type = dc_type::memory;
    HWND hwnd = 0;  // window DCs
    dc_state state;
    std::vector<dc_state> saved;
};

dc_object* find_dc(HDC hdc);
bool is_selected(HGDIOBJ obj, HDC except = 0);  // into any other DC's current state

// The objects a DC falls back on when its own are gone, and the stock ones.
const pen_object& dc_pen(const dc_object& dc);
const brush_object& dc_brush(const dc_object& dc);
font_object& dc_font(const dc_object& dc);
HBITMAP default_bitmap();  // the 1x1 monochrome bitmap a new memory DC starts with
bitmap_object& dc_bitmap(const dc_object& dc);

// The pixels a DC draws on right now, and where its device (0,0) lies on them.
struct target {
    QImage* image = nullptr;
    QPoint origin;
    QRegion clip;  // device coordinates: the surface's visible part and the DC's clip
    HWND top = 0;  // the window that owns the surface (0 for bitmaps)
    bool mono = false;
};
std::optional<target> target_of(const dc_object& dc);
QColor device_color(const target& t, COLORREF c);  // a monochrome target has black and white only

// Runs draw with a painter on the DC's target in device coordinates, clipped,
// and tells the backend what changed. False when the DC draws nowhere.
using draw_fn = std::function<void(QPainter&, dc_object&, const target&)>;
bool paint(HDC hdc, const draw_fn& draw);
// The same for pens and brushes, which combine with the pixels by the DC's drawing mode.
bool paint_shape(HDC hdc, const draw_fn& draw);
// The same for code that sets the pixels itself, without a painter.
bool modify_pixels(HDC hdc, const std::function<void(dc_object&, const target&)>& change);

// Mapping (logical <-> device).
QPoint to_device(const dc_state& s, int x, int y);
QPoint to_logical(const dc_state& s, int x, int y);
QRect device_rect(const dc_state& s, int left, int top, int right, int bottom);  // normalised
int device_size_x(const dc_state& s, int logical);  // sizes, without origins or signs
int device_size_y(const dc_state& s, int logical);
int logical_size_x(const dc_state& s, int device);
int logical_size_y(const dc_state& s, int device);

// The QFont a DC's font realises to at its current mapping.
QFont device_font(const dc_object& dc);

int region_complexity(const QRegion& r);  // NULLREGION, SIMPLEREGION or COMPLEXREGION

// Win16 rectangles leave out their right and bottom edges, as QRect(pos, size) does.
inline QRect to_qrect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline RECT to_rect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace win::detail
