// The performance data dialogs' displays: the error meters and the panel's
// figures, which the library draws, and the ZVR-K5400's track lamps, which
// are static texts painted in the lamp's colour when lit and black when dark.
#include "app/shell/main_window/colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/messages/message_colours.h"
#include "app/tests/performance/performance_dialog.h"
#include "app/tests/performance/performance_record.h"
#include "devlink/devlink.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace {

constexpr word lit = 10;
enum lamp_colour { green, yellow, red, dark };
constexpr std::array<win::COLORREF, 4> lamp_rgb{green_colour, yellow_colour, red_colour, black_colour};

// The state of one track's lamps after a read: red when the worst class
// stays present, yellow when an error class is present, green otherwise.
word next_lamp_state(const std::array<word, 4>& values, word state) {
    if (values[3] != 0 && state != 0) return 2;
    if (values[2] != 0 || (values[3] != 0 && state == 0)) return 1;
    return 0;
}

}  // namespace

void draw_error_meters(win::HWND dialog, const performance_record& r) {
    using namespace performance_id;
    const system_info_record& info = *g_system_info;
    UPDATE_ERROR_METER_DISPLAYS(dialog, r.privileged ? 0 : 1, r.colours.data(), info.reel, info.feet, info.frames,
                                info.p_dcm_flag, info.s_dcm_flag, r.p_count, r.s_count, r.changed, r.first.data(),
                                r.second.data(), reel, footage, p_track, s_track, acm, p_count, s_count, meter, graph,
                                lamp_first);
}

void set_track_lamps(win::HWND dialog, performance_record& r) {
    r.lamps.fill(0);
    const std::array<const std::array<word, 4>*, 2> tracks{&r.first, &r.second};
    for (int t = 0; t < 2; ++t) {
        r.lamp_state[t] = next_lamp_state(*tracks[t], r.lamp_state[t]);
        r.lamps[3 * t + r.lamp_state[t]] = lit;
    }
    for (int i = 0; i < lamp_count; ++i) win::set_dlg_item_text(dialog, performance_id::lamp_first + i, "");
}

win::BOOL lamp_colours(const performance_record& r, win::HDC hdc, win::HWND control) {
    int index = win::get_dlg_ctrl_id(control) - performance_id::lamp_first;
    if (!r.has_lamps || index < 0 || index >= lamp_count) return win::FALSE;
    int colour = r.lamps[index] ? index % 3 : dark;
    win::set_bk_color(hdc, lamp_rgb[colour]);
    win::set_text_color(hdc, lamp_rgb[colour]);
    return static_cast<win::BOOL>(r.brushes[colour]);
}

void make_lamp_brushes(performance_record& r) {
    for (std::size_t i = 0; i < r.brushes.size(); ++i) r.brushes[i] = win::create_solid_brush(lamp_rgb[i]);
}

void delete_lamp_brushes(performance_record& r) {
    for (win::HBRUSH& b : r.brushes) {
        if (b) win::delete_object(b);
        b = 0;
    }
}
