// The selected channel's level trim and surround delay bars, its equaliser
// switch, and the read-outs the strip's selection and values share.
//
// A change made with the arrow keys has no end-of-scroll message of its own:
// each handler sends it at once and reports the gesture ended, so that the
// processor hears every change and the status poll starts again.
#include "app/shell/strip/channel_values.h"

#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/records/surround_delay.h"
#include "app/shell/records/tables.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/strip_scroll.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"

// Handles the scroll bars for level trim and surround delay, the equaliser switch, and the texts
// that show their values. A scroll message is turned into a value, stored in the selected
// channel's settings, shown on bar and read-out, and sent to the processor when the gesture ends.
// The handlers return 1 when a gesture has ended and 0 while it goes on. main_link's answer 3
// means accepted; after any other answer the delay and the equaliser switch go back to their
// earlier value.
word g_scroll_state = 0;
// Held at 1 while a trim is being sent; send_channel_trim drops a request that comes in meanwhile.
word g_trim_send_busy = 0;
word g_filter_send_busy = 0;
word g_geq_send_busy = 0;
// The delay at the start of the running gesture, or -1 when there is none; 0 would not do, as it
// is a valid delay.
word g_delay_drag_start = -1;

namespace {

using namespace strip;

// In tenths of a decibel: 100 is 10.0 dB.
constexpr word trim_limit = 100;
constexpr word longest_delay = 99;

bool is_surround_channel(word channel) { return channel == 6 || channel == 7; }

// The delay goes to the processor where the program keeps it: per channel,
// or with the active preset's configuration.
word send_surround_delay() {
    // Returns the link's answer in both cases, so the caller can test for 3 whichever way the
    // delay went.
    word channel = g_selected_channel;
    if (surround_delay_kept_per_channel())
        return main_link(SET_CHANNEL_DELAY, channel, g_active_preset, surround_delay_of(channel));
    return send_active_preset();
}

void show_delay(win::HWND hwnd, word delay) {
    set_bar(hwnd, eq_id::surround_delay_bar, delay);
    show_delay_readout(hwnd, delay);
}

// The end of a delay gesture: a refused send puts back the delay the gesture started from.
word end_delay_gesture(win::HWND hwnd) {
    // With no port open the new delay simply stands. With one open, a drag from 20 to 35 ms that
    // is refused puts 20 back in the store, on the bar and in the read-out.
    if (port_open() && send_surround_delay() != 3 && g_delay_drag_start >= 0) {
        store_surround_delay(g_selected_channel, g_delay_drag_start);
        show_delay(hwnd, g_delay_drag_start);
    }
    // Cleared on every path, so that the next gesture records its own starting delay.
    g_delay_drag_start = -1;
    return 1;
}

}  // namespace

const char* trim_caption() {
    if (!is_subwoofer_selected()) return "Channel Level Trim";
    return g_model == model_k7100 ? "Analog Subwoofer Level Trim" : "Subwoofer Level Trim";
}

void show_trim_readout(win::HWND hwnd, word trim) {
    char value[16];
    // The trim counts tenths: 25 reads "  2.5 dB" and -100 reads "-10.0 dB".
    std::snprintf(value, sizeof value, "%5.1f dB", trim / 10.0);
    set_text(hwnd, eq_id::trim_readout, value);
    set_text_f(hwnd, eq_id::status_text, "%s: %s", trim_caption(), value);
}

void show_delay_readout(win::HWND hwnd, word delay) {
    char value[16];
    std::snprintf(value, sizeof value, "%4d ms", delay);
    set_text(hwnd, eq_id::surround_delay_readout, value);
    set_text_f(hwnd, eq_id::status_text, "Surround Delay Trim: %s", value);
}

void show_hpf_readout(win::HWND hwnd, word index) {
    std::string value = hpf_text(index);
    set_text(hwnd, eq_id::high_pass_readout, value.c_str());
    set_text_f(hwnd, eq_id::status_text, "High Pass Filter: %s", value.c_str());
}

std::string low_pass_text(word channel, word index) {
    // The Subwoofer has its own table of low-pass texts, so an index means nothing without its
    // channel.
    return channel == subwoofer_channel ? sub_lpf_text(index) : lpf_text(index);
}

std::string band_readout_text(word band, word gain) {
    // Gains are tenths of a decibel: 35 reads "3.50 dB Boost", -35 reads "-3.50 dB Cut", and 0
    // counts as Boost. The band is used as a table index unchecked, so callers must pass a valid
    // one.
    const char* format = gain >= 0 ? "EQ Band: %6s Hertz =  %-2.02f dB Boost" : "EQ Band: %6s Hertz =  %-2.02f dB Cut  ";
    char line[80];
    std::snprintf(line, sizeof line, format, geq_band_label_table[band], gain / 10.0);
    return line;
}

void show_band_readout(win::HWND hwnd, word band) {
    // Both lookups below index by band; a number outside the table leaves the status line as it
    // was.
    if (band < 0 || band >= geq_band_count) return;
    set_text(hwnd, eq_id::status_text, band_readout_text(band, selected_channel().geq_gain[band]).c_str());
}

// Does nothing, not even store the value, when no port is open or a send is running. The caller
// passes the busy word, which is held at 1 around the link call.
void send_channel_trim(word value, word& busy) {
    if (!port_open() || busy) return;
    busy = 1;
    g_system_setup->legacy_offset_1 = 0;
    g_system_setup->legacy_offset_2 = 0;
    selected_channel().trim = value;
    main_link(SET_CHANNEL_GAIN, g_selected_channel, value);
    busy = 0;
}

word trim_scroll(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND, word& state) {
    state = 0;
    if (!g_kbd_trim) select_trim_control(hwnd);
    channel_record& channel = selected_channel();
    // The ZVR-K7100 and ZVR-K5400 take the trim in 0.2 dB steps.
    int step = models_2_or_3() ? 2 : 1;
    auto value = scrolled_value(code, channel.trim, toward_zero(thumb, step), {step, 10, -trim_limit, trim_limit});
    // No value means the scroll has ended: the trim stored during the drag is now sent, once for
    // the whole gesture.
    if (!value) {
        send_channel_trim(channel.trim, g_trim_send_busy);
        return 1;
    }
    word trim = static_cast<word>(clamp(*value, -trim_limit, trim_limit));
    // Only some scroll codes store; the others just move the bar and the read-out.
    if (stores(code)) {
        channel.trim = trim;
        g_modified = 1;
        state = 1;
    }
    set_bar(hwnd, eq_id::trim_bar, trim);
    show_trim_readout(hwnd, trim);
    // A mouse gesture is still running, so sending waits for its end.
    if (!g_keyboard_scroll) return 0;
    send_channel_trim(trim, g_trim_send_busy);
    return 1;
}

word surround_delay_scroll(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND, word& state) {
    state = 0;
    word channel = g_selected_channel;
    if (!is_surround_channel(channel)) {
        set_text(hwnd, eq_id::status_text, "Control not available for this channel ");
        return 0;
    }
    if (!g_kbd_delay) select_delay_control(hwnd);
    word current = surround_delay_of(channel);
    // Only the first message of a gesture records the start; later ones find it already set.
    if (g_delay_drag_start < 0) g_delay_drag_start = current;
    auto value = scrolled_value(code, current, thumb, {1, 10, 0, longest_delay});
    if (!value) return end_delay_gesture(hwnd);
    word delay = static_cast<word>(clamp(*value, 0, longest_delay));
    if (stores(code)) {
        store_surround_delay(channel, delay);
        g_modified = 1;
        state = 1;
    }
    show_delay(hwnd, delay);
    // Each arrow-key step is a gesture of its own, so a refusal takes back that one step.
    return g_keyboard_scroll ? end_delay_gesture(hwnd) : 0;
}

word toggle_channel_eq(win::HWND hwnd) {
    channel_record& channel = selected_channel();
    word before = channel.geq_switch;
    channel.geq_switch = before ? 0 : 1;
    word accepted = 1;
    // The switch is flipped before sending and put back if refused; with no port open the change
    // is accepted as it is.
    if (port_open() && main_link(SET_GEQ_SWITCH, g_selected_channel, channel.geq_switch) != 3) {
        channel.geq_switch = before;
        accepted = 0;
    }
    if (accepted) g_modified = 1;
    // Set from the record whatever the outcome, so a refused click shows the old state again.
    win::send_dlg_item_message(hwnd, eq_id::channel_eq_switch, win::BM_SETCHECK, static_cast<win::WPARAM>(channel.geq_switch), 0);
    return accepted;
}
