// The 28 graphic-equaliser band bars of the selected channel. The bars are
// vertical and inverted (position = -gain, up is boost); each band's gain is
// stored as it changes and sent when the gesture ends. On the Subwoofer the
// parametric view takes the bars' messages.
#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/channel_values.h"
#include "app/shell/strip/strip_scroll.h"
#include "app/shell/strip/subwoofer.h"
#include "platform/user/controls/controls.h"
#include "platform/user/window.h"

namespace {

using namespace strip;

constexpr int gain_limit = 100;          // 10.0 dB
constexpr int inner_band_limit = 60;     // 6.0 dB: bands 5 to 25 on the ZVR-K7100 and ZVR-K5400
constexpr int processor_gain_step = 5;   // 0.5 dB, the processor's step

bool is_graphic_band(int band) { return band >= 0 && band < geq_band_count; }

int gain_limit_of(int band) { return models_2_or_3() && band >= 5 && band <= 25 ? inner_band_limit : gain_limit; }

// How the bar's position moves: the processor's own step on the ZVR-K7100 and
// ZVR-K5400, single steps on the ZVR-K4200, and not at all on the WCN-6200.
scroll_rule band_rule(int position) {
    if (models_2_or_3()) return {processor_gain_step, processor_gain_step, -gain_limit, gain_limit};
    if (g_model == model_wcn6200) return {0, 0, position, position};
    return {1, processor_gain_step, -gain_limit, gain_limit};
}

void show_band(win::HWND hwnd, word band, word gain) {
    set_bar(hwnd, eq_id::band_bar_first + band, -gain);
    if (models_2_or_3())
        set_text_f(hwnd, eq_id::band_readout_first + band, "%3.1f", gain / 10.0);
    else
        set_text_f(hwnd, eq_id::band_readout_first + band, "%d", gain / processor_gain_step);
    set_text(hwnd, eq_id::status_text, band_readout_text(band, gain).c_str());
}

void highlight_band(win::HWND hwnd, word band) {
    remove_keyboard_selection(hwnd);
    g_band_highlight[band] = 1;
    repaint_bar(hwnd, eq_id::band_bar_first + band);
}

// Sends the band with the selected parametric band's values, as the command carries both.
word end_band_gesture(word band) {
    if (!port_open()) return 1;
    if (g_geq_send_busy) {
        beep();
        return 1;
    }
    g_geq_send_busy = 1;
    if (models_2_or_3()) {
        const channel_record& channel = selected_channel();
        word peq = static_cast<word>(clamp(g_selected_peq_band, 0, peq_band_count - 1));
        if (main_link(SET_GEQ_GAIN, g_selected_channel, band, peq, channel.geq_gain[band], channel.peq_frequency[peq],
                      channel.peq_gain[peq], channel.peq_q[peq]) != 3)
            beep();
    }
    g_geq_send_busy = 0;
    return 1;
}

}  // namespace

word geq_band_scroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam, word& state) {
    if (is_subwoofer_selected()) {
        if (models_2_or_3()) return scroll_subwoofer_peq(hwnd, code, win::scroll_thumb_of(lParam), win::scroll_bar_of(lParam), state);
        set_text(hwnd, eq_id::status_text, "Control not available for this channel ");
        return 1;
    }
    state = 0;
    bool keyboard = g_keyboard_scroll;
    g_keyboard_scroll = 0;
    int band = keyboard ? g_selected_band : win::get_dlg_ctrl_id(win::scroll_bar_of(lParam)) - eq_id::band_bar_first;
    // The arrow keys on a filter selection, or a bar that is no band bar.
    if (!is_graphic_band(band)) return keyboard ? 1 : 0;
    g_previous_band = g_selected_band;
    g_selected_band = static_cast<word>(band);

    word& gain = selected_channel().geq_gain[band];
    int thumb = win::scroll_thumb_of(lParam);
    if (models_2_or_3()) thumb = toward_zero(thumb, processor_gain_step);
    auto position = scrolled_value(code, -gain, thumb, band_rule(-gain));
    if (!position) return end_band_gesture(g_selected_band);
    int limit = gain_limit_of(band);
    word shown = static_cast<word>(-clamp(*position, -limit, limit));
    if (stores(code)) {
        gain = shown;
        g_modified = 1;
        state = 1;
    }
    highlight_band(hwnd, g_selected_band);
    show_band(hwnd, g_selected_band, shown);
    return keyboard ? end_band_gesture(g_selected_band) : 0;
}
