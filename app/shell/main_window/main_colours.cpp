// main_ctlcolor: the colours of the main dialog's controls. Buttons and the
// dialog take the user's window and button colours; scroll bars take the
// scroll-bar colour, or its highlight for the keyboard-selected bar; statics
// follow the connection state, the test signal, the link-mute mode and the
// two blink phases. Every brush but the scroll bars' pair comes from the
// brush table, so painting makes no further GDI objects.
#include <algorithm>
#include <initializer_list>

#include "app/resources/resources.h"
#include "app/shell/main_window/main_display.h"
#include "app/shell/main_window/main_timers.h"
#include "app/shell/records/globals.h"
#include "app/shell/strip/channel_select.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/window.h"

namespace {

// Entries of the brush table (colours.cpp makes them in this order).
enum brush_index {
    brush_white = 0,
    brush_alert = 1,
    brush_warning = 2,
    brush_green = 3,
    brush_cyan = 5,
    brush_window = 6,
    brush_buttons = 7,
    brush_black = 8,
    brush_light_grey = 9,
    brush_red = 10,
    brush_peq_green = 11,
    brush_yellow = 12,
};

constexpr win::COLORREF black = win::RGB(0, 0, 0);
constexpr win::COLORREF white = win::RGB(255, 255, 255);
constexpr win::COLORREF cyan = win::RGB(0, 255, 255);
constexpr win::COLORREF yellow = win::RGB(255, 255, 0);
constexpr win::COLORREF light_grey = win::RGB(192, 192, 192);

// Text colour, background colour and brush of one control.
struct paint_colours {
    win::COLORREF text;
    win::COLORREF background;
    brush_index brush;
};

paint_colours on_window(win::COLORREF text) { return {text, g_colours[colour_window], brush_window}; }
paint_colours on_white() { return {black, white, brush_white}; }
paint_colours on_alert() { return {white, g_colours[colour_alert_in_use], brush_alert}; }

win::HBRUSH paint_with(win::HDC hdc, const paint_colours& c) {
    win::set_text_color(hdc, c.text);
    win::set_bk_color(hdc, c.background);
    return g_brushes[c.brush];
}

bool in(int id, int first, int last) { return id >= first && id <= last; }
bool one_of(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The check box, the group boxes, the preset buttons and the service spots
// sit on the window background; every other button on the button colour.
paint_colours button_colours(int id) {
    using namespace eq_id;
    bool on_background = one_of(id, {channel_eq_switch, channel_eq_group, master_group, preset_group,
                                     system_privilege_spot, oscope_privilege_spot, rs422_spot}) ||
                         in(id, preset_button_first, preset_button_first + 7) ||
                         in(id, preset_button_54k_first, preset_button_54k_first + 1);
    if (on_background) return on_window(black);
    return {black, g_colours[colour_buttons], brush_buttons};
}

paint_colours status_line_colours() {
    if (g_connection_status == 4 || g_connection_status == 13) return on_alert();
    if (g_connection_status == 14) return {black, g_colours[colour_warning_in_use], brush_warning};
    return on_white();
}

paint_colours link_field_colours() {
    if (!g_link_mute) return on_white();
    if (g_cycling) return {black, red_colour, brush_alert};
    return {black, cyan, brush_cyan};
}

bool parametric_label(int id) {
    using namespace eq_id;
    return one_of(id, {peq_title, peq_frequency_readout, peq_gain_readout}) ||
           in(id, peq_frequency_caption, peq_gain_unit) || in(id, peq_frequency_top, peq_gain_bottom);
}

// First matching row wins; the connection field falls through to the
// window background in the states that have no colour of their own.
paint_colours static_colours(int id) {
    using namespace eq_id;
    if (id == status_line) return status_line_colours();
    if (id == connection_field && g_connection_status == 0) return {black, green_colour, brush_green};
    if (id == connection_field && (g_connection_status == 1 || g_connection_status == 4)) return on_alert();
    if (id == test_signal_field) return g_oscillator->level != oscillator_level_off ? on_alert() : on_white();
    if (id == link_field) return link_field_colours();
    if (in(id, noise_tone_label_first, noise_tone_label_first + eq_id::channel_count - 1))
        return on_window(g_label_blink_phase == 0 ? red_colour : black);
    if (id == sub_offset_note) return {white, red_colour, brush_red};
    if (id == peq_graph) return {black, black, brush_black};
    if (parametric_label(id)) return {black, light_grey, brush_light_grey};
    if (id == active_projector || id == active_projector_frame) {
        if (g_input_calibration->selected_projector == 1) return {black, cyan, brush_cyan};
        return {black, yellow, brush_yellow};
    }
    if (id == clipping_warning) return on_window(g_clip_blink_phase == 0 ? red_colour : black);
    if (id == master_gain) return on_white();
    return on_window(black);
}

// The pair is made again from colours 27 and 28 on every request, so that a
// changed scroll-bar colour reaches the next bar that paints.
void renew(main_dialog_brush_pair& brushes) {
    win::delete_object(brushes.scroll_bar);
    win::delete_object(brushes.highlight);
    brushes.scroll_bar = win::create_solid_brush(g_colours[colour_scroll_bar_in_use]);
    brushes.highlight = win::create_solid_brush(g_colours[colour_highlight_in_use]);
}

win::HBRUSH by_highlight(const main_dialog_brush_pair& brushes, word flag) {
    return flag ? brushes.highlight : brushes.scroll_bar;
}

// The parametric bars take the colour of the selected band's curve.
win::HBRUSH parametric_bar_brush() {
    static constexpr brush_index by_band[peq_band_count] = {brush_peq_green, brush_red, brush_yellow};
    int band = g_selected_peq_band >= 0 && g_selected_peq_band < peq_band_count ? g_selected_peq_band : 0;
    return g_brushes[by_band[band]];
}

win::HBRUSH scroll_bar_brush(int id, const main_dialog_brush_pair& brushes) {
    using namespace eq_id;
    switch (id) {
    case trim_bar: return by_highlight(brushes, g_highlight_trim);
    case surround_delay_bar:
    case sub_offset_bar: return by_highlight(brushes, g_highlight_delay);
    case high_pass_bar: return by_highlight(brushes, g_highlight_hpf);
    case low_pass_bar: return by_highlight(brushes, g_highlight_lpf);
    case peq_frequency_bar:
    case peq_gain_bar: return parametric_bar_brush();
    }
    if (in(id, band_bar_first, band_bar_first + geq_band_count - 1))
        return by_highlight(brushes, g_band_highlight[id - band_bar_first]);
    return 0;
}

}  // namespace

win::HBRUSH main_ctlcolor(win::HWND, win::HDC hdc, win::LPARAM lParam, main_dialog_brush_pair& brushes) {
    int id = win::get_dlg_ctrl_id(win::LOWORD(lParam));
    switch (win::HIWORD(lParam)) {
    case win::CTLCOLOR_BTN: return paint_with(hdc, button_colours(id));
    case win::CTLCOLOR_DLG: return paint_with(hdc, on_window(black));
    case win::CTLCOLOR_SCROLLBAR:
        renew(brushes);
        return scroll_bar_brush(id, brushes);
    case win::CTLCOLOR_STATIC: return paint_with(hdc, static_colours(id));
    default: return 0;
    }
}
