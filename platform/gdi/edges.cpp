// The 3-D bevels of Windows 3.1 buttons and panels, for the controls to draw with.
#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi_impl.h"

namespace win::detail {

void draw_3d_edge(HDC hdc, const RECT& r, bool sunken, const edge_colors& colors, int depth, bool fill_face) {
    paint(hdc, [&](QPainter& p, dc_object& dc, const target& t) {
        QRect box = device_rect(dc.state, r.left, r.top, r.right, r.bottom);
        QColor light = device_color(t, sunken ? colors.shadow : colors.highlight);
        QColor dark = device_color(t, sunken ? colors.highlight : colors.shadow);
        // Each ring: light along the top and left, dark along the bottom and
        // right, the dark side taking the two corners they share.
        for (int i = 0; i < depth && box.width() > 1 && box.height() > 1; ++i) {
            p.fillRect(QRect(box.left(), box.top(), box.width() - 1, 1), light);
            p.fillRect(QRect(box.left(), box.top() + 1, 1, box.height() - 2), light);
            p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), dark);
            p.fillRect(QRect(box.right(), box.top(), 1, box.height() - 1), dark);
            box.adjust(1, 1, -1, -1);
        }
        if (fill_face && !box.isEmpty()) p.fillRect(box, device_color(t, colors.face));
    });
}

}  // namespace win::detail
