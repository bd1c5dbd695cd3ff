// System colours: the program's own palette, never the desktop's.
#pragma once

#include "platform/types.h"

namespace win {

COLORREF get_sys_color(int index);
void set_sys_colors(int count, const int* indexes, const COLORREF* colors);

}  // namespace win

namespace win::detail {

// A brush of a system colour, owned by the layer (kept in step with the colour).
HBRUSH sys_color_brush(int index);

}  // namespace win::detail
