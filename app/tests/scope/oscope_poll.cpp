// The capture steps of the PEC level calibration, with a processor and in
// the training simulator.
#include "app/tests/scope/oscope_poll.h"

#include <cstdio>
#include <span>

#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/tests/scope/capture_analysis.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace win;

namespace {

constexpr int channels = 2;
constexpr int packet_number = 0, packet_count = 1, left_count = 2;  // in oscope_state (w91..w94)
constexpr int screen_widths = 10;  // samples held: 10 x the horizontal zoom

input_calibration_record& capture() { return *g_input_calibration; }

std::span<const std::int16_t> channel_samples(int c) {
    return std::span<const std::int16_t>(capture().samples).subspan(c * capture_samples, capture_samples);
}

int sample_count(int c) { return capture().oscope_state[left_count + c]; }

// Starts the capture again when its packets are all in or it holds more
// than the display shows.
void reset_full_buffers(pec_calibration_record& r) {
    auto& s = capture().oscope_state;
    int limit = screen_widths * capture().oscope_zoom[1];
    if (s[packet_number] < s[packet_count] && s[left_count] <= limit && s[left_count + 1] <= limit) return;
    s = {0, 0, 0, 0};
    r.packet_start = 0;
    r.full_redraw = 1;
}

void show_frequencies(HWND dialog, const pec_calibration_record& r) {
    for (int c = 0; c < channels; ++c) {
        char text[16];
        std::snprintf(text, sizeof text, "%6d", static_cast<int>(r.frequency[c]));
        set_dlg_item_text(dialog, pec_level::left_frequency + c, text);
    }
    bool cross_talk = scope::is_cross_talk(r.frequency[0], r.frequency[1]);
    check_dlg_button(dialog, pec_level::cross_talk_loop, cross_talk);
    check_dlg_button(dialog, pec_level::test_tone_loop, !cross_talk);
}

// Each channel's peak over its newest samples, as many as the left channel
// gained since the packet start. (The display's in-phase bridge lengthens the
// left channel alone, so the left count does not bound the right channel's.)
void show_peaks(HWND dialog, pec_calibration_record& r) {
    int fresh = sample_count(0) - r.packet_start;
    for (int c = 0; c < channels; ++c) {
        r.new_peak[c] = static_cast<std::int16_t>(
            scope::peak_between(channel_samples(c), sample_count(c) - fresh, sample_count(c)));
        scope::peak_hold hold{r.shown_peak[c], r.pending_peak[c]};
        scope::hold_peak(hold, r.new_peak[c], r.auto_running);
        r.shown_peak[c] = hold.shown;
        r.pending_peak[c] = hold.pending;
        set_dlg_item_text(dialog, pec_level::left_level + c, scope::level_text(r.shown_peak[c]).c_str());
    }
}

void set_first_zoom(HWND dialog, pec_calibration_record& r) {
    auto& zoom = capture().oscope_zoom;
    // From the captured peak: the hold keeps the shown one at 0 on the first step.
    zoom[0] = static_cast<word>(scope::auto_vertical_zoom(r.new_peak[0]));
    set_scroll_pos(get_dlg_item(dialog, pec_level::vertical_zoom_bar), SB_CTL, pec_level::vertical_zoom_base - zoom[0],
                   TRUE);
    if (int h = scope::auto_horizontal_zoom(r.frequency[0])) {
        zoom[1] = static_cast<word>(h);
        set_scroll_pos(get_dlg_item(dialog, pec_level::horizontal_zoom_bar), SB_CTL,
                       pec_level::horizontal_zoom_base - h, TRUE);
    }
    r.zoom_pending = 0;
}

// What both steps do at the end: repaint, status, one message.
void end_step(HWND dialog, pec_calibration_record& r) {
    capture().oscope_state[packet_number] = 0;
    send_message(dialog, WM_COMMAND, pec_level::draw_command, 0);
    r.packet_start = static_cast<std::int16_t>(sample_count(0));
    char status[64];
    std::snprintf(status, sizeof status, " Polling for data...packet number: %2d",
                  static_cast<int>(capture().oscope_state[packet_number]));
    set_dlg_item_text(dialog, pec_level::status_line, status);
    r.t_poll = get_tick_count();
    CHECK_MESSAGE();
}

// The signal-data arguments that point into the capture.
struct capture_pointers {
    std::int16_t* status = &capture().oscope_state[packet_count];
    std::int16_t* index = &capture().oscope_state[left_count];
    std::int16_t* times = capture().capture_work.data();
    std::int16_t* amplitudes = capture().samples.data();
};

}  // namespace

void poll_oscope_data(HWND dialog, pec_calibration_record& r) {
    reset_full_buffers(r);
    main_link(SENSE_RTA, g_rta_levels->left.data(), g_rta_levels->right.data());
    double coarse[channels] = {scope::coarse_frequency(g_rta_levels->left, g_firmware_number),
                               scope::coarse_frequency(g_rta_levels->right, g_firmware_number)};
    int s0[channels] = {sample_count(0), sample_count(1)};
    capture_pointers p;
    r.send_busy = 1;
    std::int16_t result = main_link(SENSE_SIGNAL_DATA, static_cast<std::int16_t>(capture().selected_projector),
                                    static_cast<std::int16_t>(capture().oscope_state[packet_number]), p.status,
                                    p.index, p.times, p.amplitudes, r.frequency.data());
    r.send_busy = 0;
    if (result != 3) return;
    for (int c = 0; c < channels; ++c) {
        auto fresh = channel_samples(c).subspan(s0[c], sample_count(c) - s0[c]);
        r.frequency[c] = static_cast<float>(scope::fit_frequency(scope::describe_new_samples(fresh, s0[c]), coarse[c]));
    }
    show_frequencies(dialog, r);
    show_peaks(dialog, r);
    if (r.zoom_pending) set_first_zoom(dialog, r);
    end_step(dialog, r);
}

void poll_oscope_simulated(HWND dialog, pec_calibration_record& r) {
    reset_full_buffers(r);
    capture_pointers p;
    auto& gains = capture().pec[capture().selected_projector & 1].gain;
    std::int16_t result = SENSE_SIMULATED_SIGNAL_DATA(
        simulated_waveform_type, static_cast<std::int16_t>(capture().selected_projector),
        static_cast<std::int16_t>(capture().oscope_state[packet_number]), p.status, p.index, p.times, p.amplitudes,
        gains.data(), r.frequency.data());
    if (result != 3) return;
    show_frequencies(dialog, r);
    show_peaks(dialog, r);
    end_step(dialog, r);
}
