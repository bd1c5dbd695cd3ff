// The system colour palette, with the grey-faced Windows 3.1 look.
#include "platform/user/sys_color.h"

#include <array>

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"

namespace win {
namespace {

struct palette {
    std::array<COLORREF, COLOR_COUNT> colors{
        RGB(192, 192, 192),  // scroll bar
        RGB(0, 128, 128),    // desktop
        RGB(0, 0, 128),      // active caption
        RGB(255, 255, 255),  // inactive caption
        RGB(255, 255, 255),  // menu
        RGB(255, 255, 255),  // window
        RGB(0, 0, 0),        // window frame
        RGB(0, 0, 0),        // menu text
        RGB(0, 0, 0),        // window text
        RGB(255, 255, 255),  // caption text
        RGB(192, 192, 192),  // active border
        RGB(192, 192, 192),  // inactive border
        RGB(255, 255, 232),  // application workspace
        RGB(0, 0, 128),      // highlight
        RGB(255, 255, 255),  // highlight text
        RGB(192, 192, 192),  // button face
        RGB(128, 128, 128),  // button shadow
        RGB(128, 128, 128),  // grey text
        RGB(0, 0, 0),        // button text
        RGB(0, 0, 0),        // inactive caption text
        RGB(255, 255, 255),  // button highlight
    };
    std::array<HBRUSH, COLOR_COUNT> brushes{};
};

palette& pal() {
    static palette p;
    return p;
}

}  // namespace

COLORREF get_sys_color(int index) {
    return index >= 0 && index < COLOR_COUNT ? pal().colors[index] : 0;
}

void set_sys_colors(int count, const int* indexes, const COLORREF* colors) {
    for (int i = 0; i < count; ++i) {
        int idx = indexes[i];
        if (idx < 0 || idx >= COLOR_COUNT) continue;
        pal().colors[idx] = colors[i];
        if (HBRUSH old = pal().brushes[idx]) {
            pal().brushes[idx] = 0;
            delete_object(old);
        }
    }
}

}  // namespace win

namespace win::detail {

HBRUSH sys_color_brush(int index) {
    if (index < 0 || index >= COLOR_COUNT) return 0;
    HBRUSH& b = pal().brushes[index];
    if (!b) b = create_solid_brush(pal().colors[index]);
    return b;
}

}  // namespace win::detail
