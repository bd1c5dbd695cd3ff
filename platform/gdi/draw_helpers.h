// What the rest of the layer draws with beyond the GDI calls themselves: colour
// and font conversions for Qt, dialog base units, the 3-D edges of buttons and
// frames, and bitmaps made from (and read back as) images.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "platform/types.h"

namespace win::detail {

inline QColor to_qcolor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF to_colorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// Drawing text needs a QGuiApplication; this makes one (offscreen unless
// QT_QPA_PLATFORM says otherwise) when the process has none yet. A backend
// that needs an application object of its own kind makes it before anything
// is drawn.
void ensure_gui_application();

// The QFont an HFONT draws with on a device of its own size (MM_TEXT); the
// system font for 0 or a stale handle.
QFont font_qfont(HFONT font);
// Dialog base units of a font: the average width of the letters and the height.
SIZE dialog_base_units(HFONT font);

// A Windows 3.1 bevel: depth rings inside r, highlight along the top and left
// and shadow along the bottom and right (the other way round when sunken),
// then the face inside them unless fill_face is false. r is in logical units
// of hdc, its right and bottom edges excluded.
struct edge_colors {
    COLORREF face = RGB(192, 192, 192);
    COLORREF highlight = RGB(255, 255, 255);
    COLORREF shadow = RGB(128, 128, 128);
};
void draw_3d_edge(HDC hdc, const RECT& r, bool sunken, const edge_colors& colors, int depth = 1,
                  bool fill_face = true);

// Bitmaps for the resource loader and tests. A monochrome image (Format_Mono
// or MonoLSB) gives a monochrome bitmap, anything else a colour one.
HBITMAP create_bitmap_from_image(const QImage& image);
QImage bitmap_image(HBITMAP bitmap);  // a copy, RGB32; null for a bad handle

// Draws an image with its alpha (icons) at a logical point of hdc.
BOOL draw_image(HDC hdc, int x, int y, const QImage& image);

}  // namespace win::detail
