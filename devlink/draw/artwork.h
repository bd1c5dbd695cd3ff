// The library's own bitmaps, drawn with the GDI the first time one is needed
// and kept as resources of the DEVLINK module.
#pragma once

#include "platform/types.h"

namespace devlink::draw {

namespace bitmap_name {
constexpr const char* error_meter = "ERROR_METER_BITMAP";                  // 139 x 213
constexpr const char* non_priv_error_meter = "NON_PRIV_ERROR_METER_BITMAP";  // 139 x 213
constexpr const char* error_dcm_acm = "ERROR_DCM_ACM_BITMAP";              // 477 x 178
constexpr const char* large_black = "LARGE_BLACK_BITMAP";                  // the headphone panel's field
constexpr const char* headphone_symbol = "HEADPHONE_SYMBOL_BITMAP";
constexpr const char* monitor_position = "MONITOR_POSITION_BITMAP";        // the knob face
constexpr const char* black_xy = "BLACK_XY_BITMAP";                        // 300 x 300
constexpr const char* black_rta = "BLACK_RTA_BITMAP";                      // 452 x 266
}  // namespace bitmap_name

// A new copy of the library's bitmap; the caller deletes it.
win::HBITMAP load_library_bitmap(const char* name);

}  // namespace devlink::draw
